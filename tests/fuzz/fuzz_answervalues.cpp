// The answer values of answer boxes read from document files: the pictures are
// decoded within the size limit, and what is written back reads as the same
// pictures. The input is the value list, one string a line.

#include "fuzzsupport.h"

#include "common/pictures/imagesize.h"
#include "document/regions/answerimages.h"

#include <QStringList>

namespace {

bool fuzzAnswerSame(const zt::AnswerImage &a, const zt::AnswerImage &b)
{
    return a.kind == b.kind && a.zoomNumerator == b.zoomNumerator && a.zoomDenominator == b.zoomDenominator
           && a.x == b.x && a.y == b.y && a.image.size() == b.image.size() && a.fontPixelSize == b.fontPixelSize
           && a.fontFamily == b.fontFamily && a.mathml == b.mathml;
}

bool fuzzOldForm(const QStringList &values)
{
    // Two strings whose second reads as the older formula tail.
    if (values.size() != 2)
        return false;
    QStringList probe = values;
    probe[0].clear();
    return !zt::parseAnswerImages(probe).isEmpty() && !values.at(1).startsWith(QLatin1String("MathML:"))
           && !values.at(1).startsWith(QLatin1String("Image"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QStringList values = text.split(QLatin1Char('\n'));
    const bool wasOld = fuzzOldForm(values);
    QString plain;
    const QList<zt::AnswerImage> images = zt::parseAnswerImages(values, &plain);
    const QSize limit = zt::maxImageSize();
    for (const zt::AnswerImage &image : images) {
        if (image.image.isNull() || image.image.width() > limit.width() || image.image.height() > limit.height())
            zt::fuzz::fail("an answer picture beyond the size limit was read");
        if (image.zoomNumerator < 1 || image.zoomDenominator < 1)
            zt::fuzz::fail("an answer picture without a valid zoom was read");
        zt::zoomPercentText(image);
        zt::boxRect(image);
        zt::AnswerImage fitted = image;
        zt::fitInto(fitted, 400, 300);
        zt::PlacedAnswerImage placed(image, 400, 300);
        placed.restoreCentre(200, 100);
    }
    zt::writeAnswerImages(values, images);
    // A kept string that is no answer picture never stays alone with the plain
    // text as the older formula form's tail.
    if (fuzzOldForm(values))
        zt::fuzz::fail("the written answer reads as the older formula form");
    QString plainAgain;
    const QList<zt::AnswerImage> again = zt::parseAnswerImages(values, &plainAgain);
    if (again.size() != images.size())
        zt::fuzz::fail("the written answer reads as a different number of pictures");
    for (int i = 0; i < images.size(); ++i) {
        if (!fuzzAnswerSame(images.at(i), again.at(i)))
            zt::fuzz::fail("a written answer picture reads back differently");
    }
    if (!wasOld && plainAgain != plain)
        zt::fuzz::fail("writing the pictures changed the plain text");
    QStringList rescaled = values;
    zt::rescaleAnswerImages(rescaled, 100, 50, 37, 90);
    return 0;
}
