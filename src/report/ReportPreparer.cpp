/*
 * Lays out a report into prepared pages. run() first hands out band keys, then makes a counting
 * pass when any text, highlight condition or variable mentions TotalPages, and finally a second
 * pass that emits the pages. Each pass flows the template pages: bands are sorted by their top and
 * split into fixed roles and blocks of master data. printData and printBand then place the bands,
 * while openPage, closePage and nextColumnOrPage handle headers, footers and column breaks. fill()
 * evaluates one band's objects against the current rows held in m_rows and m_line, grows
 * stretching texts and moves the objects below them down. The expression engine calls back into
 * field(), aggregate() and name(), which read that same row state, so evaluations depend on setRow
 * having been called for the band being printed.
 */
#include "report/ReportPreparer.h"

#include "report/Band.h"
#include "report/BarcodeObject.h"
#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/Report.h"
#include "report/ReportPage.h"
#include "report/TextLayout.h"
#include "report/Units.h"
#include "report/ValueFormat.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace vuzuda::report {

namespace {

// Sizes of a hostile template are kept within what a page can show.
constexpr double kMaxSize = 100000;

double bounded(double v) {
    return std::clamp(v, -kMaxSize, kMaxSize);
}

// Each side of the paper is clamped to 10..5000 mm before it is used for the page size, the band
// width or the footer limit.
QSizeF paperOf(const ReportPage& page) {
    return QSizeF(std::clamp(page.paperSizeMm().width(), 10.0, 5000.0),
                  std::clamp(page.paperSizeMm().height(), 10.0, 5000.0));
}

// Whether anything may print the page count ("TotalPages#" or "TotalPages"): a text, a
// highlight condition or a variable's expression.
bool usesTotalPages(const Report& report) {
    // This is a plain case-insensitive substring test, so a text that merely contains the word
    // still turns on the counting pass.
    const auto names = [](const QString& text) { return text.contains(u"TotalPages", Qt::CaseInsensitive); };
    for (const ReportObject* o : report.objects()) {
        if (names(o->text()))
            return true;
        if (o->kind() == ObjectKind::Text && names(static_cast<const MemoObject*>(o)->highlightCondition()))
            return true;
    }
    for (const QString& name : report.variableNames())
        if (names(report.variable(name)))
            return true;
    return false;
}

} // namespace

// A band with no data set repeats band.rowCount() times, clamped to 0..kMaxPages. A named data set
// that is not bound gives 0 rows.
int ReportPreparer::rowCount(const Band& band) const {
    if (band.dataSetName().isEmpty())
        return std::clamp(band.rowCount(), 0, kMaxPages);
    const auto rows = m_report.boundDataSet(band.dataSetName());
    return rows ? int(rows->rows.size()) : 0;
}

// m_rows is keyed by the lower-cased data set name, the same key that field(), fieldCell() and
// aggregate() read. m_line is the 1-based row number used by Line#.
void ReportPreparer::setRow(const Band& band, int row) {
    if (!band.dataSetName().isEmpty())
        m_rows.insert(band.dataSetName().toLower(), row);
    m_line = row + 1;
}

double ReportPreparer::bandLeft(const Band& band) const {
    // A column index with no entry in m_columnLeft falls back to 0. The result is the left margin
    // plus the column's offset plus the band's own left.
    const double column = m_column < m_columnLeft.size() ? m_columnLeft[m_column] : 0;
    return mmToPixels(m_page->marginsMm().left()) + column + bounded(band.left());
}

// Each template object gets one clone per highlight state. The clone is cached for the whole run
// and shared by every prepared object made from that template. The clone, not the template, is
// where a file-linked picture is loaded, the band's font is applied to a parentFont memo and the
// highlight style is put in.
std::shared_ptr<const ReportObject> ReportPreparer::proto(const ReportObject& object, bool highlighted) {
    auto& cache = highlighted ? m_highlighted : m_protos;
    auto it = cache.find(&object);
    if (it != cache.end())
        return it.value();
    std::shared_ptr<ReportObject> copy = object.clone();
    if (copy->kind() == ObjectKind::Picture) {
        auto* picture = static_cast<PictureObject*>(copy.get());
        if (!picture->fileLink().isEmpty())
            picture->loadFromFile(picture->fileLink());
    }
    if (copy->kind() == ObjectKind::Text) {
        auto* memo = static_cast<MemoObject*>(copy.get());
        if (memo->parentFont() && object.band())
            memo->useFont(object.band()->font());
        if (highlighted)
            memo->useHighlight();
    }
    cache.insert(&object, copy);
    return copy;
}

// Keys belong to template objects, so every printed copy of an object shares one key. Keys are
// numbered per letter in the order of first use; for example, the first text is m1, the next m2,
// and the first picture p1. Each new key is recorded in the dictionary with the page index of its
// first use.
QString ReportPreparer::keyOf(const ReportObject& object, int pageIndex) {
    auto it = m_keys.find(&object);
    if (it != m_keys.end())
        return it.value();
    // Text objects get "m" keys (the dot-matrix output picks those), the rest other letters.
    QChar letter;
    switch (object.kind()) {
    case ObjectKind::Text:
        letter = u'm';
        break;
    case ObjectKind::Picture:
        letter = u'p';
        break;
    case ObjectKind::Barcode:
        letter = u'c';
        break;
    case ObjectKind::Line:
        letter = u'l';
        break;
    case ObjectKind::Shape:
        letter = u's';
        break;
    }
    const QString key = letter + QString::number(++m_keyCounters[letter]);
    m_keys.insert(&object, key);
    m_out->dictionary().append({key, QStringLiteral("Page%1.%2").arg(pageIndex).arg(object.name())});
    return key;
}

// A byte-array value is decoded directly. A text value is taken as a file path when it is shorter
// than 1024 characters and the file exists; otherwise it is read as base64. A file read is capped
// at 64 MiB. Decoded images are cached by file name or by the SHA-1 of their bytes, so equal
// pictures on many rows decode once. Data that does not decode is cached and returned as a null
// image.
QImage ReportPreparer::fieldImage(const QVariant& value) {
    QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
    QByteArray key;
    if (bytes.isEmpty()) {
        // Text: a file, or the image in base64 (data sets read from CSV files).
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        QFile file(text);
        if (text.size() < 1024 && file.exists()) {
            // A file does not change while the report is prepared: every row naming it
            // shares one reading.
            key = "file:" + text.toUtf8();
            if (auto it = m_images.constFind(key); it != m_images.cend())
                return it.value();
            if (file.open(QIODevice::ReadOnly))
                bytes = file.read(64 * 1024 * 1024);
        } else {
            bytes = QByteArray::fromBase64(text.toLatin1());
        }
    }
    if (key.isEmpty())
        key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    auto it = m_images.find(key);
    if (it != m_images.end())
        return it.value();
    QImage image;
    image.loadFromData(bytes);
    m_images.insert(key, image);
    return image;
}

// This recognises a memo whose whole text is a single field reference, such as [Set.Column],
// [<Set.Column>] or [Set."Column"], so the value can be read straight from the table. Memos with
// expressions turned off, or whose data set is unknown or unbound, get no cell. The result,
// including no cell, is cached per object, so each memo is matched only once.
const ReportPreparer::FieldCell* ReportPreparer::fieldCell(const ReportObject& object) {
    auto it = m_cells.find(&object);
    if (it == m_cells.end()) {
        std::shared_ptr<FieldCell> cell;
        static const QRegularExpression single(
            QStringLiteral("^\\[\\s*<?\\s*(\\w+)\\.(?:\"(\\w+)\"|(\\w+))\\s*>?\\s*\\]$"));
        const auto& memo = static_cast<const MemoObject&>(object);
        const auto m = memo.allowExpressions() ? single.match(memo.text()) : QRegularExpressionMatch();
        if (m.hasMatch()) {
            const QString dataSet = m.captured(1);
            const QString column = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
            auto table = m_report.boundDataSet(dataSet);
            if (table && m_report.hasDataSet(dataSet))
                cell = std::make_shared<FieldCell>(
                    FieldCell{table, dataSet.toLower(), table->columnIndex(column)});
        }
        it = m_cells.insert(&object, cell);
    }
    return it.value().get();
}

QString ReportPreparer::evaluateText(const ReportObject& object, bool* ok, QString* message) {
    QString text;
    *ok = true;
    if (object.kind() == ObjectKind::Text) {
        const auto& memo = static_cast<const MemoObject&>(object);
        if (const FieldCell* cell = fieldCell(object)) {
            // An out-of-range row or column gives an empty value rather than an error.
            const int row = m_rows.value(cell->dataSet, 0);
            QVariant v;
            if (cell->column >= 0 && row >= 0 && row < cell->table->rows.size() &&
                cell->column < cell->table->rows[row].size())
                v = cell->table->rows[row][cell->column];
            const QString shown = memo.format(v);
            // A null string from format() means that no format applies, so the raw value is
            // converted to text instead.
            return shown.isNull() ? Expression::toText(v) : shown;
        }
        // Memos with expressions turned off print their text literally. Otherwise each embedded
        // expression is expanded and formatted with the memo's format.
        if (memo.allowExpressions())
            *ok = Expression::expandText(memo.text(), *this, &text, message,
                                         [&memo](const QVariant& v) { return memo.format(v); });
        else
            text = memo.text();
    } else if (object.kind() == ObjectKind::Barcode) {
        const auto& barcode = static_cast<const BarcodeObject&>(object);
        // A barcode with an expression evaluates it as one value. Without one, its literal text is
        // expanded like a memo text. Kinds other than text and barcode return empty text with ok
        // left true.
        if (!barcode.expression().isEmpty()) {
            QVariant v;
            *ok = Expression::evaluate(barcode.expression(), *this, &v, message);
            text = Expression::toText(v);
        } else {
            *ok = Expression::expandText(barcode.literalText(), *this, &text, message);
        }
    }
    return text;
}

bool ReportPreparer::fill(const Band& band, double x, double y, PreparedBand* out) {
    const ReportPage& page = *band.page();
    out->kind = band.kind();
    out->name = band.name();
    out->key = m_bandKeys.value(&band);
    // Object positions stay relative to the band until the very end, when everything is shifted by
    // x and y. On the first object that fails, m_error is set and false is returned.
    double height = bounded(std::max(0.0, band.height()));
    // Every band spans the printable width, the paper width minus both margins, whatever its own
    // width.
    const double width =
        paperOf(page).width() * kPixelsPerMm - mmToPixels(page.marginsMm().left() + page.marginsMm().right());
    // How far each object grew, to move the objects below it down.
    struct Growth {
        size_t object;
        double bottom;
        double by;
    };
    std::vector<Growth> growths;
    std::vector<size_t> maxHeight;
    for (const auto& object : band.objects()) {
        if (!object->isVisible())
            continue;
        const bool stretches =
            object->kind() == ObjectKind::Text &&
            static_cast<const MemoObject&>(*object).stretchMode() != StretchMode::DontStretch;
        PreparedObject po;
        QRectF rect(bounded(object->left()), bounded(object->top()), bounded(object->width()),
                    bounded(object->height()));
        // The counting pass needs only what decides the band's height: the stretching
        // texts, and where the other objects stand (they move down below a grown one).
        if (m_counting && !stretches) {
            po.rect = rect;
            out->objects.push_back(std::move(po));
            continue;
        }
        bool highlighted = false;
        bool ok = true;
        QString message;
        po.text = evaluateText(*object, &ok, &message);
        if (ok && object->kind() == ObjectKind::Text) {
            const auto& memo = static_cast<const MemoObject&>(*object);
            if (!memo.highlightCondition().isEmpty()) {
                QVariant v;
                ok = Expression::evaluate(memo.highlightCondition(), *this, &v, &message);
                // A boolean result decides directly. Any other value highlights when it is not
                // null and not equal to 0.
                highlighted =
                    ok && v.typeId() == QMetaType::Bool ? v.toBool() : (ok && !v.isNull() && v != 0);
            }
        }
        if (!ok) {
            *m_error = QStringLiteral("Objekt %1: %2").arg(object->name(), message);
            return false;
        }
        // The prototype is fetched only after every evaluation has succeeded, and it depends on
        // whether the highlight applies.
        po.source = proto(*object, highlighted);
        if (object->kind() == ObjectKind::Text) {
            const auto& memo = static_cast<const MemoObject&>(*po.source);
            // Auto width measures the text with a practically unlimited width. The new width is
            // the widest line plus both gaps plus one pixel. Rotated memos keep the width they
            // have.
            if (memo.autoWidth() && memo.rotation() == 0) {
                const MemoLayout l = TextLayout::layout(memo, po.text, kMaxSize);
                rect.setWidth(l.widest + 2 * memo.gapX() + 1);
            }
            // ActualHeight grows the object to the text's full height and records the growth
            // against the object's old bottom. MaxHeight objects are only noted here; they are
            // stretched to the band's final height once all growth is known.
            if (memo.stretchMode() == StretchMode::ActualHeight) {
                const double full = TextLayout::fullHeight(memo, po.text, rect.width(), rect.height());
                if (full > rect.height() + 0.01) {
                    growths.push_back({out->objects.size(), rect.bottom(), full - rect.height()});
                    rect.setHeight(std::min(full, kMaxSize));
                }
            } else if (memo.stretchMode() == StretchMode::MaxHeight) {
                maxHeight.push_back(out->objects.size());
            }
        } else if (object->kind() == ObjectKind::Picture) {
            const auto& picture = static_cast<const PictureObject&>(*object);
            if (!picture.dataField().isEmpty()) {
                QVariant v;
                // A picture with no data set of its own uses the band's data set. An unknown data
                // set stops the run with an error.
                const QString dataSet =
                    picture.dataSetName().isEmpty() ? band.dataSetName() : picture.dataSetName();
                if (!field(dataSet, picture.dataField(), &v)) {
                    *m_error =
                        QStringLiteral("Objekt %1: neznámá datová sada „%2“").arg(object->name(), dataSet);
                    return false;
                }
                po.image = fieldImage(v);
            }
        }
        // Keys are given only in the output pass, so their numbering follows what is really
        // printed.
        if (!m_counting)
            po.key = keyOf(*object, m_pageIndex.value(&page));
        po.rect = rect;
        out->objects.push_back(std::move(po));
    }
    // Objects below a grown one move down with it; the band grows to hold them.
    if (!growths.empty()) {
        for (size_t i = 0; i < out->objects.size(); ++i) {
            double shift = 0;
            for (const Growth& g : growths) {
                if (g.object != i && out->objects[i].rect.top() >= g.bottom - 0.01)
                    shift = std::max(shift, g.by);
            }
            out->objects[i].rect.translate(0, shift);
        }
        for (const PreparedObject& o : out->objects)
            height = std::max(height, std::min(kMaxSize, o.rect.bottom()));
    }
    // MaxHeight objects are extended down to the band's bottom; one that is already taller is not
    // shrunk.
    for (size_t i : maxHeight) {
        QRectF& r = out->objects[i].rect;
        r.setBottom(std::max(r.bottom(), height));
    }
    for (PreparedObject& o : out->objects)
        o.rect.translate(x, y);
    // The band's rectangle starts at x minus the band's own left, so it begins at the margin plus
    // the column while its objects keep the band's offset.
    out->rect = QRectF(x - bounded(band.left()), y, width, height);
    return true;
}

// Bands are stacked downwards from *y, each filled with the given scope; invisible bands are
// skipped. In the counting pass the heights still advance *y, but the bands are not kept.
bool ReportPreparer::placeFixed(const std::vector<const Band*>& bands, double* y, const Scope& scope) {
    for (const Band* b : bands) {
        if (!b->isVisible())
            continue;
        m_scope = scope;
        PreparedBand pb;
        if (!fill(*b, bandLeft(*b), *y, &pb))
            return false;
        *y += pb.rect.height();
        if (!m_counting)
            m_current.bands.push_back(std::move(pb));
    }
    return true;
}

bool ReportPreparer::openPage() {
    // The page count is capped at kMaxPages; going past it stops the run with an error.
    if (m_pageNumber >= kMaxPages) {
        *m_error = QStringLiteral("Sestava by měla víc než %1 stránek.").arg(kMaxPages);
        return false;
    }
    ++m_pageNumber;
    m_open = true;
    m_current = PreparedPage();
    m_current.sizeMm = paperOf(*m_page);
    if (!m_counting)
        m_current.background = m_page->background();
    m_column = 0;
    m_contentOnPage = false;
    m_pageRows.clear();
    m_y = mmToPixels(m_page->marginsMm().top());
    // Only the report's very first sheet can drop page headers that do not print on the first
    // page. Titles print once for each template page, because flowPage resets m_titlesPrinted.
    const bool first = m_firstPageOfReport;
    m_firstPageOfReport = false;
    std::vector<const Band*> headers;
    for (const Band* h : m_pageHeaders) {
        if (!first || h->printOnFirstPage())
            headers.push_back(h);
    }
    const bool titles = !m_titlesPrinted;
    m_titlesPrinted = true;
    if (titles && m_page->titleBeforeHeader() && !placeFixed(m_titles, &m_y, {}))
        return false;
    if (!placeFixed(headers, &m_y, {}))
        return false;
    if (titles && !m_page->titleBeforeHeader() && !placeFixed(m_titles, &m_y, {}))
        return false;
    // Room is reserved for every visible page footer and column footer, even for page footers that
    // will be skipped on the first or last page.
    double footers = 0;
    for (const Band* f : m_pageFooters)
        footers += f->isVisible() ? bounded(std::max(0.0, f->height())) : 0;
    for (const Band* f : m_columnFooters)
        footers += f->isVisible() ? bounded(std::max(0.0, f->height())) : 0;
    // m_limit is the lowest y that content may reach: the page height in pixels, less the bottom
    // margin, less the reserved footers.
    m_limit = paperOf(*m_page).height() * kPixelsPerMm - mmToPixels(m_page->marginsMm().bottom()) - footers;
    // The column top is taken below the titles and page headers, so later columns restart under
    // them.
    m_columnTop = m_y;
    if (!placeFixed(m_columnHeaders, &m_y, {}))
        return false;
    return placeFixed(m_reprint, &m_y, {});
}

bool ReportPreparer::closePage(bool last) {
    if (!m_open)
        return true;
    // The scope holds the rows printed on this page, so aggregates in the footers cover only those
    // rows.
    const Scope pageScope = rowsOfThePage();
    if (!placeFixed(m_columnFooters, &m_y, pageScope))
        return false;
    double y = paperOf(*m_page).height() * kPixelsPerMm - mmToPixels(m_page->marginsMm().bottom());
    std::vector<const Band*> footers;
    for (const Band* f : m_pageFooters) {
        if ((m_pageNumber > 1 || f->printOnFirstPage()) && (!last || f->printOnLastPage()))
            footers.push_back(f);
        // Footers are stacked upwards from the bottom margin. Every visible footer takes its space
        // even when it is skipped, so the footers that do print keep their places.
        y -= f->isVisible() ? bounded(std::max(0.0, f->height())) : 0;
    }
    if (!placeFixed(footers, &y, pageScope))
        return false;
    // The page's own objects are filled last, when the page number is final, but are inserted
    // first so that they draw under the bands. m_column is set to 0 while they are filled and
    // restored afterwards.
    if (!m_counting) {
        const Band& objects = m_page->pageObjects();
        if (!objects.objects().empty()) {
            // The objects of the page itself, under the bands, from the margins.
            PreparedBand pb;
            const int column = m_column;
            m_column = 0;
            const bool ok = fill(objects, mmToPixels(m_page->marginsMm().left()),
                                 mmToPixels(m_page->marginsMm().top()), &pb);
            m_column = column;
            if (!ok)
                return false;
            m_current.bands.insert(m_current.bands.begin(), std::move(pb));
        }
    }
    m_open = false;
    if (m_counting)
        return true;
    // A sink receives each page as it closes; a sink that refuses a page stops the run with an
    // error. Without a sink, pages collect in the output report.
    if (m_sink) {
        if (!m_sink(std::move(m_current))) {
            *m_error = QStringLiteral("Stránku %1 nelze zapsat.").arg(m_pageNumber);
            return false;
        }
    } else {
        m_out->pages().push_back(std::move(m_current));
    }
    m_current = PreparedPage();
    return true;
}

// This is the scope of the current master data rows printed on the open page. When none were
// printed it is 0..-1, which makes COUNT give 0 and sums come out empty.
ReportPreparer::Scope ReportPreparer::rowsOfThePage() const {
    if (!m_currentData)
        return {};
    const auto rows = m_pageRows.constFind(m_currentData);
    if (rows == m_pageRows.cend())
        return {m_currentData, 0, -1}; // none of its rows on this page
    return {m_currentData, rows->first, rows->second};
}

bool ReportPreparer::nextColumnOrPage() {
    // While a column is left, column footers close the current column and y returns to the column
    // top. The column headers and the reprinted headers then repeat. After the last column, the
    // page closes and a new one opens.
    if (m_column + 1 < m_columnLeft.size()) {
        if (!placeFixed(m_columnFooters, &m_y, rowsOfThePage()))
            return false;
        ++m_column;
        m_y = m_columnTop;
        m_contentOnPage = false;
        if (!placeFixed(m_columnHeaders, &m_y, {}))
            return false;
        return placeFixed(m_reprint, &m_y, {});
    }
    return closePage(false) && openPage();
}

bool ReportPreparer::printBand(const Band* band, const Scope& scope) {
    if (!band->isVisible())
        return true;
    if (!m_open && !openPage())
        return false;
    // A new page is started only when something is already on the page, so a first band marked
    // startNewPage does not leave an empty sheet.
    if (band->startNewPage() && m_contentOnPage && !nextColumnOrPage())
        return false;
    // The band and its children, filled at the current page.
    std::vector<const Band*> chain{band};
    // The chain follows child names case-insensitively. It holds at most 16 bands and stops at a
    // band it already holds, so a loop of children ends.
    for (const Band* b = band; chain.size() < 16;) {
        const Band* child = b->childName().isEmpty() ? nullptr : m_children.value(b->childName().toLower());
        if (!child || std::find(chain.begin(), chain.end(), child) != chain.end())
            break;
        chain.push_back(child);
        b = child;
    }
    // The chain is filled at y = 0 and moved to its place later, because a page break may change
    // where it lands.
    const auto fillChain = [&](std::vector<PreparedBand>* out) {
        out->clear();
        for (const Band* b : chain) {
            if (!b->isVisible())
                continue;
            m_scope = scope;
            PreparedBand pb;
            if (!fill(*b, bandLeft(*b), 0, &pb))
                return false;
            out->push_back(std::move(pb));
        }
        return true;
    };
    std::vector<PreparedBand> filled;
    if (!fillChain(&filled))
        return false;
    // keepTogether counts the whole chain; otherwise only the first band has to fit.
    const auto needed = [&](bool together) {
        double h = 0;
        for (size_t i = 0; i < filled.size() && (together || i == 0); ++i)
            h += filled[i].rect.height();
        return h;
    };
    // A break happens only when the page already has content, so a band taller than the space left
    // still prints instead of breaking forever.
    if (m_contentOnPage && m_y + needed(band->keepTogether()) > m_limit + 0.01) {
        const int page = m_pageNumber;
        if (!nextColumnOrPage())
            return false;
        // Filled again for the page it lands on (its page number), at the new column.
        if ((page != m_pageNumber || m_column > 0) && !fillChain(&filled))
            return false;
    }
    for (size_t i = 0; i < filled.size(); ++i) {
        PreparedBand& pb = filled[i];
        // Children after the first can still break on their own. Each such child is filled again
        // at its new place.
        if (i > 0 && m_contentOnPage && m_y + pb.rect.height() > m_limit + 0.01) {
            if (!nextColumnOrPage())
                return false;
            m_scope = scope;
            pb = PreparedBand();
            if (!fill(*chain[i], bandLeft(*chain[i]), 0, &pb))
                return false;
        }
        for (PreparedObject& o : pb.objects)
            o.rect.translate(0, m_y);
        pb.rect.moveTop(m_y);
        // m_pageRows keeps the first and last row index, m_line - 1, of each data band printed on
        // this page.
        if (chain[i]->isDataBand()) {
            const auto rows = m_pageRows.find(chain[i]);
            if (rows == m_pageRows.end())
                m_pageRows.insert(chain[i], {m_line - 1, m_line - 1});
            else
                rows->second = m_line - 1;
        }
        m_y += pb.rect.height();
        m_contentOnPage = true;
        // In the counting pass m_y still advances and breaks still happen, so the count of pages
        // matches the output pass.
        if (!m_counting)
            m_current.bands.push_back(std::move(pb));
    }
    return true;
}

// Bands arrive in top order. Headers and group headers seen before a master data band belong to
// it. A detail data band takes the headers seen since the last data band. A footer goes to the
// current detail if there is one, otherwise to the block. Group footers collect in order. Details,
// footers and group footers seen before any master data band are dropped.
std::vector<ReportPreparer::Block> ReportPreparer::blocksOf(const std::vector<const Band*>& bands) const {
    std::vector<Block> blocks;
    std::vector<const Band*> headers, groups;
    Detail* detail = nullptr;
    for (const Band* b : bands) {
        switch (b->kind()) {
        case BandKind::Header:
            headers.push_back(b);
            break;
        case BandKind::GroupHeader:
            groups.push_back(b);
            break;
        case BandKind::MasterData:
            blocks.push_back(Block{b, headers, {}, groups, {}, {}});
            headers.clear();
            groups.clear();
            detail = nullptr;
            break;
        case BandKind::DetailData:
            if (!blocks.empty()) {
                blocks.back().details.push_back(Detail{b, headers, {}});
                detail = &blocks.back().details.back();
            }
            headers.clear();
            break;
        case BandKind::Footer:
            if (detail)
                detail->footers.push_back(b);
            else if (!blocks.empty())
                blocks.back().footers.push_back(b);
            break;
        case BandKind::GroupFooter:
            if (!blocks.empty())
                blocks.back().groupFooters.push_back(b);
            break;
        default:
            break;
        }
    }
    return blocks;
}

// With no rows, not even the detail's headers print. Headers print with an empty scope, and
// footers cover all of the detail's rows.
bool ReportPreparer::printDetail(const Detail& detail) {
    const int rows = rowCount(*detail.band);
    if (rows == 0)
        return true;
    const Band* master = m_currentData;
    const int masterLine = m_line;
    for (const Band* h : detail.headers) {
        if (!printBand(h, {}))
            return false;
    }
    for (int r = 0; r < rows; ++r) {
        setRow(*detail.band, r);
        if (!printBand(detail.band, {detail.band, 0, r}))
            return false;
    }
    for (const Band* f : detail.footers) {
        if (!printBand(f, {detail.band, 0, rows - 1}))
            return false;
    }
    // The master band and m_line are restored because printing the detail rows changed them
    // through setRow.
    m_currentData = master;
    m_line = masterLine;
    return true;
}

bool ReportPreparer::printData(const Block& block) {
    const int rows = rowCount(*block.data);
    if (rows == 0)
        return true;
    m_anyRows = true;
    m_currentData = block.data;
    setRow(*block.data, 0);
    for (const Band* h : block.headers) {
        if (!printBand(h, {block.data, 0, -1}))
            return false;
        // Headers marked to reprint repeat at each new column or page until the block's groups are
        // closed, when m_reprint is cleared.
        if (h->reprintOnNewPage())
            m_reprint.push_back(h);
    }
    const size_t levels = block.groups.size();
    std::vector<QString> values(levels);
    std::vector<int> starts(levels, 0);
    // Group footers: the first one below the data closes the innermost group.
    const auto groupFooter = [&](size_t level) -> const Band* {
        const size_t index = levels - 1 - level;
        return index < block.groupFooters.size() ? block.groupFooters[index] : nullptr;
    };
    for (int r = 0; r < rows; ++r) {
        setRow(*block.data, r);
        if (levels > 0) {
            std::vector<QString> now(levels);
            for (size_t g = 0; g < levels; ++g) {
                QVariant v;
                QString message;
                // Each group condition is evaluated for the current row and compared as text with
                // the previous row's value.
                if (!Expression::evaluate(block.groups[g]->condition(), *this, &v, &message)) {
                    *m_error = QStringLiteral("Skupina %1: %2").arg(block.groups[g]->name(), message);
                    return false;
                }
                now[g] = Expression::toText(v);
            }
            // changed is the outermost level whose value differs. For example, if the outer value
            // is unchanged and the inner one differs, changed is 1, and only the inner group
            // closes and reopens.
            size_t changed = 0;
            while (r > 0 && changed < levels && now[changed] == values[changed])
                ++changed;
            if (r > 0 && changed < levels) {
                // Footers are evaluated at the previous row, so they show the closing group's
                // values. Their scope is that group's rows, starts[g]..r-1. They close innermost
                // first.
                setRow(*block.data, r - 1);
                for (size_t g = levels; g-- > changed;) {
                    if (const Band* f = groupFooter(g); f && !printBand(f, {block.data, starts[g], r - 1}))
                        return false;
                }
                setRow(*block.data, r);
            }
            // On the first row every group header prints. After that only the changed levels
            // print, from outer to inner, and each records its starting row.
            for (size_t g = (r == 0 ? 0 : changed); g < levels; ++g) {
                starts[g] = r;
                if (!printBand(block.groups[g], {block.data, r, r}))
                    return false;
            }
            values = now;
        }
        if (!printBand(block.data, {block.data, 0, r}))
            return false;
        for (const Detail& d : block.details) {
            if (!printDetail(d))
                return false;
            // The master's row is set again after each detail, because the detail changed m_line
            // and may share the data set's row key.
            setRow(*block.data, r);
        }
    }
    // After the last row every open group closes, innermost first, before the block's footers
    // print.
    for (size_t g = levels; g-- > 0;) {
        if (const Band* f = groupFooter(g); f && !printBand(f, {block.data, starts[g], rows - 1}))
            return false;
    }
    m_reprint.clear();
    for (const Band* f : block.footers) {
        if (!printBand(f, {block.data, 0, rows - 1}))
            return false;
    }
    return true;
}

// Row state and the page number are not reset here, so pages from several template pages number
// on. Bands are sorted stably by their top, so bands with equal tops keep their template order.
bool ReportPreparer::flowPage(const ReportPage& page) {
    m_page = &page;
    m_titlesPrinted = false;
    m_pageHeaders.clear();
    m_pageFooters.clear();
    m_columnHeaders.clear();
    m_columnFooters.clear();
    m_titles.clear();
    m_reprint.clear();
    m_children.clear();
    m_currentData = nullptr;
    m_columnLeft.clear();
    // Column positions are clamped to 0..5000 mm before conversion to pixels.
    for (double mm : page.columnPositionsMm())
        m_columnLeft.append(mmToPixels(std::clamp(mm, 0.0, 5000.0)));
    std::vector<const Band*> bands, summaries;
    for (const auto& b : page.bands())
        bands.push_back(b.get());
    std::stable_sort(bands.begin(), bands.end(),
                     [](const Band* a, const Band* b) { return a->top() < b->top(); });
    for (const Band* b : bands) {
        switch (b->kind()) {
        case BandKind::ReportTitle:
            m_titles.push_back(b);
            break;
        case BandKind::ReportSummary:
            summaries.push_back(b);
            break;
        case BandKind::PageHeader:
            m_pageHeaders.push_back(b);
            break;
        case BandKind::PageFooter:
            m_pageFooters.push_back(b);
            break;
        case BandKind::ColumnHeader:
            m_columnHeaders.push_back(b);
            break;
        case BandKind::ColumnFooter:
            m_columnFooters.push_back(b);
            break;
        case BandKind::Child:
            m_children.insert(b->name().toLower(), b);
            break;
        default:
            break;
        }
    }
    const std::vector<Block> blocks = blocksOf(bands);
    // A page that has data blocks, none of which has rows, produces no sheet at all. A page
    // without blocks still gets one sheet.
    if (!blocks.empty()) {
        bool rows = false;
        for (const Block& block : blocks)
            rows = rows || rowCount(*block.data) > 0;
        if (!rows)
            return true; // nothing to print: no page
    }
    if (!openPage())
        return false;
    for (const Block& block : blocks) {
        if (!printData(block))
            return false;
    }
    for (const Band* s : summaries) {
        // Summaries are scoped to all rows of the first block, or to no data band when the page
        // has no blocks.
        Scope all;
        if (!blocks.empty())
            all = {blocks.front().data, 0, rowCount(*blocks.front().data) - 1};
        if (!printBand(s, all))
            return false;
    }
    return closePage(true);
}

// A pass resets the row and page state, so the counting pass and the output pass start from the
// same point.
bool ReportPreparer::pass() {
    m_rows.clear();
    m_pageNumber = 0;
    m_firstPageOfReport = true;
    m_open = false;
    m_anyRows = false;
    for (const auto& page : m_report.pages()) {
        if (!flowPage(*page))
            return false;
    }
    return true;
}

bool ReportPreparer::run(PreparedReport* out, QString* error, const PageSink& sink) {
    m_out = out;
    m_sink = sink;
    m_error = error;

    // Band keys: the first master data band is "b1" (a label), the rest follow.
    int nextBandKey = 2;
    bool labelKeyGiven = false;
    int pageIndex = 0;
    for (const auto& page : m_report.pages()) {
        for (const auto& b : page->bands()) {
            QString key;
            if (b->kind() == BandKind::MasterData && !labelKeyGiven) {
                key = QStringLiteral("b1");
                labelKeyGiven = true;
            } else {
                key = QStringLiteral("b%1").arg(nextBandKey++);
            }
            m_bandKeys.insert(b.get(), key);
            out->dictionary().append({key, QStringLiteral("Page%1.%2").arg(pageIndex).arg(b->name())});
        }
        if (!page->pageObjects().objects().empty()) {
            const QString key = QStringLiteral("b%1").arg(nextBandKey++);
            m_bandKeys.insert(&page->pageObjects(), key);
            out->dictionary().append({key, QStringLiteral("Page%1.%2").arg(pageIndex).arg(page->name())});
        }
        // Each page's template element is also saved as XML text with the prepared report.
        if (page->node())
            out->sourcePages().append(page->node()->toString());
        m_pageIndex.insert(page.get(), pageIndex);
        ++pageIndex;
    }

    m_needsTotal = usesTotalPages(m_report);
    // The counting pass sets m_totalPages, which TotalPages# reads during the output pass.
    // Afterwards it is set again to the count the output pass reached.
    if (m_needsTotal) {
        m_counting = true;
        if (!pass())
            return false;
        m_totalPages = m_pageNumber;
        m_counting = false;
    }
    if (!pass())
        return false;
    m_totalPages = m_pageNumber;
    return true;
}

// Results are cached per spelling of data set and field. A column of -2 marks an unknown data set,
// which returns false. A known set that is unbound or lacks the column returns true with a null
// value. The 0x1f separator keeps pairs such as "ab"+"c" and "a"+"bc" apart.
bool ReportPreparer::field(const QString& dataSet, const QString& field, QVariant* value) {
    // Looked up once per spelling: a list asks for the same fields on every row.
    const QString key = dataSet + u'\x1f' + field;
    auto it = m_fields.find(key);
    if (it == m_fields.end()) {
        FieldCell cell;
        if (m_report.hasDataSet(dataSet)) {
            cell.table = m_report.boundDataSet(dataSet);
            cell.dataSet = dataSet.toLower();
            cell.column = cell.table ? cell.table->columnIndex(field) : -1;
        } else {
            cell.column = -2;
        }
        it = m_fields.insert(key, cell);
    }
    const FieldCell& cell = it.value();
    if (cell.column == -2)
        return false;
    *value = QVariant();
    if (cell.table && cell.column >= 0) {
        const int row = m_rows.value(cell.dataSet, 0);
        if (row >= 0 && row < cell.table->rows.size() && cell.column < cell.table->rows[row].size())
            *value = cell.table->rows[row][cell.column];
    }
    return true;
}

bool ReportPreparer::aggregate(const QString& function, const QString& expression, const QString& bandName,
                               QVariant* value, QString* error) {
    // A named data band is searched on every page, and the last one with that name wins. Without a
    // name, the band of the current scope is used.
    const Band* band = m_scope.data;
    if (!bandName.isEmpty()) {
        band = nullptr;
        for (const auto& page : m_report.pages()) {
            for (const auto& b : page->bands()) {
                if (b->isDataBand() && b->name().compare(bandName, Qt::CaseInsensitive) == 0)
                    band = b.get();
            }
        }
        if (!band) {
            *error = QStringLiteral("neznámý datový pás „%1“").arg(bandName);
            return false;
        }
    }
    if (!band) {
        *error = QStringLiteral("%1 zde nemá datový pás").arg(function.toUpper());
        return false;
    }
    // Aggregates nest at most three levels deep; a deeper one fails.
    if (m_aggregateDepth > 2) {
        *error = QStringLiteral("%1 v sobě nelze vnořit").arg(function.toUpper());
        return false;
    }
    // For the scope's own band the scope's rows are used. For any other band the rows run from 0
    // to that band's current row, or to m_line - 1 when it has no data set. The last row is always
    // capped at rowCount - 1.
    int first = 0;
    int last = band->dataSetName().isEmpty() ? m_line - 1 : m_rows.value(band->dataSetName().toLower(), 0);
    if (band == m_scope.data) {
        first = m_scope.first;
        last = m_scope.last;
    }
    last = std::min(last, rowCount(*band) - 1);
    // count returns the size of the range without evaluating anything.
    if (function == u"count") {
        *value = qlonglong(std::max(0, last - first + 1));
        return true;
    }
    const QString key = band->dataSetName().toLower();
    const int saved = m_rows.value(key, 0);
    const int savedLine = m_line;
    ++m_aggregateDepth;
    double total = 0;
    double best = 0;
    int counted = 0;
    bool ok = true;
    QString message;
    // The row and m_line move to each row in turn, so field() reads that row; both are restored
    // afterwards. Values that are not numbers are skipped, and the first failing evaluation ends
    // the loop.
    for (int r = first; r <= last && ok; ++r) {
        m_rows.insert(key, r);
        m_line = r + 1;
        QVariant v;
        ok = Expression::evaluate(expression, *this, &v, &message);
        double x = 0;
        if (!ok || !ValueFormat::toNumber(v, &x))
            continue; // empty values do not count
        total += x;
        best = counted == 0 ? x : (function == u"min" ? std::min(best, x) : std::max(best, x));
        ++counted;
    }
    --m_aggregateDepth;
    m_rows.insert(key, saved);
    m_line = savedLine;
    if (!ok) {
        *error = message;
        return false;
    }
    // avg of nothing is 0.0, and min or max of nothing is null.
    if (function == u"sum")
        *value = total;
    else if (function == u"avg")
        *value = counted ? total / counted : 0.0;
    else
        *value = counted ? QVariant(best) : QVariant();
    // Whole sums print without decimals.
    if (value->typeId() == QMetaType::Double && std::fabs(value->toDouble()) < 9e15 &&
        value->toDouble() == std::trunc(value->toDouble()))
        *value = qlonglong(value->toDouble());
    return true;
}

bool ReportPreparer::name(const QString& name, QVariant* value, QString* error) {
    const QString n = name.toLower();
    // Built-in names match case-insensitively, with or without the trailing #. Time is returned as
    // hh:mm:ss text, while Date and Now are returned as date values.
    if (n == u"page#" || n == u"page") {
        *value = m_pageNumber;
        return true;
    }
    if (n == u"totalpages#" || n == u"totalpages") {
        *value = m_totalPages;
        return true;
    }
    if (n == u"line#" || n == u"line") {
        *value = m_line;
        return true;
    }
    if (n == u"date") {
        *value = QDate::currentDate();
        return true;
    }
    if (n == u"time") {
        *value = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        return true;
    }
    if (n == u"now") {
        *value = QDateTime::currentDateTime();
        return true;
    }
    // A report variable with an expression is evaluated on each use. A depth over 16 is reported
    // as a variable referring to itself.
    const QString expression = m_report.variable(name);
    if (!expression.trimmed().isEmpty()) {
        if (m_variableDepth > 16) {
            *error = QStringLiteral("proměnná „%1“ odkazuje sama na sebe").arg(name);
            return false;
        }
        ++m_variableDepth;
        QString message;
        const bool ok = Expression::evaluate(expression, *this, value, &message);
        --m_variableDepth;
        if (!ok) {
            *error = QStringLiteral("proměnná „%1“: %2").arg(name, message);
            return false;
        }
        return true;
    }
    // Next, the report's valueRequest callback may answer. A declared variable with no expression
    // and no answer yields null, and any other name returns false.
    if (m_report.valueRequest()) {
        if (const auto answer = m_report.valueRequest()(name)) {
            *value = *answer;
            return true;
        }
    }
    if (m_report.hasVariable(name)) {
        *value = QVariant();
        return true;
    }
    return false;
}

} // namespace vuzuda::report
