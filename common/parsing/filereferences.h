#pragma once
// File references inside HTML and XML files: pages imported from HTML, exercise
// configurations and page sources name their media by relative paths. When such
// files are copied, merged or verified the program needs the referenced paths and,
// for references that climb out of their folder ("../") or hold non-ASCII
// characters, their exact byte ranges, so that it can rewrite them in place after
// copying the files under safe names.
//
// Only relative paths that climb at most the allowed number of folder levels are
// ever returned; absolute paths (also in drive-letter and UNC form), addresses
// with a scheme ("https://...", "mailto:..."), "#" places in a page and style
// texts never are.

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zt {

struct FileReference {
    // The relative path as written in the text.
    QString path;
    // (byte offset, byte length) of each occurrence the scan could place.
    QList<QPair<int, int>> ranges;
};

// Reads the reference comments of a page ("<!-- Quorvane: file=... xml_ref_file=...
// -->"). Each "file" value accepted by isRelativeWithinDepth(maxUpFile) is added to
// fileRefs with the byte range of the value (one entry per path; a range with a
// start already recorded is not added again). fileRefs is extended, not cleared.
// xmlRefs is cleared first and gets each accepted "xml_ref_file" value once.
void findRefFileComments(QList<FileReference> &fileRefs, QStringList &xmlRefs, const QByteArray &html,
                         int maxUpFile, int maxUpXml);

// Fills out (cleared first) with the relative paths found in the attribute values
// of every element of the text, sorted by path; in "game4_config.xml" also the
// tokens after "\image" in the text of <source> elements. Values that climb more
// than maxUp levels (any number when negative) or are absolute are left out, and
// with mustExist those that name no existing file relative to the folder. False,
// with an empty list, when the text is not well-formed XML.
bool scanMarkupReferences(QList<FileReference> &out, const QDir &folder, QByteArray text,
                          const QString &fileName, bool mustExist, int maxUp);

// scanMarkupReferences of the whole file, with its file name. False when the file
// cannot be opened or is empty; the list is then left as it was.
bool scanFileReferences(QList<FileReference> &out, const QDir &folder, const QString &path, bool mustExist,
                        int maxUp);

} // namespace zt
