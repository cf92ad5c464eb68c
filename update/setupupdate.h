#pragma once
// The update package route: downloads "update_zt" into the user's download
// folder with a progress window, checks its size and MD5 (one silent retry
// with a fresh query), tells the teacher when it is ready, and at quit checks
// it once more and hands it to the update helper run_update, which installs
// it through the elevation front-end once the program has ended.

#include <QByteArray>
#include <QObject>
#include <QString>

class QCryptographicHash;
class QFile;

namespace zt {

class NetObj;
class ProgressDialogDownload;

class ZTSetupUpdate : public QObject {
    Q_OBJECT
public:
    ZTSetupUpdate(const QByteArray &md5, qint64 size);
    ~ZTSetupUpdate() override;

    void startDownload();
    // At quit: checks the package and starts the helper; tells what failed.
    void runInstaller();
    // Shows the progress window again, when there is one.
    void showProgress();

    // The questions that ask the teacher to quit for the update; true when
    // the teacher chose to (the quit is then queued).
    static bool askQuitForUpdate();
    static bool askInstallDownloadedUpdate();
    // The warning with the message and the button that opens the download page.
    static void offerManualDownload(const QString &message);

    NetObj *request() const { return m_request; }
    bool retryPending() const { return m_retryPending; }
    // A download runs or waits for its retry.
    bool isBusy() const { return m_request || m_retryPending; }
    QString installerPath() const { return m_installerPath; }
    ProgressDialogDownload *progressDialog() const { return m_progress; }

    // Test seam: the pause before the retry (0 restores 5000 ms).
    static void setRetryDelayForTest(int ms);

public slots:
    void slot_netObjUpdZT(int n);
    void slot_tryAgainUpdateZT();
    void slot_abortUpdZT();

private:
    void markFailure(const QString &message, QString &error);
    void downloadReady();
    // Closes the download file (removing it when asked), the progress window
    // and the digest.
    void dropTransfer(bool removeDownload);

    NetObj *m_request = nullptr;
    bool m_retryPending = false;
    QFile *m_file = nullptr;
    ProgressDialogDownload *m_progress = nullptr;
    QString m_installerPath;
    QByteArray m_md5;
    qint64 m_size = 0;
    QCryptographicHash *m_digest = nullptr;
    bool m_retried = false;
};

} // namespace zt
