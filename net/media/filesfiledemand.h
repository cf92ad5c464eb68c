#pragma once

#include <QByteArray>
#include <QObject>

namespace zt {

class TitleFilesInfo;

// One request for a title's ".files" list. The list is read from the copy
// stored beside the title or, when a download is allowed, fetched; several
// callers may wait for the same download. Deleting the demand stops its
// running download.
class FilesFileDemand : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FilesFileDemand() override = default;

    // 0: the list was read into `list` (`raw` gets its bytes, `flag` when
    // given its header flag); 1: a download of the list was started or
    // joined, and ffdFinished() follows; any other value is a final failure.
    virtual int start(QByteArray *raw, char *flag, TitleFilesInfo *list, int reserved,
                      bool allowDownload) = 0;
    // Stops the running download of this demand.
    virtual void abort() = 0;
    // Bytes of the current download so far (0 before a download starts).
    virtual qint64 bytesReceived() const = 0;
    // Expected size of the current download; 1000000 while unknown.
    virtual qint64 bytesTotal() const = 0;

signals:
    void ffdProgress();
    void ffdFinished();
};

} // namespace zt
