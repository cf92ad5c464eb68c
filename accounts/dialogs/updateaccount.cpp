#include "accounts/dialogs/updateaccount.h"

#include "accounts/accountshost.h"
#include "accounts/dialogs/accountexchange.h"
#include "common/dialogs/modaldialogs.h"
#include "dialogs/dialogwindowhost.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zt {

namespace {

const QString updateaccountRequired = QStringLiteral("* ");

} // namespace

UpdateAccount::UpdateAccount(QWidget *parent) : QDialog(parent), help(QStringLiteral("pages/usermenu.html#net"))
{
    form.setupUi(this);
    setupDialogKeybButton(form.keybButton, false);
    pairs = {{form.labelSurname, form.leSurname},
             {form.labelAddrStreetName, form.leAddrStreetName},
             {form.labelAddrStreetNum, form.leAddrStreetNum},
             {form.labelAddrCity, form.leAddrCity},
             {form.labelAddrPostCode, form.leAddrPostCode},
             {form.labelPhone, form.lePhone}};

    const LoginSession session = accountsHost() ? accountsHost()->loginSession() : LoginSession();
    AccountExchange load;
    load.digest = session.passwd;
    load.login = session.login;
    load.waitDelay = accountWaitDelay();
    load.waitMessage = tr("Probíhá načítání údajů ze serveru.");
    load.cancelText = tr("Ukončit volání");
    load.otherTitle = tr("Chyba");
    Service2 service;
    service.calls.append(Service2::op_getAccount());
    if (runAccountExchange(service, load, this)) {
        const QString text = fieldText(service.results.value(0));
        if (!text.isEmpty())
            fillFromAccountText(text);
        else
            modalCritical(this, tr("Chyba"),
                          tr("Pro uživatele %1 se nepodařilo získat stávající údaje.")
                              .arg(session.login2.isEmpty() ? session.login : session.login2));
    }
    for (const auto &pair : pairs)
        connect(pair.second, &QLineEdit::textChanged, this, &UpdateAccount::slot_textChanged);
}

UpdateAccount::~UpdateAccount() = default;

void UpdateAccount::fillFromAccountText(const QString &accountText)
{
    QString text = accountText;
    int last = text.lastIndexOf(QLatin1Char('#'));
    if (last >= 0)
        text.truncate(last);
    // From the end: the post code first, the first name is what is left.
    QLineEdit *const fromEnd[] = {form.leAddrPostCode,   form.leAddrCity, form.leAddrStreetNum,
                                  form.leAddrStreetName, form.lePhone,    form.leSurname};
    QList<QLineEdit *> given;
    for (QLineEdit *edit : fromEnd) {
        last = text.lastIndexOf(QLatin1Char('#'));
        if (last < 0)
            break;
        edit->setText(text.mid(last + 1));
        given.append(edit);
        text.truncate(last);
    }
    form.leFirstName->setText(text);
    // A field the service sent empty had no value there, so it is not
    // required; a field the text did not reach at all stays required.
    for (int i = pairs.size() - 1; i >= 0; --i) {
        QLabel *label = pairs.at(i).first;
        QLineEdit *edit = pairs.at(i).second;
        if (given.contains(edit) && edit->text().isEmpty() && label->text().startsWith(updateaccountRequired))
            label->setText(label->text().mid(updateaccountRequired.size()));
    }
    slot_textChanged();
}

bool UpdateAccount::event(QEvent *event)
{
    help.handleEvent(event);
    return QDialog::event(event);
}

void UpdateAccount::slot_textChanged()
{
    bool complete = true;
    for (const auto &pair : pairs)
        if (pair.first->text().startsWith(updateaccountRequired) && pair.second->text().isEmpty())
            complete = false;
    form.butOK->setEnabled(complete);
}

void UpdateAccount::on_butCancel_clicked()
{
    reject();
}

void UpdateAccount::on_butOK_clicked()
{
    AccountExchange reach;
    reach.waitDelay = accountWaitDelay();
    reach.waitMessage = tr("Čekáme na reakci serveru, než budeme měnit údaje.");
    reach.cancelText = tr("Nechat údaje staré");
    reach.otherTitle = tr("Chyba komunikace");
    reach.errorSuffix = tr("\nÚdaje zůstaly staré.");
    {
        Service2 echo;
        echo.calls.append(Service2::op_echo(QString()));
        if (!runAccountExchange(echo, reach, this))
            return;
    }

    const LoginSession session = accountsHost() ? accountsHost()->loginSession() : LoginSession();
    AccountExchange change;
    change.digest = session.passwd;
    change.login = session.login;
    change.waitDelay = 5000;
    change.waitMessage = tr("Probíhá změna údajů na serveru.");
    change.cancelText = tr("Ukončit volání");
    change.otherTitle = tr("Chyba");
    Service2 service;
    service.calls.append(Service2::op_updateAccount(
        {form.leFirstName->text(), form.leSurname->text(), form.lePhone->text(), form.leAddrStreetName->text(),
         form.leAddrStreetNum->text(), form.leAddrCity->text(), form.leAddrPostCode->text()}));
    if (!runAccountExchange(service, change, this))
        return;
    qint32 code = 0;
    if (!readAccountResultCode(service, code, this))
        return;
    if (code == 0) {
        modalInformation(this, tr("Úspěšně změněno"), tr("Údaje byly úspěšně změněny."));
        accept();
        return;
    }
    QString message;
    switch (code) {
    case -9:
        message = tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte.");
        break;
    case -3:
        message = tr("Uživatel je neznámý nebo má jiné heslo.");
        break;
    case -2:
        message = tr("Měnění údajů skončilo chybou při zavírání databázového spojení.");
        break;
    case -1:
        message = tr("Při měnění údajů se vyskytla neznámá chyba.");
        break;
    default:
        message = tr("Měnění údajů skončilo neznámou chybou %1.").arg(code);
    }
    modalCritical(this, tr("Chyba změny údajů"), message);
}

} // namespace zt
