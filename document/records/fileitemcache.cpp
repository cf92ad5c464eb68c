/*
 * Decides from an item's type and source text which file shows its picture and what kind of source
 * it has. The type lists at the top drive most answers: picture types show src itself, other types
 * their prevImg. Path helpers derive the low-resolution name and recognise template pages, and
 * sourceKind combines the type lists with the form of the source. Nothing here touches the disk;
 * the answers come from the texts alone.
 */
#include "document/records/fileitemcache.h"

#include "document/records/audititems.h"

namespace zt {

namespace {

// The names' lengths are known at compile time, so a type of another length
// is told apart without reading the name.
bool fileitemcacheIsOneOf(const QString &type, std::initializer_list<QLatin1String> names)
{
    for (const QLatin1String &name : names) {
        if (type == name)
            return true;
    }
    return false;
}

bool fileitemcacheHasNoSourceFile(const QString &type)
{
    return fileitemcacheIsOneOf(type, {QLatin1String("text"), QLatin1String("note"), QLatin1String("script"),
                                       QLatin1String("jump"), QLatin1String("mathml"), QLatin1String("ocr"),
                                       QLatin1String("qr")});
}

} // namespace

FileItemCache::FileItemCache(const QString &type, const QString &src, const QString &highresImg,
                             const QString &prevImg, bool home)
    : type(type), src(src), highresImg(highresImg), prevImg(prevImg), home(home)
{
}

bool FileItemCache::isPictureType(const QString &type)
{
    return fileitemcacheIsOneOf(type, {QLatin1String("image"), QLatin1String("mathml"), QLatin1String("freehand"),
                                       QLatin1String("timeline"), QLatin1String("web")});
}

// Narrower than isPictureType: "mathml" and "web" items are pictures without a high-resolution
// version.
bool FileItemCache::hasHighresImage(const QString &type)
{
    return fileitemcacheIsOneOf(type,
                                {QLatin1String("image"), QLatin1String("timeline"), QLatin1String("freehand")});
}

bool FileItemCache::isNotMathML(const QString &type)
{
    return type != QLatin1String("mathml");
}

QString FileItemCache::pictureFile() const
{
    return isPictureType(type) ? src : prevImg;
}

// Only the sign of the resolution matters. A positive one returns highresImg even when it is
// empty; bestPictureFile is the one that falls back to src.
QString FileItemCache::pictureFileAt(int resolution) const
{
    if (resolution == 0)
        return pictureFile();
    if (resolution < 0)
        return lowResPath(pictureFile());
    return highresImg;
}

QString FileItemCache::bestPictureFile() const
{
    if (!isPictureType(type))
        return prevImg;
    return highresImg.isEmpty() ? src : highresImg;
}

bool FileItemCache::usesJarisPlayer() const
{
    const int n = src.size();
    if (n < 20)
        return false;
    // The player's file name has 19 characters, so the separator before it is the 20th from the
    // end. The length test above keeps the index in range, and a bare file name without a folder
    // does not match.
    const QChar separator = src.at(n - 20);
    if (separator != QLatin1Char('/') && separator != QLatin1Char('\\'))
        return false;
    return src.right(19).toLower() == QLatin1String("jarisflvplayer.html");
}

void FileItemCache::dump() const
{
    const int w = 26;
    dumpRecordLine(QStringLiteral("FileItemCache::type"), w, dumpTextValue(type));
    dumpRecordLine(QStringLiteral("FileItemCache::src"), w, dumpTextValue(src));
    dumpRecordLine(QStringLiteral("FileItemCache::highresImg"), w, dumpTextValue(highresImg));
    dumpRecordLine(QStringLiteral("FileItemCache::prevImg"), w, dumpTextValue(prevImg));
    dumpRecordLine(QStringLiteral("FileItemCache::home"), w, dumpFlagValue(home));
}

QString lowResPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int i = p.lastIndexOf(QLatin1Char('/'));
    // "img\a.png" becomes "img/_lowres_a.png". Without a separator i is -1, so the prefix goes in
    // front of the whole name; an empty path gives "_lowres_" alone.
    return p.left(i + 1) + QLatin1String("_lowres_") + p.mid(i + 1);
}

QString templateNumberOfSource(const QString &src)
{
    QString p = src;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1String("swf/")))
        return QString();
    const QString name = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    // Ten characters are "tmpl", at least one digit and ".html".
    if (name.size() < 10 || !name.startsWith(QLatin1String("tmpl"))
        || !name.endsWith(QLatin1String(".html")))
        return QString();
    const QString cut = name.left(name.size() - 5);
    const QString digits = cut.mid(4);
    // toInt would also accept a sign or spaces, so the characters are checked first.
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    // Refuses zero and numbers too large for an int. The result is the name, not the number:
    // "swf/tmpl007.html" gives "tmpl007".
    if (!ok || number <= 0)
        return QString();
    return cut;
}

int sourceKind(const QString &type, const QString &src)
{
    if (fileitemcacheHasNoSourceFile(type))
        return 0;
    if (type == QLatin1String("link"))
        return templateNumberOfSource(src).isEmpty() ? 0 : -2;
    // The order counts: a source starting with ":/" gives 1 even for "web" and "game" items, which
    // otherwise give -2. Sources shorter than two characters skip these tests, which keeps at(1)
    // in range.
    if (src.size() >= 2) {
        if (src.at(0) == QLatin1Char(':')) {
            if (src.at(1) == QLatin1Char('/'))
                return 1;
        } else if (type == QLatin1String("extapp")) {
            // The path is not normalised here, so both separators are tested.
            if (!src.startsWith(QLatin1String("ext/")) && !src.startsWith(QLatin1String("ext\\")))
                return 1;
        } else if (type == QLatin1String("video2")) {
            if (src.contains(QLatin1String("://")))
                return 1;
        }
    }
    if (type == QLatin1String("web") || type == QLatin1String("game"))
        return -2;
    return -1;
}

} // namespace zt
