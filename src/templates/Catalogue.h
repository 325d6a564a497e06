#pragma once
// The shared template catalogue (table nnavesky_vzory) and this workstation's cache
// of it: thumbnails in "vzory/", descriptions and my-templates lists in the local
// settings file, and the active template file "<typ>.fr3" of each label type.

#include <QList>
#include <QString>

class QImage;

namespace vuzuda::db {
class Db;
struct Session;
} // namespace vuzuda::db

namespace vuzuda::templates {

class Catalogue {
public:
    struct Item {
        QString designation; // "osivo12"
        int number = 0;
        QString description;
        QString thumbnail; // path of the bitmap in "vzory/"
        bool mine = false;
    };

    explicit Catalogue(db::Session& session);

    // Start-up work (called from the schema migration and the start-up sequence).
    void importPreDatabase(); // templates of "fr3/" listed in section NAVESKY
    void rebuildCache();      // from the current connection's table
    void refreshThumbnails(); // offline: every thumbnail from the local table
    void withdrawRetired();   // two retired standard templates
    void importUpdates();     // package in "nove_nav/"

    // The list of a label type, in the order of "sezn_poradi.ini"; an empty list is told
    // to the operator.
    QList<Item> list(const QString& typ, bool filterTicked);
    // Asks, then makes the template the active one of its type. False when not activated.
    bool activate(const QString& typ, int number);
    // Adds this workstation to the template's list or removes it (asks first).
    bool toggleMine(const QString& typ, const QString& designation);
    bool isMine(const QString& designation) const;
    // A picture of the template's label as its thumbnail: "vzory/<designation>.bmp", 200
    // pixels high, and the catalogue row's bmp. Nothing for a name that is no designation.
    void storeThumbnail(const QString& designation, const QImage& picture);
    // "A" when the active template of typ prints the label number ("Memo99"), else "N".
    QString printTrackingCheck(const QString& typ);

    QString description(const QString& designation) const; // "99999" when unknown
    QString activeDesignation(const QString& typ) const;
    QString activeTitle(const QString& typ) const; // description in upper case
    QString activeFile(const QString& typ) const;
    bool hasMine() const { return m_hasMine; }

private:
    QString ini() const;
    QString path(const QString& relative) const;

    db::Session& m_s;
    bool m_hasMine = false;
};

} // namespace vuzuda::templates
