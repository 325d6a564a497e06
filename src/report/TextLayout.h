#pragma once
// Line breaking and placement of a memo's text, shared by the preparer (how
// tall a stretching memo grows) and the painter (what it draws), so both
// agree. Lines are the font's full height (ascent and descent) apart plus the
// memo's LineSpacing; a line that does not fit in the object's height is not
// drawn at all, rather than cut through.

#include "report/ReportTypes.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace vuzuda::report {

class MemoObject;

struct MemoLayout {
    QStringList lines;
    QList<double> widths;      // per line
    QList<bool> paragraphEnds; // per line: the last line of its paragraph (not stretched by haBlock)
    double lineHeight = 0;     // ascent + descent
    double ascent = 0;
    double lineSpacing = 0;

    // Height of the first count lines.
    double height(qsizetype count) const {
        return count <= 0 ? 0 : count * lineHeight + (count - 1) * lineSpacing;
    }
    // How many lines fit in height.
    qsizetype fitting(double available) const;
    double widest = 0;
};

class TextLayout {
public:
    // The font sized for report pixels (96 per inch); fonts and their metrics
    // are kept per spec, as a list draws the same few fonts thousands of times.
    static QFont font(const FontSpec& spec);
    static double textWidth(const QFont& font, const QString& text, double charSpacing);
    // Lines of text in the memo's font, broken to the width its rotation gives.
    static MemoLayout layout(const MemoObject& memo, const QString& text, double width);
    // The object height that shows every line of text (at least minHeight).
    static double fullHeight(const MemoObject& memo, const QString& text, double width, double minHeight);
};

} // namespace vuzuda::report
