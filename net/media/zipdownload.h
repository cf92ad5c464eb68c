#pragma once
// Fetches one ZIP archive into a temporary file of the system's temporary
// folder and unpacks its entries below a prefix into a target folder (the
// text-recognition data, say), all or nothing (extractZipEntriesWhole). It signals nothing: its owner keeps it, reads
// state() and message() when the user asks for the feature again, and starts
// it again after a failure or a cancellation.
//
// State: -2 not started or cancelled, -1 failed, 0 running, 1 done (unpacked).
// Every failure leaves a Czech sentence in message() and no temporary file.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QFile;

namespace zt {

class NetObj;

class ZipDownload : public QObject {
    Q_OBJECT
public:
    // name: the subject of the status sentences ("OCR").
    ZipDownload(const QString &name, const QUrl &url, const QString &entryPrefix, const QString &targetFolder,
                QObject *parent = nullptr);
    // Stops a running download and removes its temporary file.
    ~ZipDownload() override;

    // Cancels what runs and requests the archive anew; false (state -1, the
    // error in message()) when the request cannot be made.
    bool start();
    // State -2: the request goes and the temporary file is removed.
    void cancel();

    // The archive's ceiling: a reply that announces more, or whose body passes
    // it (or the length it announced), ends as a failure at that point, its
    // temporary file removed. -1: none.
    void setMaximumBytes(qint64 bytes) { m_maximumBytes = bytes; }
    // Which entries below the prefix are taken (their names below it); the
    // others are passed over. Empty: all.
    void setEntryFilter(std::function<bool(const QString &)> take) { m_take = std::move(take); }

    int state() const { return m_state; }
    QString message() const { return m_message; }

private slots:
    void slot_netObj(int bytesCnt);

private:
    void fail(const QString &message);
    // The request's error sentence on "Stahování dat pro <name> skončilo".
    QString requestFailure() const;
    void unpack();
    void cleanUp();
    void removeTmpFile();

    QString m_name;
    QUrl m_url;
    QString m_entryPrefix;
    QString m_targetFolder;
    int m_state = -2;
    QString m_message;
    QFile *m_tmpFile = nullptr;
    NetObj *m_request = nullptr;
    qint64 m_maximumBytes = -1;
    std::function<bool(const QString &)> m_take;
};

} // namespace zt
