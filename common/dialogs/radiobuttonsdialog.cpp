/*
 * Builds its widgets by hand in the constructor and keeps pointers to them in a heap-allocated
 * Form, with the radio buttons in a list of their own. A button's position in that list equals the
 * position of its text in the constructor's argument, and both public methods work with that
 * index. The two push buttons end the run through accept and reject; the choice stays in the radio
 * buttons and is read from them afterwards.
 */
#include "common/dialogs/radiobuttonsdialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

// Holds pointers only: the dialog owns the widgets and its main layout the nested layouts and
// spacers, so deleting a Form frees none of them.
struct RadioButtonsDialog::Form {
    QVBoxLayout *verticalLayout = nullptr;
    QVBoxLayout *rbsLayout = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QCheckBox *checkBox = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butContinue = nullptr;
};

RadioButtonsDialog::RadioButtonsDialog(const QStringList &texts, int checkedIndex, QWidget *parent)
    : QDialog(parent)
{
    ui = new Form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RadioButtonsDialog"));
    resize(400, 300);
    setWindowTitle(QString());

    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->rbsLayout = new QVBoxLayout;
    ui->rbsLayout->setObjectName(QStringLiteral("rbsLayout"));
    ui->verticalLayout->addLayout(ui->rbsLayout);
    ui->verticalSpacer = new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
    ui->verticalLayout->addItem(ui->verticalSpacer);
    ui->checkBox = new QCheckBox(this);
    ui->checkBox->setObjectName(QStringLiteral("checkBox"));
    ui->verticalLayout->addWidget(ui->checkBox);
    ui->horizontalLayout = new QHBoxLayout;
    ui->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui->horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    ui->horizontalLayout->addItem(ui->horizontalSpacer);
    ui->butCancel = new QPushButton(this);
    ui->butCancel->setObjectName(QStringLiteral("butCancel"));
    ui->horizontalLayout->addWidget(ui->butCancel);
    ui->butContinue = new QPushButton(this);
    ui->butContinue->setObjectName(QStringLiteral("butContinue"));
    ui->horizontalLayout->addWidget(ui->butContinue);
    ui->verticalLayout->addLayout(ui->horizontalLayout);

    ui->butCancel->setText(tr("Storno"));
    ui->butContinue->setText(tr("Pokračovat"));
    QMetaObject::connectSlotsByName(this);

    ui->checkBox->hide();

    for (const QString &text : texts) {
        // All buttons share the dialog as parent, so they exclude each other.
        auto *button = new QRadioButton(text, this);
        ui->rbsLayout->addWidget(button);
        radioButtons.append(button);
    }
    // With -1 nothing starts checked and the accepting button still works, so checkedIndex() can
    // be -1 even after an accepted run.
    if (checkedIndex >= 0 && checkedIndex < radioButtons.size())
        radioButtons.at(checkedIndex)->setChecked(true);

    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->butContinue, &QPushButton::clicked, this, &QDialog::accept);
    ui->butContinue->setFocus(Qt::OtherFocusReason);
    // Has to follow the loop above, so that the size fits the number and width of the radio
    // buttons instead of staying 400 x 300.
    adjustSize();
}

RadioButtonsDialog::~RadioButtonsDialog()
{
    delete ui;
    // The base destructor deletes the children only later, so the buttons are still alive here;
    // each one deleted leaves its parent and is not deleted twice.
    qDeleteAll(radioButtons);
}

int RadioButtonsDialog::checkedIndex() const
{
    for (int i = radioButtons.size() - 1; i >= 0; --i) {
        if (radioButtons.at(i)->isChecked())
            return i;
    }
    return -1;
}

// Disabling does not uncheck: a button that was checked is still what checkedIndex() returns.
void RadioButtonsDialog::setButtonEnabled(int index, bool enabled)
{
    if (index >= 0 && index < radioButtons.size())
        radioButtons.at(index)->setEnabled(enabled);
}

} // namespace zt
