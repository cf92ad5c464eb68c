/*
 * Translates between the strings of an answer box's value list and picture records with a zoom and
 * a place, and does the geometry on those records. Reading goes from the list through the string
 * readers to decoded pictures; writing takes the records back to strings beside the plain text at
 * index 0. Two layouts are read, an older formula pair and the current prefixed strings, but
 * pictures are written in the current one. Rescaling parses, moves and rezooms, fits and writes
 * back, so it relies on both directions agreeing. The drawing functions at the end reuse the same
 * parser and the same test for usable boxes.
 */
#include "document/regions/answerimages.h"

#include "common/geometry/fractions.h"
#include "common/pictures/imagesize.h"
#include "document/records/itemprops.h"

#include <QBuffer>
#include <QImageReader>

#include <climits>
#include <cmath>

namespace zt {

namespace {

// The comma form of the answers' escaping: a backslash and "c" stand for a
// comma, besides the doubled backslash and the backslash and "v" of the plain
// form (unescapePipes).
QString answerimagesUnescapeComma(const QString &text)
{
    // One pass from left to right, because replacing one escape after another would misread
    // neighbours: a doubled backslash followed by "c" must give a backslash and a "c", not a
    // backslash and a comma.
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has no partner and stays as it is.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (next == QLatin1Char('v'))
            out += QLatin1Char('|');
        else if (next == QLatin1Char('c'))
            out += QLatin1Char(',');
        else {
            out += c;
            out += next;
        }
        // Both characters of the pair are used up, so the second one cannot start another escape.
        ++i;
    }
    return out;
}

bool answerimagesInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// Reads "3:2" as numerator 3 and denominator 2. A missing colon, an empty numerator or a term
// below 1 fails, and the image then keeps the zoom it had.
bool answerimagesZoom(const QString &text, AnswerImage &image)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return false;
    int n = 0;
    int d = 0;
    if (!answerimagesInt(text.left(colon), n) || !answerimagesInt(text.mid(colon + 1), d) || n < 1 || d < 1)
        return false;
    image.zoomNumerator = n;
    image.zoomDenominator = d;
    return true;
}

bool answerimagesPicture(const QString &base64, AnswerImage &image)
{
    // Base64 holds three bytes in four characters.
    if (base64.size() / 4 > kMaxAnswerPictureBytes / 3 + 1)
        return false;
    // The stored bytes are kept beside the decoded picture so that writing can put out the same
    // bytes again instead of encoding anew.
    image.imageData = QByteArray::fromBase64(base64.toLatin1());
    image.image = decodeAnswerPicture(image.imageData);
    return !image.image.isNull() && image.image.width() > 0 && image.image.height() > 0;
}

// Reads "x,y,font size,font family,base64", the part that the older formula pair and the current
// MathML string have in common. Splitting at commas works because a comma inside the family is
// written as an escape. On failure the image may be partly filled, so callers must drop it.
bool answerimagesFormulaTail(const QString &tail, AnswerImage &image)
{
    const QStringList parts = tail.split(QLatin1Char(','));
    if (parts.size() < 5)
        return false;
    if (!answerimagesInt(parts.at(0), image.x) || !answerimagesInt(parts.at(1), image.y)
        || !answerimagesInt(parts.at(2), image.fontPixelSize))
        return false;
    if (!answerimagesPicture(parts.at(4), image))
        return false;
    image.fontFamily = unescapeBarComma(parts.at(3));
    return true;
}

// Reads one string of the current layout. In "MathML:a\cb,3:2,10,20,16,Arial,..." the first comma
// after the prefix ends the source, which unescapes to "a,b"; the second ends the zoom, and the
// rest is the formula tail. The image counts only when the result is true.
bool answerimagesRead(const QString &value, AnswerImage &image)
{
    if (value.startsWith(QLatin1String("MathML:"))) {
        const int c1 = value.indexOf(QLatin1Char(','), 7);
        if (c1 < 0)
            return false;
        const int c2 = value.indexOf(QLatin1Char(','), c1 + 1);
        if (c2 < 0)
            return false;
        const QString zoom = value.mid(c1 + 1, c2 - c1 - 1);
        if (zoom.size() < 3 || !answerimagesZoom(zoom, image) || !answerimagesFormulaTail(value.mid(c2 + 1), image))
            return false;
        image.mathml = unescapeBarComma(value.mid(7, c1 - 7));
        image.kind = AnswerImage::MathML;
        return true;
    }
    int kind = -1;
    QString rest;
    // The colon belongs to the prefix, so "ImageMonochrom:" cannot be taken for "Image:".
    if (value.startsWith(QLatin1String("ImageMonochrom:"))) {
        kind = AnswerImage::ImageMonochrom;
        rest = value.mid(15);
    } else if (value.startsWith(QLatin1String("Image:"))) {
        kind = AnswerImage::Image;
        rest = value.mid(6);
    } else {
        return false;
    }
    const QStringList parts = rest.split(QLatin1Char(','));
    if (parts.size() < 4 || !answerimagesZoom(parts.at(0), image) || !answerimagesInt(parts.at(1), image.x)
        || !answerimagesInt(parts.at(2), image.y) || !answerimagesPicture(parts.at(3), image))
        return false;
    image.kind = kind;
    return true;
}

// The answer boxes that count: one cycle of four points with a real extent.
bool answerimagesBox(const ImageMapTextRegion &region, QRect &box)
{
    if (region.kind != 3 || region.cycles.size() != 1 || region.cycles.first().points.size() != 4)
        return false;
    // The four points may come in any order; their bounding rectangle is the box.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QPoint &p : region.cycles.first().points) {
        left = qMin(left, p.x());
        top = qMin(top, p.y());
        right = qMax(right, p.x());
        bottom = qMax(bottom, p.y());
    }
    if (!(left < right && top < bottom))
        return false;
    // The corner constructor of QRect is inclusive: points from 10 to 50 give right() 50 but
    // width() 41. Users therefore work with the corners, not with the width.
    box = QRect(QPoint(left, top), QPoint(right, bottom));
    return true;
}

// Rounds up, for a not negative and b at least 1: 7 by 2 gives 4.
qint64 answerimagesCeilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

// The string of one answer picture; empty when it cannot be written.
QString answerimagesValue(const AnswerImage &image)
{
    if (image.zoomNumerator < 1 || image.zoomDenominator < 1 || image.image.isNull() || image.image.width() == 0
        || image.image.height() == 0)
        return QString();
    // Existing bytes win, so a JPEG stays the JPEG it was; a picture without bytes is encoded as
    // PNG.
    QByteArray bytes = image.imageData;
    if (bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.image.save(&buffer, "PNG", 0) || bytes.isEmpty())
            return QString();
    }
    const QString zoom = QString::number(image.zoomNumerator) + QLatin1Char(':') + QString::number(image.zoomDenominator);
    const QString place = QString::number(image.x) + QLatin1Char(',') + QString::number(image.y);
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    switch (image.kind) {
    case AnswerImage::MathML:
        // Source and family are free text and need the comma escape here, otherwise a comma in
        // them would shift the fields behind it.
        return QLatin1String("MathML:") + escapeBarComma(image.mathml) + QLatin1Char(',') + zoom + QLatin1Char(',')
               + place + QLatin1Char(',') + QString::number(image.fontPixelSize) + QLatin1Char(',')
               + escapeBarComma(image.fontFamily) + QLatin1Char(',') + base64;
    case AnswerImage::ImageMonochrom:
        return QLatin1String("ImageMonochrom:") + zoom + QLatin1Char(',') + place + QLatin1Char(',') + base64;
    case AnswerImage::Image:
        return QLatin1String("Image:") + zoom + QLatin1Char(',') + place + QLatin1Char(',') + base64;
    default:
        return QString();
    }
}

// Older form: exactly two strings, the formula source and a tail without prefix or zoom. The test
// includes decoding the picture, so it is not cheap. A current string never passes, since its
// prefix is no number.
bool answerimagesOldForm(const QStringList &values)
{
    AnswerImage old;
    return values.size() == 2 && answerimagesFormulaTail(values.at(1), old);
}

} // namespace

QImage decodeAnswerPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxAnswerPictureBytes)
        return QImage();
    QByteArray data = bytes;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "gif" && format != "bmp")
        return QImage();
    // The size is asked before the pixels are read, so that an oversized picture is turned away
    // before memory is taken for it.
    const QSize size = reader.size();
    const QSize limit = maxImageSize();
    if (!size.isValid() || size.isEmpty() || size.width() > limit.width() || size.height() > limit.height())
        return QImage();
    QImage image = reader.read();
    // The decoded picture is measured again, as its size need not match what was announced.
    if (image.width() > limit.width() || image.height() > limit.height())
        return QImage();
    return image;
}

QString escapeBar(const QString &text)
{
    QString out = text;
    escapePipes(out);
    return out;
}

QString escapeBarComma(const QString &text)
{
    // Backslashes must be doubled before commas are replaced; the other way round, the backslash
    // of the new "\c" would be doubled too.
    QString out = escapeBar(text);
    out.replace(QLatin1String(","), QLatin1String("\\c"));
    return out;
}

QString unescapeBar(const QString &text)
{
    QString out = text;
    unescapePipes(out);
    return out;
}

QString unescapeBarComma(const QString &text)
{
    return answerimagesUnescapeComma(text);
}

QList<AnswerImage> parseAnswerImages(const QStringList &values, QString *plainText)
{
    QList<AnswerImage> images;
    if (plainText)
        plainText->clear();
    if (values.isEmpty())
        return images;
    // The older form has to be tried first, because its string 0 is the formula source and not a
    // plain text. The picture keeps the default zoom 1:1 and plainText stays empty.
    if (values.size() == 2) {
        AnswerImage old;
        if (answerimagesFormulaTail(values.at(1), old)) {
            old.kind = AnswerImage::MathML;
            old.mathml = unescapeBar(values.at(0));
            images.append(old);
            return images;
        }
    }
    if (plainText)
        *plainText = unescapeBar(values.at(0));
    // Strings that cannot be read are passed over, so an index in the result need not match one in
    // the list.
    for (int i = 1; i < values.size(); ++i) {
        AnswerImage image;
        if (answerimagesRead(values.at(i), image))
            images.append(image);
    }
    return images;
}

void writeAnswerImages(QStringList &values, const QList<AnswerImage> &images)
{
    if (values.size() >= 2) {
        // In the older form both strings belong to the formula, so nothing is kept. A caller that
        // wants to keep the formula must have parsed the list before.
        if (answerimagesOldForm(values)) {
            values.clear();
        } else {
            // Backwards, so that a removal does not shift the strings still to be looked at.
            for (int i = values.size() - 1; i >= 1; --i) {
                const QString &v = values.at(i);
                if (v.startsWith(QLatin1String("MathML:")) || v.startsWith(QLatin1String("ImageMonochrom:"))
                    || v.startsWith(QLatin1String("Image:")))
                    values.removeAt(i);
            }
        }
    }
    // Index 0 is reserved for the plain text; without this the first picture would be taken for
    // it.
    if (values.isEmpty())
        values.append(QString());
    for (const AnswerImage &image : images) {
        const QString value = answerimagesValue(image);
        if (!value.isEmpty())
            values.append(value);
    }
    // A kept string that reads as the tail of the older formula form, left
    // alone beside the plain text, would make the list read as that form: the
    // plain text would become a formula's source. It carries no answer (a list
    // of three or more strings never reads it), so it goes.
    if (values.size() == 2 && answerimagesOldForm(values))
        values.removeLast();
}

void setAnswerText(QStringList &values, const QString &text)
{
    // The old source moves into string 1 before string 0 is overwritten, otherwise the new text
    // would be read as the formula's source. It is escaped again with the comma rule, and the old
    // tail follows unchanged behind the zoom 1:1.
    if (answerimagesOldForm(values))
        values[1] = QLatin1String("MathML:") + escapeBarComma(unescapeBar(values.at(0))) + QLatin1String(",1:1,")
                    + values.at(1);
    if (values.isEmpty())
        values.append(escapeBar(text));
    else
        values[0] = escapeBar(text);
}

namespace {

// A rescaled place as an int: a place beyond the int range (a far position of
// a damaged document scaled up) is clamped, and fitInto then brings it back.
int answerimagesPlace(double value)
{
    // Infinite and undefined values cannot be clamped sensibly or converted to int, so they become
    // 0.
    if (!std::isfinite(value))
        return 0;
    return int(qBound(double(INT_MIN), std::round(value), double(INT_MAX)));
}

} // namespace

void rescaleAnswerImages(QStringList &values, int a, int b, int c, int e)
{
    if ((a == c && b == e) || a < 1 || b < 1 || c < 1 || e < 1)
        return;
    int sn = 0;
    int sd = 0;
    // Picks the smaller of c/a and e/b by cross-multiplying in 64 bits, so the picture keeps its
    // proportions. From 100 x 50 to 200 x 75, 7500 <= 10000 selects 75/50, reduced to 3/2.
    if (qint64(a) * e <= qint64(b) * c) {
        sn = e;
        sd = b;
    } else {
        sn = c;
        sd = a;
    }
    reduceIntFraction(sn, sd);
    QList<AnswerImage> images = parseAnswerImages(values);
    for (AnswerImage &image : images) {
        const double n = image.zoomNumerator;
        const double d = image.zoomDenominator;
        int nn = 0;
        int nd = 0;
        multiplyFractions(nn, nd, quint32(image.zoomNumerator), quint32(image.zoomDenominator), quint32(sn),
                          quint32(sd));
        const double w = image.image.width();
        const double h = image.image.height();
        // The centre moves with the box while the size follows the common factor. For the same
        // boxes, a 40 pixel wide picture at x 10 and zoom 1:1 has its centre at 30, which moves to
        // 60; at 3:2 half its width is 30, so x becomes 30.
        image.x = answerimagesPlace((image.x + w * n / (2 * d)) * c / a - w * nn / (2.0 * nd));
        image.y = answerimagesPlace((image.y + h * n / (2 * d)) * e / b - h * nn / (2.0 * nd));
        image.zoomNumerator = nn;
        image.zoomDenominator = nd;
        // The canvas has two units per box pixel, hence the doubled new size.
        fitInto(image, 2 * c, 2 * e);
    }
    writeAnswerImages(values, images);
}

// Computed in 64 bits and capped at the int range. A width of 5 at zoom 1:2 shows as 3; a zoom
// term below 1 gives an empty size.
QSize displayedSize(const AnswerImage &image)
{
    if (image.zoomNumerator < 1 || image.zoomDenominator < 1)
        return QSize(0, 0);
    const qint64 n = image.zoomNumerator;
    const qint64 d = image.zoomDenominator;
    const qint64 w = answerimagesCeilDiv(image.image.width() * n, d);
    const qint64 h = answerimagesCeilDiv(image.image.height() * n, d);
    return QSize(int(qMin<qint64>(w, INT_MAX)), int(qMin<qint64>(h, INT_MAX)));
}

QString zoomPercentText(const AnswerImage &image)
{
    const qint64 n = image.zoomNumerator;
    const qint64 d = qMax(1, image.zoomDenominator);
    // Adding half the denominator rounds to the nearest percent: 2:3 gives 201 / 3 = 67.
    return QString::number((n * 100 + d / 2) / d) + QLatin1Char('%');
}

bool contains(const AnswerImage &image, int px, int py)
{
    const QSize size = displayedSize(image);
    // Left and top edges count as inside, right and bottom do not. The sums are 64-bit because a
    // place near the int limit would overflow.
    return image.x <= px && qint64(px) < qint64(image.x) + size.width() && image.y <= py
           && qint64(py) < qint64(image.y) + size.height();
}

void fitInto(AnswerImage &image, int canvasWidth, int canvasHeight)
{
    const int iw = image.image.width();
    const int ih = image.image.height();
    if (iw <= 0 || ih <= 0)
        return;
    QSize shown = displayedSize(image);
    bool widthTighter = false;
    if (shown.height() > canvasHeight || shown.width() > canvasWidth) {
        // Compares width and height overshoot without dividing. A 300 x 100 picture on a 200 x 100
        // canvas gives 30000 >= 20000, so width decides: the zoom becomes 2:3 and the shown size
        // 200 x 67.
        widthTighter = qint64(shown.width()) * canvasHeight >= qint64(shown.height()) * canvasWidth;
        int n = widthTighter ? canvasWidth : canvasHeight;
        int d = widthTighter ? iw : ih;
        reduceIntFraction(n, d);
        image.zoomNumerator = n;
        image.zoomDenominator = d;
        shown = displayedSize(image);
    }
    // A picture shrunk to the canvas width has no room to move sideways. In the other cases the
    // outer maximum with 0 lets the left and top edges win.
    if (widthTighter)
        image.x = 0;
    else
        image.x = qMax(0, qMin(image.x, canvasWidth - shown.width()));
    image.y = qMax(0, qMin(image.y, canvasHeight - shown.height()));
}

PlacedAnswerImage::PlacedAnswerImage(const AnswerImage &image, int canvasWidth, int canvasHeight)
    : AnswerImage(image)
{
    // This must come before fitting: with a term below 1 the displayed size is empty, and a
    // picture that is too large would pass as fitting.
    if (zoomNumerator < 1 || zoomDenominator < 1) {
        zoomNumerator = 1;
        zoomDenominator = 1;
    }
    fitInto(*this, canvasWidth, canvasHeight);
    storeCentre(canvasWidth, canvasHeight);
}

// Keeps the centre as a fraction of the canvas. A 40 wide picture at x 20 and zoom 1:2 on a canvas
// of 200 has its centre at 30, so relX is 0.15.
void PlacedAnswerImage::storeCentre(int canvasWidth, int canvasHeight)
{
    const double n = zoomNumerator;
    const double d = qMax(1, zoomDenominator);
    relX = canvasWidth > 0 ? (x + n * 0.5 / d * image.width()) / canvasWidth : 0;
    relY = canvasHeight > 0 ? (y + n * 0.5 / d * image.height()) / canvasHeight : 0;
}

// Places the picture by the kept centre and its present zoom: relX 0.15 on a canvas of 400 gives
// 60, less half the shown width of 20, so x is 50. The fractions themselves stay untouched, so
// being pushed in from an edge here does not shift the kept centre.
void PlacedAnswerImage::restoreCentre(int canvasWidth, int canvasHeight)
{
    const double n = zoomNumerator;
    const double d = qMax(1, zoomDenominator);
    const double w = n * image.width() / d;
    const double h = n * image.height() / d;
    x = int(qMax(0.0, qMin(std::round(canvasWidth * relX - w / 2), canvasWidth - std::ceil(w))));
    y = int(qMax(0.0, qMin(std::round(canvasHeight * relY - h / 2), canvasHeight - std::ceil(h))));
}

// Halves canvas units and keeps fractions: x 30 becomes 15, and a width of 40 at 3:2 becomes 30.
// The denominator must not be 0, which parsing ensures.
QRectF boxRect(const AnswerImage &image)
{
    const double n = image.zoomNumerator;
    const double d = image.zoomDenominator;
    return QRectF(image.x / 2.0, image.y / 2.0, image.image.width() * n / (2 * d),
                  image.image.height() * n / (2 * d));
}

// Uses the same box test and parser as answerDrawings, so it is true exactly when that would
// deliver something. Pictures are decoded on the way, up to the first box with content.
bool hasAnswerContent(const ImageMapTextList &list)
{
    for (const ImageMapTextRegion &region : list.regions) {
        QRect box;
        if (!answerimagesBox(region, box))
            continue;
        QString text;
        if (!parseAnswerImages(region.fields, &text).isEmpty() || !text.isEmpty())
            return true;
    }
    return false;
}

void answerDrawings(const ImageMapTextList &list, QList<AnswerImageDrawing> &images, QList<AnswerTextDrawing> &texts)
{
    images.clear();
    texts.clear();
    for (const ImageMapTextRegion &region : list.regions) {
        QRect box;
        if (!answerimagesBox(region, box))
            continue;
        QString text;
        const QList<AnswerImage> pictures = parseAnswerImages(region.fields, &text);
        // Formulas and one-colour pictures are marked as tinted; pictures in their own colours are
        // not.
        for (const AnswerImage &picture : pictures)
            images.append({boxRect(picture).translated(box.left(), box.top()), picture.kind != AnswerImage::Image,
                           picture.image});
        // The far edges of the box are exclusive but the drawing's corners inclusive: a box from
        // 10 to 50 gives 10 to 49, which is 40 pixels.
        if (!text.isEmpty())
            texts.append({QRect(QPoint(box.left(), box.top()), QPoint(box.right() - 1, box.bottom() - 1)), text});
    }
}

} // namespace zt
