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
// port, 220 on the data root and the home folder, then the open document: one
// unit that tells whether its home copy is its own (1) or not (0), its identity
// (documentIdentityUnits units of lower-case hex) and its folder, which has
// room for 100 units more than at creation. Qt creates the segment for the
// owner only.

#include <QByteArray>
#include <QSharedMemory>
#include <QString>
#include <functional>

namespace zt {

struct ResourcesSyncRecord;
class SignInHandOver;

// The open document as the server serves it: its folder (empty while none is
// open), the identity its pages carry in their addresses (made anew whenever
// another document opens), and whether the home copy of the folder's name is
// the document's own (the document is that title of the data store). A page
// whose address carries another identity is served nothing.
struct PublishedDocument {
    QString folder;
    QByteArray identity;
    bool ownHomeCopy = false;
};

// The length of a document's identity in the segment and in addresses.
constexpr int documentIdentityUnits = 32;

class LocalServerSegment {
public:
    explicit LocalServerSegment(const QString &key);
    ~LocalServerSegment();
    LocalServerSegment(const LocalServerSegment &) = delete;
    LocalServerSegment &operator=(const LocalServerSegment &) = delete;

    QString key() const { return memory.key(); }
    QString errorString() const { return memory.errorString(); }

    // Main program: makes the segment and writes the two folders and the document.
    bool create(const QString &dataRootText, const QString &homeText, const PublishedDocument &document);
    // Server: attaches to a segment no other server serves and reads the data
    // root and the home folder from it.
    bool attachAsServer(QString &dataRootText, QString &homeText);
    // Server: detaches and attaches again; false once the segment is gone.
    bool reattach();

    // The open document; false when its folder does not fit or its identity is
    // not documentIdentityUnits long (write), or when it cannot be read.
    bool writeDocument(const PublishedDocument &document);
    bool readDocument(PublishedDocument &document);

    // Merges the caller's resources state with the segment's under the lock
    // (both change); false when the lock fails and nothing was merged.
    bool mergeResourceState(ResourcesSyncRecord &local);

    // Runs the operation on the external sign-in record (bytes 88-215) under
    // the lock; false, without running it, when the lock fails.
    bool withSignInRecord(const std::function<void(SignInHandOver &)> &operation);

    // Written and read without the lock.
    void setBusy(quint16 value);
    quint16 isBusy() const;
    quint16 port() const;
    void setPort(quint16 value);

    int documentDirCapacity() const { return capacity; }

private:
    // Writes the document at titleIndex (the caller holds the lock or made the segment).
    void putDocument(const PublishedDocument &document);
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
