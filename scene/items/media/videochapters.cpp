/*
 * Turns WebVTT bytes into chapter entries: a cue timing line gives the start time and the line
 * after it the title. load() picks the source. An existing local file is parsed on the spot;
 * otherwise a request reports chunks to slot_netObj(), which gathers them in m_pendingBytes.
 * parseChapterBuffer() cuts whole lines from that buffer, and parseChapterLine() carries
 * m_expectTitle from one line to the next, so lines must come in file order.
 */
#include "scene/items/media/videochapters.h"

#include "scene/items/media/chapterfilefetch.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zt {

namespace {

// Text ends at the first zero byte. simplified() also drops the carriage return of a CRLF line end
// and folds runs of white space into one blank.
QString videochaptersDecode(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes).simplified();
}

} // namespace

VideoChapters::VideoChapters(QObject *parent) : QObject(parent) {}

VideoChapters::~VideoChapters()
{
    if (m_request)
        m_request->deleteLater();
}

void VideoChapters::load(const QList<QUrl> &chapterFiles)
{
    m_expectTitle = false;
    m_pendingBytes.clear();
    m_networkFiles.clear();
    QList<QUrl> left = chapterFiles;
    // Network addresses stay in the list during the scan, so an existing local file wins even when
    // it comes after them. It also settles the load: if it cannot be opened, no fetch follows. The
    // index moves only past a kept address, because removeAt() shifts the rest down.
    for (int i = 0; i < left.size();) {
        const QUrl &url = left.at(i);
        if (url.isLocalFile()) {
            const QString path = url.toLocalFile();
            if (QFileInfo::exists(path)) {
                if (readChapterFile(path))
                    parseChapterBuffer(true);
                m_pendingBytes.clear();
                return;
            }
            left.removeAt(i);
            continue;
        }
        ++i;
    }
    m_networkFiles = left;
    if (left.isEmpty() || !chapterFileFetch())
        return;
    if (m_request)
        m_request->deleteLater();
    m_request = nullptr;
    m_receivedBytes = 0;
    ChapterFileRequest *request = chapterFileFetch()->createGet(left);
    if (!request)
        return;
    m_request = request;
    connect(request, &ChapterFileRequest::notif, this, &VideoChapters::slot_netObj);
}

bool VideoChapters::readChapterFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_pendingBytes = file.readAll();
    file.close();
    return true;
}

void VideoChapters::slot_netObj(int n)
{
    auto *request = qobject_cast<ChapterFileRequest *>(m_request);
    // A replaced request lives on until its deferred deletion and may still notify; its bytes must
    // not mix with those of the new one.
    if (sender() != m_request || !request)
        return;
    if (n > 0) {
        m_receivedBytes += n;
        if (m_receivedBytes > kMaxNetworkBytes) {
            // Far more than a chapter list: what came so far, whole lines only.
            m_request->deleteLater();
            // With the pointer null, later notifications of this request end at the sender test
            // above.
            m_request = nullptr;
            parseChapterBuffer(false);
            return;
        }
        m_pendingBytes.append(request->data(), n);
        if (!request->continueRead()) {
            parseChapterBuffer(false);
            return;
        }
    }
    // The rest counts as a line only at the normal end of the data.
    parseChapterBuffer(n == 0);
}

// A line is decoded only when complete, so a UTF-8 character split between two chunks comes out
// whole. Without flush the tail waits in the buffer for more bytes.
void VideoChapters::parseChapterBuffer(bool flush)
{
    int lineFeed;
    while ((lineFeed = m_pendingBytes.indexOf('\n')) >= 0) {
        parseChapterLine(videochaptersDecode(m_pendingBytes.left(lineFeed)));
        m_pendingBytes.remove(0, lineFeed + 1);
    }
    if (flush && !m_pendingBytes.isEmpty()) {
        parseChapterLine(videochaptersDecode(m_pendingBytes));
        m_pendingBytes.clear();
    }
}

void VideoChapters::parseChapterLine(const QString &line)
{
    const int arrow = line.indexOf(QLatin1String("-->"));
    if (arrow >= 0) {
        const QStringList parts = line.left(arrow).simplified().split(QLatin1Char(':'));
        // A point only: a comma is no group separator here.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        auto number = [&c](const QString &text) {
            bool ok = false;
            const double value = c.toDouble(text, &ok);
            return ok ? value : 0.0;
        };
        auto whole = [](const QString &text) {
            bool ok = false;
            const int value = text.toInt(&ok, 10);
            return ok ? value : 0;
        };
        // "01:30.500" gives 30.5 + 1 * 60 = 90.5 seconds, stored as 90500; "00:01:30.500" gives
        // the same. A field that does not parse counts as 0, and any other number of fields leaves
        // the start at 0.
        double seconds = 0;
        if (parts.size() == 2)
            seconds = number(parts.at(1)) + whole(parts.at(0)) * 60.0;
        else if (parts.size() == 3)
            seconds = number(parts.at(2)) + (whole(parts.at(0)) * 60.0 + whole(parts.at(1))) * 60.0;
        const int start = int(seconds * 1000);
        if (start >= 0) {
            m_chapters.append(ChapterEntry{start, QString()});
            m_expectTitle = true;
        }
        return;
    }
    if (m_expectTitle) {
        // clear() may have emptied the list between the timing line and its title.
        if (!m_chapters.isEmpty())
            m_chapters.last().title = line;
        m_expectTitle = false;
    }
}

} // namespace zt
