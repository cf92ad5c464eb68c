/*
 * Loads a picture in the constructor and fits a label to it; no layout holds the label, so it
 * stays in its corner when the dialog is resized.
 */
#include "mainwindow/previews/pictures/showimage.h"

#include <QLabel>
#include <QMetaObject>

namespace zt {

void Ui_ShowImage::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ShowImage"));
    dialog->resize(400, 300);
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    imageLabel = new QLabel(dialog);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setGeometry(QRect(0, 0, 180, 110));
    imageLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    imageLabel->setMaximumSize(QSize(259, 209));
    imageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_ShowImage::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QDialog::tr("Náhled obrázku"));
    imageLabel->setToolTip(QDialog::tr("Náhled obrázku"));
    imageLabel->setText(QStringLiteral("ImageLabel"));
}

ShowImage::ShowImage(const QString &path, QWidget *parent) : QDialog(parent), ui(new Ui_ShowImage)
{
    ui->setupUi(this);
    // The format comes from the file itself; what is no picture stays null.
    m_picture.load(path);
    ui->imageLabel->setPixmap(m_picture);
    // The limit from setupUi has to go before adjustSize: an 800 x 600 picture would otherwise be
    // cut to 259 x 209. A null picture measures 0 x 0, so the label shrinks to nothing.
    ui->imageLabel->setMaximumSize(m_picture.size());
    ui->imageLabel->adjustSize();
}

ShowImage::~ShowImage()
{
    delete ui;
}

} // namespace zt
