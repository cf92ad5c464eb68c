#include "net/media/modalfilesfiledownload.h"

#include "common/dialogs/modaldialogs.h"
#include "net/media/filesfiledemand.h"

#include <QTimerEvent>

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
    m_baseReceived = m_demand->bytesReceived();
    m_timing.start(this);
}

void ModalFilesFileDownload::timerEvent(QTimerEvent *event)
{
    if (m_timing.toggle(event))
        refreshLabel();
    else
        QProgressDialog::timerEvent(event);
}

void ModalFilesFileDownload::refreshLabel()
{
    setLabelText(m_timing.label(m_demand->bytesReceived(), m_demand->bytesTotal(), m_baseReceived));
}

void ModalFilesFileDownload::slot_progress()
{
    refreshLabel();
    setValue(modalProgressValue(m_demand->bytesReceived(), m_demand->bytesTotal()));
}

void ModalFilesFileDownload::slot_finished()
{
    m_timing.stop(this);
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
        m_timing.stop(this);
    }
    QProgressDialog::done(result);
}

} // namespace zt
