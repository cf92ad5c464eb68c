/*
 * Both dialogs are built in code, and their slots are joined to the widgets by object name once
 * the widget tree is complete. The rotation dialog keeps its state in its widgets: edits update
 * the validity flags, updateOk() turns these into the state of OK, and the getters read the
 * widgets when asked. The path dialog instead copies its choices into members when OK is pressed,
 * for the caller to fetch afterwards.
 */
#include "templates/scene/tmpl10opts.h"

#include "dialogs/dialogwindowhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVariant>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

namespace {

// Two coordinates count as equal when they differ by at most 1e-12 of the larger one, so values
// near 1000 may be 1e-9 apart.
bool tmpl10optsSame(double a, double b)
{
    // A relative limit fails next to zero: 0 and 1e-13 would have to lie within 1e-25 of each
    // other. A fixed limit is used there.
    if (a == 0.0 || b == 0.0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// The object name is what connectSlotsByName() matches with slots such as on_butOK_clicked.
// Auto-default is off so that Enter in a field does not press a button.
QPushButton *tmpl10optsButton(const char *name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tmpl10ImgOpts::Tmpl10ImgOpts(double centreX, double centreY, double clickX, double clickY, QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/instmpl10cfg.html#img"))
{
    setWindowTitle(tr("Nastavení rotace"));
    resize(213, 156);
    auto *outer = new QVBoxLayout(this);
    checkBox = new QCheckBox(tr("Umožnit rotaci kolem tohoto středu:"));
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setChecked(true);
    outer->addWidget(checkBox);
    auto *form = new QFormLayout;
    rot_dx = new QLineEdit(QVariant(centreX).toString());
    rot_dx->setObjectName(QStringLiteral("rot_dx"));
    rot_dy = new QLineEdit(QVariant(centreY).toString());
    rot_dy->setObjectName(QStringLiteral("rot_dy"));
    form->addRow(tr("   Souřadnice X:"), rot_dx);
    form->addRow(tr("   Souřadnice Y:"), rot_dy);
    outer->addLayout(form);
    butSet = tmpl10optsButton("butSet", QString());
    outer->addWidget(butSet);
    auto *row = new QHBoxLayout;
    auto *keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    setupDialogKeybButton(keybButton, false);
    row->addWidget(keybButton);
    row->addStretch();
    row->addWidget(tmpl10optsButton("butCancel", tr("Zrušit")));
    butOK = tmpl10optsButton("butOK", tr("OK"));
    row->addWidget(butOK);
    outer->addLayout(row);
    // Must follow the layouts, which make the widgets children of the dialog. The fields are
    // already filled by now, so no slot has run yet and the validity flags still hold their
    // initial true.
    QMetaObject::connectSlotsByName(this);
    if (tmpl10optsSame(centreX, clickX) && tmpl10optsSame(centreY, clickY)) {
        butSet->hide();
        butOK->setFocus();
    } else {
        m_clicked = QPointF(clickX, clickY);
        // The label shows at most six significant digits, 123.45678 as 123.457; m_clicked keeps
        // the full value for the fields.
        butSet->setText(tr("Změnit na %1, %2").arg(clickX, 0, 'g').arg(clickY, 0, 'g'));
        butSet->setFocus();
    }
}

bool Tmpl10ImgOpts::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

bool Tmpl10ImgOpts::isRotationOn() const
{
    return checkBox->isChecked();
}

// Text that is not a number gives 0. OK accepts such text while rotation is off, so ask
// isRotationOn() before using the point.
QPointF Tmpl10ImgOpts::centre() const
{
    return QPointF(rot_dx->text().toDouble(), rot_dy->text().toDouble());
}

void Tmpl10ImgOpts::on_butSet_clicked()
{
    // Changing the text emits textChanged, which refreshes the validity flags and OK.
    rot_dx->setText(QVariant(m_clicked.x()).toString());
    rot_dy->setText(QVariant(m_clicked.y()).toString());
}

void Tmpl10ImgOpts::on_checkBox_stateChanged(int state)
{
    rot_dx->setEnabled(state == Qt::Checked);
    rot_dy->setEnabled(state == Qt::Checked);
    updateOk();
}

void Tmpl10ImgOpts::on_rot_dx_textChanged(const QString &text)
{
    text.toDouble(&m_xValid);
    updateOk();
}

void Tmpl10ImgOpts::on_rot_dy_textChanged(const QString &text)
{
    text.toDouble(&m_yValid);
    updateOk();
}

void Tmpl10ImgOpts::updateOk()
{
    // With "abc" in a field OK is enabled while the box is clear and disabled once it is ticked.
    butOK->setEnabled(!checkBox->isChecked() || (m_xValid && m_yValid));
}

void Tmpl10ImgOpts::on_butOK_clicked()
{
    accept();
}

void Tmpl10ImgOpts::on_butCancel_clicked()
{
    reject();
}

Tmpl10PathOpts::Tmpl10PathOpts(int speed, int role, QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/instmpl10cfg.html#path"))
{
    setWindowTitle(tr("Vlastnosti cesty"));
    resize(244, 173);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    comboBoxSpeed = new QComboBox;
    comboBoxSpeed->setObjectName(QStringLiteral("comboBoxSpeed"));
    comboBoxSpeed->addItems({tr("Pomalá"), tr("Normální"), tr("Rychlá")});
    // The row number is the speed itself, 0 to 2, so the order of the items above must not change.
    comboBoxSpeed->setCurrentIndex(speed);
    form->addRow(tr("Rychlost pohybu:"), comboBoxSpeed);
    outer->addLayout(form);
    rbStart = new QRadioButton(tr("Bod je začátkem cesty"));
    rbStart->setObjectName(QStringLiteral("rbStart"));
    rbEnd = new QRadioButton(tr("Bod je koncem cesty"));
    rbEnd->setObjectName(QStringLiteral("rbEnd"));
    const bool choice = role == 0 || role == 1;
    rbStart->setEnabled(choice);
    rbEnd->setEnabled(choice);
    if (role == 0)
        rbStart->setChecked(true);
    else if (role == 1)
        rbEnd->setChecked(true);
    outer->addWidget(rbStart);
    outer->addWidget(rbEnd);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(tmpl10optsButton("butCancel", tr("Zrušit")));
    row->addWidget(tmpl10optsButton("butOK", tr("OK")));
    outer->addLayout(row);
    QMetaObject::connectSlotsByName(this);
}

bool Tmpl10PathOpts::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void Tmpl10PathOpts::on_butOK_clicked()
{
    // Only OK stores the choices; after Cancel speed() is still 1 and role() -1, whatever was
    // passed in.
    m_speed = comboBoxSpeed->currentIndex();
    m_role = rbStart->isChecked() ? 0 : 1;
    accept();
}

void Tmpl10PathOpts::on_butCancel_clicked()
{
    reject();
}

} // namespace zt
