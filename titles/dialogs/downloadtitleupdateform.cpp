#include "titles/dialogs/downloadtitleupdateform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

void DownloadTitleUpdateForm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DownloadTitleUpdate"));
    dialog->resize(400, 200);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    labelWithSize = new QLabel(dialog);
    labelWithSize->setObjectName(QStringLiteral("labelWithSize"));
    verticalLayout->addWidget(labelWithSize);
    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    rbLater = new QRadioButton(dialog);
    rbLater->setObjectName(QStringLiteral("rbLater"));
    verticalLayout_2->addWidget(rbLater);
    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    rbNow = new QRadioButton(dialog);
    rbNow->setObjectName(QStringLiteral("rbNow"));
    rbNow->setChecked(true);
    horizontalLayout_3->addWidget(rbNow);
    horizontalLayout_3->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    cbVideo = new QCheckBox(dialog);
    cbVideo->setObjectName(QStringLiteral("cbVideo"));
    horizontalLayout_3->addWidget(cbVideo);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_3);
    verticalLayout->addLayout(verticalLayout_2);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    cbForAll = new QCheckBox(dialog);
    cbForAll->setObjectName(QStringLiteral("cbForAll"));
    verticalLayout->addWidget(cbForAll);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butOK);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void DownloadTitleUpdateForm::retranslateUi(QDialog *dialog)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("DownloadTitleUpdate", text); };
    dialog->setWindowTitle(tr("Aktualizace"));
    labelWithSize->setText(tr("Dotáhnout chybějící multimédia (%1)"));
    rbLater->setText(tr("průběžně během používání (vyžaduje připojení k internetu)"));
    rbNow->setText(tr("hned"));
    cbVideo->setText(tr("včetně videí"));
    cbForAll->setText(tr("Toto nastavení použít pro všechny aktualizace\n(platí jen do zavření okna Moje tituly)"));
    butOK->setText(tr("OK"));
}

} // namespace zt
