#pragma once
// The chapter list of a video: the cue start times and first cue lines of the
// WebVTT file that lies next to the video (same name, ".vtt"). A local file is
// read at once; otherwise the network addresses are fetched as alternatives
// through the installed chapter-file fetch. Chapter files are text read into
// titles, never run, and taken up to a size cap.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace zt {

struct ChapterEntry {
    int time = 0; // milliseconds
    QString title;
};

class VideoChapters : public QObject {
    Q_OBJECT
public:
    explicit VideoChapters(QObject *parent = nullptr);
    ~VideoChapters() override;

    // Loads from the first existing local file of the addresses; appends to the
    // list (empty it first to load again). Missing local files are dropped.
    void load(const QList<QUrl> &chapterFiles);
    void clear() { m_chapters.clear(); }

    QList<ChapterEntry> chapters() const { return m_chapters; }
    int count() const { return m_chapters.size(); }
    const ChapterEntry &at(int index) const { return m_chapters.at(index); }
    // The network addresses the last load fetched.
    QList<QUrl> pendingNetworkFiles() const { return m_networkFiles; }
    // The largest chapter file taken from the network.
    static constexpr int kMaxNetworkBytes = 1024 * 1024;

    // Splits the pending bytes into lines and parses them; with flush the bytes
    // after the last line feed count as a last line.
    void parseChapterBuffer(bool flush);
    void parseChapterLine(const QString &line);
    // Appends bytes as they arrive (from a file or the network).
    void appendBytes(const QByteArray &bytes) { m_pendingBytes += bytes; }

public slots:
    // A chunk of n bytes of the running request arrived (0: the end of the data,
    // negative: an error).
    void slot_netObj(int n);

private:
    bool readChapterFile(const QString &path);

    QList<ChapterEntry> m_chapters;
    QObject *m_request = nullptr;
    qint64 m_receivedBytes = 0;
    bool m_expectTitle = false;
    QByteArray m_pendingBytes;
    QList<QUrl> m_networkFiles;
};

} // namespace zt
