#include "report/Report.h"

#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/ReportPreparer.h"

#include <QFile>
#include <QSaveFile>

namespace vuzuda::report {

Report::Report() {
    clear();
}

Report::~Report() = default;

void Report::clear() {
    m_doc = XmlDocument::create(QStringLiteral("TfrxReport"));
    m_pages.clear();
    m_dataSets.clear();
    m_prepared.clear();
    m_prepareError.clear();
    m_error = {};
}

bool Report::load(const QString& path) {
    m_fileName = path;
    QFile file(path);
    if (!file.exists()) {
        clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        m_error = {QStringLiteral("soubor %1 nelze otevřít").arg(path), 0, 0};
        return false;
    }
    return loadFromBytes(file.readAll());
}

bool Report::loadFromBytes(const QByteArray& bytes) {
    XmlDocument doc;
    XmlError error;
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
    m_doc = std::move(doc);
    m_pages.clear();
    m_dataSets.clear();
    m_prepared.clear();
    m_error = {};
    build();
    return true;
}

void Report::build() {
    for (XmlNode* child : m_doc.root()->childElements()) {
        if (child->name() == u"TfrxReportPage") {
            auto page = std::make_unique<ReportPage>();
            page->m_report = this;
            page->read(*child);
            m_pages.push_back(std::move(page));
        } else if (child->name() == u"Datasets") {
            for (XmlNode* item : child->childElements()) {
                const QString name = item->attribute(QStringLiteral("DataSetName"),
                                                     item->attribute(QStringLiteral("DataSet")));
                if (!name.isEmpty())
                    m_dataSets.append(name);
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
    file.write(toBytes());
    if (!file.commit())
        return false;
    if (m_fileName.isEmpty())
        m_fileName = target;
    return true;
}

ReportPage* Report::addPage() {
    auto page = std::make_unique<ReportPage>();
    page->m_report = this;
    page->setName(QStringLiteral("Page%1").arg(m_pages.size() + 1));
    // Pages go before the data set and variable lists, as the templates have them.
    XmlNode* root = m_doc.root();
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

ReportObject* Report::findObject(const QString& name) const {
    for (const auto& page : m_pages) {
        for (const auto& band : page->bands()) {
            for (const auto& o : band->objects()) {
                if (o->name().compare(name, Qt::CaseInsensitive) == 0)
                    return o.get();
            }
        }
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

QString Report::uniqueName(const QString& prefix) const {
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!findObject(name))
            return name;
    }
}

bool Report::loadPicture(const QString& objectName, const QString& imagePath) {
    ReportObject* o = findObject(objectName);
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
    return m_bound.contains(name.toLower());
}

void Report::bindDataSet(const QString& name, std::shared_ptr<const DataTable> rows) {
    m_bound.insert(name.toLower(), std::move(rows));
}

std::shared_ptr<const DataTable> Report::boundDataSet(const QString& name) const {
    return m_bound.value(name.toLower());
}

QStringList Report::variableNames() const {
    QStringList names;
    if (XmlNode* list = m_doc.root()->firstChildElement(QStringLiteral("Variables"))) {
        for (XmlNode* item : list->childElements())
            names.append(item->attribute(QStringLiteral("Name")));
    }
    return names;
}

bool Report::hasVariable(const QString& name) const {
    for (const QString& n : variableNames()) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString Report::variable(const QString& name) const {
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
        m_prepared.clear();
        return false;
    }
    if (m_prepared.isEmpty()) {
        m_prepareError = QStringLiteral("Sestava nevytvořila žádnou stránku.");
        return false;
    }
    return true;
}

} // namespace vuzuda::report
