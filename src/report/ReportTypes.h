#pragma once
// Value types shared by the report model, the prepared pages and the painter.

#include <QColor>
#include <QString>

namespace vuzuda::report {

enum class ObjectKind { Text, Picture, Barcode, Line, Shape };
// Band kinds, elements TfrxReportTitle … TfrxChild (see Band.h).
enum class BandKind {
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    ColumnHeader,
    ColumnFooter,
    Header,
    Footer,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    Child,
    // Not a band of the template: the objects placed on the page itself.
    PageObjects
};
enum class HAlign { Left, Right, Center, Block };
enum class VAlign { Top, Bottom, Center };
enum class BarcodeType {
    Code128,
    Code128A,
    Code128B,
    Code128C,
    Code39,
    Code39Extended,
    Code93,
    Ean8,
    Ean13,
    UpcA,
    UpcE,
    Interleaved2of5,
    Industrial2of5,
    Matrix2of5,
    Codabar,
    Pdf417,
    DataMatrix,
    QrCode,
    Unknown // a BarType the engine cannot draw; kept as written
};
enum class ShapeType { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal1, Diagonal2 };
enum class StretchMode { DontStretch, ActualHeight, MaxHeight };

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
    Qt::PenStyle style = Qt::SolidLine;

    bool operator==(const FrameSpec&) const = default;
};

} // namespace vuzuda::report
