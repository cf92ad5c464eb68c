#pragma once
// The progress window of one long download whose size is known: the bar, and a
// label that shows the amount received for two seconds, then for two seconds
// the time still needed ("Zbývá ..." from the smallest estimate of those two
// seconds), and so on. Its owner shows it without blocking, feeds it the byte
// count and listens to canceled(); closing the window only hides it, so the
// download goes on. It does no network work itself.

#include <QProgressDialog>
#include <functional>

namespace zt {

class ProgressDialogDownload : public QProgressDialog {
    Q_OBJECT
public:
    ProgressDialogDownload(qint64 startBytes, qint64 totalBytes, QWidget *parent = nullptr);
    ~ProgressDialogDownload() override;

    void setBytes(qint64 received);
    // The toolkit's hint, a quarter wider.
    QSize sizeHint() const override;

    // Test seams: the clock that gives the start time (milliseconds since the
    // epoch; null restores the real one), and the id of the 2000 ms timer.
    static void setClockForTest(std::function<qint64()> clock);
    int displayTimerId() const { return timerId; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshLabel();

    qint64 startBytes;
    qint64 totalBytes;
    double valueScale;
    qint64 startTime;
    qint64 receivedBytes = 0;
    bool showEstimate = false;
    double bestEstimate;
    int timerId = 0;
};

} // namespace zt
