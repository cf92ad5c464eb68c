/*
 * Turns a byte count into a bar position and a label that alternates between the amount received
 * and a time estimate. setBytes stores the count and refreshes both; a repeating 2000 ms timer
 * flips the label's mode and redraws it even when no bytes arrive.
 */
#include "common/files/progressdialogdownload.h"

#include "common/files/transfertexts.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QTimerEvent>
#include <cfloat>
#include <cmath>

namespace zt {

namespace {

std::function<qint64()> &progressDownloadClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 progressDownloadNow()
{
    const auto &clock = progressDownloadClock();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

} // namespace

ProgressDialogDownload::ProgressDialogDownload(qint64 startBytes, qint64 totalBytes, QWidget *parent)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, parent),
      startBytes(startBytes),
      totalBytes(totalBytes),
      // The owner never makes the window for an unknown size; a bar that
      // never moves is what such a size would give.
      valueScale(totalBytes > 0 ? 2147483647.0 / double(totalBytes) : 0.0),
      startTime(progressDownloadNow()),
      bestEstimate(DBL_MAX)
{
    timerId = startTimer(2000, Qt::CoarseTimer);
}

ProgressDialogDownload::~ProgressDialogDownload() = default;

void ProgressDialogDownload::setClockForTest(std::function<qint64()> clock)
{
    progressDownloadClock() = std::move(clock);
}

void ProgressDialogDownload::setBytes(qint64 received)
{
    receivedBytes = received;
    refreshLabel();
    // The bar runs to 2147483647 whatever the size: 1000 of 4000 bytes give 536870911.75, rounded
    // to 536870912. The clamp comes before the cast, so a count above the total stays at the
    // maximum.
    const double value = std::round(valueScale * double(received));
    setValue(int(qBound(0.0, value, 2147483647.0)));
}

void ProgressDialogDownload::refreshLabel()
{
    if (showEstimate) {
        const QString text = remainingTimeText(bestEstimate, receivedBytes, totalBytes, startTime, startBytes);
        if (!text.isEmpty()) {
            setLabelText(text);
            return;
        }
    }
    setLabelText(formatByteSize(receivedBytes));
}

void ProgressDialogDownload::timerEvent(QTimerEvent *event)
{
    // Timer events other than this object's own belong to the base class.
    if (event->timerId() != timerId) {
        QProgressDialog::timerEvent(event);
        return;
    }
    showEstimate = !showEstimate;
    // Each switch starts a new search for the smallest estimate.
    bestEstimate = DBL_MAX;
    refreshLabel();
}

QSize ProgressDialogDownload::sizeHint() const
{
    QSize size = QProgressDialog::sizeHint();
    size.setWidth(size.width() + size.width() / 4);
    return size;
}

void ProgressDialogDownload::closeEvent(QCloseEvent *event)
{
    // The base class would take the close as a cancel, so it is not called.
    event->ignore();
    hide();
}

} // namespace zt
