#include "document/regions/answerimages.h"

#include <climits>

namespace zt {

namespace {

QString answerimagesUnescape(const QString &text, bool comma)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (next == QLatin1Char('v'))
            out += QLatin1Char('|');
        else if (comma && next == QLatin1Char('c'))
            out += QLatin1Char(',');
        else {
            out += c;
            out += next;
        }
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
    image.imageData = QByteArray::fromBase64(base64.toLatin1());
    image.image = QImage::fromData(image.imageData);
    return !image.image.isNull() && image.image.width() > 0 && image.image.height() > 0;
}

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
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QPoint &p : region.cycles.first().points) {
        left = qMin(left, p.x());
        top = qMin(top, p.y());
        right = qMax(right, p.x());
        bottom = qMax(bottom, p.y());
    }
    if (!(left < right && top < bottom))
        return false;
    box = QRect(QPoint(left, top), QPoint(right, bottom));
    return true;
}

} // namespace

QString unescapeBar(const QString &text)
{
    return answerimagesUnescape(text, false);
}

QString unescapeBarComma(const QString &text)
{
    return answerimagesUnescape(text, true);
}

QList<AnswerImage> parseAnswerImages(const QStringList &values, QString *plainText)
{
    QList<AnswerImage> images;
    if (plainText)
        plainText->clear();
    if (values.isEmpty())
        return images;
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
    for (int i = 1; i < values.size(); ++i) {
        AnswerImage image;
        if (answerimagesRead(values.at(i), image))
            images.append(image);
    }
    return images;
}

QRectF boxRect(const AnswerImage &image)
{
    const double n = image.zoomNumerator;
    const double d = image.zoomDenominator;
    return QRectF(image.x / 2.0, image.y / 2.0, image.image.width() * n / (2 * d),
                  image.image.height() * n / (2 * d));
}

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
        for (const AnswerImage &picture : pictures)
            images.append({boxRect(picture).translated(box.left(), box.top()), picture.kind != AnswerImage::Image,
                           picture.image});
        if (!text.isEmpty())
            texts.append({QRect(QPoint(box.left(), box.top()), QPoint(box.right() - 1, box.bottom() - 1)), text});
    }
}

} // namespace zt
