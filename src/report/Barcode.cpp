#include "report/Barcode.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace vuzuda::report {

namespace {

int symbologyOf(BarcodeType type) {
    switch (type) {
    case BarcodeType::Code128:
        return BARCODE_CODE128;
    case BarcodeType::Ean13:
        return BARCODE_EANX;
    case BarcodeType::Interleaved2of5:
        return BARCODE_C25INTER;
    case BarcodeType::QrCode:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

BarcodeSymbol Barcode::encode(BarcodeType type, const QString& data) {
    BarcodeSymbol result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("prázdná data");
        return result;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("libzint nemá paměť");
        return result;
    }
    symbol->symbology = symbologyOf(type);
    symbol->show_hrt = 0; // the object prints its own text line
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                             int(bytes.size()));
    if (rc >= ZINT_ERROR && type == BarcodeType::Code128) {
        // Letters outside Latin-1 cannot be Code 128 characters; send the bytes as they are.
        ZBarcode_Clear(symbol.get());
        symbol->input_mode = DATA_MODE;
        rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                             int(bytes.size()));
    }
    if (rc >= ZINT_ERROR) {
        result.error = QString::fromLatin1(symbol->errtxt);
        return result;
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromLatin1(symbol->errtxt);
        return result;
    }
    result.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    const zint_vector* v = symbol->vector;
    result.size = QSizeF(v->width, v->height);
    result.bars.setFillRule(Qt::WindingFill);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        result.bars.addRect(QRectF(r->x, r->y, r->width, r->height));
    return result;
}

QImage Barcode::image(BarcodeType type, const QString& data, int scale) {
    const BarcodeSymbol symbol = encode(type, data);
    if (!symbol.isValid())
        return {};
    QImage image(QSize(int(symbol.size.width() * scale + 0.5), int(symbol.size.height() * scale + 0.5)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    p.fillPath(symbol.bars, Qt::black);
    return image;
}

} // namespace vuzuda::report
