#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace zt {

class TitleFilesInfo;
struct LinkedMessage;

// One request for a title's ".files" list. The list is read from the copy
// stored beside the title or, when a download is allowed, fetched; several
// callers may wait for the same download. Deleting the demand leaves its
// download (which stops when no demand is left).
class FilesFileDemand : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FilesFileDemand() override = default;

    // 0: the stored copy was current and is now in target; 1: the list is
    // being fetched, wait for ffdFinished() and call start again; -1: failure,
    // error filled (localFailure set when the failure is on this computer).
    // Mode 0 only looks; 1 joins or starts the download and tells a
    // remembered error until its retry time has passed; 2 joins or starts it
    // and forgets a remembered error.
    virtual int start(LinkedMessage &error, bool &localFailure, TitleFilesInfo &target, int mode) = 0;
    // Asks the download to pause; it does once every demand of it has asked.
    virtual void pause() = 0;
    // Leaves the download.
    virtual void abort() = 0;
    // Bytes of the current download so far (0 before a download starts).
    virtual qint64 bytesReceived() const = 0;
    // Expected size of the current download; 1000000 while unknown.
    virtual qint64 bytesTotal() const = 0;
    // The stored copy the demand provides.
    virtual QString listPath() const = 0;

signals:
    void ffdProgress();
    void ffdFinished();
};

} // namespace zt
