/*
 * Turns a barcode type and its text into libzint's vector output, copying the bar rectangles into
 * a painter path together with the symbol's size in modules and its readable text. encode maps the
 * type to a symbology, sets the options, encodes and renders, reporting each failure through the
 * result's error text. image draws a valid symbol, scaled, onto a white picture. Each libzint
 * symbol is released through the Zint instance by a deleter when encode returns.
 */
#include "report/Barcode.h"

#include <QPainter>

#include "report/Zint.h"

#include <memory>

namespace vuzuda::report {

namespace {

// Unknown maps to Code 128 here, but encode rejects Unknown before it calls this; Ean8 and Ean13
// share EANX.
int symbologyOf(BarcodeType type) {
    switch (type) {
    case BarcodeType::Code128:
    case BarcodeType::Code128A: // libzint picks the code set; the data read back is the same
    case BarcodeType::Code128C:
    case BarcodeType::Unknown:
        return BARCODE_CODE128;
    case BarcodeType::Code128B:
        return BARCODE_CODE128B;
    case BarcodeType::Code39:
        return BARCODE_CODE39;
    case BarcodeType::Code39Extended:
        return BARCODE_EXCODE39;
    case BarcodeType::Code93:
        return BARCODE_CODE93;
    case BarcodeType::Ean8:
    case BarcodeType::Ean13:
        return BARCODE_EANX;
    case BarcodeType::UpcA:
        return BARCODE_UPCA;
    case BarcodeType::UpcE:
        return BARCODE_UPCE;
    case BarcodeType::Interleaved2of5:
        return BARCODE_C25INTER;
    case BarcodeType::Industrial2of5:
        return BARCODE_C25IND;
    case BarcodeType::Matrix2of5:
        return BARCODE_C25STANDARD;
    case BarcodeType::Codabar:
        return BARCODE_CODABAR;
    case BarcodeType::Pdf417:
        return BARCODE_PDF417;
    case BarcodeType::DataMatrix:
        return BARCODE_DATAMATRIX;
    case BarcodeType::QrCode:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

// The symbologies whose check digit is optional; for the others encode leaves option_2 unset.
bool hasOptionalCheckDigit(BarcodeType type) {
    switch (type) {
    case BarcodeType::Code39:
    case BarcodeType::Code39Extended:
    case BarcodeType::Interleaved2of5:
    case BarcodeType::Industrial2of5:
    case BarcodeType::Matrix2of5:
    case BarcodeType::Codabar:
        return true;
    default:
        return false;
    }
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { Zint::instance()->remove(s); }
};

} // namespace

bool Barcode::isTwoDimensional(BarcodeType type) {
    return type == BarcodeType::QrCode || type == BarcodeType::DataMatrix || type == BarcodeType::Pdf417;
}

BarcodeSymbol Barcode::encode(BarcodeType type, const QString& text, bool checkDigit) {
    BarcodeSymbol result;
    if (type == BarcodeType::Unknown) {
        result.error = QStringLiteral("neznámý typ čárového kódu");
        return result;
    }
    QString data = text;
    // Codabar needs its start and stop letters; a template gives the digits only.
    if (type == BarcodeType::Codabar && !data.isEmpty() && !data.front().isLetter())
        data = u'A' + data + u'B';
    // This check comes after the Codabar step, which runs only on non-empty data, so it still
    // catches empty input.
    if (data.isEmpty()) {
        result.error = QStringLiteral("prázdná data");
        return result;
    }
    const Zint* zint = Zint::instance();
    // Without a Zint instance the error is the text that Zint supplies for a missing library.
    if (!zint) {
        result.error = QString::fromUtf8(Zint::missingText());
        return result;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(zint->create());
    if (!symbol) {
        result.error = QStringLiteral("libzint nemá paměť");
        return result;
    }
    symbol->symbology = symbologyOf(type);
    if (checkDigit && hasOptionalCheckDigit(type))
        symbol->option_2 = 1;
    symbol->show_hrt = 0; // the object prints its own text line
    symbol->input_mode = UNICODE_MODE;
    // Czech letters go into 2-D symbols as UTF-8 with its ECI, so readers do not
    // take them for Shift JIS.
    if (isTwoDimensional(type)) {
        // The data counts as Latin-1 only when every character is below 0x100; any other character
        // sets ECI 26, the UTF-8 designator.
        bool latin1 = true;
        for (QChar c : data)
            latin1 = latin1 && c.unicode() < 0x100;
        if (!latin1)
            symbol->eci = 26;
    }
    const QByteArray bytes = data.toUtf8();
    int rc = zint->encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                          int(bytes.size()));
    // Only plain Code128 retries; clear resets the symbol, and the same UTF-8 bytes are encoded
    // again in DATA_MODE.
    if (rc >= ZINT_ERROR && type == BarcodeType::Code128) {
        // Letters outside Latin-1 cannot be Code 128 characters; send the bytes as they are.
        zint->clear(symbol.get());
        symbol->input_mode = DATA_MODE;
        rc = zint->encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                          int(bytes.size()));
    }
    // Return codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (rc >= ZINT_ERROR) {
        result.error = QString::fromLatin1(symbol->errtxt);
        return result;
    }
    // A missing vector counts as a failure even when the return code is only a warning.
    if (zint->bufferVector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromLatin1(symbol->errtxt);
        return result;
    }
    result.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    const zint_vector* v = symbol->vector;
    result.size = QSizeF(v->width, v->height);
    // WindingFill keeps overlapping rectangles filled instead of cutting them out.
    result.bars.setFillRule(Qt::WindingFill);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        result.bars.addRect(QRectF(r->x, r->y, r->width, r->height));
    return result;
}

QImage Barcode::image(BarcodeType type, const QString& data, int scale) {
    // Images never get the optional check digit.
    const BarcodeSymbol symbol = encode(type, data, false);
    if (!symbol.isValid())
        return {};
    // Each side is rounded to the nearest pixel: a symbol 2.3 modules wide at scale 4 gives
    // int(9.2 + 0.5) = 9 pixels.
    QImage image(QSize(int(symbol.size.width() * scale + 0.5), int(symbol.size.height() * scale + 0.5)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    p.fillPath(symbol.bars, Qt::black);
    return image;
}

} // namespace vuzuda::report
