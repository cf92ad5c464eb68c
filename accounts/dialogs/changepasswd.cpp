/*
 * Changes or first sets the password in two exchanges with the web service: an echo that shows the
 * server answers, then the change itself. The typed passwords go out only as MD5 digests, and the
 * session and zt.ini keep the same form. The session and the other local records take the new
 * digest only after the server answers 0; they follow in a fixed order, with the published login
 * state last. A failure before that point returns early and leaves the dialog open for another
 * try.
 */
#include "accounts/dialogs/changepasswd.h"

#include "accounts/accountshost.h"
#include "accounts/dialogs/accountexchange.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/inifileeditor.h"
#include "config/currentlogin.h"
#include "config/iniconfig.h"
#include "dialogs/dialogwindowhost.h"
#include "net/service/service2.h"
#include "platform/elevation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace zt {

ChangePasswd::ChangePasswd(bool create, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/usermenu.html#net"))
{
    form.setupUi(this);
    setupDialogKeybButton(form.keybButton, false);
    connect(form.butCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The mode has no field of its own: disabling oldPasswd both blocks typing and records create
    // mode for createMode(). This must follow setupUi, which makes the widgets touched here.
    if (create) {
        setWindowTitle(tr("Vytvoření hesla"));
        form.labelTop->setText(tr("Vytvoření hesla"));
        form.oldPasswd->setEnabled(false);
    }
}

ChangePasswd::~ChangePasswd() = default;

// Reads the mode back from the enabled state of oldPasswd, so code that enables or disables that
// field for another reason would also switch the dialog's mode.
bool ChangePasswd::createMode() const
{
    return !form.oldPasswd->isEnabled();
}

// The help filter sees each event first, but its result is not used: QDialog still handles the
// event and alone decides the return value.
bool ChangePasswd::event(QEvent *event)
{
    help.handleEvent(event);
    return QDialog::event(event);
}

void ChangePasswd::on_butOK_clicked()
{
    if (form.newPasswd->text() != form.newPasswd2->text()) {
        modalInformation(this, tr("Kontrola zadání hesla"),
                         tr("Hesla zadaná do políček \"%1\" a \"%2\" se liší.")
                             .arg(form.labelNewPasswd->text(), form.labelNewPasswd2->text()));
        return;
    }
    AccountsHost *host = accountsHost();
    if (!host)
        return;
    // A working copy: the changes made to it at the end count only once setLoginSession hands it
    // back.
    LoginSession session = host->loginSession();
    const bool create = createMode();

    // The administrator that zt.ini names keeps the digest there too: the
    // entry is prepared before anything is sent, so that a file that cannot
    // be written stops the change while the old password still holds.
    std::unique_ptr<IniFileEditor> iniEditor;
    // For everybody else, including an administrator under another login, iniEditor stays null,
    // and the write after the change relies on that to tell whether zt.ini is concerned.
    if (session.role == QLatin1String("admin") && session.login == adminFromIni().login) {
        const QString title = tr("Změna hesla administátora stornována");
        if (!isProcessElevated()) {
            modalCritical(this, title, tr("Heslo nelze změnit, protože aplikace není spuštěna jako správce."));
            return;
        }
        iniEditor.reset(new IniFileEditor);
        if (iniEditor->setValue(QStringLiteral("admin account"), QStringLiteral("admin"), true) != 0) {
            modalCritical(this, title,
                          tr("Heslo nelze změnit, protože selhala změna záznamu \"admin\" v souboru zt.ini."));
            return;
        }
    }

    // The typed old password is not compared with the session here; its digest goes to the server,
    // which judges it. In create mode there is nothing to type, so the digest the session already
    // holds signs the request and the old password's argument is sent empty.
    const QString oldDigest = create ? session.passwd : QString::fromLatin1(md5Hex(form.oldPasswd->text()));
    const QString newDigest = QString::fromLatin1(md5Hex(form.newPasswd->text()));

    // The echo changes nothing on the server, so a failure here can state plainly that the
    // password stayed as it was.
    AccountExchange reach;
    reach.waitDelay = accountWaitDelay();
    reach.waitMessage = create ? tr("Čekáme na reakci serveru, než budeme nastavovat heslo.")
                               : tr("Čekáme na reakci serveru, než budeme měnit heslo.");
    reach.cancelText = create ? tr("Nechat heslo nenastavené") : tr("Nechat heslo staré");
    reach.otherTitle = tr("Chyba komunikace");
    reach.errorSuffix = create ? tr("\nHeslo zůstalo nenastavené.") : tr("\nHeslo zůstalo staré.");
    {
        Service2 echo;
        echo.calls.append(Service2::op_echo(QString()));
        if (!runAccountExchange(echo, reach, this))
            return;
    }

    // No errorSuffix is set this time: once the change has been sent, a lost answer does not tell
    // whether the server carried it out.
    AccountExchange change;
    change.digest = oldDigest;
    change.login = session.login;
    change.waitDelay = 5000;
    change.waitMessage = create ? tr("Probíhá nastavení hesla na serveru.") : tr("Probíhá změna hesla na serveru.");
    change.cancelText = tr("Ukončit volání");
    change.otherTitle = tr("Chyba");
    Service2 service;
    service.calls.append(Service2::op_changePasswd(create ? QString() : oldDigest, newDigest));
    if (!runAccountExchange(service, change, this))
        return;
    qint32 code = 0;
    if (!readAccountResultCode(service, code, this))
        return;
    // Only 0 means success. A positive code, like an unlisted negative one, ends in the default
    // branch and is shown as a number.
    if (code != 0) {
        QString message;
        switch (code) {
        case -9:
            message = tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte.");
            break;
        case -4:
            message = create ? tr("Účet nenalezen.") : tr("Účet se starým heslem nenalezen.");
            break;
        case -3:
            message = tr("Uživatel je neznámý nebo má jiné heslo.");
            break;
        case -2:
            message = create ? tr("Nastavení hesla skončilo chybou při zavírání databázového spojení.")
                             : tr("Změna hesla skončila chybou při zavírání databázového spojení.");
            break;
        case -1:
            message = create ? tr("Při nastavování hesla se vyskytla neznámá chyba.")
                             : tr("Při měnění hesla se vyskytla neznámá chyba.");
            break;
        default:
            message = create ? tr("Nastavení hesla skončilo neznámou chybou %1.").arg(code)
                             : tr("Změna hesla skončila neznámou chybou %1.").arg(code);
        }
        modalCritical(this, create ? tr("Chyba nastavení hesla") : tr("Chyba změny hesla"), message);
        return;
    }

    if (create)
        modalInformation(this, tr("Úspěšně nastaveno"), tr("Heslo bylo úspěšně nastaveno."));
    else
        modalInformation(this, tr("Úspěšně změněno"), tr("Heslo bylo úspěšně změněno."));
    // From here on the server holds the new password, so nothing below returns early: a failed
    // zt.ini write is reported and the remaining records are still updated.
    session.passwd = newDigest;
    session.noPassword = false;
    host->setLoginSession(session);
    propagateAccountChange(session.login.toUtf8(), newDigest.toLatin1(), QByteArray());
    if (session.role == QLatin1String("admin")) {
        // The server has the new password already: a zt.ini that keeps the
        // old digest is said so, never passed over.
        if (iniEditor && !iniEditor->writeValue(session.login + QLatin1Char(':') + newDigest, true))
            modalCritical(this, tr("Chyba"),
                          tr("Heslo bylo na serveru změněno, ale záznam \"admin\" v souboru zt.ini se nepodařilo "
                             "zapsat."));
        iniEditor.reset();
        // Done for any administrator, not just the one in zt.ini. Requests signed as the current
        // user need the new digest, since the server no longer knows the old one.
        CurrentLogin admin;
        admin.login = session.login;
        admin.name = session.login2.isEmpty() ? session.login : session.login2;
        admin.password = newDigest;
        setCurrentUser(admin);
    }
    // Published last, when the session and the current administrator already carry the new digest.
    host->publishLoginState();
    accept();
}

} // namespace zt
