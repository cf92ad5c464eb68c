/*
 * Fetches one URL through a NetObj and gathers the reply in m_reply. showEvent() starts the
 * request, and slot_netObj() then handles each notification: a positive count is a chunk to
 * append, zero the end of the reply, a negative count an error. m_request doubles as the "transfer
 * running" flag; completion, failWith() and the cancel button clear it before the dialog closes.
 */
#include "dialogs/photodb/downloaddialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/transfertexts.h"
#include "net/transport/netobj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

PhotodbSearchDialogPHP::PhotodbSearchDialogPHP(const QUrl &url, QWidget *parent, qint64 maxSize)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_url(url)
    , m_maxSize(maxSize)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PhotodbSearchDialogPHP"));
    setWindowTitle(tr("Načítání"));
    resize(160, 80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_label = new QLabel(tr("Probíhá načítání..."), this);
    m_label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(m_label);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_butCancel = new QPushButton(tr("Zrušit"), this);
    // connectSlotsByName() below finds the button by this name and ties clicked to
    // on_butCancel_clicked(); renaming either one breaks cancelling without a compile error.
    m_butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout->addWidget(m_butCancel);
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(this);
}

PhotodbSearchDialogPHP::~PhotodbSearchDialogPHP()
{
    delete m_request;
}

void PhotodbSearchDialogPHP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog hidden and shown again during a transfer keeps the running request.
    if (m_request)
        return;
    m_reply.clear();
    m_total = -1;
    QString error;
    m_request = NetObj::createGet(error, QNetworkRequest(m_url));
    if (!m_request) {
        modalServerText(this, tr("Chyba stahování dat"), error);
        // Queued, because exec() enters its event loop only after the show event, and a direct
        // reject() would come before there is a loop to end.
        QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
        return;
    }
    // The slot runs inside the request's own signal, so the slot and failWith() use deleteLater()
    // on it.
    connect(m_request, &NetObj::notif, this, &PhotodbSearchDialogPHP::slot_netObj, Qt::DirectConnection);
}

void PhotodbSearchDialogPHP::slot_netObj(int bytesCnt)
{
    if (!m_request)
        return;
    if (bytesCnt > 0) {
        if (m_reply.isEmpty())
            m_total = m_request->contentLength();
        // Checked before appending: with a cap of 100 and 90 bytes held, 10 more pass and 11 fail.
        // A negative cap means no limit.
        if (m_maxSize >= 0 && m_reply.size() + qint64(bytesCnt) > m_maxSize) {
            failWith(tr("Stahování dat skončilo: data jsou větší než %1.").arg(formatByteSize(m_maxSize)));
            return;
        }
        m_reply.append(m_request->buffer(), bytesCnt);
        if (!m_request->continueRead())
            failWith(m_request->errorText(tr("Stahování dat skončilo")));
        return;
    }
    if (bytesCnt == 0) {
        // A connection that broke off ends like a complete reply: only the
        // size the server announced tells them apart.
        const qint64 total = m_total >= 0 ? m_total : m_request->contentLength();
        // A negative total leaves nothing to compare, and the reply is accepted at whatever length
        // it has.
        if (total >= 0 && m_reply.size() != total) {
            failWith(tr("Soubor %3 má mít velikost %1 bytů, má však %2 bytů.")
                         .arg(total)
                         .arg(m_reply.size())
                         .arg(m_request->url().toDisplayString()));
            return;
        }
        m_request->deleteLater();
        m_request = nullptr;
        accept();
        return;
    }
    if (m_request->error() == 3) {
        failWith(tr("Stahování dat skončilo HTTP-statusem %1.\nPokud je Vaše připojení k internetu v pořádku,\n"
                    "zkuste ještě prověřit nastavení firewallu\na antivirového programu.")
                     .arg(m_request->httpStatus()));
    } else {
        failWith(m_request->errorText(tr("Stahování dat skončilo")));
    }
}

void PhotodbSearchDialogPHP::failWith(const QString &message)
{
    if (m_request) {
        // The message box below runs an event loop; without the disconnect, late notifications
        // could reach the slot meanwhile.
        m_request->disconnect(this);
        m_request->deleteLater();
        m_request = nullptr;
    }
    modalServerText(this, tr("Chyba stahování dat"), message);
    reject();
}

void PhotodbSearchDialogPHP::on_butCancel_clicked()
{
    delete m_request;
    m_request = nullptr;
    reject();
}

} // namespace zt
