/*
 * Builds a dialog with two exclusive choices and returns the chosen one as a number. setupUi
 * creates the widgets and connects the buttons, OK by its slot name and the cancel button
 * directly. Accepting stores the mode first if the box is checked; rejecting leaves the stored
 * mode as it was. The caller reads chosenMode after the dialog was accepted.
 */
#include "dialogs/guides/tooltipsmodeguidepost.h"

#include "config/userpreffunctions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Keeps the translation context in one place for the texts of this dialog.
QString tooltipsmodeguidepostTr(const char *text)
{
    return QCoreApplication::translate("ToolTipsModeGuidepost", text);
}

} // namespace

void Ui_ToolTipsModeGuidepost::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ToolTipsModeGuidepost"));
    dialog->resize(342, 189);
    dialog->setWindowTitle(tooltipsmodeguidepostTr("Dialog"));
    auto *outer = new QVBoxLayout(dialog);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    outer->addLayout(inner);
    label = new QLabel(tooltipsmodeguidepostTr("Hromadné zobrazení tooltipů"), dialog);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(16);
    font.setWeight(75);
    label->setFont(font);
    inner->addWidget(label);
    rbAllItems = new QRadioButton(tooltipsmodeguidepostTr("U všech položek (včetně skrytých)"), dialog);
    rbAllItems->setObjectName(QStringLiteral("rbAllItems"));
    // The two radio buttons share a parent and so exclude each other; with this one preset,
    // chosenMode can take "not this one" to mean the other.
    rbAllItems->setChecked(true);
    inner->addWidget(rbAllItems);
    rbSelectedItems = new QRadioButton(tooltipsmodeguidepostTr("U vybraných položek (interaktivní)"), dialog);
    rbSelectedItems->setObjectName(QStringLiteral("rbSelectedItems"));
    inner->addWidget(rbSelectedItems);
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    cbRemember = new QCheckBox(tooltipsmodeguidepostTr("Zapamatovat a příště se již nedotazovat"), dialog);
    cbRemember->setObjectName(QStringLiteral("cbRemember"));
    inner->addWidget(cbRemember);
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    inner->addLayout(buttons);
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(tooltipsmodeguidepostTr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    buttons->addWidget(butOK);
    butCancel = new QPushButton(tooltipsmodeguidepostTr("Zrušit"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butCancel);
    // Connected by hand because the class has no slot named after this button, which the name
    // matching below would need.
    QObject::connect(butCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Has to follow the naming of butOK, whose slot is found by that name.
    QMetaObject::connectSlotsByName(dialog);
}

ToolTipsModeGuidepost::ToolTipsModeGuidepost(QWidget *parent) : QDialog(parent), ui(new Ui_ToolTipsModeGuidepost)
{
    ui->setupUi(this);
}

ToolTipsModeGuidepost::~ToolTipsModeGuidepost()
{
    // The widgets are children of the dialog; only the struct that points to them is freed here.
    delete ui;
}

int ToolTipsModeGuidepost::chosenMode() const
{
    // The result is 1 or 2, so 0 is never passed on to setToolTipsMode from here.
    return ui->rbAllItems->isChecked() ? 1 : 2;
}

void ToolTipsModeGuidepost::on_butOK_clicked()
{
    if (ui->cbRemember->isChecked())
        setToolTipsMode(chosenMode());
    accept();
}

} // namespace zt
