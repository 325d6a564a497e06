#include "report/ReportPreparer.h"

#include "report/Band.h"
#include "report/BarcodeObject.h"
#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/Report.h"
#include "report/ReportPage.h"
#include "report/Units.h"

#include <QDate>
#include <QTime>

namespace vuzuda::report {

int ReportPreparer::rowCount(const Band& band) const {
    if (band.dataSetName().isEmpty())
        return band.rowCount();
    const auto rows = m_report.boundDataSet(band.dataSetName());
    return rows ? int(rows->rows.size()) : 0;
}

void ReportPreparer::plan(const ReportPage& page, std::vector<Placement>* out, int* pageCount) const {
    const QSizeF paper = page.paperSizePixels();
    const double top = mmToPixels(page.marginsMm().top());
    const double bottom = paper.height() - mmToPixels(page.marginsMm().bottom());
    std::vector<const Band*> headers, titles, masters, footers;
    for (const auto& b : page.bands()) {
        switch (b->kind()) {
        case BandKind::PageHeader:
            headers.push_back(b.get());
            break;
        case BandKind::ReportTitle:
            titles.push_back(b.get());
            break;
        case BandKind::MasterData:
            masters.push_back(b.get());
            break;
        case BandKind::PageFooter:
            footers.push_back(b.get());
            break;
        }
    }
    if (page.bands().empty())
        return;
    double footerHeight = 0;
    for (const Band* f : footers)
        footerHeight += f->height();
    const double limit = bottom - footerHeight;

    bool open = false;
    bool first = true;
    bool masterOnPage = false;
    double y = top;
    QString dataSet;
    int row = 0;
    const auto openPage = [&] {
        ++*pageCount;
        open = true;
        masterOnPage = false;
        y = top;
        for (const Band* h : headers) {
            out->push_back({*pageCount, h, y, dataSet, row});
            y += h->height();
        }
        if (first) {
            for (const Band* t : titles) {
                out->push_back({*pageCount, t, y, dataSet, row});
                y += t->height();
            }
            first = false;
        }
    };
    const auto closePage = [&] {
        double fy = limit;
        for (const Band* f : footers) {
            out->push_back({*pageCount, f, fy, dataSet, row});
            fy += f->height();
        }
        open = false;
    };

    if (masters.empty()) {
        openPage();
        closePage();
        return;
    }
    for (const Band* m : masters) {
        const int rows = rowCount(*m);
        dataSet = m->dataSetName().toLower();
        for (int r = 0; r < rows; ++r) {
            row = r;
            if (!open)
                openPage();
            else if (masterOnPage && y + m->height() > limit + 0.01) {
                closePage();
                openPage();
            }
            out->push_back({*pageCount, m, y, dataSet, r});
            y += m->height();
            masterOnPage = true;
        }
    }
    if (open)
        closePage();
}

std::shared_ptr<const ReportObject> ReportPreparer::proto(const ReportObject& object) {
    auto it = m_protos.find(&object);
    if (it != m_protos.end())
        return it.value();
    std::shared_ptr<ReportObject> copy = object.clone();
    if (copy->kind() == ObjectKind::Picture) {
        auto* picture = static_cast<PictureObject*>(copy.get());
        if (!picture->fileLink().isEmpty())
            picture->loadFromFile(picture->fileLink());
    }
    m_protos.insert(&object, copy);
    return copy;
}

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

bool ReportPreparer::fill(const Placement& p, PreparedBand* out, QString* error) {
    const Band& band = *p.band;
    const ReportPage& page = *band.page();
    const double left = mmToPixels(page.marginsMm().left()) + band.left();
    for (const auto& object : band.objects()) {
        if (!object->isVisible())
            continue;
        PreparedObject po;
        po.source = proto(*object);
        po.key = keyOf(*object, m_pageIndex.value(&page));
        po.rect = QRectF(left + object->left(), p.y + object->top(), object->width(), object->height());
        QString message;
        bool ok = true;
        if (object->kind() == ObjectKind::Text) {
            const auto& memo = static_cast<const MemoObject&>(*object);
            if (memo.allowExpressions())
                ok = Expression::expandText(memo.text(), *this, &po.text, &message);
            else
                po.text = memo.text();
        } else if (object->kind() == ObjectKind::Barcode) {
            const auto& barcode = static_cast<const BarcodeObject&>(*object);
            if (!barcode.expression().isEmpty()) {
                QVariant v;
                ok = Expression::evaluate(barcode.expression(), *this, &v, &message);
                po.text = Expression::toText(v);
            } else {
                ok = Expression::expandText(barcode.literalText(), *this, &po.text, &message);
            }
        }
        if (!ok) {
            *error = QStringLiteral("Objekt %1: %2").arg(object->name(), message);
            return false;
        }
        out->objects.push_back(std::move(po));
    }
    return true;
}

bool ReportPreparer::run(PreparedReport* out, QString* error) {
    m_out = out;
    std::vector<Placement> placements;
    std::vector<const ReportPage*> pageSource;
    int pageCount = 0;
    for (const auto& page : m_report.pages()) {
        const int before = pageCount;
        plan(*page, &placements, &pageCount);
        for (int i = before; i < pageCount; ++i)
            pageSource.push_back(page.get());
    }
    m_totalPages = pageCount;

    // Band keys: the first master data band is "b1" (a label), the rest follow.
    QHash<const Band*, QString> bandKeys;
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
            bandKeys.insert(b.get(), key);
            out->dictionary().append({key, QStringLiteral("Page%1.%2").arg(pageIndex).arg(b->name())});
        }
        if (page->node())
            out->sourcePages().append(page->node()->toString());
        m_pageIndex.insert(page.get(), pageIndex);
        ++pageIndex;
    }

    for (int i = 0; i < pageCount; ++i) {
        PreparedPage pp;
        pp.sizeMm = pageSource[size_t(i)]->paperSizeMm();
        pp.background = pageSource[size_t(i)]->background();
        out->pages().push_back(std::move(pp));
    }
    for (const Placement& p : placements) {
        m_pageNumber = p.page;
        if (!p.dataSet.isEmpty())
            m_rows.insert(p.dataSet, p.row);
        m_line = p.row + 1;
        PreparedBand band;
        band.kind = p.band->kind();
        band.name = p.band->name();
        band.key = bandKeys.value(p.band);
        const double left = mmToPixels(p.band->page()->marginsMm().left());
        band.rect = QRectF(left, p.y,
                           p.band->page()->paperSizePixels().width() - left -
                               mmToPixels(p.band->page()->marginsMm().right()),
                           p.band->height());
        if (!fill(p, &band, error))
            return false;
        out->pages()[size_t(p.page - 1)].bands.push_back(std::move(band));
    }
    return true;
}

bool ReportPreparer::field(const QString& dataSet, const QString& field, QVariant* value) {
    if (!m_report.hasDataSet(dataSet))
        return false;
    const auto rows = m_report.boundDataSet(dataSet);
    *value = rows ? rows->value(m_rows.value(dataSet.toLower(), 0), field) : QVariant();
    return true;
}

bool ReportPreparer::name(const QString& name, QVariant* value, QString* error) {
    const QString n = name.toLower();
    if (n == u"page#") {
        *value = m_pageNumber;
        return true;
    }
    if (n == u"totalpages#") {
        *value = m_totalPages;
        return true;
    }
    if (n == u"line#") {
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
