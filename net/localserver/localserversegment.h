#pragma once
// The shared segment between the main program and its local HTTP server
// process. The main program creates it under a new key for every server it
// starts and writes the data root, the home folder and the current document
// folder into it; the server publishes its port there. The segment lives while
// a process is attached: the server detaches and attaches again every second,
// and once the main program has let go of it (or has ended) that attach fails
// and the server ends.
//
// Layout (little-endian, texts in UTF-16 units ended by a 0 unit): bytes 0-87
// the resources state, 88-215 the sign-in record, 216 the busy flag, 218 the
// port, 220 on the data root, the home folder and the document folder, which
// has room for 100 units more than at creation. Qt creates the segment for the
// owner only.

#include <QSharedMemory>
#include <QString>

namespace zt {

struct ResourceState;

class LocalServerSegment {
public:
    explicit LocalServerSegment(const QString &key);
    ~LocalServerSegment();
    LocalServerSegment(const LocalServerSegment &) = delete;
    LocalServerSegment &operator=(const LocalServerSegment &) = delete;

    QString key() const { return memory.key(); }
    QString errorString() const { return memory.errorString(); }

    // Main program: makes the segment and writes the three folders.
    bool create(const QString &dataRootText, const QString &homeText, const QString &documentDir);
    // Server: attaches to a segment no other server serves and reads the data
    // root and the home folder from it.
    bool attachAsServer(QString &dataRootText, QString &homeText);
    // Server: detaches and attaches again; false once the segment is gone.
    bool reattach();

    // The document folder; false when it does not fit (write) or cannot be read.
    bool writeDocumentDir(const QString &folder);
    bool readDocumentDir(QString &folder);

    // Merges the caller's resources state with the segment's under the lock
    // (both change); false when the lock fails and nothing was merged.
    bool mergeResourceState(ResourceState &local);

    // Written and read without the lock.
    void setBusy(quint16 value);
    quint16 isBusy() const;
    quint16 port() const;
    void setPort(quint16 value);

    int documentDirCapacity() const { return capacity; }

private:
    quint16 unitAt(int index) const;
    void setUnitAt(int index, quint16 value);
    int unitCount() const;

    QSharedMemory memory;
    int titleIndex = 0;
    int capacity = 0;
};

// The process's one segment; null while it has none.
LocalServerSegment *localServerSegment();
void setLocalServerSegment(LocalServerSegment *segment);
// Deletes the process's segment (the server then ends by itself).
void dropLocalServerSegment();

} // namespace zt
