/*
 * Converts names to and from code page 852, derives PNG and numbered names, and deletes files. One
 * table of 128 characters serves both directions: decoding indexes it by byte, encoding searches a
 * copy sorted by character. The naming functions work on the text of the path alone, except
 * uniqueFilePath, which checks the disk and calls nextNumberedFileName until a name is free. Of
 * the two deleting functions, one changes permissions when it has to and the other asks the user
 * first.
 */
#include "common/files/filenames.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/cancelfilesfiledownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <utility>

namespace zt {

namespace {

// Bytes 0x80 to 0xFF of code page 852 (DOS Latin 2).
const char16_t filenamesCp852High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

using FilenamesCp852Pair = std::pair<char16_t, unsigned char>;

// The same 128 pairs sorted by character, for a bisection search.
const std::array<FilenamesCp852Pair, 128> &filenamesCp852ByChar()
{
    // Built on the first call, once even with several threads, and unchanged afterwards. Pairs
    // compare by character first, which is the order the search in toCp852 relies on.
    static const std::array<FilenamesCp852Pair, 128> table = [] {
        std::array<FilenamesCp852Pair, 128> t{};
        for (int i = 0; i < 128; ++i)
            t[i] = {filenamesCp852High[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

// A name is taken when anything answers to it, a dangling symbolic link included.
bool filenamesPathTaken(const QString &path)
{
    QFileInfo fi(path);
    // exists() follows a link and is false when its target is missing, hence the second test.
    return fi.exists() || fi.isSymLink();
}

} // namespace

QString fromCp852(const char *bytes)
{
    QString out;
    if (!bytes)
        return out;
    // The bytes are read as unsigned because a plain char may be negative from 0x80 up and would
    // then pass the ASCII test. Byte 0x85 takes entry 5 of the table, 0x016F.
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes); *p; ++p) {
        if (*p < 0x80)
            out.append(QChar(*p));
        else
            out.append(QChar(filenamesCp852High[*p - 0x80]));
    }
    return out;
}

QByteArray toCp852(const QString &text)
{
    const auto &table = filenamesCp852ByChar();
    QByteArray out;
    out.reserve(text.size() + 1);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        // The stored bytes are all 0x80 or more, so a pair with byte 0 sorts just before the one
        // sought and the search lands on it: 0x016F finds 0x85. A character beyond 16 bits arrives
        // as two surrogates, neither in the table, and becomes two underscores.
        auto it = std::lower_bound(table.begin(), table.end(), FilenamesCp852Pair(u, 0));
        if (it != table.end() && it->first == u)
            out.append(char(it->second));
        else
            out.append('_');
    }
    out.append('\0');
    return out;
}

QString pngFileName(const QString &path)
{
    // Upper case serves the comparison only; what is kept of the path keeps its case. Photo.JPG
    // becomes Photo.png, and scan.tif becomes scan.tif.png.
    const QString last4 = path.right(4).toUpper();
    if (last4 == QLatin1String(".PNG"))
        return path;
    if (last4 == QLatin1String(".GIF") || last4 == QLatin1String(".BMP") || last4 == QLatin1String(".JPG"))
        return path.left(path.size() - 4) + QStringLiteral(".png");
    // Needs its own test: the last four characters of such a name lack the dot and match nothing
    // above.
    if (path.right(5).toUpper() == QLatin1String(".JPEG"))
        return path.left(path.size() - 5) + QStringLiteral(".png");
    return path + QStringLiteral(".png");
}

QString toPlatformSeparators(QString path)
{
    if (QDir::separator() == QLatin1Char('/'))
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool removeFileForced(QFile &file)
{
    if (file.remove())
        return true;
    // The permissions of a link are those of what it points to: changing them
    // would touch a file outside the folder being cleaned.
    if (QFileInfo(file.fileName()).isSymLink())
        return false;
    // Read before the first change, since setPermissions replaces the whole set and the old one
    // could not be recovered afterwards.
    const QFileDevice::Permissions before = file.permissions();
    bool removed = false;
    if (file.setPermissions(QFileDevice::WriteOwner))
        removed = file.remove();
    else if (file.setPermissions(QFileDevice::WriteUser))
        removed = file.remove();
    else
        return false;
    // Here a file's own permissions do not decide whether it can be removed, so a
    // removal that still fails must not leave the file write-only.
    if (!removed)
        file.setPermissions(before);
    return removed;
}

// A missing file gives true without a question. False means either that the user declined or that
// the deletion failed, and in the second case the message has already been shown.
bool askAndDeleteFile(const QString &path, QWidget *parent)
{
    if (!QFile::exists(path))
        return true;
    const QString title = QCoreApplication::translate("QObject", "Smazání souboru");
    const QString native = QDir::toNativeSeparators(path);
    if (modalWarning(parent, title,
                     QCoreApplication::translate("QObject", "Soubor \"%1\" bude smazán.").arg(native),
                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return false;
    if (!cancelFilesFileDownload(path)) {
        modalCritical(parent, title,
                      QCoreApplication::translate("QObject", "Soubor \"%1\" se nepodařilo smazat.").arg(native),
                      QMessageBox::Ok);
        return false;
    }
    return true;
}

QString nextNumberedFileName(const QString &path)
{
    const QFileInfo fi(path);
    // Runs up to the last dot, so the number goes before the final suffix only: a.tar.gz becomes
    // a.tar-0000.gz.
    QString base = fi.completeBaseName();
    const QString suffix = fi.suffix();
    bool numbered = false;
    const int n = base.size();
    // More than five characters means that something stands before the hyphen. A base of just
    // -0007 does not count as numbered and becomes -0007-0000.
    if (n > 5 && base.at(n - 5) == QLatin1Char('-')) {
        bool digits = true;
        for (int i = n - 4; i < n; ++i)
            digits = digits && base.at(i).isDigit();
        if (digits) {
            bool ok = false;
            const int number = base.rightRef(4).toInt(&ok);
            // 9999 has no successor of four digits, so it falls through and gets a fresh -0000
            // group instead.
            if (ok && number >= 0 && number + 1 <= 9999) {
                // The hyphen is kept and the number padded to four digits, so that the next call
                // recognises the group again.
                base = base.left(n - 4) + QStringLiteral("%1").arg(number + 1, 4, 10, QLatin1Char('0'));
                numbered = true;
            }
        }
    }
    if (!numbered)
        base += QStringLiteral("-0000");
    // For a bare name path() is ".", so photo.png comes out as ./photo-0000.png.
    QString out = fi.path() + QLatin1Char('/') + base;
    if (!suffix.isEmpty())
        out += QLatin1Char('.') + suffix;
    return out;
}

QString uniqueFilePath(QString path)
{
    // The path passed in is not returned even when it is free. With photo-0000.png and
    // photo-0001.png present, photo.png leads to photo-0002.png. The name is only checked; no file
    // is created.
    do {
        path = nextNumberedFileName(path);
    } while (filenamesPathTaken(path));
    return path;
}

} // namespace zt
