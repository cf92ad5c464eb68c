/*
 * Builds the widgets of the sign-in dialogs, the user menu and the directory credentials dialog in
 * plain code. Each setupUi() names its window if it has no name yet, fills the pointers of its
 * struct and calls connectSlotsByName() last, because that call matches slots against children
 * that already exist. Widgets get the dialog as parent and layouts join its layout tree, so the
 * structs own nothing: their pointers are null before setupUi() and valid only while the dialog
 * lives. Layouts that no one needs afterwards stay local variables.
 */
#include "accounts/dialogs/loginforms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The context has to be the one under which the translations hold the text, so each form passes
// the name of its own dialog. Without a matching entry translate() returns the Czech source text.
QString loginformsTr(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// Expands only in height; the given size is a preferred one, not a fixed gap. A pair of these
// around a block keeps it vertically centred.
QSpacerItem *loginformsVSpacer(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// The counterpart for rows: it takes up the spare width, so whatever follows it in the row is
// pushed to the right.
QSpacerItem *loginformsHSpacer(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Parent and object name are set together, because a widget without its name would be missed by
// connectSlotsByName().
template <typename T>
T *loginformsMake(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// Changes an existing field in place and expects it not to be null. The hints ask the input method
// to hide the text, not to store it, and not to capitalise or predict, since either would change a
// password unnoticed. setInputMethodHints() replaces the whole set, so hints given to the field
// before this call are lost.
void makePasswordField(QLineEdit *field)
{
    field->setEchoMode(QLineEdit::Password);
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                               | Qt::ImhNoPredictiveText);
}

// Makes only the button row. TeacherLogin inserts its list at index 0 of verticalLayout and the
// page for another user at index 1, so both end up above these buttons; a new item at the top here
// would shift that order.
void TeacherLoginForm::setupUi(QDialog *dialog)
{
    const char *c = "TeacherLogin";
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("TeacherLogin"));
    dialog->resize(437, 500);
    dialog->setWindowTitle(loginformsTr(c, "Přihlášení"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(loginformsHSpacer(40, 20));
    butDel = loginformsMake<QPushButton>(dialog, "butDel");
    butDel->setText(loginformsTr(c, "Odstranit účet"));
    butDel->setToolTip(loginformsTr(
        c, "Odstraní uživatele ze seznamu.\nKdyž se uživatel znovu přihlásí,\nv seznamu se zase objeví."));
    // Push buttons in a dialog are auto-default, so this one would take the Return key once it had
    // the focus. Switched off, Return does not remove an account and stays with butLogin.
    butDel->setAutoDefault(false);
    horizontalLayout->addWidget(butDel);
    horizontalLayout->addItem(loginformsHSpacer(40, 20));
    butLogin = loginformsMake<QPushButton>(dialog, "butLogin");
    butLogin->setText(loginformsTr(c, "Přihlásit"));
    butLogin->setDefault(true);
    horizontalLayout->addWidget(butLogin);
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(dialog);
}

// A page to be embedded rather than a dialog of its own, used both by the account chooser and by
// its password dialog. It has no buttons; the surrounding dialog supplies them and reads the two
// fields.
void TeacherLoginOtherForm::setupUi(QWidget *widget)
{
    const char *c = "TeacherLoginOtherWidget";
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("TeacherLoginOtherWidget"));
    widget->resize(400, 300);
    widget->setWindowTitle(loginformsTr(c, "Form"));
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The surrounding layout already brings margins; without the zeros the fields would be
    // indented twice.
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addItem(loginformsVSpacer(20, 108));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label = loginformsMake<QLabel>(widget, "label");
    label->setText(loginformsTr(c, "Přihlašovací jméno:"));
    gridLayout->addWidget(label, 0, 0);
    lineEditLogin = loginformsMake<QLineEdit>(widget, "lineEditLogin");
    lineEditLogin->setInputMethodHints(Qt::ImhNoPredictiveText);
    gridLayout->addWidget(lineEditLogin, 0, 1);
    // Made right after the login field, because Tab follows the order of creation unless told
    // otherwise. The labels in between do not take the focus.
    lineEditPasswd = loginformsMake<QLineEdit>(widget, "lineEditPasswd");
    makePasswordField(lineEditPasswd);
    gridLayout->addWidget(lineEditPasswd, 1, 1);
    label_2 = loginformsMake<QLabel>(widget, "label_2");
    label_2->setText(loginformsTr(c, "Heslo:"));
    gridLayout->addWidget(label_2, 1, 0);
    labelLostPasswd = loginformsMake<QLabel>(widget, "labelLostPasswd");
    // The text is set later by TeacherLoginOtherWidget, which rebuilds the link whenever the login
    // changes. Rich text is fixed here so that the label need not guess the format.
    labelLostPasswd->setTextFormat(Qt::RichText);
    // The label opens the link itself in the system browser; without this it would only emit
    // linkActivated().
    labelLostPasswd->setOpenExternalLinks(true);
    gridLayout->addWidget(labelLostPasswd, 2, 1);
    horizontalLayout->addLayout(gridLayout);
    keybButton = loginformsMake<QToolButton>(widget, "keybButton");
    horizontalLayout->addWidget(keybButton, 0, Qt::AlignTop);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(loginformsVSpacer(20, 108));
    QMetaObject::connectSlotsByName(widget);
}

// A single password field with its keyboard button. Neither button is connected here, so the
// dialog has to supply slots named after okButton and cancelButton or connect them itself.
void PasswordDialogForm::setupUi(QDialog *dialog)
{
    const char *c = "PasswordDialog";
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("PasswordDialog"));
    dialog->resize(400, 99);
    dialog->setWindowTitle(loginformsTr(c, "Heslo"));
    auto *verticalLayout_2 = new QVBoxLayout(dialog);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = loginformsMake<QLabel>(dialog, "label");
    label->setText(loginformsTr(c, "Zadejte heslo:"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setMinimumSize(0, 0);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(label);
    passwordEdit = loginformsMake<QLineEdit>(dialog, "passwordEdit");
    passwordEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    passwordEdit->setMinimumSize(180, 0);
    // Text cannot be dragged into the field; typing and pasting still work.
    passwordEdit->setAcceptDrops(false);
    makePasswordField(passwordEdit);
    horizontalLayout->addWidget(passwordEdit);
    keybButton = loginformsMake<QToolButton>(dialog, "keybButton");
    horizontalLayout->addWidget(keybButton);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(loginformsHSpacer(108, 20));
    cancelButton = loginformsMake<QPushButton>(dialog, "cancelButton");
    cancelButton->setText(loginformsTr(c, "Zpět"));
    horizontalLayout_2->addWidget(cancelButton);
    okButton = loginformsMake<QPushButton>(dialog, "okButton");
    okButton->setText(loginformsTr(c, "OK"));
    // Return in the password field presses OK; Cancel comes first in the row and would otherwise
    // be taken as the default.
    okButton->setDefault(true);
    horizontalLayout_2->addWidget(okButton);
    verticalLayout->addLayout(horizontalLayout_2);
    verticalLayout_2->addLayout(verticalLayout);
    QMetaObject::connectSlotsByName(dialog);
}

// A centred column of buttons made from one table. The order of the table is the order on the
// screen, and each row carries the address of the struct member that receives its button.
void UserMenuDialogForm::setupUi(QDialog *dialog)
{
    const char *c = "UserMenuDialog";
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("UserMenuDialog"));
    dialog->resize(400, 370);
    dialog->setWindowTitle(QString());
    auto *horizontalLayout = new QHBoxLayout(dialog);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(loginformsHSpacer(144, 20));
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    // button points to the member to fill, name becomes the object name used for the slot
    // connection, and text is translated only in the loop.
    struct Entry {
        QPushButton **button;
        const char *name;
        const char *text;
        bool minimumWidth;
    };
    // To add a button, declare its member and add a row here. A name that differs from the one in
    // the dialog's slot leaves the button without effect.
    const Entry entries[] = {{&butLogout, "butLogout", "Odhlásit se", true},
                             {&butProfile, "butProfile", "Profil uživatele", true},
                             {&butSettings, "butSettings", "Nastavení", true},
                             {&butPasswd, "butPasswd", "Změna hesla", true},
                             {&butChngLogin2, "butChngLogin2", "Změna přihlašovacího emailu", false},
                             {&butAdmin, "butAdmin", "Změna admina", true},
                             {&butAdministration, "butAdministration", "Administrace", true}};
    for (const Entry &entry : entries) {
        QPushButton *button = loginformsMake<QPushButton>(dialog, entry.name);
        button->setText(loginformsTr(c, entry.text));
        // 160 is a lower limit that evens out the short texts. The row for changing the sign-in
        // e-mail has the longest text and is left to its natural width.
        if (entry.minimumWidth)
            button->setMinimumSize(160, 0);
        // With auto-default off for each button there is no default one, so Return does not
        // trigger an entry by accident.
        button->setAutoDefault(false);
        verticalLayout->addWidget(button);
        *entry.button = button;
    }
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->addItem(loginformsHSpacer(143, 20));
    QMetaObject::connectSlotsByName(dialog);
}

// Login and password stand in a grid with the keyboard button beside it, followed by the sign-in
// button, a free row and the server check box.
void BasicLoginDialogForm::setupUi(QDialog *dialog)
{
    const char *c = "BasicLoginDialog";
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("BasicLoginDialog"));
    dialog->resize(500, 260);
    dialog->setWindowTitle(loginformsTr(c, "Přihlášení studenta"));
    auto *verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    login = loginformsMake<QLineEdit>(dialog, "login");
    login->setPlaceholderText(loginformsTr(c, "Zadejte svůj přihlašovací email"));
    // Click focus leaves this field and the password field out of the Tab order, and the dialog
    // does not put the cursor there by itself when it opens. The placeholder therefore stays
    // readable until the user clicks.
    login->setFocusPolicy(Qt::ClickFocus);
    login->setInputMethodHints(Qt::ImhNoPredictiveText);
    gridLayout->addWidget(login, 0, 1);
    label = loginformsMake<QLabel>(dialog, "label");
    label->setText(loginformsTr(c, "Přihlašovací email:"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label, 0, 0);
    label_2 = loginformsMake<QLabel>(dialog, "label_2");
    label_2->setText(loginformsTr(c, "Heslo:"));
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label_2, 1, 0);
    passwd = loginformsMake<QLineEdit>(dialog, "passwd");
    passwd->setFocusPolicy(Qt::ClickFocus);
    makePasswordField(passwd);
    gridLayout->addWidget(passwd, 1, 1);
    horizontalLayout_2->addLayout(gridLayout);
    keybButton = loginformsMake<QToolButton>(dialog, "keybButton");
    horizontalLayout_2->addWidget(keybButton, 0, Qt::AlignVCenter);
    verticalLayout->addLayout(horizontalLayout_2);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(loginformsHSpacer(40, 20));
    loginButton = loginformsMake<QPushButton>(dialog, "loginButton");
    loginButton->setText(loginformsTr(c, "Přihlásit"));
    QFont bold = loginButton->font();
    // 75 is the value of QFont::Bold on the weight scale of Qt 5. The font is copied first so that
    // family and size stay those of the button.
    bold.setWeight(75);
    loginButton->setFont(bold);
    horizontalLayout->addWidget(loginButton);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    // Nothing is added to this row here, so it takes no room of its own. It is kept in the struct
    // so that the dialog can put a widget into it later.
    horizontalLayoutForWebView = new QHBoxLayout;
    horizontalLayoutForWebView->setObjectName(QStringLiteral("horizontalLayoutForWebView"));
    verticalLayout->addLayout(horizontalLayoutForWebView);
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    serverLoginCheck = loginformsMake<QCheckBox>(dialog, "serverLoginCheck");
    serverLoginCheck->setText(loginformsTr(c, "Přihlásit na server"));
    // Ticked and disabled: the box shows a state that the user cannot change by clicking, while
    // code can still set it.
    serverLoginCheck->setChecked(true);
    serverLoginCheck->setEnabled(false);
    verticalLayout->addWidget(serverLoginCheck);
    QMetaObject::connectSlotsByName(dialog);
}

// The credentials dialog of a directory bind. The labels are made before the fields, but only the
// fields take part in the Tab order, so it runs from login to password and on to the buttons.
void LDAPLoginForm::setupUi(QDialog *dialog)
{
    const char *c = "LDAPLogin";
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("LDAPLogin"));
    dialog->resize(312, 160);
    dialog->setWindowTitle(loginformsTr(c, "Přihlášení do LDAPu"));
    auto *verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label_4 = loginformsMake<QLabel>(dialog, "label_4");
    label_4->setText(loginformsTr(c, "Přihlašovací údaje pro LDAP"));
    QFont big = label_4->font();
    big.setPointSize(12);
    label_4->setFont(big);
    verticalLayout->addWidget(label_4);
    auto *formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    label = loginformsMake<QLabel>(dialog, "label");
    label->setText(loginformsTr(c, "Login:"));
    label_2 = loginformsMake<QLabel>(dialog, "label_2");
    label_2->setText(loginformsTr(c, "Heslo:"));
    login = loginformsMake<QLineEdit>(dialog, "login");
    password = loginformsMake<QLineEdit>(dialog, "password");
    makePasswordField(password);
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    formLayout->setWidget(1, QFormLayout::LabelRole, label_2);
    formLayout->setWidget(0, QFormLayout::FieldRole, login);
    formLayout->setWidget(1, QFormLayout::FieldRole, password);
    verticalLayout->addLayout(formLayout);
    verticalLayout->addItem(loginformsVSpacer(20, 40));
    // The form leaves the warning visible whatever the connection is like. Hiding it for an
    // encrypted one is up to LDAPLogin, which is told about the encryption when it is created.
    labelWarning = loginformsMake<QLabel>(dialog, "labelWarning");
    labelWarning->setText(loginformsTr(c, "Varování: Zadané údaje budou poslány po síti nezašifrované."));
    verticalLayout->addWidget(labelWarning);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(loginformsHSpacer(40, 20));
    butCancel = loginformsMake<QPushButton>(dialog, "butCancel");
    butCancel->setText(loginformsTr(c, "Storno"));
    horizontalLayout->addWidget(butCancel);
    butOK = loginformsMake<QPushButton>(dialog, "butOK");
    butOK->setText(loginformsTr(c, "OK"));
    // Return in a field signs in with what was typed; "Storno", the first
    // button of the row, would otherwise take it.
    butOK->setDefault(true);
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);
    QObject::connect(butCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // accept() is virtual, so this connection runs LDAPLogin::accept(), where an empty password is
    // refused. A slot named on_butOK_clicked would be connected by the next line as well and run
    // in addition.
    QObject::connect(butOK, &QPushButton::clicked, dialog, &QDialog::accept);
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace zt
