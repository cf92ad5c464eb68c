#pragma once
// The source part of an item row: type, source path, pictures and the home flag,
// and the decisions on them: which file is the item's picture, where its
// low-resolution copy lies, and whether the source is a file of the document.

#include <QString>

namespace zt {

struct FileItemCache {
    QString type;        // "image", "text", "web", "script", ...
    QString src;         // media path, resource path, address, or the script of script items
    QString highresImg;  // high-resolution picture of picture items
    QString prevImg;     // preview picture of items that are no pictures themselves
    bool home = false;   // the source lies in the user's home area

    FileItemCache() = default;
    FileItemCache(const QString &type, const QString &src, const QString &highresImg,
                  const QString &prevImg, bool home);

    // Types whose src is itself the picture: image, mathml, freehand, timeline, web.
    static bool isPictureType(const QString &type);
    // Types with a high-resolution picture: image, timeline, freehand.
    static bool hasHighresImage(const QString &type);
    static bool isNotMathML(const QString &type);

    // src for picture types, prevImg for all others.
    QString pictureFile() const;
    // resolution 0: pictureFile; negative: its low-resolution copy; positive:
    // highresImg, also when that is empty.
    QString pictureFileAt(int resolution) const;
    // For picture types highresImg when set, else src; prevImg for all others.
    QString bestPictureFile() const;

    // The source is a page of the old Flash video player ("jarisflvplayer.html"
    // in any case after a "/" or "\").
    bool usesJarisPlayer() const;

    // One debug message per field.
    void dump() const;
};

// The path of a picture's low-resolution copy: the same folder, "_lowres_" before
// the file name; separators become "/".
QString lowResPath(const QString &path);

// "tmpl" and the number of the exercise template page src points at (a file
// "swf/.../tmplN.html", N > 0 in digits only); the null text otherwise.
QString templateNumberOfSource(const QString &src);

// What an item's source is: 0 no source file; 1 outside the document (a resource
// path, an external program elsewhere, a web address); -1 one file of the
// document's media folder; -2 folder-based content of the document (web page
// folder, game, exercise template page).
int sourceKind(const QString &type, const QString &src);

} // namespace zt
