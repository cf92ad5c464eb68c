#include "net/media/modaldownload.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/deviceio.h"
#include "common/files/transfertexts.h"
#include "common/files/writefailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimerEvent>

#include <cerrno>
#include <limits>

namespace zt {

namespace {

const int kModalDownloadLabelPeriodMs = 2000;
int g_modalDownloadLabelPeriodForTest = 0;

} // namespace

int modalProgressValue(qint64 done, qint64 total)
{
    if (total < 0 || done >= total)
        return 2147483646;
    const double scaled = double(done) / double(total) * 2147483647.0;
    return scaled >= 2147483646.0 ? 2147483646 : int(scaled);
}

int modalLabelPeriodMs()
{
    return g_modalDownloadLabelPeriodForTest > 0 ? g_modalDownloadLabelPeriodForTest
                                                 : kModalDownloadLabelPeriodMs;
}

void setModalLabelPeriodForTest(int ms)
{
    g_modalDownloadLabelPeriodForTest = ms > 0 ? ms : 0;
}

void ModalLabelTiming::start(QObject *owner)
{
    startTime = QDateTime::currentMSecsSinceEpoch();
    showTime = false;
    bestEstimate = std::numeric_limits<double>::max();
    stop(owner);
    timerId = owner->startTimer(modalLabelPeriodMs());
}

void ModalLabelTiming::stop(QObject *owner)
{
    if (timerId != 0) {
        owner->killTimer(timerId);
        timerId = 0;
    }
}

bool ModalLabelTiming::toggle(const QTimerEvent *event)
{
    if (timerId == 0 || event->timerId() != timerId)
        return false;
    showTime = !showTime;
    bestEstimate = std::numeric_limits<double>::max();
    return true;
}

QString ModalLabelTiming::label(qint64 done, qint64 total, qint64 doneAtStart)
{
    if (showTime && total > done) {
        const QString left = remainingTimeText(bestEstimate, done, total, startTime, doneAtStart);
        if (!left.isEmpty())
            return left;
    }
    return formatByteSize(done);
}

ModalDownload::ModalDownload(QFile *file, const QList<QNetworkRequest> &requests,
                             const RemoteFileState *expected)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, dialogParentWindow()), m_file(file),
      m_requests(requests), m_expectedGiven(expected != nullptr)
{
    // Only a modal run shows the dialog, never the toolkit's own timer.
    setMinimumDuration(2147483647);
    connect(this, &QProgressDialog::canceled, this, &ModalDownload::slot_abort);
}

ModalDownload::~ModalDownload()
{
    stopRequest(false);
}

QSize ModalDownload::sizeHint() const
{
    QSize size = QProgressDialog::sizeHint();
    size.setWidth(size.width() + size.width() / 4);
    return size;
}

void ModalDownload::done(int result)
{
    // However the run ends (also by Escape or by closing the window), the
    // transfer ends with it.
    stopRequest(m_inNotification);
    QProgressDialog::done(result);
}

void ModalDownload::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (!m_request)
        startRequest();
}

void ModalDownload::startRequest()
{
    QString error;
    m_request = NetObjAlter::createGet(error, m_requests, m_expectedGiven ? 1 : 0);
    if (!m_request) {
        modalServerText(this, tr("Chyba stahování"), error);
        QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
        return;
    }
    m_total = -1;
    m_received = 0;
    connect(m_request, &NetObjAlter::notif, this, &ModalDownload::slot_netObj, Qt::DirectConnection);
    m_timing.start(this);
}

void ModalDownload::timerEvent(QTimerEvent *event)
{
    if (m_timing.toggle(event))
        refreshLabel();
    else
        QProgressDialog::timerEvent(event);
}

void ModalDownload::refreshLabel()
{
    // Before the first byte the label stays as it is.
    if (m_received == 0)
        return;
    setLabelText(m_timing.label(m_received, m_total, 0));
}

void ModalDownload::stopRequest(bool deferred)
{
    m_timing.stop(this);
    if (!m_request)
        return;
    disconnect(m_request, nullptr, this, nullptr);
    if (deferred)
        m_request->deleteLater();
    else
        delete m_request;
    m_request = nullptr;
}

void ModalDownload::slot_netObj(int bytesCnt)
{
    if (!m_request || sender() != m_request)
        return;
    m_inNotification = true;
    const auto leave = qScopeGuard([this] { m_inNotification = false; });
    const QString ended = tr("Stahování souboru skončilo");

    if (bytesCnt < 0) {
        if (m_request->error() == 3)
            finish(tr("Stahování souboru skončilo HTTP-statusem %1.\nPokud je Vaše připojení k internetu v pořádku,\n"
                      "zkuste ještě prověřit nastavení firewallu\na antivirového programu.")
                       .arg(m_request->httpStatus()));
        else
            finish(m_request->errorText(ended));
        return;
    }
    if (m_total == -1) {
        const qint64 length = m_request->contentLength();
        m_total = length >= 0 ? length : -2;
    }
    if (!m_started) {
        m_started = true;
        if (!m_file->resize(0) || !m_file->seek(0)) {
            finish(tr("Nepodařilo se vyprázdnit cílový soubor %1.").arg(QDir::toNativeSeparators(m_file->fileName())));
            return;
        }
    }
    if (bytesCnt > 0) {
        errno = 0;
        if (!writeAll(*m_file, m_request->data(), bytesCnt)) {
            finish(withWriteFailureCause(tr("Chyba při zapisování stahovaných dat do souboru %1").arg(m_file->fileName()),
                                         m_file->fileName(), errno));
            return;
        }
        m_received += bytesCnt;
        // The bar and the label before the next chunk is asked for: a modal
        // progress dialog lets events run while its value changes, and the
        // next chunk is not to arrive inside this one (nor may a cancel there
        // find the request asked for more).
        refreshLabel();
        setValue(modalProgressValue(m_received, m_total));
        if (!m_request)
            return;
        if (!m_request->continueRead())
            finish(m_request->errorText(ended));
        return;
    }
    QString error;
    if (m_total >= 0 && m_file->size() != m_total)
        error = tr("Soubor %3 má mít velikost %1 bytů, má však %2 bytů.")
                    .arg(m_total)
                    .arg(m_file->size())
                    .arg(m_request->url().toDisplayString());
    finish(error);
}

void ModalDownload::finish(const QString &error)
{
    if (error.isEmpty())
        m_url = m_request->url();
    stopRequest(true);
    if (!error.isEmpty()) {
        modalServerText(this, tr("Chyba stahování"), error);
        reject();
        return;
    }
    accept();
}

void ModalDownload::slot_abort()
{
    // done() drops the request at once (from the event loop when the cancel
    // came while a notification of the request was being handled).
    reject();
}

} // namespace zt
