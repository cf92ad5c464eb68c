// The engine table, the picture conversion for Leptonica and the recognition
// call.

#include "scene/items/ocr/textrecognition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>

namespace zt {

namespace {

// Language -> engine; a null engine marks a language that failed for good.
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

QString textrecognitionDataFolder()
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")));
}

// Starts the language's engine under the "C" numeric locale (the engine reads
// its numbers with it) and gives it back, or null when it cannot start.
tesseract::TessBaseAPI *textrecognitionStartEngine(const QByteArray &language)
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
    const QByteArray dataPath = QFile::encodeName(textrecognitionDataFolder() + QLatin1Char('/'));
    const int result = engine->Init(dataPath.constData(), language.constData(), tesseract::OEM_DEFAULT, nullptr, 0,
                                    nullptr, nullptr, false);
    if (restore)
        std::setlocale(LC_NUMERIC, savedLocale.c_str());
    if (result != 0)
        return nullptr;
    return engine.release();
}

} // namespace

void setTessdataMissingHandler(std::function<bool()> handler)
{
    textrecognitionMissingHandler() = std::move(handler);
}

Pix *qImageToPix(const QImage &image)
{
    Pix *pix = pixCreateHeader(image.width(), image.height(), image.depth());
    if (!pix)
        return nullptr;
    const int wordsPerLine = image.bytesPerLine() / 4;
    pixSetWpl(pix, wordsPerLine);
    pixSetXRes(pix, 0);
    pixSetYRes(pix, 0);
    pixSetInputFormat(pix, IFF_DEFAULT);
    const qsizetype bytes = image.sizeInBytes();
    const size_t words = size_t((bytes + 3) / 4);
    auto *data = static_cast<l_uint32 *>(LEPT_CALLOC(words ? words : 1, sizeof(l_uint32)));
    if (!data) {
        pixDestroy(&pix);
        return nullptr;
    }
    std::memcpy(data, image.constBits(), size_t(bytes));
    pixSetData(pix, data);
    return pix;
}

bool recognizeText(QString &text, const QImage &image, const QByteArray &language, const QByteArray &whitelist,
                   bool singleCharacter)
{
    if (image.width() <= 0 || image.height() <= 0)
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
        engine = textrecognitionStartEngine(language);
        if (!engine) {
            bool remember = true;
            if (!QDir(textrecognitionDataFolder()).exists()) {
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

    QImage picture = image;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);

    engine->SetPageSegMode(singleCharacter ? tesseract::PSM_SINGLE_CHAR : tesseract::PSM_SINGLE_BLOCK);
    engine->SetVariable("tessedit_char_whitelist", whitelist.isNull() ? "" : whitelist.constData());

    Pix *pix = qImageToPix(picture);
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

} // namespace zt
