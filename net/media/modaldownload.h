#pragma once
// A modal progress dialog that downloads one file, over a list of mirror
// requests, into a file its caller has opened. The transfer starts when the
// dialog is first shown (run it with exec(), or through execDialogOnStack); the
// dialog ends accepted when the whole file arrived and, where the server gave
// a size, has exactly that size; otherwise rejected, after the error was shown
// in a message box "Chyba stahování" (a cancel shows nothing). The caller's
// file is emptied only when the first reply arrives, so a cancel before it
// leaves the file as it was.
//
// The bar runs from 0 to 2147483647 but never reaches the end (a progress
// dialog at its maximum resets itself); the label shows the bytes received
// and, every other two seconds, the estimated time left.

#include "net/transport/netobjalter.h"

#include <QList>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QUrl>

class QFile;
class QTimerEvent;

namespace zt {

// The bar value of done bytes out of total: done / total scaled to
// 2147483647 and truncated, but 2147483646 at most, and 2147483646 when the
// total is unknown (negative) or done is not below it.
int modalProgressValue(qint64 done, qint64 total);

// The period of the label's toggle between size and time, 2000 ms (tests
// shorten it; 0 restores it).
int modalLabelPeriodMs();
void setModalLabelPeriodForTest(int ms);

// The label timing of the download dialogs: when the estimate started, whether
// the label shows the time left (it toggles with every tick of the owner's
// timer), and the smallest estimate since the last toggle.
struct ModalLabelTiming {
    qint64 startTime = 0;
    bool showTime = false;
    double bestEstimate = 0;
    int timerId = 0;

    // Starts afresh from now, showing the size, and (re)starts the owner's timer.
    void start(QObject *owner);
    void stop(QObject *owner);
    // For a tick of the timer: toggles the label's kind and resets the
    // estimate; false for any other timer event.
    bool toggle(const QTimerEvent *event);
    // With showTime and a total larger than done the time left
    // (remainingTimeText) when there is one, otherwise the bytes done
    // (formatByteSize).
    QString label(qint64 done, qint64 total, qint64 doneAtStart);
};

class ModalDownload : public QProgressDialog {
    Q_OBJECT
public:
    // file: open, not owned. expected: only whether a remembered state of the
    // remote file is given matters: then the requests are tried strictly in
    // their order.
    ModalDownload(QFile *file, const QList<QNetworkRequest> &requests, const RemoteFileState *expected);
    // A running transfer stops; the file stays the caller's.
    ~ModalDownload() override;

    // The URL that delivered the file, after an accepted run.
    QUrl url() const { return m_url; }

    QSize sizeHint() const override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slot_netObj(int bytesCnt);
    void slot_abort();

private:
    void startRequest();
    void refreshLabel();
    void stopRequest(bool deferred);
    void finish(const QString &error);

    QUrl m_url;
    QFile *m_file;
    bool m_started = false;
    QList<QNetworkRequest> m_requests;
    bool m_expectedGiven;
    NetObjAlter *m_request = nullptr;
    qint64 m_total = -1;
    qint64 m_received = 0;
    ModalLabelTiming m_timing;
    // Inside a notification of m_request: it is not deleted there.
    bool m_inNotification = false;
};

} // namespace zt
