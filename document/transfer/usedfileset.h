#pragma once
// The media files a document uses, each once, by its path relative to the
// document's folder and with the id of an item that uses it. Paths are keyed the
// way the file system compares them: exactly where letter case counts, in lower
// case where it does not.

#include <QHash>
#include <QString>

namespace zt {

struct UsedFile {
    QString path; // relative, "/" between folders
    int itemId = -1;
};

class UsedFileSet : public QHash<QString, UsedFile> {
public:
    // Where letter case counts the last addition of a path wins; where it does not
    // the first one stays, with its spelling and its item id.
    void insert(const QString &path, int itemId);
    // One file named by a row: backslashes become slashes (in the caller's text as
    // well); a path without a file name adds nothing.
    void addFile(QString &path, int itemId);
    // Every file below the folder (relative to the base folder, or taken as it
    // stands when the base is empty), subfolders included; an empty folder text
    // walks the base folder itself.
    void addFolder(const QString &baseFolder, QString folder, int itemId);
    // The walk behind addFolder: folder is empty or ends with "/".
    void addFolderRecursively(const QString &baseFolder, const QString &folder, int itemId);

    // For the tests: the letter-case rule in force (the file system's by default).
    static void setCaseSensitiveOverride(int caseSensitive); // -1 the file system's
    static bool keysCaseSensitive();
};

} // namespace zt
