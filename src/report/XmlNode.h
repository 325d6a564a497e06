#pragma once
// One node of a template's XML kept exactly as it was read: attribute text,
// quotes, whitespace and comments survive, so an untouched template is written
// back byte for byte and an edited one changes only what was edited.

#include <QChar>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace vuzuda::report {

struct XmlAttribute {
    QString name;
    QString raw; // text between the quotes, entities unresolved
    QChar quote = u'"';
    QString lead = QStringLiteral(" ");   // whitespace before the name
    QString equals = QStringLiteral("="); // "=" with the whitespace around it
};

class XmlNode {
public:
    // Document: the invisible holder of the top-level nodes. Other: comment,
    // processing instruction, CDATA or doctype, kept as raw text.
    enum class Type { Document, Element, Text, Other };

    static std::unique_ptr<XmlNode> document();
    static std::unique_ptr<XmlNode> element(const QString& name);
    static std::unique_ptr<XmlNode> text(const QString& raw);
    static std::unique_ptr<XmlNode> other(const QString& raw);

    Type type() const { return m_type; }
    bool isElement() const { return m_type == Type::Element; }
    const QString& name() const { return m_name; }
    void setName(const QString& name);
    const QString& raw() const { return m_raw; }
    XmlNode* parent() const { return m_parent; }

    bool hasAttribute(const QString& name) const;
    // Decoded value (entities resolved).
    QString attribute(const QString& name, const QString& def = {}) const;
    // Keeps the original text when the decoded value does not change; a new
    // attribute goes to the end.
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);
    const QList<XmlAttribute>& attributes() const { return m_attributes; }

    const std::vector<std::unique_ptr<XmlNode>>& children() const { return m_children; }
    QList<XmlNode*> childElements() const;
    XmlNode* firstChildElement(const QString& name) const;
    int indexOf(const XmlNode* child) const;
    XmlNode* insertChild(int index, std::unique_ptr<XmlNode> child);
    XmlNode* appendChild(std::unique_ptr<XmlNode> child);
    // Appends an element with the line break and indentation its siblings use.
    XmlNode* appendElementIndented(std::unique_ptr<XmlNode> child);
    // Inserts an element before position index (of children()) with the indentation of its siblings.
    XmlNode* insertElementIndented(int index, std::unique_ptr<XmlNode> child);
    // Removes the child together with the whitespace that led up to it.
    std::unique_ptr<XmlNode> takeChild(XmlNode* child);
    std::unique_ptr<XmlNode> clone() const;

    void write(QString& out) const;
    QString toString() const;

    static QString escape(const QString& value, QChar quote = u'"');
    // Resolves the five named entities and character references; false on a bad reference.
    static bool unescape(const QString& raw, QString* out);

private:
    friend class XmlParser;
    explicit XmlNode(Type type) : m_type(type) {}
    int attributeIndex(const QString& name) const;
    QString indentationBefore(int index) const;

    Type m_type;
    QString m_name;
    QString m_raw;
    QList<XmlAttribute> m_attributes;
    QString m_tagTail; // whitespace between the last attribute and ">" or "/>"
    bool m_selfClosing = true;
    QString m_closeTag; // "</name>" as written
    std::vector<std::unique_ptr<XmlNode>> m_children;
    XmlNode* m_parent = nullptr;
};

} // namespace vuzuda::report
