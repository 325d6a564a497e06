#pragma once
// QR codes of a label: which record columns the preview's QR text holds (the content
// file "qr_obsah/qrkod.ini", also kept in nnavesky_nast.obsahqr), the texts of the
// preview and of the print, and the image "qr.bmp" the report's object "qr" loads.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vuzuda::printing {

class QrCode {
public:
    struct Item {
        QString caption;
        QStringList columns;
    };
    // The items of the content dialog, in their order.
    static const QList<Item>& items();

    static QString contentFile(const QString& folder) {
        return folder + QStringLiteral("qr_obsah/qrkod.ini");
    }
    // Positions of the ticked items read from the content file's first line.
    static QList<int> readTicked(const QString& folder);
    // Writes the file for the ticked positions; deletes it when nothing is ticked.
    static bool writeTicked(const QString& folder, const QList<int>& ticked);
    // The file's text: "|0|3|" and one column per line.
    static QString contentText(const QList<int>& ticked);

    // Preview: the columns on lines 2.. of obsahqr, values joined by ", "; empty obsahqr gives
    // no text (and no QR object).
    static QString previewText(const QString& obsahqr, const std::function<QString(const QString&)>& column);
    // Print: druh2, odruda, generace1.
    static QString printText(const std::function<QString(const QString&)>& column);

    // Writes "qr.png" (QR Code, module scale 3) and "qr.bmp" into folder. Empty on success,
    // otherwise the error text.
    static QString makeImage(const QString& folder, const QString& text);
};

} // namespace vuzuda::printing
