#include "titles/dialogs/downloadtitle2form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

namespace {

QFrame *downloadtitle2formLine(QDialog *dialog, const char *name)
{
    auto *line = new QFrame(dialog);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

void DownloadTitle2Form::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DownloadTitle2"));
    dialog->resize(400, 304);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    cbTitle = new QCheckBox(dialog);
    cbTitle->setObjectName(QStringLiteral("cbTitle"));
    cbTitle->setEnabled(false);
    cbTitle->setChecked(true);
    formLayout->setWidget(0, QFormLayout::LabelRole, cbTitle);
    labelTitle = new QLabel(dialog);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    formLayout->setWidget(0, QFormLayout::FieldRole, labelTitle);
    cbAssoc = new QCheckBox(dialog);
    cbAssoc->setObjectName(QStringLiteral("cbAssoc"));
    cbAssoc->setChecked(true);
    formLayout->setWidget(1, QFormLayout::LabelRole, cbAssoc);
    verticalLayout->addLayout(formLayout);
    // The workbook rows come below "Pracovní sešity:", one grid row each.
    assocLayout = new QGridLayout;
    assocLayout->setObjectName(QStringLiteral("assocLayout"));
    verticalLayout->addLayout(assocLayout);
    line = downloadtitle2formLine(dialog, "line");
    verticalLayout->addWidget(line);
    // "Stáhnout" heads the two choices and the video box, which stand
    // indented below it.
    label_2 = new QLabel(dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    verticalLayout->addWidget(label_2);
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->addItem(new QSpacerItem(28, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));
    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    buttonGroup = new QButtonGroup(dialog);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    downloadBase = new QRadioButton(dialog);
    downloadBase->setObjectName(QStringLiteral("downloadBase"));
    buttonGroup->addButton(downloadBase);
    verticalLayout_2->addWidget(downloadBase);
    downloadAll = new QRadioButton(dialog);
    downloadAll->setObjectName(QStringLiteral("downloadAll"));
    buttonGroup->addButton(downloadAll);
    verticalLayout_2->addWidget(downloadAll);
    cbVideo = new QCheckBox(dialog);
    cbVideo->setObjectName(QStringLiteral("cbVideo"));
    verticalLayout_2->addWidget(cbVideo);
    horizontalLayout_2->addLayout(verticalLayout_2);
    verticalLayout->addLayout(horizontalLayout_2);
    line_2 = downloadtitle2formLine(dialog, "line_2");
    verticalLayout->addWidget(line_2);
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butDownload = new QPushButton(dialog);
    butDownload->setObjectName(QStringLiteral("butDownload"));
    butDownload->setEnabled(false);
    horizontalLayout->addWidget(butDownload);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void DownloadTitle2Form::retranslateUi(QDialog *dialog)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("DownloadTitle2", text); };
    dialog->setWindowTitle(tr("Stáhnout titul"));
    cbTitle->setText(tr("Učebnice:"));
    cbAssoc->setText(tr("Pracovní sešity:"));
    label_2->setText(tr("Stáhnout"));
    downloadBase->setText(tr("Základ titulu"));
    downloadAll->setText(tr("Plnou verzi titulu"));
    cbVideo->setText(tr("Videa lokálně"));
    label->setText(tr("Při stažení základu titulu se chybějící multimédia dotáhnou\nprůběžně během používání "
                      "(vyžaduje připojení k internetu)."));
    butDownload->setText(tr("Stáhnout"));
}

} // namespace zt
