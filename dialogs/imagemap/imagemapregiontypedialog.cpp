/*
 * Asks for the kind of a region with three radio buttons, of which only the allowed ones are
 * shown. The constructor settles which button starts checked, and chosenKind() reads the buttons
 * back as 1, 2 or 3. The caller should ask for the kind only after the dialog was accepted, since
 * a cancelled one still reports its checked button.
 */
#include "dialogs/imagemap/imagemapregiontypedialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zt {

ImageMapDialogRegionTypeDialog::ImageMapDialogRegionTypeDialog(int allowed, int lastKind, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImageMapDialogRegionTypeDialog"));
    setWindowTitle(tr("Typ oblasti"));
    resize(182, 118);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_page = new QRadioButton(tr("Stránka"), this);
    m_page->setObjectName(QStringLiteral("rbPage"));
    m_exc = new QRadioButton(tr("Cvičení"), this);
    m_exc->setObjectName(QStringLiteral("rbExc"));
    m_box = new QRadioButton(tr("Políčko"), this);
    m_box->setObjectName(QStringLiteral("rbBox"));
    layout->addWidget(m_page);
    layout->addWidget(m_exc);
    layout->addWidget(m_box);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("butOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Storno"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    // With no restriction all three buttons stay visible; a last kind out of range then starts at
    // the answer box.
    if (allowed == 0) {
        if (lastKind < 1 || lastKind > 3) {
            m_box->setChecked(true);
            return;
        }
        allowed = 2 | 4 | 8;
    }
    if (lastKind != 1 && lastKind != 2)
        lastKind = 3;
    // Hidden buttons can't be clicked, so the start choice below must fall on a visible one.
    const bool page = allowed & 2, exc = allowed & 4, box = allowed & 8;
    m_page->setVisible(page);
    m_exc->setVisible(exc);
    m_box->setVisible(box);
    // The last kind wins if it is allowed, otherwise a fixed substitute does. For example, allowed
    // 6 (page and exercise) with last kind 3 skips the hidden box and checks the exercise.
    if (lastKind == 1 && page)
        m_page->setChecked(true);
    else if (lastKind == 2 && exc)
        m_exc->setChecked(true);
    else if (lastKind == 3 && box)
        m_box->setChecked(true);
    else if (lastKind == 1)
        (box ? m_box : m_exc)->setChecked(true);
    else if (lastKind == 2)
        (box ? m_box : m_page)->setChecked(true);
    else
        (exc ? m_exc : m_page)->setChecked(true);
}

int ImageMapDialogRegionTypeDialog::chosenKind() const
{
    if (m_page->isChecked())
        return 1;
    if (m_exc->isChecked())
        return 2;
    return 3;
}

} // namespace zt
