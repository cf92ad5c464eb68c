#pragma once
// The text of a glyph-drawn page: the glyph table and the glyph placements of
// SVG text data (as the conversion in svgtextconversion.h writes it), cut into
// lines and put in reading order, so that a page drawn only from glyph
// positions can be selected, searched and copied. Numbers are read with the C
// locale.

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QVector>

namespace zt {

// A selected or found stretch of text: line indexes into the model's lines,
// placement indexes into its placements; all inclusive. First line -1: none.
struct SvgTextRange {
    int firstLine = -1;
    int lastLine = -1;
    int firstPlacement = -1;
    int lastPlacement = -1;
};

class SvgTextModel {
public:
    struct Glyph {
        // The glyph's box relative to its placement point.
        double x = 0, y = 0, width = 0, height = 0;
        // The character (a code point); 0 when the data gives none.
        uint character = 0;
    };
    struct Placement {
        double x = 0, y = 0;
        int glyph = 0;
        bool breakAfter = false;
    };
    enum LineFlag {
        LeftToRight = 1,
        RightToLeft = 2,
        TopToBottom = 4,
        BottomToTop = 8,
        HintLeftToRight = 16,
        HintRightToLeft = 32
    };
    struct Line {
        double x = 0, y = 0, width = 0, height = 0;
        int flags = 0;
        int first = 0;
        int last = 0;
        bool isHorizontal() const { return (flags & (LeftToRight | RightToLeft)) != 0; }
    };

    // Empties the model and reads the data; the offset of the drawing (the
    // first "<") or -1 when the data is not SVG text data.
    int parse(const QByteArray &data);
    void clear();
    // Cuts the placements into lines in reading order (once per data).
    void buildLines();

    int glyphCount() const { return m_glyphs.size(); }
    int placementCount() const { return m_placements.size(); }
    const Glyph &glyph(int i) const { return m_glyphs.at(i); }
    const Placement &placement(int i) const { return m_placements.at(i); }
    const QVector<Line> &lines() const { return m_lines; }

    // Builds the lines when there are none; whether the range lies in them.
    bool isValidRange(const SvgTextRange &range);
    // The box of the placements from..to of a line, in page units.
    QRectF linePartBox(int line, int from, int to) const;
    // The characters of the placements from..to; breaks become one space.
    QString placementText(int from, int to) const;
    // The text from the placement of the line to the end of the page, line by
    // line; cut at the first break after maxLength characters, with " ...".
    QString textFrom(int line, int placement, int maxLength) const;
    // The text of a range: the line parts joined by line feeds.
    QString rangeText(const SvgTextRange &range) const;

    double right(int p) const;
    double bottom(int p) const;

private:
    void splitBands(int lineIndex, bool vertical);
    void splitGaps(bool vertical);
    void sortForReading();

    QVector<Glyph> m_glyphs;
    QVector<Placement> m_placements;
    QVector<Line> m_lines;
};

} // namespace zt
