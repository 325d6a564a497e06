#pragma once
// Value types shared by the report model, the prepared pages and the painter.

#include <QColor>
#include <QString>

namespace vuzuda::report {

enum class ObjectKind { Text, Picture, Barcode, Line, Shape };
enum class BandKind { PageHeader, ReportTitle, MasterData, PageFooter };
enum class HAlign { Left, Right, Center, Block };
enum class VAlign { Top, Bottom, Center };
enum class BarcodeType { Code128, Ean13, Interleaved2of5, QrCode };
enum class ShapeType { Rectangle, RoundRectangle, Ellipse };

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;

    bool operator==(const FontSpec&) const = default;
};

// Frame sides as the templates number them.
enum FrameSide { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8, FrameAll = 15 };

struct FrameSpec {
    int sides = 0;
    double width = 1;
    QColor color = Qt::black;

    bool operator==(const FrameSpec&) const = default;
};

} // namespace vuzuda::report
