#include "platform/openeduserfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

struct OpenedUserFile::Handle {
    int fd = -1;
    qint64 size = 0;
    ~Handle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

// Reads the opened file with pread at a position of its own, so that any
// number of readers share one descriptor; never past the size the file had
// when it was opened. A file that shrank since is a read error, never an end
// a copy loop would wait at.
class OpenedUserFileReader : public QIODevice {
public:
    OpenedUserFileReader(std::shared_ptr<const void> keep, int fd, qint64 size, const QString &name)
        : m_keep(std::move(keep)), m_fd(fd), m_size(size)
    {
        setObjectName(name);
    }

    bool open(OpenMode mode) override
    {
        if ((mode & (WriteOnly | Append | Truncate)) || !(mode & ReadOnly))
            return false;
        m_offset = 0;
        return QIODevice::open(ReadOnly | Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override
    {
        if (pos < 0 || pos > m_size || !QIODevice::seek(pos))
            return false;
        m_offset = pos;
        return true;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 wanted = qMin(maxSize, m_size - m_offset);
        if (wanted <= 0)
            return 0;
        qint64 got = 0;
        while (got < wanted) {
            const ssize_t n = ::pread(m_fd, data + got, size_t(wanted - got), off_t(m_offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got == 0)
            return -1;
        m_offset += got;
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<const void> m_keep;
    int m_fd;
    qint64 m_size;
    qint64 m_offset = 0;
};

// What stands at the name when opening it failed with this error.
OpenedUserFile::State openeduserfileStateAfter(int error, const QByteArray &name)
{
    if (error == ENOENT || error == ENOTDIR)
        return OpenedUserFile::NoFile;
    if (error == ELOOP)
        return OpenedUserFile::Link;
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return error == EACCES || error == EPERM ? OpenedUserFile::Unreadable : OpenedUserFile::NoFile;
    if (S_ISLNK(info.st_mode))
        return OpenedUserFile::Link;
    if (!S_ISREG(info.st_mode))
        return OpenedUserFile::NotRegular;
    return OpenedUserFile::Unreadable;
}

} // namespace

OpenedUserFile::OpenedUserFile() = default;

OpenedUserFile OpenedUserFile::open(const QString &path)
{
    OpenedUserFile file;
    if (path.isEmpty())
        return file;
    file.m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray name = QFile::encodeName(file.m_path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        file.m_state = openeduserfileStateAfter(errno, name);
        return file;
    }
    auto handle = std::make_shared<Handle>();
    handle->fd = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.m_state = NotRegular;
        return file; // the handle closes the descriptor
    }
    // Reads of a regular file never wait; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle->size = qint64(info.st_size);
    file.m_handle = std::move(handle);
    file.m_state = Opened;
    return file;
}

OpenedUserFile OpenedUserFile::fromBytes(const QByteArray &bytes, const QString &name)
{
    OpenedUserFile file;
    file.m_path = name;
    const int fd = ::memfd_create("zt-private-copy", MFD_CLOEXEC);
    if (fd < 0) {
        file.m_state = Unreadable;
        return file;
    }
    auto handle = std::make_shared<Handle>();
    handle->fd = fd;
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            file.m_state = Unreadable;
            return file;
        }
        written += n;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.m_state = Unreadable;
        return file;
    }
    handle->size = qint64(info.st_size);
    file.m_handle = std::move(handle);
    file.m_state = Opened;
    return file;
}

QString OpenedUserFile::fileName() const
{
    return QFileInfo(m_path).fileName();
}

qint64 OpenedUserFile::size() const
{
    return m_handle ? m_handle->size : 0;
}

int OpenedUserFile::descriptor() const
{
    return m_handle ? m_handle->fd : -1;
}

std::unique_ptr<QIODevice> OpenedUserFile::reader() const
{
    if (!m_handle)
        return nullptr;
    return std::make_unique<OpenedUserFileReader>(m_handle, m_handle->fd, m_handle->size, m_path);
}

QByteArray OpenedUserFile::readAll(qint64 limit, bool *ok) const
{
    if (ok)
        *ok = false;
    if (!m_handle || m_handle->size > limit || m_handle->size > qint64(INT_MAX))
        return QByteArray();
    std::unique_ptr<QIODevice> in = reader();
    if (!in->open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes(int(m_handle->size), Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const qint64 n = in->read(bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            return QByteArray();
        got += n;
    }
    // Nothing more to read: the file is the one opened, whole.
    char more = 0;
    ssize_t beyond;
    do {
        beyond = ::pread(m_handle->fd, &more, 1, off_t(m_handle->size));
    } while (beyond < 0 && errno == EINTR);
    if (beyond != 0)
        return QByteArray();
    if (ok)
        *ok = true;
    return bytes;
}

} // namespace zt
