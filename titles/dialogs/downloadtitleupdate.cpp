#include "titles/dialogs/downloadtitleupdate.h"

#include "common/files/transfertexts.h"
#include "titles/dialogs/downloadtitleupdateform.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zt {

DownloadTitleUpdate::DownloadTitleUpdate(qint64 withoutVideos, qint64 withVideos, QWidget *parent)
    : QDialog(parent), ui(new DownloadTitleUpdateForm), bytesWithoutVideos(withoutVideos),
      bytesWithVideos(withVideos)
{
    ui->setupUi(this);
    sizeTemplate = ui->labelWithSize->text();
    on_cbVideo_toggled(false);
    // The video box means something only while "hned" is chosen.
    connect(ui->rbNow, &QRadioButton::toggled, ui->cbVideo, &QCheckBox::setEnabled);
    connect(ui->butOK, &QPushButton::clicked, this, &QDialog::accept);
}

DownloadTitleUpdate::~DownloadTitleUpdate()
{
    delete ui;
}

int DownloadTitleUpdate::choice() const
{
    if (ui->rbLater->isChecked())
        return 2;
    return ui->cbVideo->isChecked() ? 0 : 1;
}

bool DownloadTitleUpdate::forAllChecked() const
{
    return ui->cbForAll->isChecked();
}

void DownloadTitleUpdate::checkVideo()
{
    ui->cbVideo->setChecked(true);
}

void DownloadTitleUpdate::hideVideoOption()
{
    ui->cbVideo->hide();
}

void DownloadTitleUpdate::hideForAllOption()
{
    ui->cbForAll->hide();
}

void DownloadTitleUpdate::on_cbVideo_toggled(bool checked)
{
    ui->labelWithSize->setText(
        sizeTemplate.arg(formatDecimalSize(checked ? bytesWithVideos : bytesWithoutVideos)));
}

} // namespace zt
