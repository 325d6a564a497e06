#pragma once
// libcurl's process-wide set-up, done once before the first transfer (by the first thread
// that makes one; the checks' transfers run one at a time), and what every transfer of the
// check shares.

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
