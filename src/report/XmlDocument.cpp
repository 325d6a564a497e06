/*
 * Reads template text into an XmlNode tree that stores the raw text of every construct, so that
 * writing the tree back reproduces the input. parseBytes strips a byte order mark, picks an
 * encoding from the declaration and from whether the bytes are valid UTF-8, and decodes the bytes.
 * parseText then runs XmlParser over the decoded text. The parser builds into a fresh document
 * node, so m_top and m_root change only after a successful parse. toBytes writes the tree and
 * encodes it again with the recorded encoding and mark. XmlParser holds a reference to the text,
 * so the text must outlive the parser.
 */
#include "report/XmlDocument.h"

#include "core/Cp1250.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextCodec>

namespace vuzuda::report {

// A line of zero or less means the error has no position, so only the message is returned.
QString XmlError::toString() const {
    if (line <= 0)
        return message;
    return QStringLiteral("řádek %1, sloupec %2: %3").arg(line).arg(column).arg(message);
}

// Small XML parser that records the raw text of everything it reads. It
// accepts what templates hold (elements, attributes, text, comments,
// processing instructions, CDATA, a doctype without internal subset) and
// stops at the first error with its position.
class XmlParser {
public:
    // m_s only refers to the caller's string. A null error means failures just return false.
    XmlParser(const QString& text, XmlError* error) : m_s(text), m_error(error) {}

    // Offset of the root element's '<', set by parse(); parseText turns it into the root's line
    // and column.
    qsizetype rootPos = 0;

    void position(qsizetype pos, int* line, int* column) const {
        int l = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < pos && i < m_s.size(); ++i) {
            if (m_s[i] == u'\n') {
                ++l;
                lineStart = i + 1;
            }
        }
        *line = l;
        *column = int(pos - lineStart) + 1;
    }

    // Walks the top level: declarations, comments, doctype and whitespace are kept under top, and
    // exactly one element becomes the root. It returns false at the first error, which fail() has
    // already recorded.
    bool parse(XmlNode* top, XmlNode** root) {
        while (m_pos < m_s.size()) {
            if (m_s[m_pos] == u'<') {
                // The prolog forms are tested before the element branch. A top-level "<![CDATA["
                // falls through to element() and fails in readName, so CDATA is accepted only
                // inside elements.
                if (lookingAt(u"<?")) {
                    if (!other(top, u"?>"))
                        return false;
                } else if (lookingAt(u"<!--")) {
                    if (!other(top, u"-->"))
                        return false;
                } else if (lookingAt(u"<!DOCTYPE")) {
                    // The doctype ends at the first '>', which is why an internal subset cannot be
                    // read.
                    if (!other(top, u">"))
                        return false;
                } else if (lookingAt(u"</")) {
                    return fail(QStringLiteral("koncová značka bez počáteční"));
                } else {
                    if (*root)
                        return fail(QStringLiteral("druhý kořenový element"));
                    rootPos = m_pos;
                    *root = element(top, 0);
                    if (!*root)
                        return false;
                }
            } else {
                // Text outside the root may only be whitespace. It is kept verbatim, so line
                // breaks between the prolog and the root survive.
                const qsizetype start = m_pos;
                while (m_pos < m_s.size() && m_s[m_pos] != u'<')
                    ++m_pos;
                const QString text = m_s.mid(start, m_pos - start);
                if (!text.trimmed().isEmpty()) {
                    // The error points at the first non-space character rather than at the start
                    // of the run. The loop stops because the trimmed text is not empty.
                    m_pos = start;
                    while (m_s[m_pos].isSpace())
                        ++m_pos;
                    return fail(QStringLiteral("text mimo kořenový element"));
                }
                top->appendChild(XmlNode::text(text));
            }
        }
        if (!*root)
            return fail(QStringLiteral("dokument nemá kořenový element"));
        return true;
    }

private:
    bool lookingAt(QStringView what) const { return QStringView(m_s).mid(m_pos).startsWith(what); }

    bool fail(const QString& message) { return failAt(m_pos, message); }

    // Every error path stops parsing, so the message written here is the one the caller sees.
    bool failAt(qsizetype pos, const QString& message) {
        if (m_error) {
            m_error->message = message;
            position(pos, &m_error->line, &m_error->column);
        }
        return false;
    }

    // Stores the whole construct, from '<' through the terminator, as one Other node without
    // looking inside it. For "<!-- a -->" at offset 10, the terminator is found at 17, the node
    // holds 10 characters and m_pos becomes 20.
    bool other(XmlNode* parent, QStringView terminator) {
        const qsizetype end = m_s.indexOf(terminator, m_pos + 2);
        if (end < 0)
            return fail(QStringLiteral("neukončená konstrukce"));
        parent->appendChild(XmlNode::other(m_s.mid(m_pos, end + terminator.size() - m_pos)));
        m_pos = end + terminator.size();
        return true;
    }

    // Unicode letters count as name starts. Digits, '-' and '.' are allowed only after the first
    // character, so "<1a" fails.
    static bool nameStart(QChar c) { return c.isLetter() || c == u'_' || c == u':'; }
    static bool nameChar(QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-' || c == u'.';
    }

    bool readName(QString* name) {
        if (m_pos >= m_s.size() || !nameStart(m_s[m_pos]))
            return fail(QStringLiteral("očekáván název"));
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && nameChar(m_s[m_pos]))
            ++m_pos;
        *name = m_s.mid(start, m_pos - start);
        return true;
    }

    // Returns the whitespace it consumed so callers can keep it verbatim as an attribute lead or a
    // tag tail.
    QString readSpace() {
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    // Validates the whole value with unescape first. Only on failure does it look for the first
    // '&' whose reference fails on its own, so that the error points at it. start is the offset of
    // raw within m_s, and the error falls back to start if no single reference fails.
    bool checkEntities(const QString& raw, qsizetype start) {
        QString dummy;
        if (XmlNode::unescape(raw, &dummy))
            return true;
        // Point at the offending reference.
        qsizetype at = start;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == u'&') {
                const qsizetype end = raw.indexOf(u';', i);
                QString one;
                if (end < 0 || !XmlNode::unescape(raw.mid(i, end - i + 1), &one)) {
                    at = start + i;
                    break;
                }
            }
        }
        return failAt(at, QStringLiteral("chybný odkaz na znak"));
    }

    // Called with m_pos on '<'. The depth check bounds the recursion. A partly built element stays
    // attached to parent on failure, but parseText discards the whole tree then.
    XmlNode* element(XmlNode* parent, int depth) {
        if (depth > 200) {
            fail(QStringLiteral("příliš hluboké vnoření"));
            return nullptr;
        }
        const qsizetype tagStart = m_pos;
        ++m_pos; // '<'
        QString name;
        if (!readName(&name))
            return nullptr;
        auto node = XmlNode::element(name);
        for (;;) {
            // This whitespace becomes the tag tail if the tag ends here, or else the lead of the
            // next attribute.
            const QString space = readSpace();
            if (m_pos >= m_s.size()) {
                failAt(tagStart, QStringLiteral("neukončená značka <%1").arg(name));
                return nullptr;
            }
            if (lookingAt(u"/>")) {
                node->m_tagTail = space;
                node->m_selfClosing = true;
                m_pos += 2;
                return parent->appendChild(std::move(node));
            }
            if (m_s[m_pos] == u'>') {
                node->m_tagTail = space;
                node->m_selfClosing = false;
                ++m_pos;
                break;
            }
            // An attribute must follow whitespace, so "<a b='1'c='2'>" fails here.
            if (space.isEmpty()) {
                fail(QStringLiteral("chybí mezera mezi atributy"));
                return nullptr;
            }
            XmlAttribute a;
            a.lead = space;
            const qsizetype attrStart = m_pos;
            if (!readName(&a.name))
                return nullptr;
            // Taken before the whitespace, so equals keeps " = " for x = "1" exactly as written.
            const qsizetype eqStart = m_pos;
            readSpace();
            if (m_pos >= m_s.size() || m_s[m_pos] != u'=') {
                fail(QStringLiteral("očekáváno \"=\" po atributu %1").arg(a.name));
                return nullptr;
            }
            ++m_pos;
            readSpace();
            a.equals = m_s.mid(eqStart, m_pos - eqStart);
            if (m_pos >= m_s.size() || (m_s[m_pos] != u'"' && m_s[m_pos] != u'\'')) {
                fail(QStringLiteral("hodnota atributu %1 není v uvozovkách").arg(a.name));
                return nullptr;
            }
            // Either quote is accepted. The value ends at the next copy of that same character, so
            // the other quote may appear inside it.
            a.quote = m_s[m_pos];
            const qsizetype valueStart = ++m_pos;
            const qsizetype end = m_s.indexOf(a.quote, valueStart);
            if (end < 0) {
                failAt(valueStart - 1, QStringLiteral("neukončená hodnota atributu %1").arg(a.name));
                return nullptr;
            }
            a.raw = m_s.mid(valueStart, end - valueStart);
            // '<' is rejected in a value, while '>' is allowed.
            const qsizetype lt = a.raw.indexOf(u'<');
            if (lt >= 0) {
                failAt(valueStart + lt, QStringLiteral("znak < v hodnotě atributu %1").arg(a.name));
                return nullptr;
            }
            if (!checkEntities(a.raw, valueStart))
                return nullptr;
            // Duplicates are checked after the value is read, but the error points at the second
            // name.
            if (node->hasAttribute(a.name)) {
                failAt(attrStart, QStringLiteral("atribut %1 je uveden dvakrát").arg(a.name));
                return nullptr;
            }
            m_pos = end + 1;
            node->m_attributes.append(a);
        }
        // Appended before the content is parsed so that nested elements attach to it.
        // m_selfClosing is already false, so appendChild leaves m_closeTag alone until the close
        // tag sets it.
        XmlNode* self = parent->appendChild(std::move(node));
        for (;;) {
            if (m_pos >= m_s.size()) {
                failAt(tagStart, QStringLiteral("element <%1> není ukončen").arg(name));
                return nullptr;
            }
            // Character data runs to the next '<', whitespace included. Entities are checked but
            // stored unresolved.
            if (m_s[m_pos] != u'<') {
                const qsizetype start = m_pos;
                while (m_pos < m_s.size() && m_s[m_pos] != u'<')
                    ++m_pos;
                const QString raw = m_s.mid(start, m_pos - start);
                if (!checkEntities(raw, start))
                    return nullptr;
                self->appendChild(XmlNode::text(raw));
            } else if (lookingAt(u"</")) {
                const qsizetype closeStart = m_pos;
                m_pos += 2;
                QString closeName;
                if (!readName(&closeName))
                    return nullptr;
                readSpace();
                if (closeName != name) {
                    failAt(closeStart,
                           QStringLiteral("koncová značka </%1> neodpovídá <%2>").arg(closeName, name));
                    return nullptr;
                }
                if (m_pos >= m_s.size() || m_s[m_pos] != u'>') {
                    fail(QStringLiteral("očekáváno \">\""));
                    return nullptr;
                }
                ++m_pos;
                self->m_closeTag = m_s.mid(closeStart, m_pos - closeStart);
                return self;
            } else if (lookingAt(u"<!--")) {
                if (!other(self, u"-->"))
                    return nullptr;
            } else if (lookingAt(u"<![CDATA[")) {
                if (!other(self, u"]]>"))
                    return nullptr;
            } else if (lookingAt(u"<?")) {
                if (!other(self, u"?>"))
                    return nullptr;
            } else if (!element(self, depth + 1)) {
                return nullptr;
            }
        }
    }

    const QString& m_s;
    XmlError* m_error;
    // Current offset into m_s; every reader advances it.
    qsizetype m_pos = 0;
};

// Starts with an empty document node and no root.
XmlDocument::XmlDocument() : m_top(XmlNode::document()) {}
XmlDocument::~XmlDocument() = default;
// m_root points into the nodes owned by m_top, which are heap objects, so it stays valid when the
// document is moved.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// The root is written as "<name/>" until children are added. The encoding stays at the default
// UTF-8, with no byte order mark.
XmlDocument XmlDocument::create(const QString& rootName) {
    XmlDocument doc;
    doc.m_top->appendChild(XmlNode::other(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")));
    doc.m_top->appendChild(XmlNode::text(QStringLiteral("\n")));
    doc.m_root = doc.m_top->appendChild(XmlNode::element(rootName));
    doc.m_top->appendChild(XmlNode::text(QStringLiteral("\n")));
    return doc;
}

namespace {

// The byte order mark that parseBytes strips and toBytes writes back.
const QByteArray kBom("\xEF\xBB\xBF");

// Lowercases the name and compares it exactly, so only these spellings match.
bool isUtf8Name(const QString& name) {
    const QString n = name.toLower();
    return n == u"utf-8" || n == u"utf8";
}

bool isCp1250Name(const QString& name) {
    const QString n = name.toLower();
    return n == u"windows-1250" || n == u"cp1250" || n == u"win1250";
}

} // namespace

bool XmlDocument::parseBytes(const QByteArray& bytes, XmlError* error) {
    QByteArray body = bytes;
    // Stripped first, because the declaration pattern is anchored at the start of the text.
    m_bom = body.startsWith(kBom);
    if (m_bom)
        body.remove(0, kBom.size());
    // The declaration is ASCII in every encoding we accept.
    static const QRegularExpression decl(
        QStringLiteral("^\\s*<\\?xml[^>]*?encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    // Only the first 200 bytes are examined. Reading them as Latin-1 maps each byte to one
    // character, so match offsets equal byte offsets after the mark.
    const auto m = decl.match(QString::fromLatin1(body.left(200)));
    // hasError() reports whether any sequence in body was not valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text;
    bool decoded = false;
    // Templates travel between the two encodings without the declaration always
    // following (a UTF-8 template recoded to cp1250 keeps saying utf-8, a cp1250
    // one recoded to UTF-8 has none), so valid UTF-8 is taken as UTF-8 and a
    // text that is not is cp1250; the file is written back as it was read.
    if (m_bom || !m.hasMatch() || isUtf8Name(m.captured(1))) {
        // UTF-8 is tried when there is a mark, no declaration, or a UTF-8 declaration.
        text = utf8(body);
        const bool multiByte = std::any_of(body.cbegin(), body.cend(), [](char c) { return c & 0x80; });
        // Valid UTF-8 is kept only if there is evidence for it: a mark, a byte above 0x7F, or a
        // UTF-8 declaration. So "<a/>" with neither mark nor declaration is recorded as
        // windows-1250, and so is a utf-8-declared file with invalid bytes.
        decoded = !utf8.hasError() && (m_bom || multiByte || (m.hasMatch() && isUtf8Name(m.captured(1))));
        if (decoded)
            m_encoding = QStringLiteral("UTF-8");
    }
    // m_bom is cleared so that toBytes does not put a UTF-8 mark in front of cp1250 bytes.
    if (!decoded && (!m.hasMatch() || isUtf8Name(m.captured(1)) || isCp1250Name(m.captured(1)))) {
        m_encoding = QStringLiteral("windows-1250");
        m_bom = false;
        text = core::Cp1250::decode(body);
        decoded = true;
    }
    if (!decoded) {
        QTextCodec* codec = QTextCodec::codecForName(m.captured(1).toLatin1());
        if (!codec) {
            if (error)
                *error = {QStringLiteral("neznámé kódování %1").arg(m.captured(1)), 1,
                          int(m.capturedStart(1)) + 1};
            return false;
        }
        m_encoding = m.captured(1);
        text = codec->toUnicode(body);
    }
    return parseText(text, error);
}

// On failure m_top and m_root keep their previous values; any encoding change made by parseBytes
// has already happened.
bool XmlDocument::parseText(const QString& text, XmlError* error) {
    auto top = XmlNode::document();
    XmlNode* root = nullptr;
    XmlParser parser(text, error);
    if (!parser.parse(top.get(), &root))
        return false;
    m_top = std::move(top);
    m_root = root;
    // Measured on the successfully parsed text, so rootLine and rootColumn match what the user
    // sees in the file.
    parser.position(parser.rootPos, &m_rootLine, &m_rootColumn);
    return true;
}

QString XmlDocument::toString() const {
    QString out;
    m_top->write(out);
    return out;
}

// Encodes with the recorded encoding and falls back to UTF-8 when no codec matches. The
// declaration text in the tree is not rewritten.
QByteArray XmlDocument::toBytes() const {
    const QString text = toString();
    QByteArray out;
    if (isUtf8Name(m_encoding))
        out = text.toUtf8();
    else if (isCp1250Name(m_encoding))
        out = core::Cp1250::encode(text);
    else if (QTextCodec* codec = QTextCodec::codecForName(m_encoding.toLatin1()))
        out = codec->fromUnicode(text);
    else
        out = text.toUtf8();
    return m_bom ? kBom + out : out;
}

} // namespace vuzuda::report
