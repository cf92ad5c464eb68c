// The readers of HTML page sets: the page size from the first SVG start tag,
// the name rule of the folder scan, the companion rule of the pictures, and
// the picture records of the glyph-text conversion (whose glyphs are measured
// in a web page, so the target runs with widgets).

#include "fuzzsupport.h"

#include "dialogs/transfer/htmlpageimport.h"
#include "scene/items/text/svgtextconversion.h"

#include <QFileInfo>
#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact copy, so that the sanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    const QPair<int, int> pageSize = zt::htmlPageSize(bytes);
    if (pageSize != qMakePair(-1, -1) && (pageSize.first < 0 || pageSize.second < 0))
        zt::fuzz::fail("htmlPageSize gave a negative side");
    if (bytes.size() <= 10 && pageSize != qMakePair(-1, -1))
        zt::fuzz::fail("htmlPageSize read a size from 10 bytes or fewer");

    // The input as a folder listing, one name a line.
    const QStringList names = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QMap<int, QString> pages;
    const bool oneSet = zt::htmlPageNumbers(names, pages);
    if (!oneSet && !pages.isEmpty())
        zt::fuzz::fail("htmlPageNumbers kept pages of a refused folder");
    QString prefix;
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        const QString &name = it.value();
        if (!names.contains(name) || !name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            zt::fuzz::fail("htmlPageNumbers gave a name not listed as a page file");
        const int at = name.lastIndexOf(QLatin1String("_page_"));
        if (at < 0 || name.mid(at + 6, name.size() - 5 - at - 6).toInt() != it.key())
            zt::fuzz::fail("htmlPageNumbers gave a number not in the name");
        if (prefix.isEmpty())
            prefix = name.left(at + 6);
        else if (!name.startsWith(prefix))
            zt::fuzz::fail("htmlPageNumbers mixed two prefixes");
    }
    for (int i = 0; i + 1 < names.size() && i < 16; ++i) {
        if (zt::isHtmlPageCompanion(names.at(i), names.at(i + 1))
            && !names.at(i + 1).startsWith(QFileInfo(names.at(i)).completeBaseName()))
            zt::fuzz::fail("isHtmlPageCompanion took a name of another base");
    }

    // The picture records of the page as the import reads them.
    QString error;
    QByteArray svgText;
    QByteArray page = bytes;
    QList<zt::SvgTextImage> images;
    zt::buildSvgText(error, svgText, &page, page, true, &images, QString());
    for (const zt::SvgTextImage &image : images) {
        if (image.name.startsWith(QLatin1String("./")))
            zt::fuzz::fail("buildSvgText kept the leading ./ of a picture");
    }
    return 0;
}
