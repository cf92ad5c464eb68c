#include "net/media/modalfilesfiledownload.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "document/content/titlefilesinfo.h"
#include "net/media/filesfiledemand.h"

#include <QTimerEvent>

namespace zt {

ModalFilesFileDownload::ModalFilesFileDownload(LinkedMessage *outError, TitleFilesInfo *outInfo,
                                               FilesFileDemand *demand)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, dialogParentWindow()), m_outError(outError),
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
    LinkedMessage error;
    TitleFilesInfo info;
    bool localFailure = false;
    const int result =
        m_demand->start(m_outError ? *m_outError : error, localFailure, m_outInfo ? *m_outInfo : info, 1);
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
