/*
 * Wraps Qt's windows-1250 codec for whole strings and whole files; the codec is looked up once and
 * kept in a function-local static. Files are written through QSaveFile, so the old contents stay
 * until commit succeeds.
 */
#include "core/Cp1250.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCodec>

namespace vuzuda::core {

namespace {

QTextCodec* codec() {
    // Part of Qt's built-in codecs, so it is always there.
    static QTextCodec* const c = QTextCodec::codecForName("windows-1250");
    Q_ASSERT(c);
    return c;
}

} // namespace

QByteArray Cp1250::encode(const QString& text) {
    return codec()->fromUnicode(text);
}

QString Cp1250::decode(const QByteArray& bytes) {
    return codec()->toUnicode(bytes);
}

QString Cp1250::readFile(const QString& path, bool* ok) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    // ok reports only whether the file opened, so an empty file and a missing one both give empty
    // text.
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    return decode(file.readAll());
}

bool Cp1250::writeFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encode(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vuzuda::core
