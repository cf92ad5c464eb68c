/*
 * Builds the widgets of the detail dialog on top of the frame shared with the group form, then
 * sets their texts. setupUi() must run before retranslateUi() can be used, since the latter writes
 * to the buttons created there.
 */
#include "mainwindow/previews/detail/itemdetailform.h"

#include "mainwindow/previews/detail/groupdetailform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

void Ui_ShowItemDetail::setupUi(QDialog *dialog)
{
    // The frame comes first: horizontalLayout and verticalLayout, filled below, are not created in
    // this method.
    mainLayout = setupFrame(dialog, "ShowItemDetail", 500, "mainLayout");
    mainLayout->setSpacing(0);
    butAudio = makeDetailToolButton(dialog, "butAudio", QStringLiteral(":/general/resources/images/audio.png"));
    butEditPencil = makeDetailToolButton(dialog, "butEditPencil",
                                         QStringLiteral(":/graphicstoolbox/resources/images/freehand.png"));
    butShowAnswers = new QPushButton(dialog);
    butShowAnswers->setObjectName(QStringLiteral("butShowAnswers"));
    butShowAnswers->setMinimumHeight(30);
    butEdit = new QPushButton(dialog);
    // Object names match the on_..._clicked handlers of ShowItemDetail, the pattern Qt's
    // connection by name looks for, so a button and its handler have to be renamed together.
    butEdit->setObjectName(QStringLiteral("butEdit"));
    butEdit->setMinimumHeight(30);
    butPrev = makeDetailToolButton(dialog, "butPrev", QStringLiteral(":/panel/resources/images/pg_down.png"));
    butNext = makeDetailToolButton(dialog, "butNext", QStringLiteral(":/panel/resources/images/pg_up.png"));

    horizontalLayout->addWidget(butAudio);
    horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout->addWidget(butEditPencil);
    // This expanding spacer and the one after the answers button share the spare width, which
    // keeps that button between the two outer groups.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(butShowAnswers);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(butEdit);
    horizontalLayout->addWidget(butPrev);
    horizontalLayout->addWidget(butNext);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
}

void Ui_ShowItemDetail::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("ShowItemDetail", "Detail položky"));
    butZoomOut->setToolTip(QCoreApplication::translate("ShowItemDetail", "Oddálit"));
    butZoomIn->setToolTip(QCoreApplication::translate("ShowItemDetail", "Přiblížit"));
    // This is the caption for hidden answers; on_butShowAnswers_clicked switches it while the
    // dialog is open, so translating again during a shown overlay would put this text back.
    butShowAnswers->setText(QCoreApplication::translate("ShowItemDetail", "Zobrazit výsledky"));
    butEdit->setText(QCoreApplication::translate("ShowItemDetail", "Upravit"));
    butPrev->setToolTip(QCoreApplication::translate("ShowItemDetail", "Předchozí"));
    butNext->setToolTip(QCoreApplication::translate("ShowItemDetail", "Následující"));
}

} // namespace zt
