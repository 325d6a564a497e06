#pragma once
// The template list of the main window's right half ("JvImageListBox1"): one item per
// template of the catalogue with its thumbnail, 200 pixels high, its description in 15
// points, and the badge "moje.bmp" in the corner of the thumbnails of my templates.

#include "templates/Catalogue.h"

#include <QImage>
#include <QListWidget>

namespace vuzuda::ui::templates {

class TemplateList : public QListWidget {
    Q_OBJECT
public:
    explicit TemplateList(QWidget* parent = nullptr);

    // The items in the order given; a null badge marks nothing.
    void showItems(const QList<vuzuda::templates::Catalogue::Item>& items, const QImage& badge);
    // The template number of the current item, 0 when there is none.
    int selectedNumber() const;
    // Makes the item of the template number current; false when the list has none.
    bool selectNumber(int number);
};

} // namespace vuzuda::ui::templates
