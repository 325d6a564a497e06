/*
 * Measures memo text in report pixels and breaks it into lines. Fonts and their metrics come from
 * a cache keyed by family, size and style, and are taken on a shared 1×1 image whose resolution
 * makes QFontMetricsF measure at 96 per inch. layout splits the text into paragraphs, wraps each
 * greedily by word and records every line's width and whether it ends a paragraph. fullHeight and
 * MemoLayout::fitting turn line counts into heights.
 */
#include "report/TextLayout.h"

#include "report/MemoObject.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <memory>

namespace vuzuda::report {

namespace {

// Metrics are taken on a 96 dpi device, whatever the screen.
const QImage& reportDevice() {
    // The 3780 dots per metre are the 96 per inch named above; the image is built once, on first
    // use.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return image;
}

struct Measured {
    QFont font;
    QFontMetricsF metrics;
};

// Colour is left out because it does not change metrics; style flags are packed as bits, so bold
// italic 10 pt DejaVu Sans gives "DejaVu Sans|10|3".
QString keyOf(const FontSpec& spec) {
    return spec.family + u'|' + QString::number(spec.pointSize) + u'|' +
           QString::number((spec.bold ? 1 : 0) | (spec.italic ? 2 : 0) | (spec.underline ? 4 : 0) |
                           (spec.strikeOut ? 8 : 0));
}

QFont makeFont(const FontSpec& spec) {
    QFont f(spec.family);
    // A size of zero or below falls back to 10 points and anything above 2000 is capped. Hinting
    // is turned off so glyph advances are not snapped to device pixels.
    f.setPointSizeF(spec.pointSize > 0 ? std::min(spec.pointSize, 2000.0) : 10);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const Measured& measured(const FontSpec& spec) {
    static FontSpec lastSpec;
    static std::shared_ptr<Measured> last;
    // Fast path for a run of the same font: the whole spec is compared, colour included, so a
    // colour change costs only a hash lookup.
    if (last && spec == lastSpec)
        return *last;
    static QHash<QString, std::shared_ptr<Measured>> cache;
    const QString key = keyOf(spec);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // More than 256 distinct fonts empties the cache; the shared pointer in last keeps the
        // current entry alive through that.
        if (cache.size() > 256)
            cache.clear();
        const QFont f = makeFont(spec);
        it = cache.insert(key, std::make_shared<Measured>(Measured{f, QFontMetricsF(f, &reportDevice())}));
    }
    lastSpec = spec;
    last = it.value();
    return *last;
}

QString normalised(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

qsizetype MemoLayout::fitting(double available) const {
    if (lineHeight <= 0)
        return lines.size();
    // Half a pixel of tolerance for the rounding of template sizes.
    const qsizetype n = qsizetype((available + lineSpacing + 0.5) / (lineHeight + lineSpacing));
    return std::clamp<qsizetype>(n, 0, lines.size());
}

QFont TextLayout::font(const FontSpec& spec) {
    return measured(spec).font;
}

double TextLayout::textWidth(const QFont& font, const QString& text, double charSpacing) {
    const QFontMetricsF fm(font, &reportDevice());
    return fm.horizontalAdvance(text) + charSpacing * double(text.size());
}

MemoLayout TextLayout::layout(const MemoObject& memo, const QString& rawText, double width) {
    MemoLayout out;
    const QFontMetricsF& fm = measured(memo.font()).metrics;
    out.ascent = fm.ascent();
    out.lineHeight = fm.ascent() + fm.descent();
    out.lineSpacing = memo.lineSpacing();
    const double spacing = memo.charSpacing();
    // The text may use the width less the horizontal gap on both sides, but never less than one
    // pixel.
    const double limit = std::max(1.0, width - 2 * memo.gapX());
    const auto measure = [&](const QString& s) {
        return fm.horizontalAdvance(s) + spacing * double(s.size());
    };
    const QStringList paragraphs = normalised(rawText).split(u'\n');
    for (const QString& paragraph : paragraphs) {
        const double whole = measure(paragraph);
        if (!memo.wordWrap() || whole <= limit) {
            out.lines.append(paragraph);
            out.widths.append(whole);
            out.paragraphEnds.append(true);
            out.widest = std::max(out.widest, whole);
            continue;
        }
        // Greedy: as many words as fit; a word wider than the line is broken between letters.
        QString line;
        double lineWidth = 0;
        const auto flush = [&] {
            out.lines.append(line);
            out.widths.append(lineWidth);
            out.paragraphEnds.append(false);
            out.widest = std::max(out.widest, lineWidth);
            line.clear();
            lineWidth = 0;
        };
        qsizetype pos = 0;
        while (pos < paragraph.size()) {
            // A token is a run of non-spaces plus the spaces after it. The fit test uses its
            // trimmed width, so trailing spaces may hang past the limit.
            qsizetype end = pos;
            while (end < paragraph.size() && paragraph[end] != u' ')
                ++end;
            while (end < paragraph.size() && paragraph[end] == u' ')
                ++end;
            QString word = paragraph.mid(pos, end - pos);
            pos = end;
            const double w = measure(word);
            const double trimmedWidth = measure(word.trimmed());
            if (lineWidth + trimmedWidth <= limit || line.isEmpty()) {
                // A word alone on its line that is still too wide is split letter by letter. A new
                // line starts before any non-space letter that would overflow, and the last piece
                // stays in line for the next word.
                if (line.isEmpty() && trimmedWidth > limit) {
                    for (QChar c : word) {
                        const double cw = measure(QString(c));
                        if (!line.isEmpty() && lineWidth + cw > limit && c != u' ')
                            flush();
                        line += c;
                        lineWidth += cw;
                    }
                    continue;
                }
                line += word;
                lineWidth += w;
            } else {
                // The word does not fit, so the line loses its trailing spaces and is re-measured
                // and emitted. pos then moves back so the same word starts the next line.
                line = line.trimmed();
                lineWidth = measure(line);
                flush();
                pos -= word.size();
            }
        }
        if (!line.isEmpty()) {
            out.lines.append(line.trimmed());
            out.widths.append(measure(line.trimmed()));
            out.paragraphEnds.append(true);
            out.widest = std::max(out.widest, measure(line.trimmed()));
        } else if (!out.paragraphEnds.isEmpty()) {
            out.paragraphEnds.last() = true;
        }
    }
    return out;
}

double TextLayout::fullHeight(const MemoObject& memo, const QString& text, double width, double minHeight) {
    const bool turned = memo.rotation() == 90 || memo.rotation() == 270;
    if (turned || text.isEmpty())
        return minHeight; // a turned memo grows sideways; its band keeps its height
    const MemoLayout l = layout(memo, text, width);
    // For example, 3 lines of height 15 with spacing 2 and GapY 2 need 45 + 4 + 4 = 53 pixels.
    return std::max(minHeight, l.height(l.lines.size()) + 2 * memo.gapY());
}

} // namespace vuzuda::report
