/*
 * Implements the node tree. Children are owned through unique_ptr in m_children, and m_parent is a
 * plain back pointer. Attributes are kept as raw escaped text with their own quotes and spacing.
 * write() concatenates the stored pieces, and the insert and take helpers add or remove the
 * whitespace text nodes around elements so the indentation stays consistent. escape and unescape
 * convert between decoded values and the raw text.
 */
#include "report/XmlNode.h"

#include <algorithm>

namespace vuzuda::report {

// The constructor is private, so std::make_unique cannot reach it and new is used directly.
std::unique_ptr<XmlNode> XmlNode::document() {
    return std::unique_ptr<XmlNode>(new XmlNode(Type::Document));
}

// A new element is self-closing and has no close tag until it gets a child.
std::unique_ptr<XmlNode> XmlNode::element(const QString& name) {
    std::unique_ptr<XmlNode> node(new XmlNode(Type::Element));
    node->m_name = name;
    return node;
}

std::unique_ptr<XmlNode> XmlNode::text(const QString& raw) {
    std::unique_ptr<XmlNode> node(new XmlNode(Type::Text));
    node->m_raw = raw;
    return node;
}

std::unique_ptr<XmlNode> XmlNode::other(const QString& raw) {
    std::unique_ptr<XmlNode> node(new XmlNode(Type::Other));
    node->m_raw = raw;
    return node;
}

// A self-closing element has no close tag to update. Otherwise the tag is rebuilt without any
// whitespace written inside it, so "</a >" becomes "</b>".
void XmlNode::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    if (!m_selfClosing)
        m_closeTag = QStringLiteral("</") + name + u'>';
}

// Linear search that returns the first exact match, prefix included, or -1.
int XmlNode::attributeIndex(const QString& name) const {
    for (int i = 0; i < m_attributes.size(); ++i) {
        if (m_attributes[i].name == name)
            return i;
    }
    return -1;
}

bool XmlNode::hasAttribute(const QString& name) const {
    return attributeIndex(name) >= 0;
}

// def is returned only when the attribute is missing. A value with a bad reference comes back raw.
QString XmlNode::attribute(const QString& name, const QString& def) const {
    const int i = attributeIndex(name);
    if (i < 0)
        return def;
    QString value;
    if (!unescape(m_attributes[i].raw, &value))
        return m_attributes[i].raw;
    return value;
}

// Compares decoded values, so setting "&" on a raw "&#38;" keeps the original text. A changed
// value is escaped for its own quote. A new attribute takes the defaults '"', " " and "=" and goes
// last.
void XmlNode::setAttribute(const QString& name, const QString& value) {
    const int i = attributeIndex(name);
    if (i >= 0) {
        if (attribute(name) == value)
            return;
        m_attributes[i].raw = escape(value, m_attributes[i].quote);
        return;
    }
    XmlAttribute a;
    a.name = name;
    a.raw = escape(value);
    m_attributes.append(a);
}

// The lead whitespace belongs to the attribute, so it is removed with it.
void XmlNode::removeAttribute(const QString& name) {
    const int i = attributeIndex(name);
    if (i >= 0)
        m_attributes.removeAt(i);
}

QList<XmlNode*> XmlNode::childElements() const {
    QList<XmlNode*> list;
    for (const auto& c : m_children) {
        if (c->isElement())
            list.append(c.get());
    }
    return list;
}

// An empty name matches the first element child.
XmlNode* XmlNode::firstChildElement(const QString& name) const {
    for (const auto& c : m_children) {
        if (c->isElement() && (name.isEmpty() || c->m_name == name))
            return c.get();
    }
    return nullptr;
}

int XmlNode::indexOf(const XmlNode* child) const {
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return int(i);
    }
    return -1;
}

// Adding a child opens a self-closing element and gives it "</name>"; a Document node has no tags.
// The index is clamped, so -1 inserts first and a value past the end appends. The returned pointer
// stays owned by this node.
XmlNode* XmlNode::insertChild(int index, std::unique_ptr<XmlNode> child) {
    if (m_selfClosing && m_type == Type::Element) {
        m_selfClosing = false;
        m_closeTag = QStringLiteral("</") + m_name + u'>';
    }
    child->m_parent = this;
    XmlNode* raw = child.get();
    index = std::clamp(index, 0, int(m_children.size()));
    m_children.insert(m_children.begin() + index, std::move(child));
    return raw;
}

XmlNode* XmlNode::appendChild(std::unique_ptr<XmlNode> child) {
    return insertChild(int(m_children.size()), std::move(child));
}

// Whitespace that precedes element children here ("\r\n    " and the like),
// or a guess from the depth when there is no element child yet.
QString XmlNode::indentationBefore(int index) const {
    // First pass: searches backward from index for an element preceded by whitespace-only text and
    // returns that text. The i > 0 test is needed because an element at 0 has nothing before it.
    for (int i = std::min(index, int(m_children.size())) - 1; i >= 0; --i) {
        if (m_children[size_t(i)]->isElement() && i > 0 && m_children[size_t(i - 1)]->type() == Type::Text &&
            m_children[size_t(i - 1)]->raw().trimmed().isEmpty())
            return m_children[size_t(i - 1)]->raw();
    }
    // Second pass: uses any such pair in the list when none lies before index.
    for (size_t i = 1; i < m_children.size(); ++i) {
        if (m_children[i]->isElement() && m_children[i - 1]->type() == Type::Text &&
            m_children[i - 1]->raw().trimmed().isEmpty())
            return m_children[i - 1]->raw();
    }
    // Fallback: counts the element ancestors, which is 0 for the root because its parent is the
    // Document. The root's children therefore get "\n" and 2 spaces, and their children get 4
    // spaces.
    int depth = 0;
    for (const XmlNode* p = m_parent; p && p->type() == Type::Element; p = p->m_parent)
        ++depth;
    return QStringLiteral("\n") + QString(2 * (depth + 1), u' ');
}

XmlNode* XmlNode::insertElementIndented(int index, std::unique_ptr<XmlNode> child) {
    const QString indent = indentationBefore(index);
    const bool hadChildren = !m_children.empty();
    // A closing line break before "</parent>" stays the last child.
    index = std::clamp(index, 0, int(m_children.size()));
    // Keeps the whitespace before the close tag last. With [T"\n  ", E, T"\n"] and index 3, the
    // insert goes at 2, giving [T"\n  ", E, T"\n  ", new, T"\n"].
    if (index == int(m_children.size()) && hadChildren && m_children.back()->type() == Type::Text &&
        m_children.back()->raw().trimmed().isEmpty())
        --index;
    insertChild(index, text(indent));
    XmlNode* added = insertChild(index + 1, std::move(child));
    // A parent that was empty gets closing whitespace equal to the indent minus two characters,
    // always keeping the first one. "\n    " becomes "\n  ", and both "\n" and "\n " become "\n".
    if (!hadChildren) {
        QString closing = indent;
        closing.chop(std::min<qsizetype>(2, closing.size() - 1));
        appendChild(text(closing));
    }
    return added;
}

XmlNode* XmlNode::appendElementIndented(std::unique_ptr<XmlNode> child) {
    return insertElementIndented(int(m_children.size()), std::move(child));
}

// Returns null when child is not a child of this node. After removal, an element left with only
// whitespace text, or with nothing, turns self-closing again. For example, taking b from "<a>\n
// <b/>\n</a>" gives "<a/>". A remaining comment prevents this.
std::unique_ptr<XmlNode> XmlNode::takeChild(XmlNode* child) {
    const int i = indexOf(child);
    if (i < 0)
        return nullptr;
    std::unique_ptr<XmlNode> taken = std::move(m_children[size_t(i)]);
    m_children.erase(m_children.begin() + i);
    // After the erase, index i - 1 is still the node that preceded the taken child.
    if (i > 0 && m_children[size_t(i - 1)]->type() == Type::Text &&
        m_children[size_t(i - 1)]->raw().trimmed().isEmpty())
        m_children.erase(m_children.begin() + (i - 1));
    taken->m_parent = nullptr;
    if (m_type == Type::Element && childElements().isEmpty()) {
        bool onlySpace = true;
        for (const auto& c : m_children)
            onlySpace = onlySpace && c->type() == Type::Text && c->raw().trimmed().isEmpty();
        if (onlySpace) {
            m_children.clear();
            m_selfClosing = true;
            m_closeTag.clear();
        }
    }
    return taken;
}

// Deep copy. The copy has no parent, and each cloned child points to its new parent.
std::unique_ptr<XmlNode> XmlNode::clone() const {
    std::unique_ptr<XmlNode> copy(new XmlNode(m_type));
    copy->m_name = m_name;
    copy->m_raw = m_raw;
    copy->m_attributes = m_attributes;
    copy->m_tagTail = m_tagTail;
    copy->m_selfClosing = m_selfClosing;
    copy->m_closeTag = m_closeTag;
    for (const auto& c : m_children) {
        auto cc = c->clone();
        cc->m_parent = copy.get();
        copy->m_children.push_back(std::move(cc));
    }
    return copy;
}

// Text and Other nodes write their raw text, and a Document writes only its children. An element
// writes each attribute with its recorded lead, equals and quote, then the tag tail. A
// self-closing element never writes children, which is why insertChild opens the tag.
void XmlNode::write(QString& out) const {
    switch (m_type) {
    case Type::Text:
    case Type::Other:
        out += m_raw;
        return;
    case Type::Document:
        for (const auto& c : m_children)
            c->write(out);
        return;
    case Type::Element:
        break;
    }
    out += u'<';
    out += m_name;
    for (const XmlAttribute& a : m_attributes) {
        out += a.lead;
        out += a.name;
        out += a.equals;
        out += a.quote;
        out += a.raw;
        out += a.quote;
    }
    out += m_tagTail;
    if (m_selfClosing) {
        out += QStringLiteral("/>");
        return;
    }
    out += u'>';
    for (const auto& c : m_children)
        c->write(out);
    out += m_closeTag;
}

QString XmlNode::toString() const {
    QString out;
    write(out);
    return out;
}

// '&', '<' and '>' are always escaped. CR, LF and tab become character references so that XML
// attribute normalisation does not turn them into spaces. Only the quote matching the delimiter is
// escaped: a"b gives a&quot;b inside '"' and stays a"b inside '\''.
QString XmlNode::escape(const QString& value, QChar quote) {
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'\r':
            out += QStringLiteral("&#13;");
            break;
        case u'\n':
            out += QStringLiteral("&#10;");
            break;
        case u'\t':
            out += QStringLiteral("&#9;");
            break;
        case u'"':
            out += quote == u'"' ? QStringLiteral("&quot;") : QStringLiteral("\"");
            break;
        case u'\'':
            out += quote == u'\'' ? QStringLiteral("&apos;") : QStringLiteral("'");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Without any '&' the text is returned unchanged. Otherwise each '&' needs a ';' at most 12
// characters later. Names other than the five entities fail, so "a & b; c" returns false. A
// numeric reference must parse and lie in 1..0x10FFFF; for example, "&#x41;" gives 65, which is
// "A".
bool XmlNode::unescape(const QString& raw, QString* out) {
    if (!raw.contains(u'&')) {
        *out = raw;
        return true;
    }
    QString result;
    result.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'&') {
            result += c;
            continue;
        }
        const qsizetype end = raw.indexOf(u';', i);
        if (end < 0 || end - i > 12)
            return false;
        const QStringView ref = QStringView(raw).mid(i + 1, end - i - 1);
        if (ref == u"amp")
            result += u'&';
        else if (ref == u"lt")
            result += u'<';
        else if (ref == u"gt")
            result += u'>';
        else if (ref == u"quot")
            result += u'"';
        else if (ref == u"apos")
            result += u'\'';
        else if (ref.startsWith(u'#')) {
            bool ok = false;
            const uint code = ref.startsWith(u"#x") || ref.startsWith(u"#X") ? ref.mid(2).toUInt(&ok, 16)
                                                                             : ref.mid(1).toUInt(&ok, 10);
            if (!ok || code == 0 || code > 0x10FFFF)
                return false;
            const char32_t ch = char32_t(code);
            result += QString::fromUcs4(&ch, 1);
        } else
            return false;
        // Skips to the ';' so that the loop's ++i resumes after the reference.
        i = end;
    }
    *out = result;
    return true;
}

} // namespace vuzuda::report
