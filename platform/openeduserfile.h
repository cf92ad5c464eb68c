#pragma once
// A file the user hands the program (dropped on a page, chosen in a file
// dialog), opened once by its name and from then on reached only through that
// descriptor. The name is opened without following a link at it and without
// waiting (O_NOFOLLOW | O_NONBLOCK), and what was opened is judged by fstat on
// the descriptor: only a regular file stays open. Whatever later stands under
// the name (a link to a private file, a FIFO, a device, a folder, another
// file) is never read: the question asked meanwhile, the size, the decode and
// the copy all read the file that was opened, as it was then.
//
// A copyable value: copies share the descriptor, closed with the last copy.

#include <QIODevice>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace zt {

class OpenedUserFile {
public:
    enum State {
        Opened,
        NoFile,     // nothing of that name (or no name at all)
        Link,       // a symbolic link stands at the name
        NotRegular, // a FIFO, a device, a socket or a folder
        Unreadable, // there, but the user may not read it
    };

    // No file: state NoFile.
    OpenedUserFile();

    // Opens the path (a relative one from the working folder) as described
    // above. The state says whether it is open, and why not.
    static OpenedUserFile open(const QString &path);
    // A private copy of the bytes, open as a file of its own that nothing
    // else can reach (an anonymous memory file), under the name given (the
    // program's own resources, read so that they go the same way).
    static OpenedUserFile fromBytes(const QByteArray &bytes, const QString &name);

    bool isOpen() const { return m_state == Opened; }
    State state() const { return m_state; }
    // The clean absolute name it was opened by: for naming the copy and for
    // messages, never to be opened again.
    const QString &path() const { return m_path; }
    QString fileName() const;
    // The size fstat gave when it was opened; 0 when not open.
    qint64 size() const;
    // -1 when not open.
    int descriptor() const;

    // A new reader of the file's bytes from the start, as far as size():
    // random access, with a position of its own, not yet open (open it
    // ReadOnly; readers that open their device themselves, as QImageReader,
    // do). It keeps the file open while it lives. Null when not open.
    std::unique_ptr<QIODevice> reader() const;

    // The whole file, when it is open and no larger than limit; ok tells. A
    // file that holds more now than when it was opened is not read whole, so
    // it fails as well.
    QByteArray readAll(qint64 limit, bool *ok) const;

private:
    struct Handle;
    std::shared_ptr<const Handle> m_handle;
    State m_state = NoFile;
    QString m_path;
};

} // namespace zt
