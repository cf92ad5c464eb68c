#include "common/pictures/picturecache.h"

#include "common/pictures/imagehelpers.h"
#include "common/pictures/scalecase.h"
#include "platform/threadpriority.h"

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

// One background scaling for every item that waits for the same copy.
class PictureCacheScale : public ScaleCase {
public:
    PictureCacheScale(const QImage &source, const QSize &size, Qt::TransformationMode mode, const QString &key)
        : ScaleCase(source, size, mode), m_key(key)
    {
    }

protected:
    void imageScaled() override
    {
        const QImage copy = result;
        const QString key = m_key;
        // The cache takes the copy and tells the waiters; this request is done.
        abandon();
        PictureCache::instance().delivered(key, copy);
    }

private:
    QString m_key;
};

namespace {

// The keys of copies at a shown size begin so (those of files decoded whole
// with the file's absolute path).
constexpr char picturecacheCopyPrefix[] = "copy|";

qint64 picturecachePhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

QString picturecacheName(const QString &file)
{
    return QFileInfo(file).fileName();
}

// The pool that makes the copies asked for through scaledSoon: one thread
// less than the processors the program may run on, so that the GUI thread,
// still building the page while they are made, keeps one to itself, and a
// step below it in weight, as the background scaling's workers. (The global
// pool has a thread for every processor of the machine, whatever the program
// may use.)
class PictureCacheSoonPool : public QThreadPool {
public:
    PictureCacheSoonPool() { setMaxThreadCount(scaleThreadPoolSize(usableProcessorCount())); }
};
Q_GLOBAL_STATIC(PictureCacheSoonPool, picturecacheSoonPool)

// Lowers a worker of that pool once; a copy the GUI thread makes itself
// (waiting for one the pool had not started) keeps the GUI thread's weight.
void picturecacheLowerWorker()
{
    static thread_local bool lowered = false;
    const QCoreApplication *app = QCoreApplication::instance();
    if (lowered || (app && QThread::currentThread() == app->thread()))
        return;
    lowered = true;
    lowerCurrentThreadPriority(QThread::LowPriority);
}

// The name a file's copies at a size are counted under.
QString picturecacheSizeName(const QString &file, const QSize &size)
{
    return file + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

} // namespace

namespace {

// What the calling thread made while a NothingKept lived on it, shared by
// its callers until the outermost one goes: the items of one page share
// their decoded pictures and copies as they do through the cache.
struct PictureCacheUnkept {
    int depth = 0;
    QHash<QString, QImage> made;
};

thread_local PictureCacheUnkept picturecacheUnkept;

} // namespace

PictureCache::NothingKept::NothingKept()
{
    ++picturecacheUnkept.depth;
}

PictureCache::NothingKept::~NothingKept()
{
    if (--picturecacheUnkept.depth == 0)
        picturecacheUnkept.made.clear();
}

bool PictureCache::keepsNothingOnThisThread()
{
    return picturecacheUnkept.depth > 0;
}

PictureCache::PictureCache() : m_budget(budgetForMemory(picturecachePhysicalMemory())) {}

PictureCache &PictureCache::instance()
{
    static PictureCache *cache = new PictureCache;
    return *cache;
}

qint64 PictureCache::budgetForMemory(qint64 physicalBytes)
{
    const qint64 mb = 1024 * 1024;
    const qint64 share = physicalBytes / 1024;
    return qBound(16 * mb, share, 48 * mb);
}

QString PictureCache::identity(const QString &file)
{
    // One stat of the file, its times taken as the file system keeps them:
    // every item showing a file asks, so no dates are made of them (each
    // conversion to local time looks at the time zone file again).
    const QString path = QFileInfo(file).absoluteFilePath();
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return path + QLatin1String("|-");
    return path + QLatin1Char('|') + QString::number(qint64(st.st_size)) + QLatin1Char('|')
           + QString::number(qint64(st.st_mtim.tv_sec)) + QLatin1Char('.') + QString::number(qint64(st.st_mtim.tv_nsec))
           + QLatin1Char('|') + QString::number(qint64(st.st_ctim.tv_sec)) + QLatin1Char('.')
           + QString::number(qint64(st.st_ctim.tv_nsec));
}

QString PictureCache::scaledKey(const QImage &source, const QSize &size, Qt::TransformationMode mode)
{
    return QLatin1String(picturecacheCopyPrefix) + QString::number(source.cacheKey()) + QLatin1Char('|')
           + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height()) + QLatin1Char('|')
           + QString::number(int(mode));
}

void PictureCache::countScalingLocked(const QString &file, const QSize &size)
{
    ++m_scalings[picturecacheSizeName(file, size)];
}

QImage PictureCache::findLocked(const QString &key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return QImage();
    m_entries.splice(m_entries.begin(), m_entries, it.value());
    return m_entries.front().image;
}

void PictureCache::keepLocked(const QString &key, const QString &file, const QImage &image)
{
    if (image.isNull())
        return;
    const qint64 bytes = image.sizeInBytes();
    // A picture larger than a quarter of the budget would push out everything else.
    if (bytes > m_budget / 4)
        return;
    const auto old = m_index.find(key);
    if (old != m_index.end()) {
        m_bytes -= old.value()->bytes;
        m_entries.erase(old.value());
        m_index.erase(old);
    }
    m_entries.push_front(Entry{key, file, image, bytes, key.startsWith(QLatin1String(picturecacheCopyPrefix))});
    m_index.insert(key, m_entries.begin());
    m_bytes += bytes;
    trimLocked();
}

void PictureCache::trimLocked()
{
    // Copies that no item shows any more (the cache holds their pixels alone),
    // those of pages left and of pages drawn off screen, are kept within a
    // quarter of the budget, the least recently used going first: they serve
    // only a return to that page, while the files decoded whole serve every
    // page. What items show costs no memory of its own here.
    const qint64 unshownBudget = m_budget / 4;
    qint64 unshown = 0;
    for (const Entry &entry : m_entries) {
        if (entry.copy && entry.image.isDetached())
            unshown += entry.bytes;
    }
    for (auto it = m_entries.end(); unshown > unshownBudget && it != m_entries.begin();) {
        --it;
        if (!it->copy || !it->image.isDetached())
            continue;
        unshown -= it->bytes;
        m_bytes -= it->bytes;
        m_index.remove(it->key);
        it = m_entries.erase(it);
    }
    while (m_bytes > m_budget && !m_entries.empty()) {
        m_bytes -= m_entries.back().bytes;
        m_index.remove(m_entries.back().key);
        m_entries.pop_back();
    }
}

QImage PictureCache::decoded(const QString &file, const std::function<QImage(const QString &)> &decode)
{
    const QString key = identity(file);
    {
        QMutexLocker lock(&m_mutex);
        const QImage kept = findLocked(key);
        if (!kept.isNull())
            return kept;
    }
    const bool unkept = picturecacheUnkept.depth > 0;
    if (unkept) {
        const QImage made = picturecacheUnkept.made.value(key);
        if (!made.isNull())
            return made;
    }
    const QImage image = decode(file);
    if (unkept && !image.isNull())
        picturecacheUnkept.made.insert(key, image);
    QMutexLocker lock(&m_mutex);
    ++m_decodes[QFileInfo(file).absoluteFilePath()];
    if (!unkept)
        keepLocked(key, file, image);
    return image;
}

bool PictureCache::isKept(const QString &file) const
{
    const QString key = identity(file);
    QMutexLocker lock(&m_mutex);
    return m_index.contains(key);
}

QImage PictureCache::scaledNow(const QString &file, const QImage &source, const QSize &size,
                               Qt::TransformationMode mode)
{
    const QString key = scaledKey(source, size, mode);
    {
        QMutexLocker lock(&m_mutex);
        const QImage kept = findLocked(key);
        if (!kept.isNull())
            return kept;
    }
    const bool unkept = picturecacheUnkept.depth > 0;
    if (unkept) {
        const QImage made = picturecacheUnkept.made.value(key);
        if (!made.isNull())
            return made;
    }
    const QImage copy = scaledImageToSize(source, size, Qt::IgnoreAspectRatio, mode);
    if (unkept && !copy.isNull())
        picturecacheUnkept.made.insert(key, copy);
    QMutexLocker lock(&m_mutex);
    countScalingLocked(file, size);
    if (!unkept)
        keepLocked(key, file, copy);
    return copy;
}

PictureCache::Running *PictureCache::keptOrWaiting(const QString &key, QObject *context, Ready ready,
                                                   quint64 *ticket, QImage *kept)
{
    *ticket = 0;
    {
        QMutexLocker lock(&m_mutex);
        *kept = findLocked(key);
        if (!kept->isNull())
            return nullptr;
    }
    Running &running = m_running[key];
    *ticket = m_nextTicket++;
    running.waiters.append(Waiter{*ticket, QPointer<QObject>(context), std::move(ready)});
    m_tickets.insert(*ticket, key);
    return &running;
}

QImage PictureCache::scaledOrRequest(const QString &file, const QImage &source, const QSize &size,
                                     Qt::TransformationMode mode, QObject *context, Ready ready, quint64 *ticket)
{
    const QString key = scaledKey(source, size, mode);
    QImage kept;
    Running *running = keptOrWaiting(key, context, std::move(ready), ticket, &kept);
    if (running && !running->job) {
        running->job = new PictureCacheScale(source, size, mode, key);
        running->file = file;
        running->size = size;
    }
    return kept;
}

QImage PictureCache::scaledSoon(const QString &file, const QImage &source, const QSize &size,
                                Qt::TransformationMode mode, QObject *context, Ready ready, quint64 *ticket)
{
    QImage kept;
    Running *running = keptOrWaiting(scaledKey(source, size, mode), context, std::move(ready), ticket, &kept);
    if (!running)
        return kept;
    if (!running->job && running->source.isNull()) {
        running->source = source;
        running->mode = mode;
        running->file = file;
        running->size = size;
        running->soon = QtConcurrent::run(picturecacheSoonPool(), [source, size, mode] {
            picturecacheLowerWorker();
            return scaledImageToSize(source, size, Qt::IgnoreAspectRatio, mode);
        });
    }
    if (!m_soonPosted) {
        m_soonPosted = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { PictureCache::instance().makeSoonCopies(); }, Qt::QueuedConnection);
    }
    return kept;
}

void PictureCache::makeSoonCopies()
{
    m_soonPosted = false;
    QStringList keys;
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it) {
        if (!it->job && !it->source.isNull())
            keys << it.key();
    }
    for (const QString &key : qAsConst(keys)) {
        const auto it = m_running.constFind(key);
        if (it == m_running.cend())
            continue;
        // Waits for a copy still being made; one not yet started by the pool
        // is made here.
        QFuture<QImage> soon = it->soon;
        delivered(key, soon.result());
    }
}

void PictureCache::withdraw(quint64 ticket)
{
    const QString key = m_tickets.take(ticket);
    if (key.isEmpty())
        return;
    const auto it = m_running.find(key);
    if (it == m_running.end())
        return;
    QList<Waiter> &waiters = it->waiters;
    for (int i = 0; i < waiters.size(); ++i) {
        if (waiters.at(i).ticket == ticket) {
            waiters.removeAt(i);
            break;
        }
    }
    // A copy of scaledSoon is being made already: it is kept when made.
    if (waiters.isEmpty() && it->source.isNull()) {
        if (it->job)
            it->job->abandon();
        m_running.erase(it);
    }
}

void PictureCache::delivered(const QString &key, const QImage &image)
{
    const Running running = m_running.take(key);
    {
        QMutexLocker lock(&m_mutex);
        countScalingLocked(running.file, running.size);
        keepLocked(key, running.file, image);
    }
    for (const Waiter &w : running.waiters) {
        m_tickets.remove(w.ticket);
        if (w.context)
            w.ready(image);
    }
}

void PictureCache::forget(const QString &file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    QMutexLocker lock(&m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (QFileInfo(it->file).absoluteFilePath() == path) {
            m_bytes -= it->bytes;
            m_index.remove(it->key);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
    m_decodes.clear();
    m_scalings.clear();
}

qint64 PictureCache::budget() const
{
    QMutexLocker lock(&m_mutex);
    return m_budget;
}

void PictureCache::setBudget(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_budget = qMax<qint64>(0, bytes);
    trimLocked();
}

qint64 PictureCache::bytesKept() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}

int PictureCache::decodeCount(const QString &file) const
{
    QMutexLocker lock(&m_mutex);
    return m_decodes.value(QFileInfo(file).absoluteFilePath());
}

int PictureCache::scaleCount(const QString &file, const QSize &size) const
{
    QMutexLocker lock(&m_mutex);
    return m_scalings.value(picturecacheSizeName(file, size));
}

QStringList PictureCache::countLines() const
{
    QMutexLocker lock(&m_mutex);
    QStringList lines;
    for (auto it = m_decodes.cbegin(); it != m_decodes.cend(); ++it)
        lines << picturecacheName(it.key()) + QLatin1Char(':') + QString::number(it.value());
    for (auto it = m_scalings.cbegin(); it != m_scalings.cend(); ++it)
        lines << picturecacheName(it.key()) + QLatin1Char(':') + QString::number(it.value());
    lines.sort();
    return lines;
}

} // namespace zt
