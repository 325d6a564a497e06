#include "TemplateText.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace vuzuda::templates {

namespace {
bool declaresUtf8(const QByteArray& head) {
    static const QRegularExpression re(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']utf-?8[\"']"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(QString::fromLatin1(head.left(200))).hasMatch();
}
} // namespace

QString TemplateText::decode(const QByteArray& bytes) {
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(b.mid(3));
    return declaresUtf8(b) ? QString::fromUtf8(b) : core::Cp1250::decode(b);
}

QByteArray TemplateText::encode(const QString& text) {
    const QByteArray head = text.left(200).toLatin1();
    return declaresUtf8(head) ? text.toUtf8() : core::Cp1250::encode(text);
}

QString TemplateText::readFile(const QString& path, bool* ok) {
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? decode(f.readAll()) : QString();
}

bool TemplateText::writeFile(const QString& path, const QString& text) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encode(text));
    return f.commit();
}

bool TemplateText::isDesignation(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]+[0-9]+$"));
    return re.match(name).hasMatch();
}

} // namespace vuzuda::templates
