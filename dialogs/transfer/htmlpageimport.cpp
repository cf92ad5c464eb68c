/*
 * Turns a folder of numbered HTML pages into pages of an open document. The scan picks the pages
 * by name, orders them by number and reads each one's size from its first usable svg tag; the
 * import takes such records and reads each page again. For every page it converts the markup,
 * copies the pictures into a media subfolder, and inserts the locked picture items and then one
 * web item for the converted page. Both passes read through the same guarded helper and stop at
 * the first error. Files written by the import are reported to the document's transaction at the
 * end, also after a failure.
 */
#include "dialogs/transfer/htmlpageimport.h"

#include "common/files/diskfull.h"
#include "common/files/writefailure.h"

#include "common/files/confinedpath.h"
#include "common/files/folders.h"
#include "common/files/savefile.h"
#include "common/parsing/markupscan.h"
#include "common/parsing/xmldepth.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"
#include "scene/items/text/svgtextconversion.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zt {

namespace {

QString htmlPageImportTr(const char *text)
{
    // The context string is part of the lookup key, so changing it loses the translations; a text
    // without one is shown as it stands here.
    return QCoreApplication::translate("ImportHTML", text);
}

bool htmlPageImportIsBlank(char c)
{
    // A fixed set instead of isspace, which depends on the locale and also accepts the vertical
    // tab.
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Rounded to the nearest whole number, halves away from zero, kept in range.
int htmlPageImportRound(double v)
{
    // NaN is not greater than zero, so it becomes INT_MIN and fails the callers' "below 1" tests
    // like any other bad size.
    if (!std::isfinite(v))
        return v > 0 ? INT_MAX : INT_MIN;
    const double r = std::round(v);
    // Converting a double outside the int range is undefined behaviour, so the bounds are tested
    // before the cast.
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}

// The file read whole, with the Part's two messages.
bool htmlPageImportRead(const QString &path, const QString &name, QByteArray &data, QString &error)
{
    // Only a regular file of the chosen folder: a link out of it, a pipe or a
    // device is none of its pages. Opened once and read through that
    // descriptor, so nothing put under the name later (a FIFO would block the
    // window) is read.
    const OpenedUserFile file = openConfinedRegularFile(path, QFileInfo(path).absolutePath());
    if (!file.isOpen()) {
        error = htmlPageImportTr("Nepodařilo se otevřít soubor \"%1\".").arg(name);
        return false;
    }
    // Far beyond any page: refused before it is read (and parsed).
    if (file.size() > qint64(kMarkupMaxLength)) {
        error = htmlPageImportTr("Soubor \"%1\" je příliš velký (více než %2 bajtů).").arg(name).arg(kMarkupMaxLength);
        return false;
    }
    bool read = false;
    // The limit is passed again because the file can grow after its size was asked.
    data = file.readAll(kMarkupMaxLength, &read);
    if (!read) {
        error = htmlPageImportTr("Nepodařilo se načíst obsah souboru \"%1\".").arg(name);
        return false;
    }
    return true;
}

// The topmost folder of the path that does not exist yet; empty when it does.
QString htmlPageImportFirstMissing(const QString &path)
{
    // Walks upwards and remembers the last folder found missing: for /m/swf/a with only /m present
    // it passes /m/swf/a and /m/swf and returns /m/swf. The walk also ends at a path's first
    // component, where nothing is left to cut off.
    QString missing;
    for (QString at = QDir::cleanPath(path); !at.isEmpty() && !QFileInfo::exists(at);) {
        missing = at;
        const int slash = at.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        at.truncate(slash);
    }
    return missing;
}

} // namespace

// Returns (-1, -1) when no svg tag can be parsed, and 0 for a width or height that is absent or
// not a positive whole number. The scan refuses both, so a caller must test each side for at least
// 1.
QPair<int, int> htmlPageSize(const QByteArray &data)
{
    const int n = data.size();
    if (n <= 10)
        return qMakePair(-1, -1);
    const char *d = data.constData();
    // Stopping ten bytes before the end keeps the look-ahead to d[i + 4] and the attribute text
    // from i + 5 inside the data. Setting bit 0x20 folds ASCII capitals, so "<SVG " matches too;
    // the blank rules out longer tag names and a bare "<svg>".
    for (int i = 0; i < n - 10; ++i) {
        if (d[i] != '<' || (d[i + 1] | 0x20) != 's' || (d[i + 2] | 0x20) != 'v' || (d[i + 3] | 0x20) != 'g'
            || !htmlPageImportIsBlank(d[i + 4]))
            continue;
        QList<QByteArray> names;
        QList<int> starts, lengths;
        if (parseTagAttributes(names, starts, lengths, d + i + 5, n - i - 5) < 0)
            continue;
        int width = 0, height = 0;
        // Walked backwards so that the first of several equal attributes is written last and wins,
        // as in HTML.
        for (int a = names.size() - 1; a >= 0; --a) {
            const QByteArray name = names.at(a).toLower();
            int *slot = name == "width" ? &width : name == "height" ? &height : nullptr;
            if (!slot || starts.at(a) < 0)
                continue;
            QByteArray value(d + i + 5 + starts.at(a), lengths.at(a));
            // "892px" and "892" both give 892, while "892.5" or "50%" fail the conversion below
            // and leave the side at 0.
            if (value.size() > 2 && value.endsWith("px"))
                value.chop(2);
            bool ok = false;
            const int v = value.toInt(&ok, 10);
            if (ok && v > 0)
                *slot = v;
        }
        return qMakePair(width, height);
    }
    return qMakePair(-1, -1);
}

// Maps page numbers to file names: "book_page_12.html" gives 12 under the prefix "book_page_".
// Names that don't fit the pattern are passed over. Two different prefixes, or one number twice as
// in "_page_1" and "_page_01", make the folder ambiguous: the map is emptied and the result is
// false.
bool htmlPageNumbers(const QStringList &names, QMap<int, QString> &pages)
{
    pages.clear();
    static const QString marker = QStringLiteral("_page_");
    QString prefix;
    for (const QString &name : names) {
        const int at = name.lastIndexOf(marker);
        // The folder lists "*.html" in any letter case.
        if (at < 0 || !name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            continue;
        const int start = at + marker.size();
        // The 5 is the length of ".html". For "a_page_7.html" the number starts at 7 and the
        // length is 13 - 5 - 7 = 1; "a_page_.html" gives 0 and is passed over.
        const int length = name.size() - 5 - start;
        if (length <= 0)
            continue;
        bool ok = false;
        const int number = name.mid(start, length).toInt(&ok, 10);
        if (!ok)
            continue;
        const QString own = name.left(start);
        // An empty prefix can stand for "none yet", since a real one contains at least the marker.
        if (prefix.isEmpty())
            prefix = own;
        if (own != prefix || pages.contains(number)) {
            pages.clear();
            return false;
        }
        pages.insert(number, name);
    }
    return true;
}

// True with an empty list means there is nothing to import: the folder is missing, has no numbered
// pages or mixes several sets. False comes with an error text, and the list may then hold the
// pages measured before the failing one.
bool scanHtmlPageFolder(const QDir &folder, QList<HtmlPageFile> &pages, QString &error)
{
    pages.clear();
    error.clear();
    if (!folder.exists())
        return true;
    // The order doesn't matter here: the map below sorts by number, which also puts page 2 before
    // page 10.
    const QStringList names = folder.entryList(QStringList{QStringLiteral("*.html")},
                                               QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    QMap<int, QString> numbered;
    if (!htmlPageNumbers(names, numbered))
        return true;
    for (auto it = numbered.cbegin(); it != numbered.cend(); ++it) {
        QByteArray data;
        if (!htmlPageImportRead(folder.filePath(it.value()), it.value(), data, error))
            return false;
        const QPair<int, int> size = htmlPageSize(data);
        if (size.first < 1 || size.second < 1) {
            error = htmlPageImportTr("Ze souboru \"%1\" se nepodařilo vyčíst rozměr stránky.").arg(it.value());
            return false;
        }
        HtmlPageFile page;
        page.fileName = it.value();
        page.pageNumber = it.key();
        page.width = size.first;
        page.height = size.second;
        pages << page;
    }
    return true;
}

// A companion's name is the page's base name followed by a separator. For "a_page_1.html" it
// accepts "a_page_1-x.png" but not "a_page_12.png", which belongs to page 12. The page itself must
// be excluded by name, because its own ".html" would pass the separator test.
bool isHtmlPageCompanion(const QString &pageFileName, const QString &name)
{
    const QString base = QFileInfo(pageFileName).completeBaseName();
    if (name.size() <= base.size() || !name.startsWith(base) || name == pageFileName)
        return false;
    const QChar next = name.at(base.size());
    return next == QLatin1Char('-') || next == QLatin1Char('.') || next == QLatin1Char('_');
}

// Returns the text of the first error, or an empty string, which also covers pages that were
// skipped with a warning. New pages follow the page at afterOrd in the order of the list. The flag
// behind started is set before the first page is tried and is left untouched for an empty list.
QString importHtmlPages(ScrivoFile &document, const QDir &sourceDir, const QList<HtmlPageFile> &pages,
                        int afterOrd, const HtmlImportHooks &hooks, bool *started)
{
    // The same flag selects the media folder and is stored in every item, so the relative paths in
    // the items and the files on disk refer to one base.
    const bool home = homeFolderMode() != 0;
    const QString mediaBase = mediaBaseDir(home);

    // Folders the run made (the topmost new one of each page folder).
    QStringList createdFolders;
    // Files the run wrote into a page folder that was there before it.
    QStringList writtenFiles;
    // Holds bare file names, so a picture name with a folder part in it can't match later.
    const QStringList listed =
        sourceDir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    // Once the warning hook returns true, later bad pages of this run are skipped without a
    // message.
    bool quietSkip = false;
    int ord = afterOrd;

    // An empty result means the page was finished or skipped; other text ends the run.
    auto importPage = [&](const HtmlPageFile &record) -> QString {
        QByteArray data;
        QString error;
        if (!htmlPageImportRead(sourceDir.filePath(record.fileName), record.fileName, data, error))
            return error;

        // Nesting checked before the page is parsed: thousands of nested
        // elements would keep the window busy for minutes.
        if (!htmlDepthWithin(QString::fromUtf8(data), xmlMaxDepth()))
            return htmlPageImportTr("Soubor \"%1\" je příliš hluboko vnořený (více než %2 úrovní).")
                .arg(record.fileName)
                .arg(xmlMaxDepth());

        const QString exercise = hooks.exerciseFolder ? hooks.exerciseFolder(mediaBase)
                                                      : ScrivoFile::newUserExerciseFolder(mediaBase);
        if (exercise.isEmpty())
            return withDiskFullReason(htmlPageImportTr("Nepodařilo se vytvořit složku \"%1\".").arg(mediaBase + QStringLiteral("swf/")), mediaBase);
        // Items store this path relative to the media folder; the full path is only for work on
        // disk.
        const QString pageFolder = QStringLiteral("swf/") + exercise;
        const QString fullFolder = mediaBase + pageFolder;
        // Must be asked before the folder is made, as afterwards nothing would be missing. An
        // empty answer means the folder was already there, and then each written file has to be
        // recorded singly.
        const QString missing = htmlPageImportFirstMissing(fullFolder);
        // Made and written only inside the media folder, also through links.
        if (!isResolvedInside(fullFolder, mediaBase))
            return htmlPageImportTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir(fullFolder).path());
        if (!missing.isEmpty())
            createdFolders << missing;
        if (!makePathOrWarn(fullFolder))
            return withDiskFullReason(htmlPageImportTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir(fullFolder).path()),
                                      mediaBase);

        // The page converted in place; its glyphs go to SVGTEXT.
        const QString symbolFile = fullFolder + QStringLiteral("/SVGTEXT");
        // Called before each write, so that a file left half written by a failure is recorded too.
        const auto wrote = [&](const QString &path) {
            if (missing.isEmpty())
                writtenFiles << path;
        };
        wrote(symbolFile);
        QList<SvgTextImage> images;
        QByteArray svgText;
        // A failed write of the symbol file (-2) ends the run, while any other non-zero code only
        // skips this page. For -1 the error text carries the symbol's name.
        const int code = buildSvgText(error, svgText, &data, data, true, &images, symbolFile);
        if (code == -2)
            return withDiskFullReason(htmlPageImportTr("Nepodařilo se zapsat do souboru \"%1\".").arg(QDir::toNativeSeparators(symbolFile)), fullFolder);
        if (code != 0) {
            if (!quietSkip) {
                const QString text =
                    code == -1
                        ? htmlPageImportTr("Nepodařilo se zjistit rozměry symbolu \"%2\" definovaného v souboru "
                                           "\"%3\".\n\nStrana %1 bude přeskočena.")
                              .arg(record.pageNumber)
                              .arg(error, record.fileName)
                        : htmlPageImportTr("Formát dat souboru \"%2\" nebyl rozpoznán, chyba %3.\n\nStrana %1 "
                                           "bude přeskočena.")
                              .arg(record.pageNumber)
                              .arg(record.fileName, error);
                // The wait cursor is lifted for the warning and set again after it. The caller
                // must already have set one: restoring without it does nothing, and the second
                // call would then leave an extra cursor behind.
                QGuiApplication::restoreOverrideCursor();
                quietSkip = hooks.skipWarning ? hooks.skipWarning(text) : false;
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            }
            // The skipped page's folder stays, as the run leaves it; the next
            // page may take the same folder and writes its own files there.
            return QString();
        }

        // Inserted only after the conversion succeeded, so a skipped page adds nothing to the
        // document and the next one still follows the last inserted page.
        const int pageId = document.insertPageAfter(ord);
        if (pageId < 0 || !document.pageRecord(pageId))
            return htmlPageImportTr("Nepodařilo se vytvořit stránku.");
        ord = document.pageOrd(pageId);
        document.setPageSize(pageId, record.width, record.height, 0);

        // Every picture must lie beside the page, as one of its companions; a
        // link that leads out of the folder is a missing picture. The page
        // made above stays, without items.
        for (const SvgTextImage &image : images) {
            if (!listed.contains(image.name) || !isHtmlPageCompanion(record.fileName, image.name)
                || confinedRegularFile(sourceDir.filePath(image.name), sourceDir.absolutePath()).isEmpty())
                return htmlPageImportTr("Chybí obrázek \"%1\".").arg(image.name);
        }

        const QString indexPath = fullFolder + QStringLiteral("/index.html");
        const QString nativeIndex = QDir::toNativeSeparators(indexPath);
        // exists() follows links and is false for a dangling one, hence the separate link test.
        // The same pair guards the picture copies below.
        if (QFileInfo::exists(indexPath) || QFileInfo(indexPath).isSymLink())
            return htmlPageImportTr("Soubor \"%1\" už existuje.").arg(nativeIndex);
        wrote(indexPath);
        if (!saveFileInsideFolder(mediaBase, indexPath, data))
            return withDiskFullReason(htmlPageImportTr("Nepodařilo se zapsat soubor \"%1\".").arg(nativeIndex), fullFolder, data.size());
        grantUsersAccessIfElevated(indexPath);
        // One picture may be used several times on a page; without this set its second use would
        // find the first copy and fail as an existing file.
        QSet<QString> copied;
        for (const SvgTextImage &image : images) {
            if (copied.contains(image.name))
                continue;
            const QString target = fullFolder + QLatin1Char('/') + image.name;
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                return htmlPageImportTr("Nepodařilo se zkopírovat soubor \"%1\".").arg(image.name);
            wrote(target);
            // Opened once, inside the folder: the file checked above or nothing.
            const OpenedUserFile source =
                openConfinedRegularFile(sourceDir.filePath(image.name), sourceDir.absolutePath());
            if (!copyFileGrantingAccess(source, target))
                return withDiskFullReason(htmlPageImportTr("Nepodařilo se zkopírovat soubor \"%1\".").arg(image.name),
                                          fullFolder, source.size());
            copied.insert(image.name);
        }

        // The pictures by ascending z-index, in page order within one.
        QList<int> order;
        for (int i = 0; i < images.size(); ++i)
            order << i;
        // Sorts indexes, not the images: z-indexes 2, 0, 2 give the order 1, 0, 2.
        std::stable_sort(order.begin(), order.end(),
                         [&images](int a, int b) { return images.at(a).zIndex < images.at(b).zIndex; });
        const QSize pageSize(record.width, record.height);
        for (int i : order) {
            const SvgTextImage &image = images.at(i);
            // A width of 0.5 rounds to 1 and is accepted, 0.4 rounds to 0 and ends the import.
            // Left and top have no such limit.
            const int width = htmlPageImportRound(image.width);
            if (width < 1)
                return htmlPageImportTr("Obrázek \"%2\" má neplatnou šířku %1.").arg(image.width).arg(image.name);
            const int height = htmlPageImportRound(image.height);
            if (height < 1)
                return htmlPageImportTr("Obrázek \"%2\" má neplatnou výšku %1.").arg(image.height).arg(image.name);
            const QString copy = fullFolder + QLatin1Char('/') + image.name;
            // Measured from its header first: a picture beyond the limit is never decoded.
            const QSize header = readImageSize(copy);
            const QSize limit = maxImageSize();
            QImage picture;
            if (header.width() >= 1 && header.height() >= 1 && header.width() <= limit.width()
                && header.height() <= limit.height())
                picture.load(copy);
            // Also catches a picture that was not loaded because its header was unreadable or too
            // large.
            if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
                return htmlPageImportTr("Nepodařilo se zjistit velikost obrázku \"%1\".").arg(image.name);
            FileItem row(-1, pageId, QStringLiteral("image"), htmlPageImportRound(image.left),
                         htmlPageImportRound(image.top), width, height, QString(), 0, QString(), QString(),
                         QString(), QString(), 1, home, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                         QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
            QString source, fullSize;
            scaledImageCopy(&source, &fullSize, pageSize, home, pageFolder + QLatin1Char('/') + image.name, picture);
            // Only when a full-size name comes back is source recorded as a further file written
            // by the run.
            if (!fullSize.isEmpty())
                wrote(mediaBase + source);
            row.src = source;
            row.highresImg = fullSize;
            row.locked = true;
            row.visible = true;
            if (document.insertItem(row, pageId) < 1)
                return htmlPageImportTr("Obrázek \"%1\" se nepodařilo vložit.").arg(image.name);
        }

        // Covers the whole page from its top left corner and shows the converted index.html. It is
        // inserted after all the pictures.
        FileItem web(-1, pageId, QStringLiteral("web"), 0, 0, record.width, record.height,
                     pageFolder + QStringLiteral("/index.html"), 1, QString(), QString(), QString(), QString(), 1,
                     home, QStringLiteral("hsbOff|vsbOff"), 0, false, false, 0, 0, QStringLiteral("2"),
                     QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        web.locked = true;
        web.visible = true;
        if (document.insertItem(web, pageId) < 1)
            return htmlPageImportTr("Textovou vrstvu strany %1 se nepodařilo vložit.").arg(record.pageNumber);
        return QString();
    };

    QString status;
    for (const HtmlPageFile &record : pages) {
        if (started)
            *started = true;
        status = importPage(record);
        if (!status.isEmpty())
            break;
    }
    // The pages and items made before a failure stay in the document's unsaved
    // work, and so do the folders and files of the run: a later revert of the
    // document takes those files away with its rows.
    QSet<QString> kept(writtenFiles.cbegin(), writtenFiles.cend());
    // Walking the new folders also finds files that were never recorded singly. If the first page
    // had to create "swf" and the second a folder inside it, the second one's files turn up twice,
    // which the set absorbs.
    for (const QString &folder : createdFolders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            kept.insert(it.next());
    }
    for (const QString &file : kept)
        document.transactionFiles.written(file);
    return status;
}

} // namespace zt
