#pragma once
// The preview pane: prepared pages one under another at zoom 1, scrolled.
// A double click on an object whose tag is above 0 opens the value edit
// dialog on its text (line breaks removed); a confirmed text replaces the
// object's text and marks the result modified, otherwise not modified.

#include "report/PreparedReport.h"
#include "ui/report/ValueEditDialog.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

namespace vuzuda::ui {

class ReportPreview : public QScrollArea {
    Q_OBJECT

public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // Shows the pages; the report must outlive the preview or be cleared first.
    // What the template uses that was not printed is named above the pages.
    void setPrepared(report::PreparedReport* prepared);
    void clear();
    report::PreparedReport* prepared() const { return m_prepared; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    // The main window's dialog; without one the preview makes its own.
    void setValueEditor(ValueEditDialog* dialog) { m_editor = dialog; }
    ValueEditDialog* valueEditor();

    // Page and position in report pixels under a point of the page widget; false outside the pages.
    bool hitTest(const QPoint& widgetPos, int* page, QPointF* reportPos) const;
    // Runs the value edit on the object under the point of the page widget.
    bool editAt(const QPoint& widgetPos);
    // Where a page starts on the page widget.
    QPoint pageOrigin(int page) const;
    QWidget* pageWidget() const { return widget(); }
    // The pages as shown (the thumbnail of a printed template); null when nothing is shown.
    QImage shownPages() const;
    // The line above the pages naming what was not printed; hidden when all was.
    QLabel* notice() const { return m_notice; }

signals:
    // After the value edit dialog closed on an object: confirmed or not.
    void valueEdited(const QString& objectName, bool confirmed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PreviewCanvas;
    QSize contentSize() const;
    void placeNotice();

    report::PreparedReport* m_prepared = nullptr;
    double m_zoom = 1.0;
    QPointer<ValueEditDialog> m_editor;
    QLabel* m_notice = nullptr;
};

} // namespace vuzuda::ui
