#pragma once
// "Reset nastavení vzorů a tiskáren": empties the template cache and both printer
// choices; the caller restarts the program with its switches.

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::templates {

class Reset {
public:
    // Asks first; true when the cache was reset and the program must restart.
    static bool run(db::Session& session);
};

} // namespace vuzuda::templates
