/*
 * Judges paths by their text, treating both kinds of separator alike, and reads page numbers out
 * of image names. The drive-letter and UNC test comes first in the folder and depth checks,
 * because Qt on other platforms takes such paths for relative ones.
 */
#include "common/files/pathtests.h"

#include <QRegExp>

namespace zt {

bool isWindowsAbsolutePath(const QString &path)
{
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':')) {
        const char16_t u = path.at(0).unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            return true;
    }
    auto isSep = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); };
    return path.size() >= 2 && isSep(path.at(0)) && isSep(path.at(1));
}

bool isInsideDir(const QString &path, const QDir &folder)
{
    if (isWindowsAbsolutePath(path))
        return false;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString rel = folder.relativeFilePath(p);
    if (rel.startsWith(QLatin1String("..")))
        return false;
    // The folder's path is put before a relative result, making it longer; an absolute one comes
    // back unchanged, so equal sizes mean outside.
    return rel.size() < folder.filePath(rel).size();
}

QString normalizeSlashPath(QString path)
{
    if (path.isEmpty())
        return path;
    // Must precede cleanPath, which elsewhere than on Windows sees "\" as part of a name and would
    // leave "a\..\b" alone.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir::cleanPath(path);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool isRelativeWithinDepth(const QString &path, int maxUp)
{
    if (isWindowsAbsolutePath(path))
        return false;
    QString s = normalizeSlashPath(path);
    if (!QDir(s.isEmpty() ? path : s).isRelative())
        return false;
    if (maxUp < 0)
        return true;
    int remaining = maxUp;
    while (s.startsWith(QLatin1String("../"))) {
        // With maxUp 1, "../a" brings the count to 0 and passes, while "../../a" brings it to -1
        // and fails.
        if (--remaining == -1)
            return false;
        s.remove(0, 3);
    }
    // A final ".." has no slash, so the loop did not count it: "../.." with maxUp 1 fails here.
    return !(remaining == 0 && s == QLatin1String(".."));
}

int pageNumberFromImageName(const QString &name)
{
    static const QRegExp pattern(QStringLiteral("_page_(\\d{1,})(?:|_without_text)(?:|-\\d{4,})\\.png$"),
                                 Qt::CaseSensitive, QRegExp::RegExp);
    // Matching stores its captures in the object, so each call works on its own copy of the shared
    // pattern.
    QRegExp re(pattern);
    if (re.indexIn(name) < 0)
        return -1;
    bool ok = false;
    const int n = re.cap(1).toInt(&ok);
    // Digits too large for an int give -1 as well.
    return ok ? n : -1;
}

} // namespace zt
