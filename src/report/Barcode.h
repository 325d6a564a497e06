#pragma once
// Barcode symbols from libzint, in process, as bar rectangles that draw sharp
// at any scale (the symbologies: see BarcodeObject.h).

#include "report/ReportTypes.h"

#include <QImage>
#include <QPainterPath>
#include <QSizeF>
#include <QString>

namespace vuzuda::report {

struct BarcodeSymbol {
    QPainterPath bars; // in module units, origin top-left
    QSizeF size;       // whole symbol in module units
    QString text;      // the human-readable line (an EAN-13 with its check digit)
    QString error;     // libzint's message when the data cannot be encoded

    bool isValid() const { return error.isEmpty() && !size.isEmpty(); }
};

class Barcode {
public:
    // checkDigit: add the optional check digit of the symbologies that have one.
    static BarcodeSymbol encode(BarcodeType type, const QString& data, bool checkDigit = false);
    static bool isTwoDimensional(BarcodeType type);
    // The symbol as a black-on-white image, scale pixels per module (for
    // picture files such as the QR image of a label).
    static QImage image(BarcodeType type, const QString& data, int scale);
};

} // namespace vuzuda::report
