#include "dialogs/accounts/loginmsg.h"

#include "common/dialogs/modaldialogs.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace zt {

namespace {

LoginMsgHooks &loginmsgHooks()
{
    static LoginMsgHooks hooks;
    return hooks;
}

LoginSession loginmsgSession()
{
    return loginmsgHooks().session ? loginmsgHooks().session() : LoginSession();
}

} // namespace

void setLoginMsgHooks(const LoginMsgHooks &hooks)
{
    loginmsgHooks() = hooks;
}

LoginSession LoginMsg::session()
{
    return loginmsgSession();
}

bool LoginMsg::isAnonymous(const LoginSession &session)
{
    return session.login.isEmpty() || session.login.toLower() == QLatin1String("anonymous");
}

bool LoginMsg::evaluate(QString &message, int roles, bool fromServer)
{
    const LoginSession session = loginmsgSession();
    if (isAnonymous(session)) {
        if (roles == Administrator) {
            message = tr("Prosím přihlaste se jako administrátor.");
            return false;
        }
        if (roles == Teacher) {
            message = tr("Prosím přihlaste se jako učitel.");
            return false;
        }
        if (fromServer) {
            message = tr("Prosím přihlaste se.");
            return false;
        }
        return true;
    }
    if (roles != Administrator && roles != Teacher)
        return true;
    QString role;
    if (fromServer)
        role = loginmsgHooks().queryUserRole ? loginmsgHooks().queryUserRole() : QString();
    else
        role = session.role;
    if (role.isEmpty()) {
        message = tr("Nepodařilo se zjistit roli uživatele %1.")
                      .arg(session.login2.isEmpty() ? session.login : session.login2);
        return false;
    }
    // Exactly "admin" or "teacher": another spelling or an unknown role never
    // qualifies.
    if (roles == Teacher) {
        if (role == QLatin1String("teacher"))
            return true;
        message = tr("Prosím přihlaste se jako učitel.");
        return false;
    }
    if (role == QLatin1String("admin"))
        return true;
    message = tr("Prosím přihlaste se jako administrátor.");
    return false;
}

LoginMsg::LoginMsg(int roles, bool fromServer) : QDialog(dialogParentWindow()), roles(roles), fromServer(fromServer)
{
    setObjectName(QStringLiteral("LoginMsg"));
    // The form's texts are translated under the form's own name.
    setWindowTitle(QCoreApplication::translate("LoginMsg", "Dialog"));
    resize(400, 150);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    top->addWidget(iconLabel);
    auto *text = new QVBoxLayout;
    text->setObjectName(QStringLiteral("verticalLayout"));
    text->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    text->addWidget(label);
    text->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    top->addLayout(text);
    root->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    butLogout = new QPushButton(QCoreApplication::translate("LoginMsg", "Odhlásit"), this);
    butLogout->setObjectName(QStringLiteral("butLogout"));
    butLogin = new QPushButton(QCoreApplication::translate("LoginMsg", "Přihlásit"), this);
    butLogin->setObjectName(QStringLiteral("butLogin"));
    butLogin->setDefault(true);
    butCancel = new QPushButton(QCoreApplication::translate("LoginMsg", "Storno"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butLogout);
    buttons->addWidget(butLogin);
    buttons->addWidget(butCancel);
    root->addLayout(buttons);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);

    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    iconLabel->setPixmap(box.iconPixmap());
    updateButtons();
    QMetaObject::invokeMethod(this, "slot_eval", Qt::QueuedConnection);
}

bool LoginMsg::ensureLoggedIn(const QString &title, int roles, bool fromServer)
{
    QString message;
    if (evaluate(message, roles, fromServer))
        return true;
    LoginMsg dialog(roles, fromServer);
    dialog.setWindowTitle(title);
    return execModalDialog(&dialog) == QDialog::Accepted;
}

void LoginMsg::slot_eval()
{
    QString message;
    if (evaluate(message, roles, fromServer)) {
        accept();
        return;
    }
    label->setText(message);
    updateButtons();
}

void LoginMsg::updateButtons()
{
    const bool signedIn = !isAnonymous(loginmsgSession());
    butLogout->setEnabled(signedIn && bool(loginmsgHooks().logout));
    // Signing in needs the account chooser of the window.
    butLogin->setEnabled(!signedIn && bool(loginmsgHooks().login));
}

void LoginMsg::on_butLogout_clicked()
{
    if (loginmsgHooks().logout)
        loginmsgHooks().logout();
    updateButtons();
}

void LoginMsg::on_butLogin_clicked()
{
    if (loginmsgHooks().login)
        loginmsgHooks().login();
    slot_eval();
}

} // namespace zt
