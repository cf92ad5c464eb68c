/*
 * Builds the row and keeps its scroll-bar boxes in step with the two shifts. The boxes show the
 * effective state, while the two remembered flags hold the user's choice, so that a shift can
 * untick the boxes without losing it. Edits of a shift go from the spin boxes to
 * slot_sb_valueChanged, which reads the flags; clicks go to slot_cb_clicked, which writes them.
 */
#include "dialogs/widgets/itempropcontent.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>

namespace zt {

void Ui_ItemPropContent::setupUi(QWidget *widget)
{
    widget->setObjectName(QStringLiteral("ItemPropContent"));
    widget->resize(400, 100);
    widget->setWindowTitle(QObject::tr("Form"));
    // Columns: indent, label, spin box, gap, check box, and a last one that takes the spare width
    // so the fields stay at the left.
    gridLayout = new QGridLayout(widget);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    label = new QLabel(QObject::tr("Posun doleva:"), widget);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 1);
    sbShiftLeft = new QSpinBox(widget);
    sbShiftLeft->setObjectName(QStringLiteral("sbShiftLeft"));
    sbShiftLeft->setRange(-9999, 9999);
    gridLayout->addWidget(sbShiftLeft, 0, 2);
    gridLayout->addItem(new QSpacerItem(25, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    cbHorizontalScrollBar = new QCheckBox(QObject::tr("Vodorovný posuvník"), widget);
    cbHorizontalScrollBar->setObjectName(QStringLiteral("cbHorizontalScrollBar"));
    cbHorizontalScrollBar->setChecked(true);
    gridLayout->addWidget(cbHorizontalScrollBar, 0, 4);
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    label_2 = new QLabel(QObject::tr("Posun nahoru:"), widget);
    label_2->setObjectName(QStringLiteral("label_2"));
    gridLayout->addWidget(label_2, 1, 1);
    sbShiftTop = new QSpinBox(widget);
    sbShiftTop->setObjectName(QStringLiteral("sbShiftTop"));
    sbShiftTop->setRange(-9999, 9999);
    gridLayout->addWidget(sbShiftTop, 1, 2);
    cbVerticalScrollBar = new QCheckBox(QObject::tr("Svislý posuvník"), widget);
    cbVerticalScrollBar->setObjectName(QStringLiteral("cbVerticalScrollBar"));
    cbVerticalScrollBar->setChecked(true);
    gridLayout->addWidget(cbVerticalScrollBar, 1, 4);
}

// The widget starts without a parent, so whoever creates it must place it in one or delete it.
ItemPropContent::ItemPropContent(bool scrollOptions) : QWidget(nullptr), ui(new Ui_ItemPropContent)
{
    ui->setupUi(this);
    connect(ui->sbShiftLeft, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ItemPropContent::slot_sb_valueChanged);
    connect(ui->sbShiftTop, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ItemPropContent::slot_sb_valueChanged);
    if (scrollOptions) {
        // clicked is sent for user clicks but not for setChecked. With toggled, the unticking done
        // by a shift would overwrite the remembered choice.
        connect(ui->cbHorizontalScrollBar, &QCheckBox::clicked, this, &ItemPropContent::slot_cb_clicked);
        connect(ui->cbVerticalScrollBar, &QCheckBox::clicked, this, &ItemPropContent::slot_cb_clicked);
    } else {
        ui->cbHorizontalScrollBar->hide();
        ui->cbVerticalScrollBar->hide();
    }
}

ItemPropContent::~ItemPropContent()
{
    // This frees just the struct of pointers; the controls are children of this widget and go with
    // it.
    delete ui;
}

// The flags are set first because setValue may run slot_sb_valueChanged, which reads them. The
// boxes are also set directly, since setValue sends no signal when the number stays the same, as
// with a shift of 0 on a new form.
void ItemPropContent::setValues(int shiftLeft, int shiftTop, bool hsbOff, bool vsbOff)
{
    hsbOffRemembered = hsbOff;
    vsbOffRemembered = vsbOff;
    ui->cbHorizontalScrollBar->setChecked(!hsbOff);
    ui->cbVerticalScrollBar->setChecked(!vsbOff);
    ui->sbShiftLeft->setValue(shiftLeft);
    ui->sbShiftTop->setValue(shiftTop);
}

// Null pointers are skipped, so a caller can ask for some of the values. The flags are the reverse
// of the ticks: once a shift of 5 has unticked the boxes, both come back true whatever the user
// chose before.
void ItemPropContent::values(int *shiftLeft, int *shiftTop, bool *hsbOff, bool *vsbOff) const
{
    if (shiftLeft)
        *shiftLeft = ui->sbShiftLeft->value();
    if (shiftTop)
        *shiftTop = ui->sbShiftTop->value();
    if (hsbOff)
        *hsbOff = !ui->cbHorizontalScrollBar->isChecked();
    if (vsbOff)
        *vsbOff = !ui->cbVerticalScrollBar->isChecked();
}

void ItemPropContent::slot_sb_valueChanged()
{
    const bool unshifted = ui->sbShiftLeft->value() == 0 && ui->sbShiftTop->value() == 0;
    ui->cbHorizontalScrollBar->setEnabled(unshifted);
    ui->cbVerticalScrollBar->setEnabled(unshifted);
    // With shifts 5 and 0 both boxes lose their tick; back at 0 and 0 each is ticked unless its
    // flag says off.
    ui->cbHorizontalScrollBar->setChecked(unshifted && !hsbOffRemembered);
    ui->cbVerticalScrollBar->setChecked(unshifted && !vsbOffRemembered);
}

void ItemPropContent::slot_cb_clicked()
{
    hsbOffRemembered = !ui->cbHorizontalScrollBar->isChecked();
    vsbOffRemembered = !ui->cbVerticalScrollBar->isChecked();
}

} // namespace zt
