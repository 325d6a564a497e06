#pragma once
// Commands that need the shared database refuse in the offline states: one table,
// one place that shows the refusal.

#include "core/AppState.h"
#include "shell/Command.h"

#include <QString>
#include <optional>

namespace vuzuda::core {
class Operator;
}

namespace vuzuda::shell {

class Refusals {
public:
    // The refusal message of command in state; nullopt when the command may run.
    static std::optional<QString> message(Command command, core::ConnectionState state);
    // Shows the refusal (stop icon, one button) and returns true when command is refused.
    static bool refuse(Command command, core::ConnectionState state, core::Operator& op);
    // "Odeslat měsíční seznam na ÚKZÚZ" is enabled where the register is whole: online and with
    // "/OFFLINE". The fallback state's local register holds only the labels printed in it.
    static bool monthlyListEnabled(core::ConnectionState state) {
        return state != core::ConnectionState::FallbackOffline;
    }
};

} // namespace vuzuda::shell
