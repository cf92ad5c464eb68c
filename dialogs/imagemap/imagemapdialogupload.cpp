#include "dialogs/imagemap/imagemapdialogupload.h"

#include "config/iniconfig.h"
#include "net/transport/netobj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

ImageMapDialogUpload::ImageMapDialogUpload(const QByteArray &body, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), body(body)
{
    setObjectName(QStringLiteral("ImageMapDialogUpload"));
    resize(300, 100);
    setWindowTitle(tr("Upload"));
    ui.verticalLayout = new QVBoxLayout(this);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ui.label = new QLabel(tr("Probíhá nahrávání obrázku na server..."));
    ui.label->setObjectName(QStringLiteral("label"));
    // The transport's error text is shown as it is, never as markup.
    ui.label->setTextFormat(Qt::PlainText);
    ui.label->setWordWrap(true);
    ui.verticalLayout->addWidget(ui.label);
    ui.verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ui.horizontalLayout = new QHBoxLayout;
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.pushButton = new QPushButton(tr("Zrušit"));
    ui.pushButton->setObjectName(QStringLiteral("pushButton"));
    ui.pushButton->hide();
    ui.horizontalLayout->addWidget(ui.pushButton);
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.verticalLayout->addLayout(ui.horizontalLayout);
    QMetaObject::connectSlotsByName(this);
}

ImageMapDialogUpload::~ImageMapDialogUpload()
{
    delete request;
}

QString ImageMapDialogUpload::uploadHost()
{
    const QUrl site(productWebSite());
    QString host = site.host();
    if (site.port() > 0)
        host += QLatin1Char(':') + QString::number(site.port());
    return host;
}

QUrl ImageMapDialogUpload::uploadUrl()
{
    // Verified HTTPS: the page pictures must neither be read nor replaced on
    // the way.
    return QUrl(QStringLiteral("https://") + uploadHost() + QStringLiteral("/upload/upload.php?replace=true"));
}

void ImageMapDialogUpload::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    countdown = 10;
    QMetaObject::invokeMethod(this, "slot_afterShowEvent", Qt::QueuedConnection);
}

void ImageMapDialogUpload::slot_afterShowEvent()
{
    const int old = countdown--;
    if (old > 1)
        QMetaObject::invokeMethod(this, "slot_afterShowEvent", Qt::QueuedConnection);
    else if (old == 1)
        send();
}

void ImageMapDialogUpload::send()
{
    if (request)
        return;
    ui.pushButton->show();
    QNetworkRequest r(uploadUrl());
    r.setRawHeader("Content-Type", "multipart/form-data; boundary=margin");
    r.setRawHeader("Content-Length", QByteArray::number(body.size()));
    QString error;
    request = NetObj::createPost(error, r, body);
    if (!request) {
        ui.label->setText(error);
        ui.pushButton->setText(tr("OK"));
        return;
    }
    connect(request, &NetObj::notif, this, &ImageMapDialogUpload::slot_netObj);
}

void ImageMapDialogUpload::slot_netObj(int n)
{
    if (!request)
        return;
    NetObj *finished = request;
    request = nullptr;
    disconnect(finished, nullptr, this, nullptr);
    finished->deleteLater();
    if (n < 0) {
        ui.label->setText(finished->errorText(tr("Nahrávání obrázku na server skočilo")));
        ui.pushButton->setText(tr("OK"));
        return;
    }
    // The server answered; what it says is not read.
    accept();
}

void ImageMapDialogUpload::on_pushButton_clicked()
{
    if (request) {
        delete request;
        request = nullptr;
    }
    reject();
}

} // namespace zt
