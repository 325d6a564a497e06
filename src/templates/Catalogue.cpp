/*
 * Keeps the shared table nnavesky_vzory and this workstation's copy of it in step. Rows come in
 * from loose files and update packages, and are mirrored into the local settings file (section
 * NAVESKY for descriptions and active numbers, PCVZORY for each template's workstation list) and
 * into bitmaps under "vzory/". list reads only that mirror, so it shows what rebuildCache, or
 * refreshThumbnails offline, last wrote. A template counts as this workstation's when its pc_vzory
 * text contains the workstation name followed by ';', and m_hasMine caches whether any such
 * template exists. activate writes the chosen fr3 text to "<typ>.fr3" and records its number and
 * description in NAVESKY.
 */
#include "Catalogue.h"

#include "TemplateText.h"
#include "core/Cp1250.h"
#include "core/Files.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "db/DbError.h"
#include "db/Session.h"
#include "report/Report.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QImage>

namespace vuzuda::templates {

namespace {
const QString kNavesky = QStringLiteral("NAVESKY");
const QString kPcVzory = QStringLiteral("PCVZORY");
// Default returned for a missing settings key; list uses it to skip bitmaps that have no PCVZORY
// entry, and description returns it for unknown designations.
const QString kUnknown = QStringLiteral("99999");

// Text before the first '\n', trimmed; trimming also drops a '\r' left by CRLF endings, and empty
// text gives an empty string.
QString firstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Removes only plain spaces, to match the SQL replace(popis, ' ', '') that the description
// comparisons use.
QString withoutSpaces(QString s) {
    return s.remove(QLatin1Char(' '));
}
} // namespace

Catalogue::Catalogue(db::Session& session) : m_s(session) {}

QString Catalogue::ini() const {
    return m_s.localIni();
}
QString Catalogue::path(const QString& relative) const {
    return m_s.path(relative);
}

// Each NAVESKY key that is not skipped becomes a row, with the key as designation and its value as
// description. The key's bitmap and fr3 text from "fr3/" are then attached when they can be read.
void Catalogue::importPreDatabase() {
    core::IniFile settings(ini());
    const QStringList keys = settings.keys(kNavesky);
    db::Db& d = m_s.current();
    // Counts skipped keys too, so the progress number is the key's position in the section.
    int position = 0;
    for (const QString& key : keys) {
        ++position;
        m_s.op.showProgress(QStringLiteral("... konverze vzoru %1 ...").arg(position));
        // All tests ignore case; left(7) turns the last two into prefix tests, so keys such as
        // "FormVer2" or "suiPageList" are also skipped.
        if (key.compare(QLatin1String("smes_aktivni"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("osivo_aktivni"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("brambory_aktivni"), Qt::CaseInsensitive) == 0 ||
            key.left(7).compare(QLatin1String("FormVer"), Qt::CaseInsensitive) == 0 ||
            key.left(7).compare(QLatin1String("suiPage"), Qt::CaseInsensitive) == 0)
            continue;
        d.exec(QStringLiteral("insert into nnavesky_vzory set popis = ?, oznaceni = ?"),
               {settings.read(kNavesky, key), key});
        // Read straight after the insert, before any other statement runs on d, because the blob
        // and update below need this row's id.
        const qint64 id = d.lastInsertId();
        // Only names of the designation form become file names; a missing pair leaves the
        // row without a template, and such rows are removed right after the import.
        if (!TemplateText::isDesignation(key))
            continue;
        // For key "osivo12" the files are "fr3/osivo12.bmp" and "fr3/osivo12.fr3" under the
        // session's path.
        const QString bmp = path(QStringLiteral("fr3/") + key + QStringLiteral(".bmp"));
        if (QFile::exists(bmp))
            d.blobFromFile(QStringLiteral("nnavesky_vzory"), QStringLiteral("bmp"), id, bmp);
        bool ok = false;
        const QString fr3 =
            TemplateText::readFile(path(QStringLiteral("fr3/") + key + QStringLiteral(".fr3")), &ok);
        // The fr3 column is set only when the file was read; a failed read leaves the row without
        // template text.
        if (ok)
            d.exec(QStringLiteral("update nnavesky_vzory set fr3 = ? where id = ?"), {fr3, id});
    }
    m_s.op.hideProgress();
}

// Drops the mirror and writes it again from the current connection. PCVZORY is erased, and NAVESKY
// loses every key except those containing "_aktivni", so active numbers and titles survive. The
// bitmaps of the old designations are deleted, then each row not withdrawn (zrusena = 'N') is
// written back.
void Catalogue::rebuildCache() {
    core::Files::makeFolder(path(QStringLiteral("vzory")));
    core::Files::makeFolder(path(QStringLiteral("vzory_fr3")));
    core::IniFile settings(ini());
    // Taken before any key is deleted, so both loops below still see the old designations.
    const QStringList keys = settings.keys(kNavesky);
    settings.eraseSection(kPcVzory);
    for (const QString& key : keys)
        if (!key.contains(QLatin1String("_aktivni"), Qt::CaseInsensitive))
            settings.deleteKey(kNavesky, key);
    for (const QString& key : keys)
        if (TemplateText::isDesignation(key))
            QFile::remove(path(QStringLiteral("vzory/") + key + QStringLiteral(".bmp")));

    // Reset before the scan and set by any row of any label type that lists this workstation;
    // toggleMine later narrows it to one type.
    m_hasMine = false;
    // For workstation "PC3" the token is "PC3;", found for example in pc_vzory "PC1;PC3;".
    const QString mine = m_s.state.workstation + QLatin1Char(';');
    db::Db& d = m_s.current();
    for (db::Query q = d.query(
             QStringLiteral("select oznaceni, popis, bmp, pc_vzory from nnavesky_vzory where zrusena = 'N'"));
         !q.eof(); q.next()) {
        const QString designation = q.text(QStringLiteral("oznaceni"));
        // A row without a designation writes nothing: no bitmap and no settings keys.
        if (designation.isEmpty())
            continue;
        // Only designation-form names are used as file names; other rows still get their
        // description and list in the settings.
        if (TemplateText::isDesignation(designation))
            d.blobToFile(q, QStringLiteral("bmp"),
                         path(QStringLiteral("vzory/") + designation + QStringLiteral(".bmp")));
        settings.write(kNavesky, designation, q.text(QStringLiteral("popis")));
        const QString pcVzory = q.text(QStringLiteral("pc_vzory"));
        settings.write(kPcVzory, designation, pcVzory);
        if (pcVzory.contains(mine))
            m_hasMine = true;
    }
}

// Offline form of the thumbnail part of rebuildCache: every file in "vzory/" whose name contains
// ".bmp" is deleted and rewritten from the local table, withdrawn rows included. The settings are
// not touched.
void Catalogue::refreshThumbnails() {
    const QString folder = path(QStringLiteral("vzory/"));
    core::Files::makeFolder(folder);
    for (const QString& name : core::Files::listFiles(folder))
        if (name.contains(QLatin1String(".bmp")))
            QFile::remove(folder + name);
    db::Db& d = m_s.local;
    for (db::Query q = d.query(QStringLiteral("select oznaceni, bmp from nnavesky_vzory")); !q.eof();
         q.next()) {
        const QString designation = q.text(QStringLiteral("oznaceni"));
        if (TemplateText::isDesignation(designation))
            d.blobToFile(q, QStringLiteral("bmp"), folder + designation + QStringLiteral(".bmp"));
    }
}

// A row is deleted only when both its designation and its description match, with spaces ignored;
// "OECD návěska" and "OECDnávěska" both match the second statement.
void Catalogue::withdrawRetired() {
    db::Db& d = m_s.current();
    d.exec(QStringLiteral(
               "delete from nnavesky_vzory where oznaceni = 'osivo16' and replace(popis, ' ', '') = ?"),
           {QStringLiteral("nezapsanáodrůda")});
    d.exec(QStringLiteral(
               "delete from nnavesky_vzory where oznaceni = 'osivo17' and replace(popis, ' ', '') = ?"),
           {QStringLiteral("OECDnávěska")});
}

// Each "*.fr3" file of "nove_nav/" replaces the fr3 text of the row whose designation is the
// file's base name and whose description, spaces ignored, equals the first line of the matching
// ".txt". Online, the package is applied only when the number in verze.txt is above the highest in
// nnavesky_vzory_ver, and that number is then recorded. Offline it is always applied and nothing
// is recorded. The folder is emptied either way, except when the version is missing.
void Catalogue::importUpdates() {
    const QString folder = path(QStringLiteral("nove_nav/"));
    const QStringList entries = core::Files::listEntries(folder);
    // A missing or empty folder returns before any database work.
    if (entries.isEmpty())
        return;
    db::Db& d = m_s.current();
    const bool online = m_s.state.online();
    bool apply = true;
    qint64 version = 0;
    if (online) {
        bool ok = false;
        const QString text = core::Cp1250::readFile(folder + QStringLiteral("verze.txt"), &ok);
        // toLongLong overwrites ok, so it reflects only the parse; an unreadable file gives empty
        // text, which also fails the parse.
        version = firstLine(text).toLongLong(&ok);
        if (!ok) {
            // Without a version the package cannot be recorded: it stays for the next start.
            m_s.op.message(
                QStringLiteral("Aktualizace vzorů návěsek: chybí číslo verze (nove_nav/verze.txt)!"),
                core::Icon::Error);
            return;
        }
        db::Query q = d.query(QStringLiteral("select max(verze) as mverze from nnavesky_vzory_ver"));
        // A null maximum means no version is recorded yet, so the package applies. With 5 recorded
        // and 5 in the package, it is skipped, yet the folder is still emptied.
        if (!q.isNull(QStringLiteral("mverze")) && q.integer(QStringLiteral("mverze")) >= version)
            apply = false;
    }
    if (apply) {
        for (const QString& entry : entries) {
            const QString name = QFileInfo(entry).fileName();
            // The suffix test is case-sensitive and has no dot; directories are skipped.
            if (!name.endsWith(QLatin1String("fr3")) || !QFileInfo(entry).isFile())
                continue;
            QFile f(entry);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            // Packages are written in UTF-8.
            const QString text = QString::fromUtf8(f.readAll());
            // Text before the first dot: "osivo12.fr3" gives "osivo12".
            const QString designation = name.section(QLatin1Char('.'), 0, 0);
            const QString description =
                firstLine(core::Cp1250::readFile(folder + designation + QStringLiteral(".txt")));
            const qint64 id =
                d.query(
                     QStringLiteral(
                         "select * from nnavesky_vzory where oznaceni = ? and replace(popis, ' ', '') = ?"),
                     {designation, withoutSpaces(description)})
                    .integer(QStringLiteral("id"));
            // Only a positive id is updated, so a file whose ".txt" description does not match any
            // row is ignored.
            if (id > 0)
                d.exec(QStringLiteral("update nnavesky_vzory set fr3 = ? where id = ?"), {text, id});
        }
        if (online)
            d.exec(QStringLiteral("insert into nnavesky_vzory_ver set verze = ?"), {version});
    }
    // Emptying the folder keeps the same package from being applied again at the next start.
    core::Files::emptyFolder(folder);
}

// The order comes from a file round trip. The bitmap names are sorted ignoring case, written to
// "sezn_poradi.ini" with CRLF endings and read back, so the list follows that file. A name is kept
// only if it contains typ and ".bmp" and its designation has a PCVZORY key.
QList<Catalogue::Item> Catalogue::list(const QString& typ, bool filterTicked) {
    const QString folder = path(QStringLiteral("vzory/"));
    QStringList names = core::Files::listFiles(folder);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    core::Cp1250::writeFile(path(QStringLiteral("sezn_poradi.ini")),
                            names.isEmpty() ? QString()
                                            : names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    names = core::Cp1250::readFile(path(QStringLiteral("sezn_poradi.ini")))
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);

    core::IniFile settings(ini());
    const QString mine = m_s.state.workstation + QLatin1Char(';');
    // The filter applies only when this workstation has chosen any template, so an empty choice
    // hides nothing.
    const bool filter = m_hasMine && filterTicked;
    QList<Item> out;
    for (const QString& name : names) {
        if (!name.contains(typ) || !name.contains(QLatin1String(".bmp")))
            continue;
        Item item;
        // Drops the last four characters: "osivo12.bmp" gives "osivo12".
        item.designation = name.left(name.size() - 4);
        // Removing typ and ".bmp" leaves the number: "osivo12.bmp" with typ "osivo" gives 12; a
        // non-numeric rest gives 0.
        item.number =
            core::Text::replaceAll(core::Text::replaceAll(name, typ, {}), QStringLiteral(".bmp"), {}).toInt();
        const QString pcVzory = settings.read(kPcVzory, item.designation, kUnknown);
        if (pcVzory == kUnknown)
            continue;
        item.mine = pcVzory.contains(mine);
        if (filter && !item.mine)
            continue;
        item.description = settings.read(kNavesky, item.designation, kUnknown);
        item.thumbnail = folder + name;
        out << item;
    }
    if (out.isEmpty()) {
        QString text = QStringLiteral("Žádný vzor návěsky pro typ ") + typ + QLatin1Char('!');
        // With the filter ticked, the message adds advice to turn the filter off.
        if (filterTicked)
            text += QStringLiteral("\rDeaktivnujte Servis -> Filtr na mé vzory!");
        m_s.op.message(text, core::Icon::Stop);
    }
    return out;
}

// Number 3 of type "osivo" gives designation "osivo3". The operator must pick answer 0 (OK). The
// Hide guard hides the progress window even when a DbError is thrown. The settings change only
// after a row not withdrawn is found, and printTrackingCheck then reads the newly written file.
bool Catalogue::activate(const QString& typ, int number) {
    const QString designation = typ + QString::number(number);
    const QString desc = description(designation);
    if (m_s.op.ask(QStringLiteral("Opravdu aktivovat vybraný vzor návěsky?\r(") + desc + QLatin1Char(')'),
                   {QStringLiteral("OK"), QStringLiteral("storno")}) != 0)
        return false;
    m_s.op.showProgress(QStringLiteral("... stažení vzoru ..."));
    struct Hide {
        core::Operator& op;
        ~Hide() { op.hideProgress(); }
    } hide{m_s.op};
    db::Query q = m_s.current().query(
        QStringLiteral("select fr3 from nnavesky_vzory where oznaceni = ? and zrusena = 'N'"), {designation});
    if (q.empty())
        throw db::DbError(QStringLiteral("Vzor návěsky %1 není v databázi!").arg(designation));
    core::IniFile settings(ini());
    settings.write(kNavesky, typ + QStringLiteral("_aktivni"), QString::number(number));
    settings.write(kNavesky, typ + QStringLiteral("_aktivni_text"), desc);
    if (!TemplateText::writeFile(activeFile(typ), q.text(QStringLiteral("fr3"))))
        throw db::DbError(QStringLiteral("Nelze zapsat soubor %1").arg(activeFile(typ)));
    printTrackingCheck(typ);
    return true;
}

// Reads the local PCVZORY mirror, not the database.
bool Catalogue::isMine(const QString& designation) const {
    return core::IniFile(ini())
        .read(kPcVzory, designation)
        .contains(m_s.state.workstation + QLatin1Char(';'));
}

// Asks first, then reads the row's list, adds or removes the token, and writes it to the database
// and to PCVZORY. m_hasMine is then recomputed for designations starting with typ only, using LIKE
// patterns such as "%PC3;%" and "osivo%".
bool Catalogue::toggleMine(const QString& typ, const QString& designation) {
    const bool mine = isMine(designation);
    const QString text = mine ? QStringLiteral("Opravdu vyřadit vzor z mých vzorů?")
                              : QStringLiteral("Opravdu zařadit vzor mezi mé vzory?");
    if (m_s.op.ask(text + QStringLiteral("\r(") + description(designation) + QLatin1Char(')'),
                   {QStringLiteral("OK"), QStringLiteral("storno")}) != 0)
        return false;
    db::Db& d = m_s.current();
    const QString token = m_s.state.workstation + QLatin1Char(';');
    qint64 id = 0;
    QString pcVzory;
    {
        db::Query q = d.query(QStringLiteral("select id, pc_vzory from nnavesky_vzory where oznaceni = ?"),
                              {designation});
        id = q.integer(QStringLiteral("id"));
        pcVzory = q.text(QStringLiteral("pc_vzory"));
    }
    // When no row is found, false is returned after the operator confirmed, with nothing changed.
    if (id == 0)
        return false;
    // QString::remove drops every occurrence: "PC1;PC3;" becomes "PC1;", and adding to "PC1;"
    // gives "PC1;PC3;".
    if (pcVzory.contains(token))
        pcVzory.remove(token);
    else
        pcVzory += token;
    d.exec(QStringLiteral("update nnavesky_vzory set pc_vzory = ? where id = ?"), {pcVzory, id});
    m_hasMine =
        !d.query(QStringLiteral("select id from nnavesky_vzory where pc_vzory like ? and oznaceni like ?"),
                 {QStringLiteral("%") + token + QStringLiteral("%"), typ + QStringLiteral("%")})
             .empty();
    core::IniFile(ini()).write(kPcVzory, designation, pcVzory);
    return true;
}

void Catalogue::storeThumbnail(const QString& designation, const QImage& picture) {
    if (!TemplateText::isDesignation(designation))
        return;
    // scaledToHeight keeps the aspect ratio; the image is converted to 24-bit RGB before it is
    // saved as BMP.
    const QImage thumb =
        picture.scaledToHeight(200, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
    const QString file = path(QStringLiteral("vzory/") + designation + QStringLiteral(".bmp"));
    // When the file cannot be saved, the database is not touched.
    if (!thumb.save(file, "BMP"))
        return;
    db::Db& d = m_s.current();
    const qint64 id =
        d.query(QStringLiteral("select id, bmp from nnavesky_vzory where oznaceni = ? and zrusena = 'N'"),
                {designation})
            .integer(QStringLiteral("id"));
    // The blob is stored only for a non-withdrawn row with a positive id; otherwise only the local
    // file exists.
    if (id > 0)
        d.blobFromFile(QStringLiteral("nnavesky_vzory"), QStringLiteral("bmp"), id, file);
}

// Loads the active file into a scratch report just to look for the object. The flag is written
// under NAVESKY_TISK and read back into state.printTracking, which run also reads at each preview.
QString Catalogue::printTrackingCheck(const QString& typ) {
    report::Report scratch;
    scratch.load(activeFile(typ));
    const QString flag =
        scratch.findObject(QStringLiteral("Memo99")) ? QStringLiteral("A") : QStringLiteral("N");
    core::IniFile settings(ini());
    settings.write(QStringLiteral("NAVESKY_TISK"), typ + QStringLiteral("_sledovat_tisk"), flag);
    m_s.state.printTracking = settings.read(QStringLiteral("NAVESKY_TISK"),
                                            typ + QStringLiteral("_sledovat_tisk"), QStringLiteral("A"));
    return m_s.state.printTracking;
}

QString Catalogue::description(const QString& designation) const {
    return core::IniFile(ini()).read(kNavesky, designation, kUnknown);
}

// Just typ when no active number is stored.
QString Catalogue::activeDesignation(const QString& typ) const {
    return typ + core::IniFile(ini()).read(kNavesky, typ + QStringLiteral("_aktivni"));
}

QString Catalogue::activeTitle(const QString& typ) const {
    return core::IniFile(ini()).read(kNavesky, typ + QStringLiteral("_aktivni_text")).toUpper();
}

// Located under the session's path: typ "osivo" gives "osivo.fr3".
QString Catalogue::activeFile(const QString& typ) const {
    return path(typ + QStringLiteral(".fr3"));
}

} // namespace vuzuda::templates
