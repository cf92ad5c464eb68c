/*
 * Lays out the dialog by hand and keeps one icon in step with the label that shows it. The
 * constructor and the file button both go through setPixmap, so pixmap() returns what is on
 * screen. The button's path runs from the file dialog through opening, size check and reading, and
 * a step that fails leaves the old icon in place. The slots have no connect calls of their own:
 * setupUi binds them by object name.
 */
#include "mainwindow/previews/pictures/iconpixmapchooser.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/files/userfiles.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "dialogs/pages/pageprop.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

void Ui_IconPixmapChooser::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("IconPixmapChooser"));
    dialog->resize(220, 125);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    // 66 is the 64 pixels of the icon plus one pixel of border on either side, which is why the
    // label sits at (1, 1).
    frame->setMinimumSize(QSize(66, 66));
    frame->setMaximumSize(QSize(66, 66));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(QRect(1, 1, 64, 64));
    label->setMinimumSize(QSize(64, 64));
    label->setMaximumSize(QSize(64, 64));
    horizontalLayout->addWidget(frame);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butSelImg = new QPushButton(dialog);
    butSelImg->setObjectName(QStringLiteral("butSelImg"));
    horizontalLayout->addWidget(butSelImg);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout_2->addWidget(butOK);
    butCancel = new QPushButton(dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout_2->addWidget(butCancel);
    verticalLayout->addLayout(horizontalLayout_2);
    retranslateUi(dialog);
    // Binds on_butSelImg_clicked and the other two slots to the buttons by object name, so it must
    // come after the names are set; renaming only the button or only the slot leaves the button
    // without effect.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_IconPixmapChooser::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QDialog::tr("Ikona stránky"));
    label->setText(QString());
    butSelImg->setText(QDialog::tr("Vyber"));
    butOK->setText(QDialog::tr("OK"));
    butCancel->setText(QDialog::tr("Zrušit"));
}

IconPixmapChooser::IconPixmapChooser(const QPixmap &icon, QWidget *parent)
    : QDialog(parent), ui(new Ui_IconPixmapChooser), m_help(QStringLiteral("pages/pageprev.html#ctx_mnu"))
{
    ui->setupUi(this);
    setPixmap(icon);
}

IconPixmapChooser::~IconPixmapChooser()
{
    // The form is no QObject, so no parent frees it; the widgets it points to belong to the
    // dialog.
    delete ui;
}

void IconPixmapChooser::setPixmap(const QPixmap &picture)
{
    m_icon = iconPixmap64(picture);
    ui->label->setPixmap(m_icon);
}

bool IconPixmapChooser::event(QEvent *event)
{
    // The help filter sees the event first, but its result is not used: QDialog handles the event
    // as well.
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void IconPixmapChooser::on_butSelImg_clicked()
{
    QFileDialog dialog(this, tr("Zvol obrázek s ikonou"), lastImageFolder(),
                       tr("Obrázky (*.png *.PNG *.jpg *.JPG *.bmp *.BMP)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return;
    // Remembered before the file is read, so the next choice starts in this folder even when this
    // file is refused.
    lastImageFolder() = QFileInfo(path).absolutePath();
    // Opened once: the size check and the picture read the same file.
    const OpenedUserFile file = openUserFileOrWarn(path);
    // The order matters: the size is read only from an open file, and a picture that is too large
    // is turned away before it is read as a whole.
    if (!file.isOpen() || warnIfImageTooLarge(readImageSize(file)))
        return;
    const QPixmap picture = QPixmap::fromImage(readUserImage(file));
    if (!picture.isNull()) {
        setPixmap(picture);
        return;
    }
    modalCritical(dialogParentWindow(), tr("Chyba"),
                  tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(path)),
                  QMessageBox::Ok);
}

void IconPixmapChooser::on_butOK_clicked()
{
    accept();
}

void IconPixmapChooser::on_butCancel_clicked()
{
    // Leaves m_icon alone: after a cancel pixmap() still returns a picture chosen meanwhile, so
    // the opener has to go by the dialog's result.
    reject();
}

} // namespace zt
