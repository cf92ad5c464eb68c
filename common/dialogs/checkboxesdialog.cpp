/*
 * Builds the dialog in code: one check box per text goes into a layout of its own above the button
 * row, and the initial mask sets the ticks. The list of boxes is the only record of the choice, so
 * the mask is worked out from it on request, in the order of the texts. When a choice is required,
 * a click on a box also updates whether the dialog can be accepted.
 */
#include "common/dialogs/checkboxesdialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

struct CheckBoxesDialog::Form {
    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QVBoxLayout *cbsLayout = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butContinue = nullptr;
};

CheckBoxesDialog::CheckBoxesDialog(QWidget *parent, const QStringList &texts, int checkedMask, bool requireOne)
    : QDialog(parent)
{
    // Must exist before the first slot_stateChanged() call, which reaches the button through it.
    ui = new Form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CheckBoxesDialog"));
    resize(400, 300);

    ui->verticalLayout_2 = new QVBoxLayout(this);
    ui->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    ui->verticalLayout = new QVBoxLayout;
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->cbsLayout = new QVBoxLayout;
    ui->cbsLayout->setObjectName(QStringLiteral("cbsLayout"));
    ui->verticalLayout->addLayout(ui->cbsLayout);
    ui->verticalSpacer = new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
    ui->verticalLayout->addItem(ui->verticalSpacer);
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
    ui->verticalLayout_2->addLayout(ui->verticalLayout);

    ui->butCancel->setText(tr("Storno"));
    ui->butContinue->setText(tr("Pokračovat"));
    QMetaObject::connectSlotsByName(this);

    for (int i = 0; i < texts.size(); ++i) {
        auto *box = new QCheckBox(texts.at(i), this);
        // The unsigned cast makes the shift bring in zeros for a negative mask. Mask 5 ticks boxes
        // 0 and 2; box 33 reads bit 1.
        box->setChecked((quint32(checkedMask) >> (i % 32)) & 1u);
        if (requireOne)
            connect(box, SIGNAL(clicked()), this, SLOT(slot_stateChanged()));
        checkBoxes.append(box);
        ui->cbsLayout->addWidget(box);
    }
    // setChecked() emits no clicked(), so the button's first state is set here; with no texts it
    // stays disabled.
    if (requireOne)
        slot_stateChanged();

    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->butContinue, &QPushButton::clicked, this, &QDialog::accept);
    ui->butContinue->setFocus(Qt::OtherFocusReason);
    adjustSize();
}

CheckBoxesDialog::~CheckBoxesDialog()
{
    // Frees only the struct of pointers; the widgets and layouts belong to the dialog through Qt's
    // parent ownership.
    delete ui;
}

int CheckBoxesDialog::checkedMask() const
{
    quint32 mask = 0;
    for (int i = 0; i < checkBoxes.size(); ++i) {
        // Boxes 0 and 32 share bit 0, which is set when either is checked.
        if (checkBoxes.at(i)->isChecked())
            mask |= 1u << (i % 32);
    }
    // With box 31 checked the result is negative, so callers should test bits, not the sign.
    return int(mask);
}

void CheckBoxesDialog::slot_stateChanged()
{
    bool any = false;
    for (const QCheckBox *box : qAsConst(checkBoxes))
        any = any || box->isChecked();
    ui->butContinue->setEnabled(any);
}

} // namespace zt
