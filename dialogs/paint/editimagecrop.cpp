/*
 * Builds the form for a crop rectangle and keeps its four numbers in the spin boxes alone. A
 * caller presets them through the setters and reads them back through the getters after the dialog
 * ends. Left and top may go 999999 either way, while width and height start at 1 and are bounded
 * by the size limit read once in the constructor. OK ends the dialog as accepted, Cancel by
 * closing it.
 */
#include "dialogs/paint/editimagecrop.h"

#include "common/pictures/imagesize.h"
#include "dialogs/dialogwindowhost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

// The upper bound is only a start for width and height; the constructor replaces it with the size
// limit.
QSpinBox *editImageCropSpinBox(QDialog *dialog, const char *name, int minimum, bool overhang)
{
    auto *box = new QSpinBox(dialog);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, 999999);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (overhang)
        box->setToolTip(QObject::tr("Záporné hodnoty pro přesah"));
    return box;
}

QLabel *editImageCropLabel(QDialog *dialog, const char *name, const QString &text)
{
    auto *label = new QLabel(text, dialog);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(100);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void Ui_EditImageCrop::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("EditImageCrop"));
    dialog->resize(246, 189);
    dialog->setWindowTitle(QObject::tr("Ořez a přesah"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Created without a parent; addLayout below hands it to the outer layout, which then owns it.
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    labelLeft = editImageCropLabel(dialog, "labelLeft", QObject::tr("Levý okraj:"));
    sbLeft = editImageCropSpinBox(dialog, "sbLeft", -999999, true);
    labelTop = editImageCropLabel(dialog, "labelTop", QObject::tr("Horní okraj:"));
    sbTop = editImageCropSpinBox(dialog, "sbTop", -999999, true);
    labelWidth = editImageCropLabel(dialog, "labelWidth", QObject::tr("Šířka:"));
    sbWidth = editImageCropSpinBox(dialog, "sbWidth", 1, false);
    labelHeight = editImageCropLabel(dialog, "labelHeight", QObject::tr("Výška:"));
    sbHeight = editImageCropSpinBox(dialog, "sbHeight", 1, false);
    formLayout->addRow(labelLeft, sbLeft);
    formLayout->addRow(labelTop, sbTop);
    formLayout->addRow(labelWidth, sbWidth);
    formLayout->addRow(labelHeight, sbHeight);
    verticalLayout->addLayout(formLayout);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout->addWidget(keybButton);
    butCancel = new QPushButton(QObject::tr("Zrušit"), dialog);
    // The names butCancel and butOK tie the buttons to on_butCancel_clicked and on_butOK_clicked;
    // renaming one side alone cuts the connection at run time, not at compile time.
    butCancel->setObjectName(QStringLiteral("butCancel"));
    // Keeps Enter from triggering Cancel, even when that button has the focus.
    butCancel->setAutoDefault(false);
    horizontalLayout->addWidget(butCancel);
    butOK = new QPushButton(QObject::tr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);
}

EditImageCrop::EditImageCrop(QWidget *parent)
    : QDialog(parent), ui(new Ui_EditImageCrop)
{
    ui->setupUi(this);
    // Finds the buttons by object name, so it must come after setupUi.
    QMetaObject::connectSlotsByName(this);
    const QSize limit = maxImageSize();
    m_widthLimit = std::min(limit.width(), 100000000);
    m_heightLimit = std::min(limit.height(), 100000000);
    ui->sbWidth->setMaximum(m_widthLimit);
    ui->sbHeight->setMaximum(m_heightLimit);
    // The button shows only where the window has an on-screen keyboard.
    setupDialogKeybButton(ui->keybButton, false);
}

EditImageCrop::~EditImageCrop()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

int EditImageCrop::left() const { return ui->sbLeft->value(); }
void EditImageCrop::setLeft(int value) { ui->sbLeft->setValue(value); }
int EditImageCrop::top() const { return ui->sbTop->value(); }
void EditImageCrop::setTop(int value) { ui->sbTop->setValue(value); }
int EditImageCrop::cropWidth() const { return ui->sbWidth->value(); }
int EditImageCrop::cropHeight() const { return ui->sbHeight->value(); }

// The maximum is set before the value because a spin box clamps what it is given. With a limit of
// 10000, a value of 12000 raises the maximum to 12000, and a later 500 brings it back to 10000.
void EditImageCrop::setCropWidth(int value)
{
    ui->sbWidth->setMaximum(std::max(value, m_widthLimit));
    ui->sbWidth->setValue(value);
}

void EditImageCrop::setCropHeight(int value)
{
    ui->sbHeight->setMaximum(std::max(value, m_heightLimit));
    ui->sbHeight->setValue(value);
}

// Closing a visible QDialog rejects it, so the result is the same as with Escape.
void EditImageCrop::on_butCancel_clicked()
{
    close();
}

// Hides the dialog without deleting it, so the getters still work afterwards.
void EditImageCrop::on_butOK_clicked()
{
    accept();
}

} // namespace zt
