#pragma once
// "Čekáme na server": shown while a web-service exchange that a caller waits
// for has gone without reply data for the caller's delay. It counts the
// seconds since the request was sent (or since the last data arrived) and lets
// the user cancel the call or, where the caller allows it, go on without the
// server.

#include <QDialog>

class QLabel;
class QPushButton;

namespace zt {

class Service2WaitDialog : public QDialog {
    Q_OBJECT
public:
    Service2WaitDialog(const QString *waitMessage, const QString *cancelText, const QString *skipText,
                       bool receiving, qint64 since, QWidget *parent);

    // 0 none yet, 1 cancel, 2 skip.
    int choice() const { return m_choice; }
    QLabel *labelWhat = nullptr;
    QLabel *labelTime = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butSkip = nullptr;

    // Test seam: the clock (milliseconds since the epoch); nullptr the real one.
    static void setClockForTest(qint64 (*nowMs)());
    static qint64 now();

private slots:
    void on_butCancel_clicked();
    void on_butSkip_clicked();
    void slot_time();

private:
    int m_choice = 0;
    QString m_elapsedPrefix;
    QString m_elapsedSuffix;
    qint64 m_since;
};

} // namespace zt
