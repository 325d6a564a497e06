#pragma once
// The QR code of a label could not be drawn or written: ends the running command; the
// window shows its text.

#include "core/CommandError.h"

namespace vuzuda::printing {

class QrError : public core::CommandError {
public:
    using core::CommandError::CommandError;
};

} // namespace vuzuda::printing
