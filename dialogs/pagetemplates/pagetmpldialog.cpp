/*
 * Builds a small chooser in code: a combo box filled with the given names, and two buttons. The
 * buttons reach their slots through their object names, one ending in accept() and the other in
 * close(); the caller then reads the chosen row with selectedIndex().
 */
#include "dialogs/pagetemplates/pagetmpldialog.h"

#include "config/userpreffunctions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

PageTmplDialog::PageTmplDialog(const QStringList &names, QWidget *parent)
    : QDialog(parent), m_helpPage(QStringLiteral("pages/templates.html#pg_use"))
{
    setObjectName(QStringLiteral("PageTmplDialog"));
    resize(220, 73);
    setWindowTitle(tr("Výběr šablony"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *label = new QLabel(tr("Zvolte šablonu:"), this);
    label->setObjectName(QStringLiteral("label"));
    top->addWidget(label);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("comboBox"));
    top->addWidget(m_combo);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(top);
    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout"));
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    bottom->addWidget(cancel);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("butOK"));
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    // Matches on_butOK_clicked() and on_butCancel_clicked() to children by object name, so it must
    // run after both buttons exist and carry those names.
    QMetaObject::connectSlotsByName(this);
    adjustComboBox(m_combo);
    ok->setFocus();
    for (const QString &name : names)
        m_combo->addItem(name);
}

PageTmplDialog::~PageTmplDialog() = default;

int PageTmplDialog::selectedIndex() const
{
    // Rows keep the order of the names list; -1 means the list was empty.
    return m_combo->currentIndex();
}

void PageTmplDialog::on_butOK_clicked()
{
    accept();
}

void PageTmplDialog::on_butCancel_clicked()
{
    // QDialog answers a close with reject(), so the caller sees Rejected.
    close();
}

bool PageTmplDialog::event(QEvent *event)
{
    // The filter sees the event first; its result is not used and the dialog handles the event in
    // any case.
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
