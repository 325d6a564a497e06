/*
 * Fills a list widget with one tall icon item per catalogue entry and maps between items and
 * template numbers, which each item keeps in its user-role data. showItems() replaces the whole
 * list. selectedNumber() and selectNumber() read and set the current item by that number.
 */
#include "ui/templates/TemplateList.h"

#include <QPainter>

namespace vuzuda::ui::templates {

TemplateList::TemplateList(QWidget* parent) : QListWidget(parent) {}

void TemplateList::showItems(const QList<vuzuda::templates::Catalogue::Item>& items, const QImage& badge) {
    clear();
    setIconSize(QSize(300, 200));
    for (const auto& item : items) {
        QImage thumb(item.thumbnail);
        if (thumb.isNull()) {
            // An item with no readable thumbnail gets a blank white 140×200 image.
            thumb = QImage(140, 200, QImage::Format_RGB888);
            thumb.fill(Qt::white);
        }
        if (item.mine && !badge.isNull()) {
            QPainter p(&thumb);
            // The badge's top-left corner sits 30 pixels in from the bottom-right corner; on the
            // 140×200 blank that is (110, 170).
            p.drawImage(thumb.width() - 30, thumb.height() - 30, badge);
        }
        auto* li = new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), item.description, this);
        QFont f = li->font();
        f.setPointSize(15);
        li->setFont(f);
        li->setData(Qt::UserRole, item.number);
        li->setSizeHint(QSize(0, 200));
    }
}

int TemplateList::selectedNumber() const {
    const QListWidgetItem* item = currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

bool TemplateList::selectNumber(int number) {
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toInt() == number) {
            // The first item with the number wins.
            setCurrentRow(i);
            return true;
        }
    return false;
}

} // namespace vuzuda::ui::templates
