/*
 * Builds the common foot of a dialog and returns its button box for the caller to connect.
 */
#include "templates/gaps/tmpl2buttonrow.h"

#include "dialogs/dialogwindowhost.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

QDialogButtonBox *addTmpl2ButtonRow(QVBoxLayout *outer)
{
    // Takes up the spare height, so the row stays at the lower edge when the dialog grows.
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *bottom = new QHBoxLayout;
    auto *keyb = new QToolButton;
    keyb->setObjectName(QStringLiteral("keybButton"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Under this name connectSlotsByName can find the box for slots such as on_buttonBox_accepted.
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    bottom->addWidget(keyb);
    bottom->addWidget(buttons);
    outer->addLayout(bottom);
    setupDialogKeybButton(keyb, false);
    return buttons;
}

} // namespace zt
