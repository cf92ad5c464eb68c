/*
 * Creates and connects the dialog's widgets in one call, setupUi. The widgets are children of the
 * dialog and the inner layouts belong to its outer layout, so Qt deletes them with the dialog and
 * the struct merely keeps pointers. Two helpers serve setupUi: one translates texts in the
 * dialog's context, the other makes a named button.
 */
#include "dialogs/accounts/loginmsgform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

namespace {

// The context is part of the lookup key, so it must be the one the translations are filed under.
QString loginmsgformTr(const char *text)
{
    return QCoreApplication::translate("LoginMsg", text);
}

// The name is what connectSlotsByName matches: "butLogin" is tied to on_butLogin_clicked.
QPushButton *loginmsgformButton(QDialog *dialog, const char *name, const char *text)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setText(loginmsgformTr(text));
    return button;
}

} // namespace

void LoginMsgForm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("LoginMsg"));
    dialog->resize(400, 150);
    // A placeholder: ensureLoggedIn sets the caller's title once the dialog is constructed.
    dialog->setWindowTitle(loginmsgformTr("Dialog"));
    verticalLayout_2 = new QVBoxLayout(dialog);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    iconLabel = new QLabel(dialog);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    horizontalLayout_2->addWidget(iconLabel);
    // The explanation stands in the vertical middle beside the icon.
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    verticalLayout->addWidget(label);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_2->addLayout(verticalLayout);
    verticalLayout_2->addLayout(horizontalLayout_2);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    butLogout = loginmsgformButton(dialog, "butLogout", "Odhlásit");
    horizontalLayout->addWidget(butLogout);
    butLogin = loginmsgformButton(dialog, "butLogin", "Přihlásit");
    butLogin->setDefault(true);
    horizontalLayout->addWidget(butLogin);
    butCancel = loginmsgformButton(dialog, "butCancel", "Storno");
    horizontalLayout->addWidget(butCancel);
    verticalLayout_2->addLayout(horizontalLayout);
    QObject::connect(butCancel, SIGNAL(clicked()), dialog, SLOT(reject()));
    // Comes last, since it looks at the children that exist and have their names by then. The
    // cancel button has no slot of that pattern and is connected by hand above.
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace zt
