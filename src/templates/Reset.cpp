/*
 * Resets label templates and printer choices once the operator confirms. It empties
 * sezn_poradi.ini and rebuilds section NAVESKY with all three label types active. It then deletes
 * every .bmp in obr/ and every .fr3 in vzory_fr3/, clears both printer keys, tells the operator to
 * restart and closes the main window.
 */
#include "Reset.h"

#include "core/Cp1250.h"
#include "core/Files.h"
#include "core/IniFile.h"
#include "db/Session.h"

#include <QFile>

namespace vuzuda::templates {

bool Reset::run(db::Session& s) {
    // ask returns the index of the chosen button; anything but 0 ("OK") leaves everything
    // untouched and returns false.
    if (s.op.ask(QStringLiteral("Opravdu resetovat nastavení vzorů návěsek a nastavení tiskáren?"),
                 {QStringLiteral("OK"), QStringLiteral("storno")}) != 0)
        return false;
    core::Cp1250::writeFile(s.path(QStringLiteral("sezn_poradi.ini")), QString());
    core::IniFile ini(s.localIni());
    // Erasing the section drops every key in it; only the three _aktivni keys are written back,
    // each as "1".
    ini.eraseSection(QStringLiteral("NAVESKY"));
    for (const char* typ : {"brambory", "osivo", "smes"})
        ini.write(QStringLiteral("NAVESKY"), QString::fromLatin1(typ) + QStringLiteral("_aktivni"),
                  QStringLiteral("1"));
    for (const QString& name : core::Files::listFiles(s.path(QStringLiteral("obr/"))))
        if (name.endsWith(QLatin1String(".bmp")))
            QFile::remove(s.path(QStringLiteral("obr/") + name));
    for (const QString& name : core::Files::listFiles(s.path(QStringLiteral("vzory_fr3/"))))
        if (name.endsWith(QLatin1String(".fr3")))
            QFile::remove(s.path(QStringLiteral("vzory_fr3/") + name));
    ini.write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna"), QString());
    ini.write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"), QString());
    s.op.message(QStringLiteral("Aplikace musí být po změně restartována!"), core::Icon::Stop);
    s.main.close();
    return true;
}

} // namespace vuzuda::templates
