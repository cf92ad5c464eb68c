#pragma once
// The way chapter files of network videos are fetched. The network transport
// lies above the scene, so the main window installs its fetch here at start-up
// (tests install a recorder); without one, network chapter files are not
// fetched. A request hands its reply over in chunks as the transport does:
// notif(n) with n > 0 bytes in data() until continueRead(), 0 at the end of
// the data, negative on a failure.

#include <QList>
#include <QObject>
#include <QUrl>

namespace zt {

class ChapterFileRequest : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual const char *data() const = 0;
    virtual bool continueRead() = 0;

signals:
    void notif(int bytesCnt);
};

class ChapterFileFetch {
public:
    virtual ~ChapterFileFetch() = default;
    // A GET over the alternative addresses, or null when none could start.
    virtual ChapterFileRequest *createGet(const QList<QUrl> &alternatives) = 0;
};

void setChapterFileFetch(ChapterFileFetch *fetch);
ChapterFileFetch *chapterFileFetch();

} // namespace zt
