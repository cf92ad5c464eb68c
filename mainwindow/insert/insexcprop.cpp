/*
 * Builds a small form that asks for a name and for one of two ways to show an exercise, and hands
 * both back as plain values. The caller may preset the icon choice, runs the dialog and reads the
 * answers while the object still exists.
 */
#include "mainwindow/insert/insexcprop.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>

namespace zt {

InsExcProp::InsExcProp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Nové cvičení"));
    resize(395, 224);
    auto *form = new QFormLayout(this);
    form->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Made without a parent; the form layout hands it to the dialog when the row is added.
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(tr("Název cvičení:"), m_name);
    m_showAsExc = new QRadioButton(tr("Cvičení"));
    m_showAsExc->setObjectName(QStringLiteral("showAsExc"));
    m_showAsSymb = new QRadioButton(tr("Ikonu"));
    m_showAsSymb->setObjectName(QStringLiteral("showAsSymb"));
    // The group makes the two buttons exclude each other. Neither is checked at first, and
    // showAsIcon is then false.
    auto *group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("showAs"));
    group->addButton(m_showAsExc);
    group->addButton(m_showAsSymb);
    auto *showAs = new QHBoxLayout;
    showAs->addWidget(m_showAsExc);
    showAs->addWidget(m_showAsSymb);
    form->addRow(tr("Zobrazit jako:"), showAs);
    form->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void InsExcProp::setShowAsIcon()
{
    // Checking this one unchecks the other through the group.
    m_showAsSymb->setChecked(true);
}

bool InsExcProp::showAsIcon() const
{
    return m_showAsSymb->isChecked();
}

QString InsExcProp::exerciseName() const
{
    return m_name->text();
}

} // namespace zt
