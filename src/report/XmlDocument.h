#pragma once
// A template file as an XML tree that keeps every byte it was read with. The
// text encoding follows the XML declaration; a file without one is cp1250
// (templates travel between workstations in either form).

#include "report/XmlNode.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace vuzuda::report {

struct XmlError {
    QString message;
    int line = 0;   // 1-based; 0 when the error has no position (file missing)
    int column = 0; // 1-based
    QString toString() const;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // A new document: UTF-8 declaration and an empty root element.
    static XmlDocument create(const QString& rootName);

    bool parseBytes(const QByteArray& bytes, XmlError* error);
    bool parseText(const QString& text, XmlError* error);
    QByteArray toBytes() const;
    QString toString() const;

    XmlNode* root() const { return m_root; }
    // Where the root element starts, for errors about the document's kind.
    int rootLine() const { return m_rootLine; }
    int rootColumn() const { return m_rootColumn; }
    XmlNode* top() const { return m_top.get(); }
    // "UTF-8", "windows-1250" or another codec name from the declaration.
    const QString& encoding() const { return m_encoding; }

private:
    std::unique_ptr<XmlNode> m_top;
    XmlNode* m_root = nullptr;
    QString m_encoding = QStringLiteral("UTF-8");
    bool m_bom = false;
    int m_rootLine = 1;
    int m_rootColumn = 1;
};

} // namespace vuzuda::report
