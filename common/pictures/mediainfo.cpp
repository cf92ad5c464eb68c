#include "common/pictures/mediainfo.h"

#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace zt {

namespace {

// The C interface of the library in its wide-character form.
enum { mediainfoStreamGeneral = 0, mediainfoInfoText = 1, mediainfoInfoName = 0 };
using MediaInfoNewFn = void *(*)();
using MediaInfoDeleteFn = void (*)(void *);
using MediaInfoOpenFn = size_t (*)(void *, const wchar_t *);
using MediaInfoCloseFn = void (*)(void *);
using MediaInfoGetFn = const wchar_t *(*)(void *, int streamKind, size_t streamNumber,
                                          const wchar_t *parameter, int infoKind, int searchKind);

struct MediaInfoLibrary {
    std::unique_ptr<QLibrary> library;
    MediaInfoNewFn create = nullptr;
    MediaInfoDeleteFn destroy = nullptr;
    MediaInfoOpenFn open = nullptr;
    MediaInfoCloseFn close = nullptr;
    MediaInfoGetFn get = nullptr;
    bool tried = false;
    QString name = QStringLiteral("mediainfo");

    bool usable() const { return create && destroy && open && close && get; }
};

MediaInfoLibrary &mediainfoLibrary()
{
    static MediaInfoLibrary lib;
    if (!lib.tried) {
        lib.tried = true;
        lib.library = std::make_unique<QLibrary>(lib.name, 0);
        if (lib.library->load()) {
            lib.create = reinterpret_cast<MediaInfoNewFn>(lib.library->resolve("MediaInfo_New"));
            lib.destroy = reinterpret_cast<MediaInfoDeleteFn>(lib.library->resolve("MediaInfo_Delete"));
            lib.open = reinterpret_cast<MediaInfoOpenFn>(lib.library->resolve("MediaInfo_Open"));
            lib.close = reinterpret_cast<MediaInfoCloseFn>(lib.library->resolve("MediaInfo_Close"));
            lib.get = reinterpret_cast<MediaInfoGetFn>(lib.library->resolve("MediaInfo_Get"));
        }
    }
    return lib;
}

// MediaInfo writes the duration in milliseconds, for some formats with a
// fraction ("2089.796"); the whole milliseconds count.
int mediainfoParseMs(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)(?:\\.\\d*)?\\s*$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int ms = match.captured(1).toInt(&ok, 10);
    return ok ? ms : -1;
}

// MediaInfo hands file names to the C library in the locale's encoding; where
// that cannot spell the name (the "C" locale and a Czech name), it is opened
// through a link with a plain name.
bool mediainfoOpen(MediaInfoLibrary &lib, void *handle, const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (lib.open(handle, absolute.toStdWString().c_str()) != 0)
        return true;
    bool plain = true;
    for (const QChar c : absolute)
        plain = plain && c.unicode() < 128;
    if (plain)
        return false;
    QTemporaryDir dir;
    const QString link = dir.path() + QStringLiteral("/media");
    if (!dir.isValid() || !QFile::link(absolute, link))
        return false;
    return lib.open(handle, link.toStdWString().c_str()) != 0;
}

} // namespace

int mediaDurationMs(const QString &path)
{
    // Opening a FIFO or a device blocks: only regular files are read.
    if (!isRegularFile(path))
        return -1;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
    }
    MediaInfoLibrary &lib = mediainfoLibrary();
    if (!lib.usable())
        return -1;
    void *handle = lib.create();
    if (!handle)
        return -1;
    int result = -1;
    if (mediainfoOpen(lib, handle, path)) {
        const wchar_t *value = lib.get(handle, mediainfoStreamGeneral, 0, L"Duration",
                                       mediainfoInfoText, mediainfoInfoName);
        if (value)
            result = mediainfoParseMs(QString::fromWCharArray(value));
        lib.close(handle);
    }
    lib.destroy(handle);
    return result;
}

void setMediaInfoLibraryForTest(const QString &name)
{
    MediaInfoLibrary &lib = mediainfoLibrary();
    lib = MediaInfoLibrary();
    lib.name = name.isEmpty() ? QStringLiteral("mediainfo") : name;
}

} // namespace zt
