#include "mainwindow/previews/detail/groupdetailform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

QPushButton *makeDetailToolButton(QDialog *dialog, const char *objectName, const QString &icon)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFixedSize(30, 30);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    return button;
}

QHBoxLayout *Ui_DetailFormFrame::setupFrame(QDialog *dialog, const char *objectName, int width,
                                            const char *viewLayoutName)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->resize(width, 300);
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *viewLayout = new QHBoxLayout();
    viewLayout->setObjectName(QString::fromLatin1(viewLayoutName));
    verticalLayout->addLayout(viewLayout);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    butZoomOut = makeDetailToolButton(dialog, "butZoomOut", QStringLiteral(":/panel/resources/images/zoom_out.png"));
    butZoomIn = makeDetailToolButton(dialog, "butZoomIn", QStringLiteral(":/panel/resources/images/zoom_in.png"));
    butHand = makeDetailToolButton(dialog, "butHand", QStringLiteral(":/graphicstoolbox/resources/images/hand.png"));
    butHand->setEnabled(false);
    horizontalLayout->addWidget(butZoomOut);
    horizontalLayout->addWidget(butZoomIn);
    horizontalLayout->addWidget(butHand);
    return viewLayout;
}

void Ui_ShowGroupDetail::setupUi(QDialog *dialog)
{
    gvLayout = setupFrame(dialog, "ShowGroupDetail", 400, "gvLayout");
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
}

void Ui_ShowGroupDetail::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("ShowGroupDetail", "Detail skupiny"));
    butZoomOut->setToolTip(QCoreApplication::translate("ShowGroupDetail", "Oddálit"));
    butZoomIn->setToolTip(QCoreApplication::translate("ShowGroupDetail", "Přiblížit"));
}

} // namespace zt
