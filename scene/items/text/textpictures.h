#pragma once
// Pictures of text items as they were drawn, kept for the text items made
// later with the same content: a text item that finds the picture of its
// content shows it and takes its size at once, and puts its HTML into its web
// page only when the page is needed: drawn at another scale, given input,
// selected, edited or read (a page of texts made anew was mostly the making
// of their web documents).
//
// A picture is kept under everything that decides what the page draws: the
// HTML shown, the style sheet URL and the width the text is laid out at, and
// it stands for the page only at the scale and with the render hints it was
// drawn with. Only HTML that reads nothing from outside is kept (its drawing
// depends on nothing else). A changed text, style sheet or width is another
// key, so a picture never shows other content than its key's.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

namespace zt {

struct TextPicture {
    QSize contentsSize;
    QImage picture;
    double scale = 0;
    QPainter::RenderHints hints;
};

class TextPictures {
public:
    static QString key(const QString &html, const QString &styleSheetUrl, int width);
    // The picture kept under the key, or null; the last asked is kept longest.
    static const TextPicture *find(const QString &key);
    // Keeps the picture (replacing one under the key) within the budget,
    // dropping the pictures asked for longest ago.
    static void keep(const QString &key, const TextPicture &picture);
    static void clear();
    static int count();
    static qint64 bytes();

    // A page of 90 texts at a fit zoom takes some 4 MB.
    static constexpr qint64 budgetBytes = 12 * 1024 * 1024;
};

} // namespace zt
