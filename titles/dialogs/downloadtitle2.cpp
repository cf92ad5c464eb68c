#include "titles/dialogs/downloadtitle2.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/transfertexts.h"
#include "config/prefs.h"
#include "document/content/titleserverbaseurls.h"
#include "document/files/documentfiles.h"
#include "net/media/filesfiledemand.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitle2form.h"
#include "titles/index/commondocindex.h"
#include "titles/info/titledownloadparams.h"
#include "titles/info/titleinfo.h"
#include "titles/titleindexhost.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QNetworkRequest>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>

namespace zt {

namespace {

std::function<qint64(const QString &)> &downloadtitle2FreeSpaceQuery()
{
    static std::function<qint64(const QString &)> query;
    return query;
}

qint64 downloadtitle2VolumeBytes(const QString &folder)
{
    if (downloadtitle2FreeSpaceQuery())
        return downloadtitle2FreeSpaceQuery()(folder);
    const QStorageInfo volume(folder);
    return volume.isValid() ? volume.bytesAvailable() : -1;
}

void downloadtitle2SetLabelColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setBrush(QPalette::ColorGroup(group), QPalette::WindowText, QBrush(colour));
    label->setPalette(palette);
}

} // namespace

void limitFilesInfoToLevel(TitleFilesInfo &info, int level)
{
    info.dropBelowLevel(level);
    for (int i = info.workbooks.size() - 1; i >= 0; --i) {
        TitleFilesInfo &section = info.workbooks[i];
        section.dropBelowLevel(level);
        if (section.databaseSize == 0 && section.entries.isEmpty())
            info.workbooks.removeAt(i);
    }
}

qint64 freeDiskBytes(const QString &folder)
{
    const qint64 bytes = downloadtitle2VolumeBytes(folder);
    if (bytes >= 0)
        return bytes;
    makePathGrantingAccess(folder);
    return downloadtitle2VolumeBytes(folder);
}

void DownloadTitle2::setFreeDiskBytesForTest(std::function<qint64(const QString &)> query)
{
    downloadtitle2FreeSpaceQuery() = std::move(query);
}

DownloadTitle2::DownloadTitle2(bool home, bool offerHomeSwitch, CommonDocIndex *titleList,
                               const QString &titlePath, bool titleOnDisk)
    : QDialog(dialogParentWindow()), ui(new DownloadTitle2Form), m_storage(home),
      m_offerHomeSwitch(offerHomeSwitch), m_titleList(titleList), m_titlePath(titlePath),
      m_titleOnDisk(titleOnDisk)
{
    ui->setupUi(this);
    if (m_titleOnDisk) {
        ui->cbTitle->setEnabled(true);
        connect(ui->cbTitle, &QCheckBox::toggled, this, &DownloadTitle2::slot_chng, Qt::DirectConnection);
    } else {
        ui->labelTitle->setText(QCoreApplication::translate("DownloadTitle2", "Nestaženo"));
    }
    TitleIndexHost *host = titleIndexHost();
    if (host && host->isStudentUser()) {
        ui->cbVideo->setChecked(false);
        ui->downloadBase->setChecked(true);
    } else {
        ui->cbVideo->setChecked(true);
        ui->downloadAll->setChecked(true);
    }
    m_windowTitleBase = windowTitle();
    setWindowTitle(m_windowTitleBase + QCoreApplication::translate("DownloadTitle2", " (načítá se...)"));
    m_baseText = ui->downloadBase->text();
    m_fullText = ui->downloadAll->text();
    m_titleBase = m_titlePath;
    m_titleBase.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int dot = m_titleBase.lastIndexOf(QLatin1Char('.'));
    if (dot > m_titleBase.lastIndexOf(QLatin1Char('/')))
        m_titleBase.truncate(dot);
    connect(ui->cbVideo, &QCheckBox::clicked, this, &DownloadTitle2::slot_chng);
    connect(ui->downloadAll, &QRadioButton::clicked, this, &DownloadTitle2::slot_chng);
    connect(ui->downloadBase, &QRadioButton::clicked, this, &DownloadTitle2::slot_chng);
    slot_chng();
}

DownloadTitle2::~DownloadTitle2()
{
    releaseWork();
}

bool DownloadTitle2::baseChosen() const
{
    return ui->downloadBase->isChecked();
}

void DownloadTitle2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    queueInit();
}

void DownloadTitle2::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    QTimer::singleShot(0, this, &DownloadTitle2::slot_assocLayout);
}

void DownloadTitle2::queueInit()
{
    QTimer::singleShot(0, this, &DownloadTitle2::slot_init);
}

void DownloadTitle2::slot_init()
{
}

void DownloadTitle2::slot_chng()
{
}

void DownloadTitle2::slot_assocLayout()
{
}

void DownloadTitle2::slot_titleFilesFileDownloadFinished()
{
}

void DownloadTitle2::slot_netObj(int)
{
}

void DownloadTitle2::on_butDownload_clicked()
{
}

void DownloadTitle2::releaseWork()
{
    delete m_listDownload;
    m_listDownload = nullptr;
    delete m_listDemand;
    m_listDemand = nullptr;
    delete m_documentFiles;
    m_documentFiles = nullptr;
}

} // namespace zt
