#pragma once
// A resources list ("resources.files"): a header of hosts with the time each
// last served the list, a build block naming the build the files belong to,
// and a body of lines "path size md5" naming every file of the set. Its parsed
// form, and one body line as a catalogue entry.

#include "common/resources/resourcestamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;
class QIODevice;

namespace zt {

// Host name → the latest time it served the list (UTC).
using ResourceHostTable = QMap<QString, QDateTime>;

// Parses "Host: name" / "Last-Modified: yyyy-MM-dd HH:mm:ss" pairs; any
// deviation empties the table. Ends successfully when a time reaches the end.
bool parseResourceHostHeader(const QByteArray &header, ResourceHostTable &hosts);

struct ResourcesList {
    ResourceHostTable hosts;
    QByteArray buildBlock;
    QByteArray body;
    ResourceStamp stamp; // kind 0: not a valid list

    bool isValid() const { return stamp.isValid(); }
    // The list file's bytes as read (CR LF or LF), of the home root when home,
    // with the file's time in ms.
    void parse(bool home, const QByteArray &text, qint64 timeMs);
    // The file's bytes: hosts in name order, the empty line, the build block,
    // an empty line and the body.
    QByteArray toBytes() const;
    // Writes those bytes to the open device; false when not all went out.
    bool write(QIODevice &device) const;
    // Takes the other list's hosts whose time is later or unknown here; true
    // when anything was taken.
    bool mergeHosts(const ResourcesList &other);
};

struct ResourceFileEntry {
    QString path; // relative to a root's "resources" folder
    qint64 size = 0;
    QByteArray md5; // 16 bytes; empty for a built-in file
    QString localPath; // the file that serves it; empty until located
    QDateTime modified;

    // One body line "path size md5" (UTF-8 decoded). Besides the line's own
    // form, a path with a "." or ".." part, a ':' or a control character fails.
    bool parseLine(const QString &line);
    // A built-in file ":" + prefix + "/resources/" + relative path.
    bool setFromBuiltIn(const QString &fullPath);
    // The first copy with the listed size and MD5: the built-in trees of every
    // prefix, then each root's "resources" folder (confined to it).
    bool locate(const QStringList &roots);
    // The local file opened for reading while it still has the size and the
    // modification time it was catalogued with; null when it changed.
    std::unique_ptr<QFile> open() const;
};

// Whether the file at the path has the size and the MD5 (whole content).
bool resourceFileMatches(const QString &path, qint64 size, const QByteArray &md5);

} // namespace zt
