/*
 * Builds the designer dialog: a scrolled DesignCanvas, a toolbar of add, delete, undo, zoom, save
 * and close actions, and a property panel. Edits to objects go through a QUndoStack as commands
 * that find their object by name. Each command gets a callback to changed(), which resizes the
 * canvas and reselects, and select() reloads the panel from the report. The stack's clean state
 * marks unsaved work: it drives the title's asterisk, is set by save(), and is checked by reject()
 * before closing.
 */
#include "ui/report/ReportDesigner.h"

#include "report/BarcodeObject.h"
#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/Units.h"
#include "ui/report/AddObjectCommand.h"
#include "ui/report/DeleteObjectCommand.h"
#include "ui/report/DesignCanvas.h"
#include "ui/report/SetPropertiesCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace vuzuda::ui {

namespace {

// Spin box for a length in millimetres, from -1000 to 1000 with two decimals; the panel converts
// between these and the report's pixels.
QDoubleSpinBox* millimetres(QWidget* parent, const QString& name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-1000, 1000);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

} // namespace

ReportDesigner::ReportDesigner(report::Report& report, core::Operator& op, QWidget* parent)
    : QDialog(parent), m_report(report), m_op(op), m_undo(new QUndoStack(this)) {
    setObjectName(QStringLiteral("ReportDesigner"));
    setModal(true);
    resize(1000, 760);

    m_canvas = new DesignCanvas(report, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_canvas);
    scroll->setAlignment(Qt::AlignCenter);

    auto* toolbar = new QToolBar(this);
    // Adds a toolbar action with an object name and connects its triggered signal to the given
    // callable. It returns the action so a shortcut can be set on it.
    const auto add = [&](const QString& text, const QString& name, auto slot) {
        QAction* a = toolbar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("Text"), QStringLiteral("pridatText"),
        [this] { addObject(report::ObjectKind::Text); });
    add(QStringLiteral("Obrázek"), QStringLiteral("pridatObrazek"),
        [this] { addObject(report::ObjectKind::Picture); });
    add(QStringLiteral("Čárový kód"), QStringLiteral("pridatKod"),
        [this] { addObject(report::ObjectKind::Barcode); });
    add(QStringLiteral("Čára"), QStringLiteral("pridatCaru"),
        [this] { addObject(report::ObjectKind::Line); });
    toolbar->addSeparator();
    QAction* remove = add(QStringLiteral("Smazat"), QStringLiteral("smazat"), [this] { deleteSelected(); });
    remove->setShortcut(QKeySequence::Delete);
    // The undo and redo actions come from the stack itself, so their enabled state and text follow
    // what the stack can undo or redo.
    QAction* undo = m_undo->createUndoAction(this, QStringLiteral("Zpět"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setObjectName(QStringLiteral("zpet"));
    QAction* redo = m_undo->createRedoAction(this, QStringLiteral("Znovu"));
    redo->setShortcut(QKeySequence::Redo);
    redo->setObjectName(QStringLiteral("znovu"));
    toolbar->addAction(undo);
    toolbar->addAction(redo);
    toolbar->addSeparator();
    // Each press multiplies or divides the current zoom by 1.25; for example 1.0 becomes 1.25 and
    // then 1.5625.
    add(QStringLiteral("Zvětšit"), QStringLiteral("zvetsit"),
        [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    add(QStringLiteral("Zmenšit"), QStringLiteral("zmensit"),
        [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); });
    toolbar->addSeparator();
    // On a failed save the operator is told the template's file name, and the stack stays unclean,
    // so the title keeps its asterisk.
    QAction* saveAction = add(QStringLiteral("Uložit"), QStringLiteral("ulozit"), [this] {
        if (!save())
            m_op.message(QStringLiteral("Vzor nelze uložit: %1").arg(m_report.fileName()), core::Icon::Error,
                         windowTitle());
    });
    saveAction->setShortcut(QKeySequence::Save);
    // Closing goes through reject(), the same path as Escape and the window's close button, so
    // unsaved changes raise the same question on every path.
    add(QStringLiteral("Zavřít"), QStringLiteral("zavrit"), [this] { reject(); });

    // Property panel.
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    m_name = new QLineEdit(panel);
    m_name->setObjectName(QStringLiteral("nazev"));
    m_text = new QPlainTextEdit(panel);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setFixedHeight(90);
    m_font = new QFontComboBox(panel);
    m_font->setObjectName(QStringLiteral("pismo"));
    m_fontSize = new QDoubleSpinBox(panel);
    m_fontSize->setObjectName(QStringLiteral("velikost"));
    m_fontSize->setRange(4, 96);
    m_fontSize->setDecimals(1);
    m_bold = new QCheckBox(QStringLiteral("tučné"), panel);
    m_bold->setObjectName(QStringLiteral("tucne"));
    m_italic = new QCheckBox(QStringLiteral("kurzíva"), panel);
    m_italic->setObjectName(QStringLiteral("kurziva"));
    auto* style = new QHBoxLayout;
    style->addWidget(m_fontSize);
    style->addWidget(m_bold);
    style->addWidget(m_italic);
    m_hAlign = new QComboBox(panel);
    m_hAlign->setObjectName(QStringLiteral("zarovnaniVodorovne"));
    // The item order must match report::HAlign's values, because loadPanel and panelValues cast
    // the combo index straight to and from the enum.
    m_hAlign->addItems({QStringLiteral("vlevo"), QStringLiteral("vpravo"), QStringLiteral("na střed"),
                        QStringLiteral("do bloku")});
    m_vAlign = new QComboBox(panel);
    m_vAlign->setObjectName(QStringLiteral("zarovnaniSvisle"));
    // The order must match report::VAlign's values, for the same index-to-enum casts.
    m_vAlign->addItems({QStringLiteral("nahoru"), QStringLiteral("dolů"), QStringLiteral("na střed")});
    m_left = millimetres(panel, QStringLiteral("vlevo"));
    m_top = millimetres(panel, QStringLiteral("nahore"));
    m_width = millimetres(panel, QStringLiteral("sirka"));
    m_height = millimetres(panel, QStringLiteral("vyska"));
    m_tag = new QSpinBox(panel);
    m_tag->setObjectName(QStringLiteral("tag"));
    m_tag->setRange(-1000, 1000);
    m_visible = new QCheckBox(QStringLiteral("viditelný"), panel);
    m_visible->setObjectName(QStringLiteral("viditelny"));
    m_apply = new QPushButton(QStringLiteral("Použít"), panel);
    m_apply->setObjectName(QStringLiteral("pouzit"));
    m_picture = new QPushButton(QStringLiteral("Načíst obrázek…"), panel);
    m_picture->setObjectName(QStringLiteral("nacistObrazek"));
    form->addRow(QStringLiteral("Název"), m_name);
    form->addRow(QStringLiteral("Text / výraz"), m_text);
    form->addRow(QStringLiteral("Písmo"), m_font);
    form->addRow(QStringLiteral("Velikost"), style);
    form->addRow(QStringLiteral("Vodorovně"), m_hAlign);
    form->addRow(QStringLiteral("Svisle"), m_vAlign);
    form->addRow(QStringLiteral("Vlevo"), m_left);
    form->addRow(QStringLiteral("Nahoře"), m_top);
    form->addRow(QStringLiteral("Šířka"), m_width);
    form->addRow(QStringLiteral("Výška"), m_height);
    form->addRow(QStringLiteral("Tag"), m_tag);
    form->addRow(QString(), m_visible);
    form->addRow(QString(), m_apply);
    form->addRow(QString(), m_picture);
    panel->setFixedWidth(320);
    // Editing the panel's fields changes nothing by itself; their values reach the report only
    // when applyProperties runs.
    connect(m_apply, &QPushButton::clicked, this, &ReportDesigner::applyProperties);
    connect(m_picture, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Obrázek"), QString(), QStringLiteral("Obrázky (*.png *.bmp *.jpg *.jpeg)"));
        // A cancelled file dialog returns an empty path and is ignored silently. A failed load is
        // reported, which includes having no picture selected.
        if (!path.isEmpty() && !loadPictureFile(path))
            m_op.message(QStringLiteral("Obrázek nelze načíst."), core::Icon::Stop, windowTitle());
    });

    auto* body = new QHBoxLayout;
    body->addWidget(scroll, 1);
    body->addWidget(panel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    layout->addLayout(body);

    // cleanChanged fires whenever the stack enters or leaves its clean index, so the asterisk
    // stays in step with undo, redo and save.
    connect(m_undo, &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    updateTitle();
    loadPanel();
}

// The title shows the template's bare file name. " *" is added while the stack is away from its
// clean state, for example after one edit that was neither saved nor undone.
void ReportDesigner::updateTitle() {
    QString title = QStringLiteral("Návrh vzoru – ") + QFileInfo(m_report.fileName()).fileName();
    if (!m_undo->isClean())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

void ReportDesigner::select(const QString& name) {
    // Keeps the report's own spelling of the name rather than the argument, and an empty string
    // when no object matches.
    m_selected = m_report.findObject(name) ? m_report.findObject(name)->name() : QString();
    loadPanel();
    m_canvas->update();
}

// Callback handed to every command pushed here, run after the command acts. The canvas is resized
// to its size hint first, so the scroll area follows any change in the drawn content. Then the
// named object is selected and the panel reloaded.
void ReportDesigner::changed(const QString& select) {
    m_canvas->resize(m_canvas->sizeHint());
    this->select(select);
}

void ReportDesigner::loadPanel() {
    m_loading = true;
    const report::ReportObject* o = m_report.findObject(m_selected);
    const bool has = o != nullptr;
    // The common fields are enabled for any selected object. Font fields are enabled only for Text
    // and Barcode, alignment only for Text, and picture loading only for Picture. With no
    // selection all of them are disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_text, m_left, m_top, m_width, m_height, m_tag,
                                                      m_visible, m_apply})
        w->setEnabled(has);
    const bool font =
        has && (o->kind() == report::ObjectKind::Text || o->kind() == report::ObjectKind::Barcode);
    for (QWidget* w : std::initializer_list<QWidget*>{m_font, m_fontSize, m_bold, m_italic})
        w->setEnabled(font);
    const bool memo = has && o->kind() == report::ObjectKind::Text;
    m_hAlign->setEnabled(memo);
    m_vAlign->setEnabled(memo);
    m_picture->setEnabled(has && o->kind() == report::ObjectKind::Picture);
    // With no selection the panel shows default-constructed values, such as left and top alignment
    // and a tag of 0.
    const ObjectProperties p = has ? ObjectProperties::of(*o) : ObjectProperties();
    m_name->setText(p.name);
    m_text->setPlainText(p.text);
    m_font->setCurrentFont(QFont(p.font.family));
    m_fontSize->setValue(p.font.pointSize);
    m_bold->setChecked(p.font.bold);
    m_italic->setChecked(p.font.italic);
    m_hAlign->setCurrentIndex(int(p.hAlign));
    m_vAlign->setCurrentIndex(int(p.vAlign));
    // Rects are held in report pixels; the panel shows them in millimetres.
    m_left->setValue(report::pixelsToMm(p.rect.left()));
    m_top->setValue(report::pixelsToMm(p.rect.top()));
    m_width->setValue(report::pixelsToMm(p.rect.width()));
    m_height->setValue(report::pixelsToMm(p.rect.height()));
    m_tag->setValue(p.tag);
    m_visible->setChecked(p.visible);
    m_loading = false;
}

// Starts from the object's current snapshot and overlays the panel's values. Anything the panel
// leaves unset therefore keeps its current value.
ObjectProperties ReportDesigner::panelValues(const report::ReportObject& object) const {
    ObjectProperties p = ObjectProperties::of(object);
    const QString name = m_name->text().trimmed();
    // A blank name field keeps the current name rather than clearing it.
    if (!name.isEmpty())
        p.name = name;
    p.text = m_text->toPlainText();
    p.font.family = m_font->currentFont().family();
    p.font.pointSize = m_fontSize->value();
    p.font.bold = m_bold->isChecked();
    p.font.italic = m_italic->isChecked();
    p.hAlign = report::HAlign(m_hAlign->currentIndex());
    p.vAlign = report::VAlign(m_vAlign->currentIndex());
    // Millimetres in the panel: keep the exact pixels unless the value was changed.
    const auto px = [](const QDoubleSpinBox* box, double old) {
        // Suppose a left edge is stored as 10.004 mm; the box rounds it to 10.00, a difference of
        // 0.004, so the old pixels are kept. Typing 10.5 differs by 0.496, and that value is
        // converted with mmToPixels. An Apply without touching the boxes therefore never rounds
        // the geometry.
        return qAbs(box->value() - report::pixelsToMm(old)) < 0.005 ? old : report::mmToPixels(box->value());
    };
    p.rect = QRectF(px(m_left, p.rect.left()), px(m_top, p.rect.top()), px(m_width, p.rect.width()),
                    px(m_height, p.rect.height()));
    p.tag = m_tag->value();
    p.visible = m_visible->isChecked();
    // The font is put back for kinds that have none, so the disabled font widgets cannot make the
    // snapshot differ. A no-op Apply on a picture or line object then compares equal.
    if (object.kind() != report::ObjectKind::Text && object.kind() != report::ObjectKind::Barcode)
        p.font = ObjectProperties::of(object).font;
    return p;
}

// Takes before and after snapshots of the selected object and pushes one SetPropertiesCommand when
// they differ.
void ReportDesigner::applyProperties() {
    const report::ReportObject* o = m_report.findObject(m_selected);
    if (!o)
        return;
    const ObjectProperties before = ObjectProperties::of(*o);
    ObjectProperties after = panelValues(*o);
    // A rename is refused when another object already holds the new name. A name that differs from
    // the current one only in case skips the lookup, so the object cannot clash with itself.
    if (after.name.compare(before.name, Qt::CaseInsensitive) != 0 && m_report.findObject(after.name)) {
        m_op.message(QStringLiteral("Objekt „%1“ už ve vzoru je.").arg(after.name), core::Icon::Stop,
                     windowTitle());
        return;
    }
    // An Apply with nothing changed pushes no step, so it neither grows the undo history nor marks
    // the template unsaved.
    if (after == before)
        return;
    m_undo->push(new SetPropertiesCommand(
        m_report, [this](const QString& s) { changed(s); }, before, after));
}

// Changes only the rect. mergeable is handed to the command as is; moveSelected and resizeSelected
// pass true.
void ReportDesigner::setObjectRect(const QString& name, const QRectF& rect, bool mergeable) {
    const report::ReportObject* o = m_report.findObject(name);
    if (!o)
        return;
    const ObjectProperties before = ObjectProperties::of(*o);
    ObjectProperties after = before;
    after.rect = rect;
    // A rect equal to the current one, such as a zero move, pushes nothing.
    if (after == before)
        return;
    m_undo->push(new SetPropertiesCommand(
        m_report, [this](const QString& s) { changed(s); }, before, after, mergeable));
}

// The offsets are added to the object's rect as is, in the same units rect() uses.
void ReportDesigner::moveSelected(double dx, double dy) {
    if (const report::ReportObject* o = m_report.findObject(m_selected))
        setObjectRect(o->name(), o->rect().translated(dx, dy), true);
}

void ReportDesigner::resizeSelected(double dw, double dh) {
    if (const report::ReportObject* o = m_report.findObject(m_selected)) {
        QRectF r = o->rect();
        // Width and height are clamped at zero, so a 3-wide object shrunk by 5 becomes 0 wide,
        // never negative. setWidth and setHeight keep the top-left corner where it was.
        r.setWidth(std::max(0.0, r.width() + dw));
        r.setHeight(std::max(0.0, r.height() + dh));
        setObjectRect(o->name(), r, true);
    }
}

// Picks the band for a new object. It uses the selected object's band first, then the first page's
// first MasterData band, then that page's first band of any kind. It returns null when there are
// no pages or the first page has no bands.
report::Band* ReportDesigner::targetBand() const {
    if (const report::ReportObject* o = m_report.findObject(m_selected))
        return o->band();
    if (m_report.pages().empty())
        return nullptr;
    report::Band* first = nullptr;
    for (const auto& band : m_report.pages().front()->bands()) {
        if (band->kind() == report::BandKind::MasterData)
            return band.get();
        if (!first)
            first = band.get();
    }
    return first;
}

// Ensures there is a page and a band, then gives the new object a name from uniqueName and a
// default rect at 10,10 inside its band. If the first page has no band, a MasterData band named
// MasterData1 and 400 high is added. The object itself is added as a single undo step.
report::ReportObject* ReportDesigner::addObject(report::ObjectKind kind) {
    if (m_report.pages().empty())
        m_report.addPage();
    report::Band* band = targetBand();
    if (!band)
        band = m_report.pages().front()->addBand(report::BandKind::MasterData, QStringLiteral("MasterData1"),
                                                 400);
    auto object = report::ReportObject::create(kind);
    switch (kind) {
    case report::ObjectKind::Text:
        object->setName(m_report.uniqueName(QStringLiteral("Memo")));
        object->setRect(QRectF(10, 10, 150, 20));
        object->setText(QStringLiteral("Text"));
        break;
    case report::ObjectKind::Picture:
        object->setName(m_report.uniqueName(QStringLiteral("Picture")));
        object->setRect(QRectF(10, 10, 90, 90));
        break;
    case report::ObjectKind::Barcode:
        object->setName(m_report.uniqueName(QStringLiteral("BarCode")));
        object->setRect(QRectF(10, 10, 200, 50));
        static_cast<report::BarcodeObject&>(*object).setExpression(
            QStringLiteral("frxDBDataset1.\"carkod\""));
        break;
    case report::ObjectKind::Line:
        object->setName(m_report.uniqueName(QStringLiteral("Line")));
        object->setRect(QRectF(10, 10, 150, 0));
        break;
    case report::ObjectKind::Shape:
        object->setName(m_report.uniqueName(QStringLiteral("Shape")));
        object->setRect(QRectF(10, 10, 100, 50));
        break;
    }
    // The name is saved here, because the object is moved into the command below and is empty
    // afterwards.
    const QString name = object->name();
    m_undo->push(new AddObjectCommand(
        m_report, [this](const QString& s) { changed(s); }, band->name(), std::move(object)));
    // QUndoStack::push runs the command's redo at once, so the object is already in its band and
    // can be looked up by name.
    return m_report.findObject(name);
}

// Does nothing without a valid selection. The command deletes by name, and changed() then selects
// whatever name the command reports.
void ReportDesigner::deleteSelected() {
    if (!m_report.findObject(m_selected))
        return;
    m_undo->push(new DeleteObjectCommand(
        m_report, [this](const QString& s) { changed(s); }, m_selected));
}

bool ReportDesigner::loadPictureFile(const QString& path) {
    // dynamic_cast yields null both when nothing is selected and when the selection is not a
    // picture; both cases return false.
    auto* picture = dynamic_cast<report::PictureObject*>(m_report.findObject(m_selected));
    if (!picture)
        return false;
    // Picture data is not part of the undo steps; the load itself counts as a change to save.
    if (!picture->loadFromFile(path))
        return false;
    // resetClean leaves the stack with no reachable clean state, so the asterisk stays even if
    // every step is undone, until the next save.
    m_undo->resetClean();
    updateTitle();
    m_canvas->update();
    return true;
}

// The clean mark is set only after a successful write, so a failed save leaves the template marked
// unsaved.
bool ReportDesigner::save() {
    if (!m_report.save())
        return false;
    m_undo->setClean();
    return true;
}

void ReportDesigner::reject() {
    if (!m_undo->isClean()) {
        // Choice 0 saves and closes only if the save succeeds, and choice 1 closes without saving.
        // Any other answer, such as cancel or a dismissed question, keeps the dialog open. Not
        // saving does not undo the edits already made to the report object; only the file stays as
        // it was.
        const int choice =
            m_op.ask(QStringLiteral("Uložit změny vzoru?"),
                     {QStringLiteral("uložit"), QStringLiteral("neukládat"), QStringLiteral("storno")},
                     core::Icon::Question, windowTitle());
        if (choice != 0 && choice != 1)
            return;
        if (choice == 0 && !save())
            return;
    }
    QDialog::reject();
}

} // namespace vuzuda::ui
