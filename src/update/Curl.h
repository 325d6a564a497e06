#pragma once
// libcurl's process-wide set-up, done once before the first transfer (on the thread that
// starts the check, before any worker runs), and what every transfer of the check shares.

#include <QString>

using CURL = void;

namespace vuzuda::update {

class Curl {
public:
    static void initOnce();
    // Connect, server reply and stall limits of one transfer.
    static void setTimeouts(CURL* handle, int seconds);
    static QString text(int code);
};

} // namespace vuzuda::update
