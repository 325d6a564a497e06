#pragma once
// Opening a document with the program the desktop associates with it.

#include <QString>

namespace vuzuda::platform {

class Documents {
public:
    // Opens path when the file exists; false (and nothing happens) when it does not.
    static bool open(const QString& path);
};

} // namespace vuzuda::platform
