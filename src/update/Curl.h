#pragma once
// libcurl's process-wide set-up, done once before the first transfer (by the first thread
// that makes one; the checks' transfers run one at a time), and what every transfer of the
// check shares.

#include <QString>
#include <cstddef>

using CURL = void;

namespace vuzuda::update {

class Curl {
public:
    static void initOnce();
    // Connect, server reply and stall limits of one transfer.
    static void setTimeouts(CURL* handle, int seconds);
    static QString text(int code);
    // Write callback of a transfer whose body goes to the open QFile given as its data;
    // a short write ends the transfer.
    static size_t writeToFile(char* data, size_t size, size_t count, void* file);
};

} // namespace vuzuda::update
