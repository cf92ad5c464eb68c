#pragma once
// The answer of an answer box of an image map: its value list holds the plain
// answer text first and then one string per answer picture (a rendered formula,
// a picture drawn in one colour, or a picture in its own colours), each with
// its zoom and its place in the box's canvas of twice the box's size. Here the
// list is read and written, rescaled with its box, and the drawings the page
// shows for the answer boxes of an item's region text are collected. Pictures
// come from documents: they are decoded only as PNG, JPEG, GIF or BMP and only
// up to the program's image size limit.

#include "document/regions/imagemaptext.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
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
QString escapeBar(const QString &text);
QString escapeBarComma(const QString &text);
QString unescapeBar(const QString &text);
QString unescapeBarComma(const QString &text);

// The picture of stored answer bytes: a null image unless the bytes are a PNG,
// JPEG, GIF or BMP within maxImageSize (and kMaxAnswerPictureBytes long at most).
constexpr int kMaxAnswerPictureBytes = 96 * 1024 * 1024;
QImage decodeAnswerPicture(const QByteArray &bytes);

// The answer pictures of a value list; plainText gets the plain answer text.
QList<AnswerImage> parseAnswerImages(const QStringList &values, QString *plainText = nullptr);

// Replaces the answer pictures of the list by the given ones (pictures that
// cannot be written are left out); the plain text and strings that are no
// answer picture stay. The older two-string formula form is replaced whole.
void writeAnswerImages(QStringList &values, const QList<AnswerImage> &images);
// Stores the plain text (string 0), turning the older formula form into the
// current one first. The editor clears its undo history around this.
void setAnswerText(QStringList &values, const QString &text);
// Moves and rezooms the answer pictures for a box of new size c x e that was
// a x b; nothing for an unchanged size or a term below 1.
void rescaleAnswerImages(QStringList &values, int a, int b, int c, int e);

// The picture's rectangle in box pixels.
QRectF boxRect(const AnswerImage &image);
// The displayed size in canvas units (rounded up).
QSize displayedSize(const AnswerImage &image);
// The zoom as a rounded percentage, "50%".
QString zoomPercentText(const AnswerImage &image);
// Whether the canvas point lies on the displayed picture.
bool contains(const AnswerImage &image, int px, int py);
// Shrinks a picture too large for the W x H canvas and moves it inside.
void fitInto(AnswerImage &image, int canvasWidth, int canvasHeight);

// An answer picture as the answer images dialog holds it: with its centre as
// fractions of the canvas, and the formula rendering running for it.
struct PlacedAnswerImage : AnswerImage {
    double relX = 0;
    double relY = 0;
    QObject *renderJob = nullptr;   // not owned

    PlacedAnswerImage() = default;
    // A zoom term below 1 becomes 1:1; then fitted into the canvas and its
    // centre kept.
    PlacedAnswerImage(const AnswerImage &image, int canvasWidth, int canvasHeight);
    void storeCentre(int canvasWidth, int canvasHeight);
    void restoreCentre(int canvasWidth, int canvasHeight);
};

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
