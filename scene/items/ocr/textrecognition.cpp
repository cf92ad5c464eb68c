// The engine table, the picture conversions for Leptonica, the recognition
// call and the uniform-region finders.

#include "scene/items/ocr/textrecognition.h"

#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QVector>
#include <QtEndian>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zt {

namespace {

// Language -> engine; a null engine marks a language that failed for good.
// The engines are owned here alone and live as long as the program.
QHash<QString, tesseract::TessBaseAPI *> &textrecognitionEngines()
{
    static QHash<QString, tesseract::TessBaseAPI *> engines;
    return engines;
}

// The engines end with the application object, before the library's own
// caches go.
void textrecognitionEndEngines()
{
    auto &engines = textrecognitionEngines();
    for (tesseract::TessBaseAPI *engine : qAsConst(engines))
        delete engine;
    engines.clear();
}

std::function<bool()> &textrecognitionMissingHandler()
{
    static std::function<bool()> handler;
    return handler;
}

QStringList &textrecognitionFolderOverride()
{
    static QStringList folders;
    return folders;
}

// Debian's packages put the data under a folder named after the engine's
// version; the newest one that exists is taken.
QString textrecognitionSystemFolder()
{
    const QDir base(QStringLiteral("/usr/share/tesseract-ocr"));
    QStringList versions = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &version : qAsConst(versions)) {
        const QString folder = base.filePath(version + QStringLiteral("/tessdata"));
        if (QDir(folder).exists())
            return folder;
    }
    return base.filePath(QStringLiteral("tessdata"));
}

QStringList textrecognitionFolders()
{
    if (!textrecognitionFolderOverride().isEmpty())
        return textrecognitionFolderOverride();
    const QString programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return {QDir::cleanPath(programFolder + QStringLiteral("/../tessdata")), textrecognitionSystemFolder()};
}

bool textrecognitionFolderHolds(const QString &folder, const QByteArray &language)
{
    const QList<QByteArray> parts = language.split('+');
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || !QFile::exists(folder + QLatin1Char('/') + QString::fromLatin1(part)
                                             + QStringLiteral(".traineddata")))
            return false;
    }
    return true;
}

// The largest data file the engine is given (the largest languages' best
// data are some 100 MB).
constexpr qint64 textrecognitionDataMax = qint64(1) << 30;

// What the engine reads of a data file: only a regular file, at most the cap,
// in the combined form (a count of parts and a table of their offsets), and
// without its configuration part, which may set any variable of the engine,
// the files it writes its messages or its parameters into among them. The
// other parts pass unchanged.
bool textrecognitionReadData(const char *fileName, std::vector<char> *data)
{
    const QString path = QFile::decodeName(fileName);
    const QFileInfo info(path);
    if (!isRegularFile(path) || info.size() > textrecognitionDataMax)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(textrecognitionDataMax + 1);
    if (bytes.size() > textrecognitionDataMax || bytes.size() < 4)
        return false;
    const auto *raw = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 count = qFromLittleEndian<quint32>(raw);
    // The engine's own limit of parts; a count that would need byte swapping
    // (a file of another byte order, or an archive in place of the data) is
    // not read.
    constexpr quint32 partsMax = 1000;
    const qint64 tableEnd = 4 + 8 * qint64(count);
    if (count == 0 || count > partsMax || tableEnd > bytes.size())
        return false;
    QVector<qint64> offsets(static_cast<int>(count), qint64(-1));
    for (quint32 i = 0; i < count; ++i) {
        offsets[int(i)] = qFromLittleEndian<qint64>(raw + 4 + 8 * i);
        if (offsets[int(i)] != -1 && (offsets[int(i)] < tableEnd || offsets[int(i)] > bytes.size()))
            return false;
    }
    // The parts follow the table in their order: a part's size is the
    // distance to the next present one.
    qint64 configSize = 0;
    if (offsets[0] >= 0) {
        qint64 next = bytes.size();
        for (quint32 j = 1; j < count; ++j) {
            if (offsets[int(j)] >= 0) {
                next = offsets[int(j)];
                break;
            }
        }
        if (offsets[0] != tableEnd || next < offsets[0])
            return false;
        configSize = next - offsets[0];
    }
    QByteArray kept = bytes;
    if (offsets[0] >= 0) {
        kept.remove(int(tableEnd), int(configSize));
        auto *out = reinterpret_cast<uchar *>(kept.data());
        qToLittleEndian<qint64>(-1, out + 4);
        for (quint32 j = 1; j < count; ++j) {
            if (offsets[int(j)] >= 0)
                qToLittleEndian<qint64>(offsets[int(j)] - configSize, out + 4 + 8 * j);
        }
    }
    data->assign(kept.constBegin(), kept.constEnd());
    return true;
}

// Starts the language's engine on the data folder under the "C" numeric
// locale (the engine reads its numbers with it) and gives it back, or null
// when it cannot start.
tesseract::TessBaseAPI *textrecognitionStartEngine(const QString &folder, const QByteArray &language)
{
    std::string savedLocale;
    bool restore = false;
    if (const char *current = std::setlocale(LC_NUMERIC, nullptr)) {
        if (std::strcmp(current, "C") != 0) {
            savedLocale = current;
            restore = true;
            std::setlocale(LC_NUMERIC, "C");
        }
    }
    auto engine = std::make_unique<tesseract::TessBaseAPI>();
    const QByteArray dataPath = QFile::encodeName(folder + QLatin1Char('/'));
    // The variables that name files the engine writes (or reads words from)
    // are the program's: empty, whatever a data file may say.
    const std::vector<std::string> names{"debug_file",           "tessedit_write_params_to_file",
                                         "tessedit_write_images", "tessedit_dump_pageseg_images",
                                         "user_words_file",       "user_patterns_file"};
    const std::vector<std::string> values{"", "", "0", "0", "", ""};
    const int result = engine->Init(dataPath.constData(), 0, language.constData(), tesseract::OEM_DEFAULT, nullptr,
                                    0, &names, &values, false, textrecognitionReadData);
    if (restore)
        std::setlocale(LC_NUMERIC, savedLocale.c_str());
    if (result != 0)
        return nullptr;
    return engine.release();
}

// One vertical run of equal pixels in a column, and the region it belongs to.
struct TextrecognitionRun {
    QRgb value;
    int top;
    int bottom;
    int region;
};

// The regions of the uniform-region sweep, joined through a parent table.
struct TextrecognitionRegion {
    int parent;
    int left;
    int right;
    int top;
    int bottom;
    bool broken;
    int lastColumn; // the column of the region's latest run (the sweep goes left)
    bool reported;
};

int textrecognitionRoot(QVector<TextrecognitionRegion> &regions, int i)
{
    while (regions[i].parent != i) {
        regions[i].parent = regions[regions[i].parent].parent;
        i = regions[i].parent;
    }
    return i;
}

} // namespace

void setTessdataMissingHandler(std::function<bool()> handler)
{
    textrecognitionMissingHandler() = std::move(handler);
}

QString programTessdataFolder()
{
    return textrecognitionFolders().value(0);
}

void setTessdataFoldersForTest(const QStringList &folders)
{
    textrecognitionFolderOverride() = folders;
}

bool isSafeOcrLanguage(const QByteArray &language)
{
    if (language.isEmpty())
        return false;
    for (const char c : language) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '+';
        if (!ok)
            return false;
    }
    return true;
}

bool isTessdataArchiveEntry(const QString &name)
{
    static const QRegularExpression dataFile(QStringLiteral("\\A[A-Za-z0-9_]+\\.traineddata\\z"));
    return dataFile.match(name).hasMatch();
}

QString tessdataFolderFor(const QByteArray &language, bool *anyFolder)
{
    bool any = false;
    QString chosen;
    for (const QString &folder : textrecognitionFolders()) {
        if (!QDir(folder).exists())
            continue;
        any = true;
        if (textrecognitionFolderHolds(folder, language)) {
            chosen = folder;
            break;
        }
    }
    if (anyFolder)
        *anyFolder = any;
    return chosen;
}

Pix *qImageToPix(const QImage &image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return nullptr;
    // Transparent parts read as the white paper they stand on.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    Pix *pix = pixCreate(opaque.width(), opaque.height(), 32);
    if (!pix)
        return nullptr;
    l_uint32 *data = pixGetData(pix);
    const int wpl = pixGetWpl(pix);
    for (int y = 0; y < opaque.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(opaque.constScanLine(y));
        l_uint32 *line = data + size_t(y) * size_t(wpl);
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb p = source[x];
            line[x] = (l_uint32(qRed(p)) << 24) | (l_uint32(qGreen(p)) << 16) | (l_uint32(qBlue(p)) << 8) | 0xffu;
        }
    }
    return pix;
}

QImage pixToQImage(Pix *pix)
{
    if (!pix)
        return QImage();
    const int width = pixGetWidth(pix);
    const int height = pixGetHeight(pix);
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.sizeInBytes() != qsizetype(width) * height * 4)
        return QImage();
    const l_uint32 *data = pixGetData(pix);
    const int wpl = pixGetWpl(pix);
    if (!data)
        return QImage();
    if (PIXCMAP *map = pixGetColormap(pix)) {
        const int count = pixcmapGetCount(map);
        if (pixGetDepth(pix) != 8 || pixcmapGetDepth(map) != 8 || wpl != (width + 3) / 4 || count < 1 || count > 256)
            return QImage();
        QVector<QRgb> colours(count);
        for (int i = 0; i < count; ++i) {
            l_int32 r = 0, g = 0, b = 0;
            pixcmapGetColor(map, i, &r, &g, &b);
            colours[i] = qRgb(r, g, b);
        }
        for (int y = 0; y < height; ++y) {
            const l_uint32 *line = data + size_t(y) * size_t(wpl);
            auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Leptonica keeps the bytes of a word from the most significant one.
                const int index = int((line[x >> 2] >> (8 * (3 - (x & 3)))) & 0xff);
                if (index >= count)
                    return QImage();
                target[x] = colours[index];
            }
        }
        return image;
    }
    if (pixGetDepth(pix) != 32 || wpl != width)
        return QImage();
    // Red, green and blue from the top byte down; alpha only where the
    // picture says it has one.
    const bool hasAlpha = pixGetSpp(pix) == 4;
    for (int y = 0; y < height; ++y) {
        const l_uint32 *line = data + size_t(y) * size_t(wpl);
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const l_uint32 w = line[x];
            target[x] = qRgba(int(w >> 24), int((w >> 16) & 0xff), int((w >> 8) & 0xff),
                              hasAlpha ? int(w & 0xff) : 255);
        }
    }
    return image;
}

QImage colorSegmentedImage(const QImage &image)
{
    if (image.depth() != 32)
        return QImage();
    Pix *pix = qImageToPix(image);
    if (!pix)
        return QImage();
    Pix *segmented = pixColorSegment(pix, 75, 10, 0, 5, 0);
    pixDestroy(&pix);
    if (!segmented)
        return QImage();
    QImage result = pixToQImage(segmented);
    pixDestroy(&segmented);
    return result;
}

QList<QRect> findUniformRegions(const QImage &source)
{
    QList<QRect> found;
    if (source.width() < 2 || source.height() <= 0)
        return found;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    QVector<TextrecognitionRegion> regions;
    QVector<TextrecognitionRun> previous; // runs of the column to the right, bottom first
    QVector<TextrecognitionRun> current;

    auto report = [&](int root) {
        TextrecognitionRegion &r = regions[root];
        if (r.reported)
            return;
        r.reported = true;
        if (!r.broken)
            found.append(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    };

    for (int x = width - 1; x >= 0; --x) {
        current.clear();
        int y = height - 1;
        while (y >= 0) {
            const QRgb value = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
            int top = y;
            while (top > 0 && reinterpret_cast<const QRgb *>(image.constScanLine(top - 1))[x] == value)
                --top;
            current.append({value, top, y, -1});
            y = top - 1;
        }
        for (TextrecognitionRun &run : current) {
            for (const TextrecognitionRun &right : qAsConst(previous)) {
                if (right.value != run.value || run.top > right.bottom + 1 || right.top > run.bottom + 1)
                    continue;
                const int other = textrecognitionRoot(regions, right.region);
                if (run.region < 0) {
                    run.region = other;
                    continue;
                }
                const int mine = textrecognitionRoot(regions, run.region);
                if (mine == other)
                    continue;
                // Two regions of the column to the right meet: the joined one
                // lies in two runs there.
                TextrecognitionRegion &a = regions[mine];
                const TextrecognitionRegion &b = regions[other];
                a.left = qMin(a.left, b.left);
                a.right = qMax(a.right, b.right);
                a.top = qMin(a.top, b.top);
                a.bottom = qMax(a.bottom, b.bottom);
                a.broken = true;
                regions[other].parent = mine;
            }
            if (run.region < 0) {
                run.region = regions.size();
                regions.append({run.region, x, x, run.top, run.bottom, false, x - 1, false});
            }
        }
        for (const TextrecognitionRun &run : qAsConst(current)) {
            TextrecognitionRegion &r = regions[textrecognitionRoot(regions, run.region)];
            if (r.lastColumn == x)
                r.broken = true; // a second run of this column
            r.lastColumn = x;
            r.left = qMin(r.left, x);
            r.top = qMin(r.top, run.top);
            r.bottom = qMax(r.bottom, run.bottom);
        }
        // Regions of the column to the right that reach no further are closed,
        // from the bottom up.
        for (const TextrecognitionRun &right : qAsConst(previous)) {
            const int root = textrecognitionRoot(regions, right.region);
            if (regions[root].lastColumn != x)
                report(root);
        }
        previous = current;
    }
    for (const TextrecognitionRun &run : qAsConst(previous))
        report(textrecognitionRoot(regions, run.region));
    return found;
}

QList<QRect> findBarRegions(const QImage &image)
{
    QList<QRect> bars;
    for (const QRect &r : findUniformRegions(image)) {
        const int w = r.width();
        const int h = r.height();
        if (w >= 3 * h && w * h >= 30 && h <= 12)
            bars.append(r);
    }
    return bars;
}

bool recognizeText(QString &text, const QImage &image, const QByteArray &language, const QByteArray &whitelist,
                   bool singleCharacter)
{
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    if (!isSafeOcrLanguage(language))
        return false;
    auto &engines = textrecognitionEngines();
    const QString key = QString::fromLatin1(language);
    tesseract::TessBaseAPI *engine = nullptr;
    auto found = engines.constFind(key);
    if (found != engines.constEnd()) {
        engine = found.value();
        if (!engine)
            return false;
    } else {
        const QString folder = tessdataFolderFor(language);
        engine = folder.isEmpty() ? nullptr : textrecognitionStartEngine(folder, language);
        if (!engine) {
            bool remember = true;
            // The program's own data folder is what the offer downloads.
            if (!QDir(programTessdataFolder()).exists()) {
                auto &offer = textrecognitionMissingHandler();
                remember = !(offer && offer());
            }
            if (remember)
                engines.insert(key, nullptr);
            return false;
        }
        static bool endsWithApplication = false;
        if (!endsWithApplication && QCoreApplication::instance()) {
            qAddPostRoutine(textrecognitionEndEngines);
            endsWithApplication = true;
        }
        engines.insert(key, engine);
    }

    engine->SetPageSegMode(singleCharacter ? tesseract::PSM_SINGLE_CHAR : tesseract::PSM_SINGLE_BLOCK);
    engine->SetVariable("tessedit_char_whitelist", whitelist.isNull() ? "" : whitelist.constData());

    Pix *pix = qImageToPix(image);
    if (!pix)
        return false;
    const bool done = engine->ProcessPage(pix, 0, "", nullptr, 0, nullptr);
    pixDestroy(&pix);
    if (!done)
        return false;
    std::unique_ptr<char[]> utf8(engine->GetUTF8Text());
    text = utf8 ? QString::fromUtf8(utf8.get()) : QString();
    return true;
}

bool recognizeDigits(QString &text, const QImage &image)
{
    return recognizeText(text, image, "eng", "0123456789", false);
}

} // namespace zt
