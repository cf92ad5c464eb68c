#pragma once
// The counting player as the program tests meet it on the screen: where the
// cards, the solution fields and the "next" button stand on its 1024 x 768
// page (for a file without header block), as the player lays them out, and
// the colours of its marks. It needs nothing of the program tests, so that
// the player's own test checks it against the page.

#include <QColor>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace zt::xtest {

// The frame of the fields after a wrong count, and after a right level.
inline const QColor countingWrong(0xc0, 0x39, 0x2b);
inline const QColor countingRight(0x3c, 0xa0, 0x32);

struct CountingPage {
    static constexpr int Width = 1024, Height = 768, CardsHeight = 150, Gap = 8, Border = 3;

    struct Grid {
        int size = 0, columns = 1, rows = 1;
    };
    // The largest square size (at most most) for n cells in w x h: of equal
    // sizes the one of fewest rows, then of fewest columns.
    static Grid grid(int n, int w, int h, int most)
    {
        Grid best;
        best.rows = n + 1;
        for (int c = 1; c <= n; ++c) {
            const int rows = (n + c - 1) / c;
            const int size = std::min({w / c, h / rows, most + Gap}) - Gap;
            if (size > best.size || (size == best.size && rows < best.rows))
                best = Grid{size, c, rows};
        }
        return best;
    }
    static int round(double v) { return int(std::floor(v + 0.5)); }

    // The "next" button: the file's size, or 120 x 56 when it gives none.
    static QRect nextButton(int w = 120, int h = 56)
    {
        return QRect(Width - w - Gap, Height - Gap - round((CardsHeight + h) / 2.0), w, h);
    }
    // Card k (from 1) of m.
    static QRect card(int k, int m, int nextWidth = 120)
    {
        const int width = Width - nextWidth - 3 * Gap;
        const Grid g = grid(m, width, CardsHeight, CardsHeight);
        const double x0 = (width - g.columns * (g.size + Gap)) / 2.0;
        const double y0 = (CardsHeight - g.rows * (g.size + Gap)) / 2.0;
        const int i = k - 1;
        return QRect(Gap + round(x0 + (i % g.columns) * (g.size + Gap) + Gap / 2.0),
                     Height - CardsHeight - Gap + round(y0 + (i / g.columns) * (g.size + Gap) + Gap / 2.0), g.size,
                     g.size);
    }
    // The frame of the fields: stacked under the level's picture, or beside
    // it with a layout other than "vertical"; scale is the file's font_scale.
    static QRect fieldsArea(bool vertical, bool picture, double scale = 0.8)
    {
        const int line = round(std::clamp(56 * scale, 24.0, 160.0));
        const int h = std::max(40, Height - CardsHeight - 2 * Gap - line);
        if (vertical) {
            const int ph = picture ? int(std::floor(h * 0.4)) : 0;
            return QRect(Gap, line + ph, Width - 2 * Gap, h - ph);
        }
        const int pw = picture ? int(std::floor((Width - 2 * Gap) * 0.4)) : 0;
        return QRect(Gap + pw, line, Width - 2 * Gap - pw, h);
    }
    // Field i (from 0) of n in that frame.
    static QRect field(int i, int n, const QRect &area)
    {
        const int iw = area.width() - 2 * Border, ih = area.height() - 2 * Border;
        const Grid g = grid(n, iw, ih, 140);
        const double x0 = (iw - g.columns * (g.size + Gap)) / 2.0, y0 = (ih - g.rows * (g.size + Gap)) / 2.0;
        return QRect(area.left() + Border + round(x0 + (i % g.columns) * (g.size + Gap) + Gap / 2.0),
                     area.top() + Border + round(y0 + (i / g.columns) * (g.size + Gap) + Gap / 2.0), g.size, g.size);
    }
};

} // namespace zt::xtest
