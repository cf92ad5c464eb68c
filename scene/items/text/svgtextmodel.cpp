/*
 * Reads the tables in front of the drawing into glyphs and placements, groups the placements into
 * lines in reading order, and turns ranges of them into text and boxes. parse() fills the glyph
 * and placement lists; buildLines() derives lines from them, each a run of consecutive placement
 * indices, then measures and sorts them. Lines are built on demand by isValidRange(), which a
 * range has to pass before its text or boxes are asked for, since those methods index the lists
 * without checks of their own. Lines refer to placements by index, so new placements require the
 * old lines to be dropped.
 */
#include "scene/items/text/svgtextmodel.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zt {

namespace {

// One "x y ..." number of a data line, C locale.
bool svgtextmodelNumber(const QByteArray &token, double &value)
{
    if (token.isEmpty())
        return false;
    bool ok = false;
    value = token.toDouble(&ok);
    return ok;
}

// The lines of the data before the drawing, without their line ends.
QList<QByteArray> svgtextmodelLines(const QByteArray &head)
{
    QList<QByteArray> lines = head.split('\n');
    // The head ends with a line feed: its last part is empty.
    if (!lines.isEmpty())
        lines.removeLast();
    // A blank line written with "\r\n" has to become truly empty here, because parse() ends the
    // glyph table at an empty line.
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Leaves the output untouched when a digit is bad, so the caller's earlier value stays. There is
// no length check: the callers pass at most six digits, which keeps the value within a uint.
// "0041" gives 65.
bool svgtextmodelHexCharacter(const QByteArray &token, uint &character)
{
    uint value = 0;
    for (char c : token) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value * 16 + uint(digit);
    }
    character = value;
    return true;
}

void svgtextmodelAppend(QString &text, uint character)
{
    // QString holds UTF-16, so a character above 0xFFFF takes two units: 0x1F600 becomes 0xD83D
    // and 0xDE00. A single half delivered by the data goes through the other branch unchanged and
    // pairs up with the half appended after it.
    if (QChar::requiresSurrogates(character)) {
        text += QChar(QChar::highSurrogate(character));
        text += QChar(QChar::lowSurrogate(character));
    } else {
        text += QChar(ushort(character));
    }
}

// The gap between two boxes. A negative dx or dy means the boxes overlap on that axis; then the
// other axis alone counts, so dx -10 and dy 4 give 4, and fully overlapping boxes give a negative
// result. Only boxes apart on both axes get the diagonal: 3 and 4 give 5.
double svgtextmodelBoxDistance(const SvgTextModel::Line &a, const SvgTextModel::Line &b)
{
    const double dx = a.x >= b.x ? a.x - b.x - b.width : b.x - a.x - a.width;
    const double dy = a.y >= b.y ? a.y - b.y - b.height : b.y - a.y - a.height;
    if (std::min(dx, dy) <= 0)
        return std::max(dx, dy);
    return std::sqrt(dx * dx + dy * dy);
}

// The order of two lines side by side: by x, or by the right edge on
// right-to-left pages.
int svgtextmodelHorizontalOrder(const SvgTextModel::Line &a, const SvgTextModel::Line &b)
{
    // The low two bits of both lines are merged. If they name no direction, or both at once
    // because the lines disagree, bits 16 and 32 decide in their place. Only a result of exactly 2
    // compares right edges; anything else compares left edges.
    const int f = a.flags | b.flags;
    int direction = f & 3;
    if (direction == 0 || direction == 3)
        direction = ((f & 16) ? 1 : 0) | ((f & 32) ? 2 : 0);
    if (direction == 2) {
        const double ra = a.x + a.width;
        const double rb = b.x + b.width;
        if (ra != rb)
            return ra > rb ? -1 : 1;
    } else if (a.x != b.x) {
        return a.x < b.x ? -1 : 1;
    }
    if (a.width != b.width)
        return a.width < b.width ? -1 : 1;
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    if (a.height != b.height)
        return a.height < b.height ? -1 : 1;
    return 0;
}

// Settles lines whose vertical edges are equal. A result of 0 is allowed: sortForReading() then
// falls back to the line index.
int svgtextmodelTieOrder(const SvgTextModel::Line &a, const SvgTextModel::Line &b)
{
    if (a.flags & 32) {
        const double ra = a.x + a.width;
        const double rb = b.x + b.width;
        if (ra != rb)
            return ra > rb ? -1 : 1;
    } else if (a.x != b.x) {
        return a.x < b.x ? -1 : 1;
    }
    if (a.width != b.width)
        return a.width < b.width ? -1 : 1;
    return 0;
}

int svgtextmodelVerticalOrder(const SvgTextModel::Line &a, const SvgTextModel::Line &b)
{
    const int f = a.flags | b.flags;
    // Bit 8 counts only when neither line has one of the low two bits, that is, for two columns.
    // If bit 4 is set as well, the columns run opposite ways and neither tops nor bottoms can be
    // compared, so the horizontal position decides.
    if (!(f & 3) && (f & 8)) {
        if (f & 4)
            return svgtextmodelTieOrder(a, b);
        // Bottom-to-top columns: the greater bottom first.
        const double ba = a.y + a.height;
        const double bb = b.y + b.height;
        if (ba != bb)
            return ba > bb ? -1 : 1;
    } else if (a.y != b.y) {
        return a.y < b.y ? -1 : 1;
    }
    if (a.height != b.height)
        return a.height < b.height ? -1 : 1;
    return svgtextmodelTieOrder(a, b);
}

// Whether a comes before b in reading order; <0 before, >0 after, 0 undecided.
int svgtextmodelCompare(const SvgTextModel::Line &a, const SvgTextModel::Line &b)
{
    // Boxes that merely touch count as apart. Vertical separation is tested first, so a line that
    // is both lower and further left still comes later.
    if (b.y >= a.y + a.height || a.y >= b.y + b.height)
        return svgtextmodelVerticalOrder(a, b);
    if (b.x >= a.x + a.width || a.x >= b.x + b.width)
        return svgtextmodelHorizontalOrder(a, b);
    const double oh = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double uh = std::max(a.x + a.width, b.x + b.width) - std::min(a.x, b.x);
    const double ov = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    const double uv = std::max(a.y + a.height, b.y + b.height) - std::min(a.y, b.y);
    // For overlapping boxes the axis with the larger shared fraction wins, cross-multiplied to
    // avoid a division. Two 10 by 10 boxes shifted by 5 in x and 1 in y share 9 of 11 vertically
    // and 5 of 15 horizontally; 9 * 15 > 11 * 5, so they are ordered as side by side.
    if (ov * uh > uv * oh)
        return svgtextmodelHorizontalOrder(a, b);
    return svgtextmodelVerticalOrder(a, b);
}

} // namespace

// Returns the offset at which the drawing starts, or -1. After -1 the lists may still hold the
// rows read before the failure; the next call clears them. The lines stay empty on success and are
// built later.
int SvgTextModel::parse(const QByteArray &data)
{
    clear();
    // The first '<' ends the tables, so no table row may contain one. It has to open a line,
    // because svgtextmodelLines() drops the last part of the head on the assumption that a line
    // feed ends it.
    const int drawing = data.indexOf('<');
    if (drawing <= 0 || data.indexOf(' ', drawing) < 0 || data.at(drawing - 1) != '\n')
        return -1;
    const int firstLineEnd = data.indexOf('\n');
    if (firstLineEnd < 0 || firstLineEnd >= drawing)
        return -1;

    const QList<QByteArray> lines = svgtextmodelLines(data.left(drawing));
    if (lines.isEmpty() || !data.startsWith("SVG TEXT"))
        return -1;
    int i = 1;
    for (; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        const QList<QByteArray> tokens = lines.at(i).split(' ');
        if (tokens.size() < 4)
            return -1;
        Glyph g;
        if (!svgtextmodelNumber(tokens.at(0), g.x) || !svgtextmodelNumber(tokens.at(1), g.y)
            || !svgtextmodelNumber(tokens.at(2), g.width) || !svgtextmodelNumber(tokens.at(3), g.height))
            return -1;
        // Four hexadecimal digits are a 16-bit code (the two halves of a pair
        // placed one after the other spell their character). A character beyond
        // 16 bits comes with five or six digits: one of Unicode's is taken, any
        // other such token is passed over like one of another length.
        if (tokens.size() > 4 && tokens.at(4).size() == 4 && !svgtextmodelHexCharacter(tokens.at(4), g.character))
            return -1;
        if (tokens.size() > 4 && tokens.at(4).size() >= 5 && tokens.at(4).size() <= 6) {
            uint wide = 0;
            if (svgtextmodelHexCharacter(tokens.at(4), wide) && wide > 0xFFFF && wide <= 0x10FFFF)
                g.character = wide;
        }
        m_glyphs.append(g);
    }
    // Reaching the end of the lines here means that no empty line separated the glyphs from the
    // placements.
    if (m_glyphs.isEmpty() || i >= lines.size())
        return -1;
    for (++i; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        // An empty line among the placements becomes a break after the one before it. Several in a
        // row count once, and those before the first placement have no effect.
        if (line.isEmpty()) {
            if (!m_placements.isEmpty())
                m_placements.last().breakAfter = true;
            continue;
        }
        const QList<QByteArray> tokens = line.split(' ');
        if (tokens.size() < 3)
            return -1;
        Placement p;
        if (!svgtextmodelNumber(tokens.at(0), p.x) || !svgtextmodelNumber(tokens.at(1), p.y))
            return -1;
        const QByteArray &index = tokens.at(2);
        // Nine digits at most keep the value below the limit of int, the largest being 999999999.
        if (index.isEmpty() || index.size() > 9)
            return -1;
        int value = 0;
        for (char c : index) {
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        // right(), bottom() and the text methods look the glyph up without a check, so an index
        // outside the table must fail here.
        if (value >= m_glyphs.size())
            return -1;
        p.glyph = value;
        m_placements.append(p);
    }
    if (m_placements.isEmpty())
        return -1;
    return drawing;
}

void SvgTextModel::clear()
{
    m_glyphs.clear();
    m_placements.clear();
    m_lines.clear();
}

// The glyph's own x offset counts towards the right edge: placement x 100 with glyph x 2 and width
// 8 ends at 110. Left edges elsewhere are the bare placement x, here 100. bottom() does the same
// for y.
double SvgTextModel::right(int p) const
{
    const Placement &pl = m_placements.at(p);
    const Glyph &g = m_glyphs.at(pl.glyph);
    return pl.x + g.x + g.width;
}

double SvgTextModel::bottom(int p) const
{
    const Placement &pl = m_placements.at(p);
    const Glyph &g = m_glyphs.at(pl.glyph);
    return pl.y + g.y + g.height;
}

// Splits a line whose placements fall into separate bands, by y or, with vertical set, by x.
// Extents sorted by their low end are swept into numbered bands; the trailing placements that
// share the last one's band are cut off, and the rest is tried again. Heights 0-10, 0-10, 20-30,
// 20-30 get bands 0, 0, 1, 1, so the cut falls before the third placement.
void SvgTextModel::splitBands(int lineIndex, bool vertical)
{
    struct Extent {
        double low, high;
        int placement;
    };
    std::vector<Extent> extents;
    std::vector<int> band;
    for (;;) {
        // A copy, because the insert below may move the list's elements.
        const Line line = m_lines.at(lineIndex);
        const int count = line.last - line.first + 1;
        if (count < 2)
            return;
        extents.clear();
        for (int p = line.first; p <= line.last; ++p) {
            const Placement &pl = m_placements.at(p);
            extents.push_back(vertical ? Extent{pl.x, right(p), p} : Extent{pl.y, bottom(p), p});
        }
        std::stable_sort(extents.begin(), extents.end(),
                         [](const Extent &a, const Extent &b) { return a.low < b.low; });
        // Extents that only touch stay apart.
        band.assign(size_t(count), 0);
        int current = 0;
        double high = extents.front().high;
        for (const Extent &e : extents) {
            // The first extent is exempt: with zero size its low equals its high, and it would
            // otherwise open a second band by itself.
            if (e.low >= high && &e != &extents.front()) {
                ++current;
                high = e.high;
            } else {
                high = std::max(high, e.high);
            }
            band[size_t(e.placement - line.first)] = current;
        }
        if (current == 0)
            return;
        const int lastBand = band[size_t(count - 1)];
        int start = line.last;
        while (start > line.first && band[size_t(start - 1 - line.first)] == lastBand)
            --start;
        if (start == line.first)
            return;
        Line tail = line;
        tail.first = start;
        m_lines[lineIndex].last = start - 1;
        // The tail goes directly behind its head, which keeps the lines in placement order. A
        // caller walking by index reaches it next and splits it again if only placements left in
        // the head had held it together.
        m_lines.insert(lineIndex + 1, tail);
    }
}

// Cuts a line at its widest gap when that exceeds twice the average glyph extent, and repeats
// until no gap does. Four glyphs of extent 10 have a sum of 40, so a gap of 21 cuts (4 * 21 > 80)
// and one of 20 does not.
void SvgTextModel::splitGaps(bool vertical)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        for (;;) {
            const Line line = m_lines.at(i);
            if (vertical && line.isHorizontal())
                break;
            const int count = line.last - line.first + 1;
            if (count < 2)
                break;
            // Gaps are measured in the direction of reading; taken the other way, the steps of a
            // right-to-left line would come out negative.
            const bool reverse = vertical ? (line.flags & BottomToTop) != 0 : (line.flags & RightToLeft) != 0;
            double sum = 0;
            for (int p = line.first; p <= line.last; ++p) {
                const Glyph &g = m_glyphs.at(m_placements.at(p).glyph);
                sum += vertical ? g.y + g.height : g.x + g.width;
            }
            double largest = 0;
            int cut = -1;
            for (int p = line.first + 1; p <= line.last; ++p) {
                const Placement &a = m_placements.at(p - 1);
                const Placement &b = m_placements.at(p);
                double gap;
                if (vertical)
                    gap = reverse ? a.y - bottom(p) : b.y - bottom(p - 1);
                else
                    gap = reverse ? a.x - right(p) : b.x - right(p - 1);
                // The first pair is taken even if its gap is negative, so a cut position always
                // exists. Of equal gaps the earliest is kept.
                if (cut < 0 || gap > largest) {
                    largest = gap;
                    cut = p;
                }
            }
            if (!(count * largest > 2 * sum))
                break;
            Line tail = line;
            tail.first = cut;
            m_lines[i].last = cut - 1;
            m_lines.insert(i + 1, tail);
            // Each half may now fall into bands that the other half had bridged. The tail goes
            // first, because splitting line i inserts lines and would shift the tail away from i +
            // 1.
            splitBands(i + 1, vertical);
            splitBands(i, vertical);
        }
    }
}

void SvgTextModel::buildLines()
{
    // Up to the sort in step 10 the lines stand in placement order and cover every placement once,
    // since the steps only split lines or join neighbours. Step 6 depends on this when it takes
    // the line before as the one to join.
    m_lines.clear();
    const int n = m_placements.size();
    if (n == 0)
        return;

    // 1. The page's direction: backward steps in x against forward ones.
    int forward = 0;
    int backward = 0;
    for (int i = n - 2; i >= 0; --i) {
        const double a = m_placements.at(i).x;
        const double b = m_placements.at(i + 1).x;
        if (a == b)
            continue;
        if (b > a)
            ++forward;
        else
            ++backward;
    }
    // Three left-to-right lines of ten glyphs give 27 forward steps and 2 backward ones. A tie
    // counts as left to right.
    const bool rightToLeftPage = backward > forward;
    const int dirH = rightToLeftPage ? RightToLeft : LeftToRight;
    const int hint = rightToLeftPage ? HintRightToLeft : HintLeftToRight;

    // 2. Runs of placements moving one way, found from the end.
    enum State { None, Rightward, Leftward };
    // The scan runs backwards: openEnd is the last placement of the run being gathered, and f is
    // the candidate to join at its front. None means that the run has not shown a direction yet.
    State state = None;
    int openEnd = n - 1;
    QVector<Line> reversed;
    const auto close = [&](int first, int flags) {
        Line line;
        line.first = first;
        line.last = openEnd;
        line.flags = flags;
        reversed.append(line);
    };
    for (int f = n - 2; f >= 0; --f) {
        const Placement &pf = m_placements.at(f);
        const Placement &next = m_placements.at(f + 1);
        switch (state) {
        case None:
            if (next.x > pf.x) {
                // If f starts further left but also ends further right, it encloses its neighbour.
                // It stays in the run, but the direction remains open.
                if (right(f) <= right(f + 1))
                    state = Rightward;
            } else if (right(f) > right(f + 1)) {
                state = Leftward;
            } else {
                close(f + 1, dirH);
                openEnd = f;
            }
            break;
        case Rightward:
            if (next.x > pf.x)
                break;
            // The direction turns at f + 1. If f fits between f + 1 and f + 2, then f + 1 is
            // nearer to f and moves to the new run. With width 8 and x of 20, 10, 30 for f, f + 1,
            // f + 2, the old run starts at 30 and the new one holds 20 and 10.
            if (right(f) > right(f + 1) && f + 2 <= openEnd && m_placements.at(f + 2).x >= right(f)) {
                close(f + 2, LeftToRight);
                openEnd = f + 1;
                state = Leftward;
            } else {
                close(f + 1, LeftToRight);
                openEnd = f;
                state = None;
            }
            break;
        case Leftward:
            if (right(f) > right(f + 1))
                break;
            // The mirror case: f lies between f + 2 on its left and f + 1 on its right.
            if (next.x > pf.x && f + 2 <= openEnd && pf.x >= right(f + 2)) {
                close(f + 2, RightToLeft);
                openEnd = f + 1;
                state = Rightward;
            } else {
                close(f + 1, RightToLeft);
                openEnd = f;
                state = None;
            }
            break;
        }
    }
    // Closes the run that reaches placement 0. With a single placement the loop never runs, and
    // this makes the only line.
    close(0, state == Rightward ? LeftToRight : state == Leftward ? RightToLeft : dirH);
    std::reverse(reversed.begin(), reversed.end());
    m_lines = reversed;

    // 3. Single placements take the direction of their neighbours.
    for (int i = 0; i < m_lines.size();) {
        if (m_lines.at(i).first != m_lines.at(i).last) {
            ++i;
            continue;
        }
        int end = i;
        while (end < m_lines.size() && m_lines.at(end).first == m_lines.at(end).last)
            ++end;
        const Line *before = i > 0 ? &m_lines.at(i - 1) : nullptr;
        const Line *after = end < m_lines.size() ? &m_lines.at(end) : nullptr;
        // The page's direction stays when the neighbours on the two sides disagree or when there
        // are none; a neighbour on one side only is followed.
        int flags = dirH;
        if (before && (!after || before->flags == after->flags))
            flags = before->flags;
        else if (!before && after)
            flags = after->flags;
        // The flags were copied before these writes, as non-const access can detach the list and
        // leave the two neighbour pointers on the old data.
        for (int k = i; k < end; ++k)
            m_lines[k].flags = flags;
        i = end;
    }

    // 4. and 5. Horizontal bands, then gaps too wide for one line.
    for (int i = 0; i < m_lines.size(); ++i)
        splitBands(i, false);
    splitGaps(false);

    // 6. Lines one below the other that step the same way join as a column.
    const auto stepOf = [this](const Line &line, double &step) {
        step = 0;
        // A single placement fits a column in either direction; its step of 0 passes the sign
        // tests of the join.
        if (line.first == line.last)
            return true;
        const double d = m_placements.at(line.first + 1).y - m_placements.at(line.first).y;
        if (d == 0)
            return false;
        // Top and bottom must both keep moving the way of the first step. Multiplying by d tests
        // the sign for upward and downward steps alike.
        for (int p = line.first; p < line.last; ++p) {
            if ((m_placements.at(p + 1).y - m_placements.at(p).y) * d <= 0 || (bottom(p + 1) - bottom(p)) * d <= 0)
                return false;
        }
        step = d;
        return true;
    };
    QVector<double> steps(m_lines.size());
    QVector<bool> hasStep(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i) {
        double s = 0;
        hasStep[i] = stepOf(m_lines.at(i), s);
        steps[i] = s;
    }
    for (int cur = m_lines.size() - 1; cur > 0;) {
        const int prev = cur - 1;
        const int curFirst = m_lines.at(cur).first;
        const int prevLast = m_lines.at(prev).last;
        const double d = m_placements.at(curFirst).y - m_placements.at(prevLast).y;
        // A join needs the jump between the two lines to agree in sign with the steps inside both.
        // Single placements at y 0, 12 and 24 join from the back: 24 with 12, then both with 0,
        // giving one column. The x positions play no part here; step 7 separates placements that
        // stand apart in x.
        if (d != 0 && hasStep.at(cur) && hasStep.at(prev) && steps.at(cur) * d >= 0 && steps.at(prev) * d >= 0
            && (bottom(curFirst) - bottom(prevLast)) * d > 0) {
            m_lines[cur].first = m_lines.at(prev).first;
            // The column loses its horizontal direction and keeps the page's as a hint, which the
            // ordering functions use to place columns side by side.
            m_lines[cur].flags = (d > 0 ? TopToBottom : BottomToTop) | hint;
            steps[cur] = d;
            m_lines.remove(prev);
            steps.remove(prev);
            hasStep.remove(prev);
            cur = prev;
        } else {
            cur = prev;
        }
    }

    // 7. and 8. The same splits across columns.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!m_lines.at(i).isHorizontal())
            splitBands(i, true);
    }
    splitGaps(true);

    // 9. Boxes.
    for (Line &line : m_lines) {
        // Boxes are measured only now, because the steps above move the ends of lines without
        // updating them.
        double x = m_placements.at(line.first).x;
        double y = m_placements.at(line.first).y;
        double r = right(line.first);
        double b = bottom(line.first);
        for (int p = line.first + 1; p <= line.last; ++p) {
            x = std::min(x, m_placements.at(p).x);
            y = std::min(y, m_placements.at(p).y);
            r = std::max(r, right(p));
            b = std::max(b, bottom(p));
        }
        line.x = x;
        line.y = y;
        line.width = r - x;
        line.height = b - y;
    }

    // 10. Reading order.
    if (m_lines.size() >= 2)
        sortForReading();
}

void SvgTextModel::sortForReading()
{
    const int count = m_lines.size();
    // A merge sort: the order of overlapping boxes need not be consistent, and a
    // merge never reads outside its runs whatever the comparator answers.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::vector<int> scratch(order.size());
    const auto before = [this](int a, int b) {
        const int c = svgtextmodelCompare(m_lines.at(a), m_lines.at(b));
        // Undecided pairs keep their placement order.
        return c != 0 ? c < 0 : a < b;
    };
    // Merges runs of 1, 2, 4 and so on, swapping the two arrays after each pass. Five lines take
    // three passes, and a run without a partner is copied as it is.
    for (int width = 1; width < count; width *= 2) {
        for (int lo = 0; lo < count; lo += 2 * width) {
            const int mid = std::min(lo + width, count);
            const int hi = std::min(lo + 2 * width, count);
            int a = lo, b = mid, out = lo;
            while (a < mid && b < hi)
                scratch[size_t(out++)] = before(order[size_t(b)], order[size_t(a)]) ? order[size_t(b++)]
                                                                                   : order[size_t(a++)];
            while (a < mid)
                scratch[size_t(out++)] = order[size_t(a++)];
            while (b < hi)
                scratch[size_t(out++)] = order[size_t(b++)];
        }
        order.swap(scratch);
    }

    // A second pass walks the sorted order but may pull lines forward. Marking those already
    // output ensures that each line appears once.
    std::vector<bool> emitted(static_cast<size_t>(count), false);
    QVector<Line> result;
    result.reserve(count);
    const auto emitLine = [&](int index) {
        emitted[size_t(index)] = true;
        result.append(m_lines.at(index));
    };
    for (int s = 0; s < count; ++s) {
        const int q = order[size_t(s)];
        if (emitted[size_t(q)])
            continue;
        emitLine(q);
        if (!m_lines.at(q).isHorizontal())
            continue;
        // The successor is the line that would come next by the sort alone. The pass looks ahead
        // only if that is horizontal too, and weighs each candidate against it.
        int successor = -1;
        for (int t = s + 1; t < count; ++t) {
            if (!emitted[size_t(order[size_t(t)])]) {
                successor = order[size_t(t)];
                break;
            }
        }
        if (successor < 0 || !m_lines.at(successor).isHorizontal())
            continue;
        // Lines that follow in the page's own order and stand aligned below
        // come next (a column read down before the one beside it).
        int k = q;
        for (int c = q + 1; c < count; ++c) {
            if (c == successor || emitted[size_t(c)])
                break;
            const Line &cl = m_lines.at(c);
            const Line &kl = m_lines.at(k);
            if (!cl.isHorizontal() || cl.y <= kl.y)
                break;
            bool rightToLeft = (kl.flags & RightToLeft) != 0;
            if (kl.flags != cl.flags)
                rightToLeft = (cl.flags & HintRightToLeft) != 0;
            const double h = kl.height + cl.height;
            const double w = std::fabs(kl.width - cl.width);
            const Line &narrow = kl.width <= cl.width ? kl : cl;
            const Line &wide = kl.width <= cl.width ? cl : kl;
            // The narrower line may start anywhere from flush with the reading edge to centred,
            // with both heights together as tolerance. Left to right, a wide line at x 100 of
            // width 200 and a narrow one of width 120, both 10 high, allow a narrow x from 80 to
            // 160; right to left the limits are 120 and 200.
            const bool aligned = rightToLeft
                                     ? narrow.x <= wide.x + w + h && narrow.x + h >= wide.x + w * 0.5
                                     : narrow.x >= wide.x - h && narrow.x <= wide.x + w * 0.5 + h;
            if (!aligned)
                break;
            // Once the successor is nearer to the current line than the candidate is, the sorted
            // order resumes.
            if (svgtextmodelBoxDistance(kl, m_lines.at(successor)) < svgtextmodelBoxDistance(kl, cl))
                break;
            const double spanLeft = rightToLeft ? cl.x : std::min(narrow.x, wide.x);
            const double spanRight =
                rightToLeft ? std::max(narrow.x + narrow.width, wide.x + wide.width) : cl.x + cl.width;
            bool blocked = false;
            for (int o = 0; o < count && !blocked; ++o) {
                if (o == c || emitted[size_t(o)])
                    continue;
                const Line &ol = m_lines.at(o);
                const double ob = ol.y + ol.height;
                // A line not yet output blocks the candidate if its bottom lies between the two
                // tops and it reaches into their horizontal span; pulling the candidate forward
                // would jump over it.
                blocked = ob >= kl.y && ob <= cl.y && ol.x < spanRight && ol.x + ol.width > spanLeft;
            }
            // A blocked candidate is only passed over, while the other tests end the search. Later
            // lines are still compared with the same k.
            if (blocked)
                continue;
            emitLine(c);
            k = c;
        }
    }
    // Stored only at the end, because the indices used above refer to the old order.
    m_lines = result;
}

bool SvgTextModel::isValidRange(const SvgTextRange &range)
{
    // Without placements the list stays empty even after building, and the bounds test below then
    // rejects every range.
    if (m_lines.isEmpty())
        buildLines();
    if (range.firstLine < 0 || range.firstLine > range.lastLine || range.lastLine >= m_lines.size())
        return false;
    // Each end is checked against its own line. After sorting, a later line may hold lower
    // placement numbers than an earlier one.
    const Line &first = m_lines.at(range.firstLine);
    const Line &last = m_lines.at(range.lastLine);
    return range.firstPlacement >= first.first && range.firstPlacement <= first.last
        && range.lastPlacement >= last.first && range.lastPlacement <= last.last;
}

// The box spans the line's full thickness, so neighbouring parts line up whatever their glyph
// sizes. Against the axis, the last placement gives the near edge: right-to-left placements at x
// 30, 20, 10 with width 8 give a box from 10 to 38.
QRectF SvgTextModel::linePartBox(int lineIndex, int from, int to) const
{
    const Line &line = m_lines.at(lineIndex);
    if (line.isHorizontal()) {
        const bool reverse = (line.flags & RightToLeft) != 0;
        const double left = m_placements.at(reverse ? to : from).x;
        const double r = right(reverse ? from : to);
        return QRectF(left, line.y, r - left, line.height);
    }
    const bool reverse = (line.flags & BottomToTop) != 0;
    const double top = m_placements.at(reverse ? to : from).y;
    const double b = bottom(reverse ? from : to);
    return QRectF(line.x, top, line.width, b - top);
}

QString SvgTextModel::placementText(int from, int to) const
{
    QString text;
    bool pendingBreak = false;
    for (int p = from; p <= to; ++p) {
        const Placement &pl = m_placements.at(p);
        const uint character = m_glyphs.at(pl.glyph).character;
        // A glyph with character 0 counts as a gap. The space is written only before the next real
        // character, so A, 0, 0, B gives "A B" and gaps at either end leave nothing.
        if (character == 0) {
            pendingBreak = true;
        } else {
            if (pendingBreak && !text.isEmpty())
                text += QLatin1Char(' ');
            svgtextmodelAppend(text, character);
            pendingBreak = false;
        }
        if (pl.breakAfter)
            pendingBreak = true;
    }
    return text;
}

// Reads on across lines and tests the length only at breaks, so words stay whole and the text may
// exceed maxLength. With a limit of 5, "Hello world" stops after the first word as "Hello ...".
QString SvgTextModel::textFrom(int lineIndex, int placement, int maxLength) const
{
    QString text;
    bool pendingBreak = false;
    const auto breakMet = [&]() {
        pendingBreak = true;
        return text.size() >= maxLength;
    };
    for (int l = lineIndex; l < m_lines.size(); ++l) {
        const Line &line = m_lines.at(l);
        const int start = l == lineIndex ? placement : line.first;
        for (int p = start; p <= line.last; ++p) {
            const Placement &pl = m_placements.at(p);
            const uint character = m_glyphs.at(pl.glyph).character;
            if (character == 0) {
                if (breakMet())
                    return text + QStringLiteral(" ...");
            } else {
                if (pendingBreak && !text.isEmpty())
                    text += QLatin1Char(' ');
                svgtextmodelAppend(text, character);
                pendingBreak = false;
            }
            if (pl.breakAfter && breakMet())
                return text + QStringLiteral(" ...");
        }
        // A line end counts as a break. breakMet() must be the first operand, because it also
        // requests the space before the next line; the end of the last line adds no dots.
        if (breakMet() && l + 1 < m_lines.size())
            return text + QStringLiteral(" ...");
    }
    return text;
}

// Expects a range that passed isValidRange(). Inner lines are taken whole, and lines without
// characters are left out rather than giving empty rows.
QString SvgTextModel::rangeText(const SvgTextRange &range) const
{
    QStringList parts;
    for (int l = range.firstLine; l <= range.lastLine; ++l) {
        const Line &line = m_lines.at(l);
        const int from = l == range.firstLine ? range.firstPlacement : line.first;
        const int to = l == range.lastLine ? range.lastPlacement : line.last;
        const QString part = placementText(from, to);
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char('\n'));
}

} // namespace zt
