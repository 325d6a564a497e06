#pragma once
// An object placed on a band: text (memo), picture, barcode, line or shape.
// Position and size are report pixels relative to the band. Every object keeps
// the template element it was read from, so properties the engine does not
// model travel through a load and save untouched.

#include "report/ReportTypes.h"
#include "report/XmlNode.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

namespace vuzuda::report {

class Band;

class ReportObject {
public:
    virtual ~ReportObject();

    // Template element names: TfrxMemoView, TfrxPictureView, TfrxBarCodeView,
    // TfrxLineView, TfrxShapeView.
    static std::optional<ObjectKind> kindOfElement(const QString& element);
    static QString elementName(ObjectKind kind);
    static std::unique_ptr<ReportObject> create(ObjectKind kind);

    ObjectKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    double left() const { return m_rect.left(); }
    double top() const { return m_rect.top(); }
    double width() const { return m_rect.width(); }
    double height() const { return m_rect.height(); }
    void setLeft(double left) { m_rect.moveLeft(left); }
    void setTop(double top) { m_rect.moveTop(top); }
    const QRectF& rect() const { return m_rect; }
    void setRect(const QRectF& rect) { m_rect = rect; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    const FrameSpec& frame() const { return m_frame; }
    // Fill colour; invalid means transparent.
    const QColor& fill() const { return m_fill; }
    void setFill(const QColor& color) { m_fill = color; }

    // The text of the object walk: the memo text or the barcode expression.
    virtual QString text() const { return {}; }
    virtual void setText(const QString&) {}
    // Why the object cannot print as the template means it (empty: it can).
    virtual QString unsupported() const { return {}; }
    // Font size in points; 0 for kinds without a font.
    virtual double fontSize() const { return 0; }

    Band* band() const { return m_band; }
    XmlNode* node() const { return m_node; }

    // A copy detached from the template (no band, no element).
    virtual std::unique_ptr<ReportObject> clone() const = 0;

    virtual void read(const XmlNode& node);
    virtual void write(XmlNode& node) const;

protected:
    explicit ReportObject(ObjectKind kind) : m_kind(kind) {}
    ReportObject(const ReportObject& other);
    ReportObject& operator=(const ReportObject&) = delete;

private:
    friend class Band;

    ObjectKind m_kind;
    QString m_name;
    QRectF m_rect;
    int m_tag = 0;
    bool m_visible = true;
    FrameSpec m_frame;
    QColor m_fill;
    Band* m_band = nullptr;
    XmlNode* m_node = nullptr;
    // Holds the element while the object is taken out of its band (undo of a delete).
    std::unique_ptr<XmlNode> m_ownNode;
};

} // namespace vuzuda::report
