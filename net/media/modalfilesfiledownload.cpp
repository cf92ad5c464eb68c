#include "net/media/modalfilesfiledownload.h"

#include "common/dialogs/modaldialogs.h"
#include "net/media/filesfiledemand.h"
#include "net/media/modaldownload.h"

#include <QDateTime>
#include <QTimerEvent>

#include <limits>

namespace zt {

ModalFilesFileDownload::ModalFilesFileDownload(QByteArray *outText, TitleFilesInfo *outInfo,
                                               FilesFileDemand *demand)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, dialogParentWindow()), m_outText(outText),
      m_outInfo(outInfo), m_demand(demand)
{
    // Only a modal run shows the dialog, never the toolkit's own timer.
    setMinimumDuration(2147483647);
    setWindowTitle(tr("Stahování seznamu souborů"));
    startTiming();
    connect(m_demand, &FilesFileDemand::ffdProgress, this, &ModalFilesFileDownload::slot_progress,
            Qt::DirectConnection);
    connect(m_demand, &FilesFileDemand::ffdFinished, this, &ModalFilesFileDownload::slot_finished,
            Qt::DirectConnection);
    connect(this, &QProgressDialog::canceled, this, &ModalFilesFileDownload::slot_abort);
}

ModalFilesFileDownload::~ModalFilesFileDownload() = default;

QSize ModalFilesFileDownload::sizeHint() const
{
    QSize size = QProgressDialog::sizeHint();
    size.setWidth(size.width() + size.width() / 2);
    return size;
}

void ModalFilesFileDownload::startTiming()
{
    m_startTime = QDateTime::currentMSecsSinceEpoch();
    m_baseReceived = m_demand->bytesReceived();
    m_showTime = false;
    m_bestEstimate = std::numeric_limits<double>::max();
    stopTimer();
    m_timerId = startTimer(modalLabelPeriodMs());
}

void ModalFilesFileDownload::stopTimer()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void ModalFilesFileDownload::timerEvent(QTimerEvent *event)
{
    if (m_timerId == 0 || event->timerId() != m_timerId) {
        QProgressDialog::timerEvent(event);
        return;
    }
    m_showTime = !m_showTime;
    m_bestEstimate = std::numeric_limits<double>::max();
    refreshLabel();
}

void ModalFilesFileDownload::refreshLabel()
{
    setLabelText(modalProgressLabel(m_bestEstimate, m_showTime, m_demand->bytesReceived(), m_demand->bytesTotal(),
                                    m_startTime, m_baseReceived));
}

void ModalFilesFileDownload::slot_progress()
{
    refreshLabel();
    setValue(modalProgressValue(m_demand->bytesReceived(), m_demand->bytesTotal()));
}

void ModalFilesFileDownload::slot_finished()
{
    stopTimer();
    const int result = m_demand->start(m_outText, nullptr, m_outInfo, 0, true);
    if (result == 1) {
        // A further download has started.
        startTiming();
        slot_progress();
        return;
    }
    m_result = result;
    m_running = false;
    accept();
}

void ModalFilesFileDownload::slot_abort()
{
    reject();
}

void ModalFilesFileDownload::done(int result)
{
    if (m_running) {
        m_running = false;
        m_demand->abort();
        stopTimer();
    }
    QProgressDialog::done(result);
}

} // namespace zt
