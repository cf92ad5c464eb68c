#pragma once
// The files of a document's media folder (the document's base name + ".files")
// that its items use, read in one pass from the items and web_files tables of a
// .zt database (the open document or another one on a named connection). It then
// answers which paths are used, which used files lie in a folder, what a copy of
// the document's media must take and which files belong together. It keeps no
// connection after construction.
//
// Paths are relative to the media folder with "/" as separator. Stored paths are
// taken with "\" read as "/", "." and ".." resolved and a leading "./" dropped; a
// path that is absolute or leads out of the media folder names no file of the
// document and is left out. File names compare without regard to case, as the
// documents made on Windows name them.

#include "common/tables/balancedsorttree.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace zt {

// One file an item uses: the item's row id, the file's folder relative to the
// media folder ("." when it lies in the media folder itself) and its name, in the
// case the row gives.
class BalancedSortTreeInt64DirString : public BalancedSortTreeData {
public:
    BalancedSortTreeInt64DirString(qint64 itemId, const QString &folder, const QString &fileName);
    ~BalancedSortTreeInt64DirString() override;
    // Mode 1: by file name without regard to case; any other mode: by item id.
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;

    qint64 itemId;
    QDir folder;
    QString fileName;
};

class DocumentFiles {
public:
    // Filter bits of the constructor.
    enum Filter {
        ExcludeHomeItems = 1,  // leave out items whose files lie in the user's home copy
        OnlyLoginItems = 2,    // only items whose created_by is the login
        OtherLoginItems = 4,   // only items whose created_by is not the login
    };

    // Reads the inventory from the database (null: the open document's default
    // connection). ok tells whether the items could be read; it is false for an
    // inventory without items table or columns, and for filter bits 2 and 4
    // together, which read nothing. reduced leaves out what only a full copy of
    // a title needs: the prop column and the page of an SVG-glyph text.
    DocumentFiles(bool &ok, QSqlDatabase *database, int filter, const QString &login, bool reduced);
    ~DocumentFiles();
    DocumentFiles(const DocumentFiles &) = delete;
    DocumentFiles &operator=(const DocumentFiles &) = delete;

    // Whether an item uses the file at the path (relative to the media folder;
    // "\" and a leading "./" are accepted, letter case is ignored).
    bool contains(const QString &path) const;
    // The names of the used files directly in the folder, each once; deeper is set
    // when used files lie in a subfolder of it. "." or an empty text is the media
    // folder itself.
    QStringList filesInFolder(const QString &folder, bool &deeper) const;
    // For documents without a web_files table: the used exercise player pages
    // "swf/<folder>/swfplay.html", each once, appended to pages.
    void swfPlayerPages(QStringList &pages) const;
    // Splits the inventory into what a copy of the document's media must take,
    // appending each distinct file or folder once: single files outside the
    // exercise folders, single files of exercise folders of which only the listed
    // files are used, and whole exercise folders ("swf/<folder>").
    void collectForCopy(QStringList &plainFiles, QStringList &exerciseFiles,
                        QStringList &exerciseFolders) const;
    // Whether the file is one the program's own players bring along: a file of
    // an exercise folder ("swf/<folder>/<name>", "\\" read as "/", any case in
    // "swf" and the folder) that the listing of one of the folder's templates
    // holds by its exact name.
    bool isTemplateResourceFile(const QString &path) const;
    // Whether an entry after position in sortedEntries names the same file as the
    // path, compared as the file system compares paths.
    bool hasLaterDuplicate(const QString &path, int position) const;
    // The entry's folder, "/" and its file name ("./a.png" for a file of the media
    // folder itself).
    static QString entryPath(const BalancedSortTreeInt64DirString *entry);

    // The statement on web_files succeeded.
    bool webFilesRead = false;
    // Every file found, in the order found; a file used by several items or
    // columns occurs once per use. Owned.
    QList<BalancedSortTreeInt64DirString *> entries;
    // All entries ordered by file name without regard to case; empty without
    // entries.
    std::vector<BalancedSortTreeInt64DirString *> sortedEntries;
    // Exercise folder (the second part of a path under "swf/", lower case) to 1
    // when only its listed files are used, 255 when it is used whole.
    QHash<QString, quint8> exerciseFolderModes;
    // Per web item with a web_files row: the lower-case paths of its page and of
    // the files listed for it, kept when there are two or more.
    QList<QStringList> fileGroups;
    // Exercise folder (lower case) to the template names its web_files rows give.
    QHash<QString, QStringList> exerciseFolderTemplates;

private:
    void addEntry(qint64 itemId, const QString &path);
    void giveFolderMode(const QString &path, quint8 mode, bool replace);
    // The range [first, last) of sortedEntries whose file names equal name
    // without regard to case.
    void equalNameRange(const QString &name, int &first, int &last) const;
};

} // namespace zt
