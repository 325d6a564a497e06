#include "settings/QrContentFile.h"

#include "core/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vuzuda::settings {

namespace {
const QString kBreak = QStringLiteral("\r\n");

QStringList lines(const QString& text) {
    QStringList out = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast(); // the break after the last line ends it, it is no line of its own
    return out;
}
} // namespace

QrContentFile::QrContentFile(const QString& programFolder)
    : m_path(programFolder + QStringLiteral("qr_obsah/qrkod.ini")),
      m_folder(programFolder + QStringLiteral("qr_obsah")) {}

bool QrContentFile::exists() const {
    return QFile::exists(m_path);
}

QString QrContentFile::text() const {
    return lines(core::Cp1250::readFile(m_path)).join(kBreak);
}

// Each line ends with a Windows line break, as the other workstations write the file.
bool QrContentFile::write(const QString& text) const {
    QDir().mkpath(m_folder);
    QString out;
    for (const QString& line : lines(text))
        out += line + kBreak;
    return core::Cp1250::writeFile(m_path, out);
}

void QrContentFile::remove() const {
    QFile::remove(m_path);
}

} // namespace vuzuda::settings
