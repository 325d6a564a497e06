/*
 * Loads an .fr3 template into an XML tree plus a page model, edits it and saves it, and prepares
 * it into pages. Every load path ends in loadFromBytes, which parses the bytes and checks the
 * root. build() then creates the pages and data set names, and findUnsupported() lists what cannot
 * print. writeModel copies model changes into the tree before each save and prepare. Bound data
 * sets and program-set variables stay outside the tree.
 */
#include "report/Report.h"

#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/ReportPreparer.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace vuzuda::report {

namespace {

// A function-local static, created on first use and shared by every Report in the process. It
// stays empty until setProgramValues is called.
ValueRequest& processValues() {
    static ValueRequest request;
    return request;
}

} // namespace

void Report::setProgramValues(ValueRequest request) {
    processValues() = std::move(request);
}

const ValueRequest& Report::programValues() {
    return processValues();
}

Report::Report() {
    clear();
}

Report::~Report() = default;

// Drops the program-set variables and starts a fresh tree with only a TfrxReport root. Bound data
// sets, the value request, the printer name and the file name stay as they were.
void Report::clear() {
    m_variableValues.clear();
    m_doc = XmlDocument::create(QStringLiteral("TfrxReport"));
    m_pages.clear();
    m_dataSets.clear();
    m_prepared.clear();
    m_prepareError.clear();
    m_unsupported.clear();
    m_error = {};
}

// Unlike load, a missing file is an error here. The path is still kept so that fileName() shows
// what was asked for.
bool Report::loadTemplate(const QString& path) {
    if (!QFileInfo::exists(path)) {
        clear();
        m_fileName = path;
        m_error = {QStringLiteral("soubor %1 neexistuje").arg(path), 0, 0};
        return false;
    }
    return load(path);
}

bool Report::load(const QString& path) {
    m_fileName = path;
    QFile file(path);
    // A missing file gives an empty report and success, and m_fileName already holds the path for
    // a later save().
    if (!file.exists()) {
        clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        m_error = {QStringLiteral("soubor %1 nelze otevřít").arg(path), 0, 0};
        return false;
    }
    // Templates are kilobytes; a file this big is not one, and is not read into memory.
    constexpr qint64 kMaxTemplateBytes = 64 * 1024 * 1024;
    // The limit is 64 × 1024 × 1024 = 67,108,864 bytes, and it is checked before readAll so an
    // oversized file is never read.
    if (file.size() > kMaxTemplateBytes) {
        clear();
        m_error = {QStringLiteral("soubor %1 je větší než 64 MB, není to šablona").arg(path), 0, 0};
        return false;
    }
    return loadFromBytes(file.readAll());
}

bool Report::loadFromBytes(const QByteArray& bytes) {
    XmlDocument doc;
    XmlError error;
    // The bytes are parsed into a local document first. On any failure, clear() empties the report
    // and the error keeps the parser's line and column.
    if (!doc.parseBytes(bytes, &error)) {
        clear();
        m_error = error;
        return false;
    }
    if (doc.root()->name() != u"TfrxReport") {
        clear();
        m_error = {QStringLiteral("kořenový element <%1> není TfrxReport").arg(doc.root()->name()),
                   doc.rootLine(), doc.rootColumn()};
        return false;
    }
    // Program-set variables and bound data sets survive a successful load.
    m_doc = std::move(doc);
    m_pages.clear();
    m_dataSets.clear();
    m_prepared.clear();
    m_error = {};
    build();
    return true;
}

void Report::build() {
    m_unsupported.clear();
    for (XmlNode* child : m_doc.root()->childElements()) {
        if (child->name() == u"TfrxReportPage") {
            auto page = std::make_unique<ReportPage>();
            page->m_report = this;
            page->read(*child);
            m_pages.push_back(std::move(page));
        } else if (child->name() == u"Datasets") {
            for (XmlNode* item : child->childElements()) {
                // DataSetName wins over DataSet. Items with neither are skipped, and a repeated
                // name is appended again.
                const QString name = item->attribute(QStringLiteral("DataSetName"),
                                                     item->attribute(QStringLiteral("DataSet")));
                if (!name.isEmpty())
                    m_dataSets.append(name);
            }
        }
    }
    findUnsupported();
}

void Report::findUnsupported() {
    const QString script = m_doc.root()->attribute(QStringLiteral("ScriptText.Text"));
    QString code = script;
    // Line comments, brace comments and all whitespace are stripped. A script such as "begin {
    // empty } end." reduces to "beginend." and is not reported. Any other remaining code is
    // reported.
    code.remove(QRegularExpression(QStringLiteral("//[^\\r\\n]*|\\{[^}]*\\}|\\s+")));
    if (!code.isEmpty() && code.compare(u"beginend.", Qt::CaseInsensitive) != 0)
        m_unsupported.append(
            QStringLiteral("skript šablony (ScriptText) se neprovádí, šablona se tiskne bez něj"));
    for (const auto& page : m_pages) {
        // The page's own objects are checked before the objects of its bands.
        QList<const Band*> bands{&page->pageObjects()};
        for (const auto& b : page->bands())
            bands.append(b.get());
        for (const Band* b : bands) {
            for (const QString& o : b->unknownObjects())
                m_unsupported.append(QStringLiteral("objekt %1 se netiskne").arg(o));
            for (const auto& o : b->objects()) {
                const QString why = o->unsupported();
                if (!why.isEmpty())
                    m_unsupported.append(QStringLiteral("objekt %1: %2").arg(o->name(), why));
            }
        }
    }
}

void Report::writeModel() {
    for (const auto& page : m_pages)
        page->write();
}

QByteArray Report::toBytes() {
    writeModel();
    return m_doc.toBytes();
}

bool Report::save(const QString& path) {
    const QString target = path.isEmpty() ? m_fileName : path;
    if (target.isEmpty())
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // toBytes writes the model into the tree first, and commit decides the result.
    file.write(toBytes());
    if (!file.commit())
        return false;
    // The name is adopted only when none was set, so saving a copy to another path leaves
    // fileName() on the original.
    if (m_fileName.isEmpty())
        m_fileName = target;
    return true;
}

ReportPage* Report::addPage() {
    auto page = std::make_unique<ReportPage>();
    page->m_report = this;
    // The name comes from the current count, e.g. a third page becomes "Page3". Existing page
    // names are not checked.
    page->setName(QStringLiteral("Page%1").arg(m_pages.size() + 1));
    // Pages go before the data set and variable lists, as the templates have them.
    XmlNode* root = m_doc.root();
    // The default is to append after the last child. The first Datasets or Variables element moves
    // the insert point to just before it.
    int index = int(root->children().size());
    for (XmlNode* child : root->childElements()) {
        if (child->name() == u"Datasets" || child->name() == u"Variables") {
            index = root->indexOf(child);
            break;
        }
    }
    page->m_node = root->insertElementIndented(index, XmlNode::element(QStringLiteral("TfrxReportPage")));
    page->write();
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

// Searches objects() in order (each page's band objects, then its page objects) and returns the
// first case-insensitive match. With duplicate names, the earlier object wins.
ReportObject* Report::findObject(const QString& name) const {
    for (ReportObject* o : objects()) {
        if (o->name().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    }
    return nullptr;
}

QList<ReportObject*> Report::objects() const {
    QList<ReportObject*> list;
    for (const auto& page : m_pages) {
        for (const auto& band : page->bands()) {
            for (const auto& o : band->objects())
                list.append(o.get());
        }
        for (const auto& o : page->pageObjects().objects())
            list.append(o.get());
    }
    return list;
}

bool Report::removeObject(const QString& name) {
    ReportObject* o = findObject(name);
    if (!o)
        return false;
    o->band()->takeObject(o);
    return true;
}

// Counts up from 1 until findObject finds nothing. With Memo1 and Memo2 present, prefix "Memo"
// gives Memo3, and an existing "memo1" also blocks Memo1.
QString Report::uniqueName(const QString& prefix) const {
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!findObject(name))
            return name;
    }
}

bool Report::loadPicture(const QString& objectName, const QString& imagePath) {
    ReportObject* o = findObject(objectName);
    // A missing name or any other object kind gives false. The static_cast relies on the Picture
    // kind belonging to PictureObject, as create() pairs them.
    if (!o || o->kind() != ObjectKind::Picture)
        return false;
    return static_cast<PictureObject*>(o)->loadFromFile(imagePath);
}

void Report::clearBackground() {
    if (!m_pages.empty())
        m_pages.front()->clearBackground();
}

bool Report::setBackgroundFromFile(const QString& path) {
    if (m_pages.empty())
        return false;
    return m_pages.front()->setBackgroundFromFile(path);
}

bool Report::hasDataSet(const QString& name) const {
    for (const QString& d : m_dataSets) {
        if (d.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // Template names are compared case-insensitively, while bound sets are keyed in lower case, so
    // the bound check lowers the name too.
    return m_bound.contains(name.toLower());
}

void Report::bindDataSet(const QString& name, std::shared_ptr<const DataTable> rows) {
    // Binding the same name again, in any letter case, replaces the earlier rows. An unbound name
    // later gives a null pointer.
    m_bound.insert(name.toLower(), std::move(rows));
}

std::shared_ptr<const DataTable> Report::boundDataSet(const QString& name) const {
    return m_bound.value(name.toLower());
}

QStringList Report::variableNames() const {
    QStringList names;
    // Names come in file order from the Variables element. An item without Name gives an empty
    // entry.
    if (XmlNode* list = m_doc.root()->firstChildElement(QStringLiteral("Variables"))) {
        for (XmlNode* item : list->childElements())
            names.append(item->attribute(QStringLiteral("Name")));
    }
    return names;
}

void Report::setVariable(const QString& name, const QString& expression) {
    m_variableValues.insert(name.toLower(), expression);
}

void Report::setTextVariable(const QString& name, const QString& text) {
    QString quoted = text;
    // Single quotes inside the text are doubled, e.g. it's becomes 'it''s'.
    quoted.replace(u'\'', QStringLiteral("''"));
    setVariable(name, u'\'' + quoted + u'\'');
}

bool Report::hasVariable(const QString& name) const {
    if (m_variableValues.contains(name.toLower()))
        return true;
    for (const QString& n : variableNames()) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString Report::variable(const QString& name) const {
    // An expression set by the program takes precedence over the template's Value. An unknown name
    // gives an empty string.
    if (const auto it = m_variableValues.constFind(name.toLower()); it != m_variableValues.constEnd())
        return it.value();
    if (XmlNode* list = m_doc.root()->firstChildElement(QStringLiteral("Variables"))) {
        for (XmlNode* item : list->childElements()) {
            if (item->attribute(QStringLiteral("Name")).compare(name, Qt::CaseInsensitive) == 0)
                return item->attribute(QStringLiteral("Value"));
        }
    }
    return {};
}

bool Report::prepare() {
    m_prepared.clear();
    m_prepareError.clear();
    writeModel();
    ReportPreparer preparer(*this);
    if (!preparer.run(&m_prepared, &m_prepareError)) {
        // Pages from a failed run are discarded, so prepared() holds either a full result or
        // nothing.
        m_prepared.clear();
        return false;
    }
    if (m_prepared.isEmpty()) {
        m_prepareError = QStringLiteral("Sestava nevytvořila žádnou stránku.");
        return false;
    }
    m_prepared.notes() = m_unsupported;
    return true;
}

bool Report::prepareTo(const PageSink& sink) {
    m_prepared.clear();
    m_prepareError.clear();
    writeModel();
    int pages = 0;
    ReportPreparer preparer(*this);
    // The wrapper counts pages on their way to sink, and that count alone decides whether anything
    // was produced.
    const bool ok = preparer.run(&m_prepared, &m_prepareError, [&](PreparedPage&& page) {
        ++pages;
        return sink(std::move(page));
    });
    // An error text from the preparer is kept. Only a run that succeeds without producing any page
    // gets the empty-report message.
    if (ok && pages == 0)
        m_prepareError = QStringLiteral("Sestava nevytvořila žádnou stránku.");
    return ok && pages > 0;
}

} // namespace vuzuda::report
