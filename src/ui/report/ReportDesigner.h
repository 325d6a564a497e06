#pragma once
// The report designer of service mode: the page with its objects, a property
// panel, adding text, picture, barcode and line objects, deleting, undo and
// redo, and its own save command that writes the template file the report was
// loaded from. Modal; it edits the report it is given. Its messages and its question
// go through the operator.

#include "core/Operator.h"
#include "report/Report.h"
#include "ui/report/ObjectProperties.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QUndoStack;

namespace vuzuda::ui {

class DesignCanvas;

class ReportDesigner : public QDialog {
    Q_OBJECT

public:
    ReportDesigner(report::Report& report, core::Operator& op, QWidget* parent = nullptr);

    report::Report& report() const { return m_report; }
    DesignCanvas* canvas() const { return m_canvas; }
    QUndoStack* undoStack() const { return m_undo; }

    QString selectedName() const { return m_selected; }
    void select(const QString& name);

    // Each of these is one undo step.
    report::ReportObject* addObject(report::ObjectKind kind);
    void deleteSelected();
    void moveSelected(double dx, double dy);
    void resizeSelected(double dw, double dh);
    void setObjectRect(const QString& name, const QRectF& rect, bool mergeable);
    // Takes the property panel's values for the selected object.
    void applyProperties();
    bool loadPictureFile(const QString& path);

    // Writes the template file; false when it cannot be written.
    bool save();

    // The object being dragged on the canvas (drawn at its drag position).
    const QString& dragging() const { return m_dragging; }
    void setDragging(const QString& name) { m_dragging = name; }

protected:
    void reject() override;

private:
    void changed(const QString& select);
    void loadPanel();
    ObjectProperties panelValues(const report::ReportObject& object) const;
    report::Band* targetBand() const;
    void updateTitle();

    report::Report& m_report;
    core::Operator& m_op;
    QUndoStack* m_undo;
    DesignCanvas* m_canvas;
    QString m_selected;
    QString m_dragging;
    bool m_loading = false;

    QLineEdit* m_name;
    QPlainTextEdit* m_text;
    QFontComboBox* m_font;
    QDoubleSpinBox* m_fontSize;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QComboBox* m_hAlign;
    QComboBox* m_vAlign;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QSpinBox* m_tag;
    QCheckBox* m_visible;
    QPushButton* m_apply;
    QPushButton* m_picture;
};

} // namespace vuzuda::ui
