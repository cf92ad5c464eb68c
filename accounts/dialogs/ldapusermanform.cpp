/*
 * Builds the account creation dialog from top to bottom: the summary, four password choices, a
 * warning and the button row. setupUi() takes its named widgets and rows from
 * ldapusermanformMake() and ldapusermanformRow(), and translates the texts under the context
 * LDAPUserMan. The object names are part of the wiring, since connectSlotsByName() runs last and
 * pairs them with the dialog's slots; renaming a widget here disconnects its slot. The struct only
 * borrows its pointers, as the dialog deletes the widgets.
 */
#include "ldapusermanform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

namespace {

QString ldapusermanformTr(const char *text)
{
    return QCoreApplication::translate("LDAPUserMan", text);
}

template <typename T>
T *ldapusermanformMake(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The row starts without a parent and gets its owner from the later addLayout(). A negative
// spacing keeps the default of the style, while 0 puts a radio button directly against the text
// field beside it.
QHBoxLayout *ldapusermanformRow(const char *name, int spacing)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(name));
    if (spacing >= 0)
        row->setSpacing(spacing);
    return row;
}

} // namespace

void LDAPUserManForm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("LDAPUserMan"));
    dialog->resize(400, 300);
    dialog->setWindowTitle(ldapusermanformTr("Založit účty"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    msg = ldapusermanformMake<QLabel>(dialog, "msg");
    msg->setText(ldapusermanformTr("Založit účty"));
    verticalLayout->addWidget(msg);
    // This spacer and the one below the warning both expand, so they share the spare height and
    // the choices stay near the middle.
    verticalLayout->addItem(new QSpacerItem(20, 206, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label = ldapusermanformMake<QLabel>(dialog, "label");
    label->setText(ldapusermanformTr("Zvolte prosím tvar hesla"));
    label->setMinimumSize(0, 40);
    verticalLayout->addWidget(label);

    // The radio buttons have the dialog as parent: one group.
    horizontalLayout_1 = ldapusermanformRow("horizontalLayout_1", -1);
    rbRandom = ldapusermanformMake<QRadioButton>(dialog, "rbRandom");
    rbRandom->setText(ldapusermanformTr("Náhodné heslo pro každý účet"));
    rbRandom->setMinimumSize(0, 20);
    // One button of an exclusive group is checked from the start, and a click cannot uncheck it
    // without checking another, so the dialog always finds a choice.
    rbRandom->setChecked(true);
    horizontalLayout_1->addWidget(rbRandom);
    verticalLayout->addLayout(horizontalLayout_1);

    horizontalLayout_2 = ldapusermanformRow("horizontalLayout_2", -1);
    rbEmail = ldapusermanformMake<QRadioButton>(dialog, "rbEmail");
    rbEmail->setText(ldapusermanformTr("Heslo dle emailu před @"));
    rbEmail->setMinimumSize(0, 20);
    horizontalLayout_2->addWidget(rbEmail);
    verticalLayout->addLayout(horizontalLayout_2);

    horizontalLayout_3 = ldapusermanformRow("horizontalLayout_3", 0);
    rbSuffix = ldapusermanformMake<QRadioButton>(dialog, "rbSuffix");
    rbSuffix->setText(ldapusermanformTr("Jako předch. bod plus suffix:"));
    horizontalLayout_3->addWidget(rbSuffix);
    suffix = ldapusermanformMake<QLineEdit>(dialog, "suffix");
    horizontalLayout_3->addWidget(suffix);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_3);

    horizontalLayout_4 = ldapusermanformRow("horizontalLayout_4", 0);
    rbAll = ldapusermanformMake<QRadioButton>(dialog, "rbAll");
    rbAll->setText(ldapusermanformTr("Stejné heslo všem:"));
    horizontalLayout_4->addWidget(rbAll);
    all = ldapusermanformMake<QLineEdit>(dialog, "all");
    horizontalLayout_4->addWidget(all);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_4);

    labelGuessable = ldapusermanformMake<QLabel>(dialog, "labelGuessable");
    labelGuessable->setText(ldapusermanformTr(
        "Varování: takové heslo lze snadno uhodnout. Ať si ho uživatelé hned po prvním přihlášení změní."));
    // Without wrapping, the long sentence would force the dialog far beyond its width of 400.
    labelGuessable->setWordWrap(true);
    // Hidden to match the checked rbRandom. Nothing in this form shows it again, so the dialog has
    // to switch it when the choice changes.
    labelGuessable->setVisible(false);
    verticalLayout->addWidget(labelGuessable);

    verticalLayout->addItem(new QSpacerItem(20, 205, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = ldapusermanformRow("horizontalLayout", -1);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = ldapusermanformMake<QPushButton>(dialog, "butCancel");
    butCancel->setText(ldapusermanformTr("Storno"));
    horizontalLayout->addWidget(butCancel);
    butOK = ldapusermanformMake<QPushButton>(dialog, "butOK");
    butOK->setText(ldapusermanformTr("OK"));
    // Return in the suffix or password field creates the accounts with it;
    // "Storno", the first button of the row, would otherwise take it.
    butOK->setDefault(true);
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);

    QObject::connect(butCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Only Cancel is connected directly. butOK reaches LDAPUserMan::on_butOK_clicked() through its
    // object name, which works because the widgets already exist here as named children of the
    // dialog.
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace zt
