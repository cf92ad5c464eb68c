#pragma once
// Pages of an HTML page set brought into the open document. A page set is a
// folder of "<prefix>_page_<n>.html" files, each an SVG drawing of glyph text
// with absolutely placed pictures stored beside it. Each page becomes a new
// page with one web item of the converted glyph text over the page's pictures,
// all locked. A failure stops the import: the pages and items made before it
// stay in the document's unsaved work, with the folders and files of the run.

#include <QDir>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace zt {

class ScrivoFile;

// One usable page file of the folder.
struct HtmlPageFile {
    QString fileName; // within the folder
    int pageNumber = 0;
    int width = 0;    // at least 1
    int height = 0;
};

// The size of the page from its first "<svg" start tag followed by white space
// (the tag name in any case): its width and height in pixels, "px" allowed;
// each a whole number above 0, else 0. (-1, -1) for 10 bytes or fewer or when
// no such tag parses.
QPair<int, int> htmlPageSize(const QByteArray &data);

// The page files among the names: "<prefix>_page_<n>.html" by the last
// "_page_", keyed by page number. False (and an empty map) when two prefixes or
// a repeated page number are found; names without a number are left out.
bool htmlPageNumbers(const QStringList &names, QMap<int, QString> &pages);

// Reads the page files of the folder in ascending page number. False with the
// message to show when one cannot be read or has no page size; true with an
// empty list for a folder that does not exist or whose names do not form one
// page set.
bool scanHtmlPageFolder(const QDir &folder, QList<HtmlPageFile> &pages, QString &error);

// A picture file that belongs to the page file: a longer name that begins with
// the page file's complete base name followed by '-', '.' or '_'.
bool isHtmlPageCompanion(const QString &pageFileName, const QString &name);

// The answers the import needs from outside.
struct HtmlImportHooks {
    // A page the converter refused; the text of the warning. Returns whether
    // further refused pages of the run are to be skipped without a word.
    std::function<bool(const QString &text)> skipWarning;
    // The exercise folder for the next page ("user_swf/exc...") under the media
    // base; empty for none. Unset: ScrivoFile::newUserExerciseFolder.
    std::function<QString(const QString &mediaBase)> exerciseFolder;
};

// Imports the pages in the order given, the first after the master page of
// afterOrd (0: at the beginning). *started becomes true when the first page is
// begun. The error text, empty on success; after an error the pages made so
// far stay (the one under way with the items it got), and the files written
// are noted for a later revert of the document.
QString importHtmlPages(ScrivoFile &document, const QDir &sourceDir, const QList<HtmlPageFile> &pages,
                        int afterOrd, const HtmlImportHooks &hooks, bool *started = nullptr);

} // namespace zt
