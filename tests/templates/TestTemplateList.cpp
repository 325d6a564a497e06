// The template list widget: items from the catalogue with their thumbnails, the badge
// of my templates, and choosing an item by its template number.

#include "ui/templates/TemplateList.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vuzuda;

class TestTemplateList : public QObject {
    Q_OBJECT

private slots:
    void itemsAndSelection() {
        QTemporaryDir dir;
        QImage green(150, 200, QImage::Format_RGB888);
        green.fill(Qt::green);
        const QString file = dir.filePath(QStringLiteral("osivo2.bmp"));
        QVERIFY(green.save(file, "BMP"));
        QImage badge(30, 30, QImage::Format_RGB888);
        badge.fill(Qt::red);

        ui::templates::TemplateList list;
        list.showItems({{QStringLiteral("osivo2"), 2, QStringLiteral("Pšenice"), file, true},
                        {QStringLiteral("osivo7"), 7, QStringLiteral("Ječmen"), QString(), false}},
                       badge);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.item(0)->text(), QStringLiteral("Pšenice"));
        QCOMPARE(list.item(0)->font().pointSize(), 15);
        QCOMPARE(list.item(0)->sizeHint().height(), 200);
        QCOMPARE(list.iconSize(), QSize(300, 200));
        // Mine: the badge in the bottom right corner; no thumbnail: a white page.
        const QImage mine = list.item(0)->icon().pixmap(QSize(150, 200)).toImage();
        QCOMPARE(mine.pixelColor(140, 190), QColor(Qt::red));
        QCOMPARE(mine.pixelColor(10, 10), QColor(Qt::green));
        const QImage blank = list.item(1)->icon().pixmap(QSize(140, 200)).toImage();
        QCOMPARE(blank.pixelColor(130, 190), QColor(Qt::white));

        QCOMPARE(list.selectedNumber(), 0);
        QVERIFY(list.selectNumber(7));
        QCOMPARE(list.selectedNumber(), 7);
        QVERIFY(!list.selectNumber(3));
        QCOMPARE(list.selectedNumber(), 7);

        list.showItems({}, badge);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.selectedNumber(), 0);
    }
};

QTEST_MAIN(TestTemplateList)
#include "TestTemplateList.moc"
