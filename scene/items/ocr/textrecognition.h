// Text recognition with Tesseract: one engine per language for the life of
// the program. The language data come from the folder "tessdata" beside the
// program folder when it holds the language, otherwise from the data that
// Debian's tesseract-ocr packages install. Also the picture conversions to and
// from Leptonica and the finders of flat uniform regions.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

struct Pix;

namespace zt {

// Recognises the text of the picture in one uniform block (or as a single
// character) with the language's engine (started on its data file without the
// file's configuration part, the variables that name files set by the
// program), only the whitelist's characters
// allowed when one is given. True when a text was recognised; the text is
// written only then. A language is a data file name only when it is made of
// letters, digits, "_" and "+" (languages joined); any other text is false at
// once. A language whose engine cannot start is not tried again, except while
// the program's own data folder does not exist and the download offer has not
// failed (see setTessdataMissingHandler).
bool recognizeText(QString &text, const QImage &image, const QByteArray &language,
                   const QByteArray &whitelist = QByteArray(), bool singleCharacter = false);

// recognizeText with "eng", digits only, in block mode.
bool recognizeDigits(QString &text, const QImage &image);

// The language text may name data files (see recognizeText).
bool isSafeOcrLanguage(const QByteArray &language);

// Whether a name below the data archive's "tessdata/" is one the download
// takes: a language's data file "<letters, digits, _>.traineddata" at the top.
// Configurations and every other file of an archive stay out of the folder.
bool isTessdataArchiveEntry(const QString &name);

// The folder whose data the language is read from: "tessdata" beside the
// program folder when it holds every part of the language, else the system's
// data folder when that does; empty when neither does. anyFolder tells
// whether one of the two folders exists at all.
QString tessdataFolderFor(const QByteArray &language, bool *anyFolder = nullptr);
// The folder "tessdata" beside the program folder, which the download of the
// recognition data fills (with the test seam below: the first folder given).
QString programTessdataFolder();
// Test seam: the folders looked at, in order, instead of the two above (an
// empty list restores them).
void setTessdataFoldersForTest(const QStringList &folders);

// A new 32-bit Leptonica picture of the picture's colours in Leptonica's own
// channel order (red, green, blue, then alpha), transparency flattened onto
// white; the caller releases it with pixDestroy. Null for an empty picture.
Pix *qImageToPix(const QImage &image);

// The Leptonica picture as a 32-bit ARGB picture: 8-bit pictures with a colour
// map of 1 to 256 entries, and 32-bit pictures whose rows hold exactly their
// width in words; any other form, or an index beyond the colour map, gives
// the null picture.
QImage pixToQImage(Pix *pix);

// The picture reduced to at most five colours by Leptonica's colour
// segmentation; the null picture for one that is not 32 bits deep.
QImage colorSegmentedImage(const QImage &image);

// The bounding rectangles (right and bottom inclusive, as QRect keeps them) of
// the 8-connected regions of one pixel value that lie in a single unbroken
// run of every column they cover, in the order a sweep from the right closes
// them.
QList<QRect> findUniformRegions(const QImage &image);
// The rectangles of findUniformRegions that are flat bars: at least three
// times as wide as high, at least 30 pixels, at most 12 high.
QList<QRect> findBarRegions(const QImage &image);

// Called when a language cannot start and the program's own data folder does
// not exist (the system's data, where there are any, lack the language); it
// offers the download and returns true when the offer did not fail (declined,
// under way or started), so that the language is tried again on the next
// call. Without a handler the language counts as failed.
void setTessdataMissingHandler(std::function<bool()> handler);

} // namespace zt
