#pragma once
// Decoded pictures of files, kept so that a picture that many items show, or
// that every showing of a page shows again, is decoded once: the file decoded
// whole, and its copies at the sizes items show it at. A file is known by its
// path, length and modification time, so a picture written anew is read anew.
// The kept pictures are bounded by a memory budget relative to the machine's
// memory; the least recently used go first (pictures that items still show
// stay alive with them, since images share their pixels). Copies that no item
// shows any more are kept within a quarter of the budget.
//
// Copies at a shown size are made off the GUI thread by the background scaling
// pool: every item that asks for the same copy while it is being made waits for
// that one scaling. Reading and keeping is thread-safe; requests for copies and
// their answers belong to the GUI thread.

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <list>

namespace zt {

class PictureCacheScale;

class PictureCache {
public:
    static PictureCache &instance();

    // The file decoded whole: the kept picture, else decode(file) kept for the
    // next callers. A null result is not kept.
    QImage decoded(const QString &file, const std::function<QImage(const QString &)> &decode);
    // Whether the file's whole decoded picture is kept now (its place among
    // the least recently used stays).
    bool isKept(const QString &file) const;

    // Copies are known by the pixels of their source (QImage::cacheKey), so
    // every item showing one decoded picture shares its copies, and a picture
    // that is not a file's (a fill-tool bitmap) never meets a file's copy.
    // file names the source for the counts only (as the caller names it).
    //
    // The kept copy of source at the size at once; otherwise null, and source
    // is scaled to size in the background (or an equal scaling already running
    // is joined) and ready called on the GUI thread with the copy, unless
    // context was deleted or the ticket withdrawn before. The ticket is 0 when
    // the copy was kept.
    using Ready = std::function<void(const QImage &)>;
    // Sources up to this many pixels are scaled faster than a hand-over to
    // the background and back (about a millisecond).
    static constexpr qint64 quickScalePixels = 1024 * 1024;
    QImage scaledOrRequest(const QString &file, const QImage &source, const QSize &size,
                           Qt::TransformationMode mode, QObject *context, Ready ready, quint64 *ticket);
    // As scaledOrRequest, for a source small enough to be scaled quickly
    // (quickScalePixels): the copies asked for this way are started at once,
    // side by side on the worker threads while the page is still being built,
    // and handed out before the next paint of a page view (makeSoonCopies,
    // which waits for those still running) or else from the event loop, so
    // that a page just built shows them in its first frame. A copy started is
    // kept even when every waiter withdrew meanwhile: the items of a page ask
    // again for the same copies as the page is fitted and refreshed.
    QImage scaledSoon(const QString &file, const QImage &source, const QSize &size, Qt::TransformationMode mode,
                      QObject *context, Ready ready, quint64 *ticket);
    // Makes the copies asked for through scaledSoon and hands them out (GUI thread).
    void makeSoonCopies();
    // The copy made on the calling thread when none is kept (for the immediate
    // showing of printing and page pictures), kept for the next callers.
    QImage scaledNow(const QString &file, const QImage &source, const QSize &size, Qt::TransformationMode mode);
    // The answer of that request is no longer wanted; a scaling nobody waits
    // for any more is dropped.
    void withdraw(quint64 ticket);

    // While one lives, what its thread decodes or scales through decoded and
    // scaledNow is served from the cache's pictures but not kept in it: a
    // page drawn once off screen (its thumbnail) would otherwise fill the
    // budget with pictures of a page nobody looks at, pushing out those of
    // the pages shown. What is made meanwhile is shared by the thread's
    // callers until the outermost one goes (one decode per file, one copy per
    // size, as through the cache). Nests.
    class NothingKept {
    public:
        NothingKept();
        ~NothingKept();
        NothingKept(const NothingKept &) = delete;
        NothingKept &operator=(const NothingKept &) = delete;
    };
    // Whether the calling thread keeps nothing now (a NothingKept lives on it).
    static bool keepsNothingOnThisThread();

    // Drops every picture of the file (after the program wrote it).
    void forget(const QString &file);
    void clear();

    // The memory budget in bytes, and the bytes kept now.
    qint64 budget() const;
    void setBudget(qint64 bytes);
    qint64 bytesKept() const;
    // A 1024th of the machine's memory, within 16 and 48 MB: pictures the page
    // shows are held by its items anyway, the cache keeps what pages share.
    static qint64 budgetForMemory(qint64 physicalBytes);

    // How often the file was decoded through the cache, and how often a copy
    // of the source named file at the size was made, since the start (or the
    // last clear).
    int decodeCount(const QString &file) const;
    int scaleCount(const QString &file, const QSize &size) const;
    // "name:decodes" and "name@WxH:copies" of every file, for the program's state probe.
    QStringList countLines() const;

private:
    PictureCache();
    friend class PictureCacheScale;

    struct Entry {
        QString key;
        QString file;
        QImage image;
        qint64 bytes = 0;
        // A copy at a shown size (not a file decoded whole).
        bool copy = false;
    };
    struct Waiter {
        quint64 ticket;
        QPointer<QObject> context;
        Ready ready;
    };
    struct Running {
        // Null for a copy asked for through scaledSoon.
        PictureCacheScale *job = nullptr;
        // The making of a copy asked for through scaledSoon.
        QFuture<QImage> soon;
        QImage source;
        Qt::TransformationMode mode = Qt::SmoothTransformation;
        QString file;
        QSize size;
        QList<Waiter> waiters;
    };

    static QString identity(const QString &file);
    static QString scaledKey(const QImage &source, const QSize &size, Qt::TransformationMode mode);
    void countScalingLocked(const QString &file, const QSize &size);
    QImage findLocked(const QString &key);
    void keepLocked(const QString &key, const QString &file, const QImage &image);
    void trimLocked();
    void delivered(const QString &key, const QImage &image);
    // The kept copy of key (and null), else the entry of its scaling, running
    // or still to start, with the caller among its waiters.
    Running *keptOrWaiting(const QString &key, QObject *context, Ready ready, quint64 *ticket, QImage *kept);

    mutable QMutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
    qint64 m_bytes = 0;
    qint64 m_budget;
    QHash<QString, int> m_decodes;
    QHash<QString, int> m_scalings;
    // GUI thread only.
    QHash<QString, Running> m_running;
    QHash<quint64, QString> m_tickets;
    quint64 m_nextTicket = 1;
    bool m_soonPosted = false;
};

} // namespace zt
