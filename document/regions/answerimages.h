#pragma once
// The answer of an answer box of an image map: its value list holds the plain
// answer text first and then one string per answer picture (a rendered formula,
// a picture drawn in one colour, or a picture in its own colours), each with
// its zoom and its place in the box's canvas of twice the box's size. Here the
// list is read, and the drawings the page shows for the answer boxes of an
// item's region text are collected.

#include "document/regions/imagemaptext.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace zt {

struct AnswerImage {
    enum Kind { MathML = 0, ImageMonochrom = 1, Image = 2 };
    int kind = Image;
    int zoomNumerator = 1;
    int zoomDenominator = 1;
    int x = 0;
    int y = 0;
    QImage image;
    QByteArray imageData;
    int fontPixelSize = 0;
    QString fontFamily;
    QString mathml;
};

// Backslash escapes: "\\" a backslash, "\v" a bar and, with the comma rule,
// "\c" a comma; any other backslash stays.
QString unescapeBar(const QString &text);
QString unescapeBarComma(const QString &text);

// The answer pictures of a value list; plainText gets the plain answer text.
QList<AnswerImage> parseAnswerImages(const QStringList &values, QString *plainText = nullptr);

// The picture's rectangle in box pixels.
QRectF boxRect(const AnswerImage &image);

struct AnswerImageDrawing {
    QRectF rect;      // image pixels of the item
    bool tinted = false;
    QImage image;
};
struct AnswerTextDrawing {
    QRect rect;       // corners inclusive, image pixels of the item
    QString text;
};

// True when an answer box of the list has a picture or a plain text.
bool hasAnswerContent(const ImageMapTextList &list);
// What the page draws for the list's answer boxes, box by box.
void answerDrawings(const ImageMapTextList &list, QList<AnswerImageDrawing> &images,
                    QList<AnswerTextDrawing> &texts);

} // namespace zt
