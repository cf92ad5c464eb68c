/*
 * Reads people from an LDAP directory and creates server accounts for chosen rows of the
 * AdminToolLDAP table. Loading goes through connectLDAP, which opens the connection, settles the
 * search base and binds, and then makes one search whose entries become LDAPUserEntry objects.
 * Creation sends one service call per row, with a password chosen by the radio buttons, and asks
 * after a failure whether to go on. Random passwords are gathered on the way and handed to
 * NewPasswordsList, which shows them until it is closed. An administrator must be logged in before
 * creation starts, because that login and digest sign each request.
 */
#include "ldapuserman.h"

#include "accounts/dialogs/admintoolldap.h"
#include "accounts/dialogs/loginforms.h"
#include "common/accounts/authhash.h"
#include "common/dialogs/modaldialogs.h"
#include "config/currentlogin.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "config/inikeys.h"
#include "config/scrivosettings.h"
#include "dialogs/accounts/loginmsg.h"
#include "net/service/service2.h"
#include "platform/ldapconnection.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zt {

namespace {

// The directory's texts keep the context of their class's name, as the
// forms' texts do.
QString ldapusermanTr(const char *text)
{
    return QCoreApplication::translate("LDAPUserMan", text);
}

// Overwrites the characters before letting go of them, as clear() alone would only drop the
// buffer. QString shares its data implicitly, so fill() detaches first: another QString with the
// same text keeps it and needs its own wipe.
void ldapusermanWipe(QString &text)
{
    text.fill(QLatin1Char('\0'));
    text.clear();
}

} // namespace

// ---- LDAPLogin ----

LDAPLogin::LDAPLogin(bool encrypted) : QDialog(dialogParentWindow()), ui(new LDAPLoginForm)
{
    ui->setupUi(this);
    // A simple bind sends the password as it is typed, so the user is warned when the connection
    // does not encrypt it.
    ui->labelWarning->setVisible(!encrypted);
}

LDAPLogin::~LDAPLogin()
{
    clearPassword();
}

QString LDAPLogin::login() const
{
    return ui->login->text();
}

QString LDAPLogin::password() const
{
    return ui->password->text();
}

void LDAPLogin::clearPassword()
{
    ui->password->clear();
}

void LDAPLogin::accept()
{
    // LDAP treats a simple bind with a name and an empty password as unauthenticated, and a server
    // may report success without having checked anybody. An empty password is therefore stopped
    // here; the login is not checked.
    if (ui->password->text().isEmpty()) {
        modalWarning(this, windowTitle(), QCoreApplication::translate("LDAPLogin", "Zadejte heslo."));
        ui->password->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}

// ---- the directory ----

QString LDAPUserMan::baseDnFromDomain(const QString &domain)
{
    // "skola.example.cz" gives "dc=skola,dc=example,dc=cz". Empty parts are skipped, so a trailing
    // dot adds no bare "dc=", and an empty domain gives an empty base.
    QStringList parts;
    for (const QString &part : domain.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        parts << QStringLiteral("dc=") + part;
    return parts.join(QLatin1Char(','));
}

int LDAPUserMan::bindMethod()
{
    bool ok = false;
    // Read as decimal only: "1158" is the default's own value, while "0x486" does not parse and
    // falls back to the default, as a missing setting does.
    const int method = settings()->value(QStringLiteral("ldapBindMethod")).toString().toInt(&ok, 10);
    return ok ? method : 0x486;
}

QString LDAPUserMan::loginAttribute()
{
    const QString attr = iniValue(QStringLiteral("ldapLoginAttr"));
    if (attr.isEmpty())
        return iniDefault(QStringLiteral("ldapLoginAttr"));
    // It goes into the search filter as it stands: only an attribute name may.
    if (!LdapConnection::isAttributeDescription(attr)) {
        debugLog(QStringLiteral("ldapLoginAttr is not an attribute name; \"%1\" is used instead.")
                     .arg(iniDefault(QStringLiteral("ldapLoginAttr"))));
        return iniDefault(QStringLiteral("ldapLoginAttr"));
    }
    return attr;
}

QString LDAPUserMan::usersFilter(const QString &loginAttr, const QString &usersFilterSetting)
{
    // With the attribute "mail", an empty setting gives "(mail=*)", which matches whoever has a
    // value there; "objectClass=person" gives "(&(objectClass=person)(mail=*))". The login
    // condition is joined by "and" in each form, so the setting can narrow the selection but never
    // let in a person without a login value.
    const QString item = QLatin1Char('(') + loginAttr + QStringLiteral("=*)");
    const QString extra = usersFilterSetting.trimmed();
    if (extra.isEmpty())
        return item;
    // A complete filter with its own parentheses is taken as it stands.
    if (extra.startsWith(QLatin1Char('(')))
        return QStringLiteral("(&") + extra + item + QLatin1Char(')');
    return QStringLiteral("(&(") + extra + QLatin1Char(')') + item + QLatin1Char(')');
}

// Returns a bound connection, or null. A caller that passes errorText allows the credentials
// dialog; null there means a silent attempt that gives up when the negotiated bind fails. An empty
// errorText beside a null result means the user cancelled, which is no error to report. baseDn is
// already filled when the bind is tried.
std::unique_ptr<LdapConnection> LDAPUserMan::connectLDAP(QString &baseDn, QString *errorText)
{
    baseDn.clear();
    if (errorText)
        errorText->clear();
    const QString host = iniValue(QStringLiteral("ldapHost"));
    auto connection = std::make_unique<LdapConnection>();
    LdapConnection::Failure failure = LdapConnection::Failure::None;
    int code = 0;
    if (!connection->open(host, &failure, &code)) {
        if (errorText) {
            // arg() replaces the lowest-numbered marker still left, so the code has to come first
            // and the host second, although %2 stands earlier in the text.
            if (failure == LdapConnection::Failure::Init)
                *errorText = host.isEmpty()
                                 ? ldapusermanTr("Nepodařilo se inicializovat LDAP - chyba %1.").arg(code)
                                 : ldapusermanTr("Nepodařilo se inicializovat LDAP (ldapHost = %2) - chyba %1.").arg(code).arg(host);
            else
                *errorText = host.isEmpty()
                                 ? ldapusermanTr("Nepodařilo se připojit k LDAPu - chyba %1.").arg(code)
                                 : ldapusermanTr("Nepodařilo se připojit k LDAPu (ldapHost = %2) - chyba %1.").arg(code).arg(host);
        }
        return nullptr;
    }
    // A configured ldapBase wins; the directory is asked for its domain only when the setting is
    // empty.
    baseDn = iniValue(QStringLiteral("ldapBase"));
    if (baseDn.isEmpty()) {
        QString domain;
        if (!connection->dnsDomain(&domain, &code)) {
            if (errorText)
                *errorText = ldapusermanTr("Nepodařilo se načíst z LDAPu doménové jméno - chyba %1.").arg(code);
            return nullptr;
        }
        baseDn = baseDnFromDomain(domain);
    }
    if (connection->bindNegotiated(bindMethod()) == 0)
        return connection;
    // The dialog needs a place to report its outcome, so without errorText the user is not asked.
    if (!errorText)
        return nullptr;
    LDAPLogin dialog(connection->encrypted());
    if (execDialogOnStack(&dialog) != QDialog::Accepted) {
        errorText->clear();
        return nullptr;
    }
    // The password is copied out and its field emptied before the bind, which may take a while.
    // The login field stays filled, as the bind still reads it from the dialog.
    QString password = dialog.password();
    dialog.clearPassword();
    code = connection->bindSimple(dialog.login(), password);
    if (code != 0) {
        *errorText = ldapusermanTr("Nepodařilo se přihlásit k LDAPu - chyba %1.").arg(code);
        return nullptr;
    }
    return connection;
}

// Appends to users without clearing it first, and the new entries belong to the caller, who must
// delete them. After a false return the list is as it was, since entries are added only when the
// search has succeeded.
bool LDAPUserMan::loadLDAPUsers(QList<LDAPUserEntry *> &users)
{
    QString baseDn;
    QString error;
    std::unique_ptr<LdapConnection> connection = connectLDAP(baseDn, &error);
    if (!connection) {
        if (!error.isEmpty())
            modalCritical(dialogParentWindow(), ldapusermanTr("Chyba"), error);
        return false;
    }
    const QString attr = loginAttribute();
    const QString filter = usersFilter(attr, iniValue(QStringLiteral("ldapUsersFilter")));
    QList<LdapConnection::Entry> found;
    const int rc = connection->search(
        baseDn, filter, {QStringLiteral("givenName"), QStringLiteral("sn"), attr, QStringLiteral("sAMAccountName")},
        &found);
    // The connection is no longer needed, and closing it here keeps it from staying open while an
    // error box waits for the user.
    connection.reset();
    if (rc != 0) {
        modalCritical(dialogParentWindow(), ldapusermanTr("Chyba"),
                      ldapusermanTr("Nepodařilo se načíst uživatele z LDAPu (ldapBase = %2) - chyba %1.").arg(rc).arg(baseDn));
        return false;
    }
    int taken = 0;
    for (const LdapConnection::Entry &entry : found) {
        if (++taken > 999999999)
            break;
        auto *user = new LDAPUserEntry;
        users.append(user);
        // The comparison is case-sensitive. The login attribute is tested before sAMAccountName,
        // so when the setting names sAMAccountName itself, its values go to logins and
        // accountNames stays empty.
        for (const auto &attribute : entry.attributes) {
            // Exact names; the first that matches decides.
            QStringList *list = nullptr;
            if (attribute.first == QLatin1String("givenName"))
                list = &user->givenNames;
            else if (attribute.first == QLatin1String("sn"))
                list = &user->surnames;
            else if (attribute.first == attr)
                list = &user->logins;
            else if (attribute.first == QLatin1String("sAMAccountName"))
                list = &user->accountNames;
            // Values are added, not assigned: an attribute with several values keeps them all, and
            // one that the directory did not return leaves its list empty.
            if (list)
                *list += attribute.second;
        }
    }
    return true;
}

QString LDAPUserMan::countText(int n, const QString &one, const QString &few, const QString &many)
{
    // Czech has three plural forms: 1 takes the first, 2 to 4 the second, and the rest, 0 and 22
    // included, the third. The text for 1 is returned without arg(), so it must spell the number
    // out and hold no %1.
    if (n == 1)
        return one;
    return (n >= 2 && n <= 4 ? few : many).arg(n);
}

const QString &LDAPUserMan::randomAlphabet()
{
    // Leaves out l, o, I, O, 0 and 1, which are easily confused when a password is copied from
    // paper. 56 characters remain.
    static const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    return alphabet;
}

QString LDAPUserMan::randomPassword()
{
    const QString &alphabet = randomAlphabet();
    // bounded() excludes its limit, so the index runs from 0 to 55. Twelve independent draws from
    // 56 characters give just under 70 bits, and system() takes them from the operating system's
    // generator.
    QString password;
    for (int i = 0; i < 12; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

// ---- the bulk creation ----

LDAPUserMan::LDAPUserMan(const QString &summary, AdminToolLDAP *owner, const QList<int> &rows)
    : QDialog(owner), ui(new LDAPUserManForm), owner(owner), rows(rows)
{
    ui->setupUi(this);
    ui->msg->setText(summary);
    // Switching from one button to another changes two of them, so the slot may run twice; it
    // works the label out from rbRandom each time, and the repeat does no harm. The direct call
    // below covers the state before the first click.
    for (QRadioButton *button : {ui->rbRandom, ui->rbEmail, ui->rbSuffix, ui->rbAll})
        connect(button, &QRadioButton::toggled, this, &LDAPUserMan::updateWarning);
    updateWarning();
}

LDAPUserMan::~LDAPUserMan() = default;

void LDAPUserMan::updateWarning()
{
    ui->labelGuessable->setVisible(!ui->rbRandom->isChecked());
}

QString LDAPUserMan::passwordFor(const QString &login) const
{
    if (ui->rbAll->isChecked())
        return ui->all->text();
    const int at = login.indexOf(QLatin1Char('@'));
    const QString local = at < 0 ? login : login.left(at);
    return ui->rbSuffix->isChecked() ? local + ui->suffix->text() : local;
}

void LDAPUserMan::on_butOK_clicked()
{
    if (!LoginMsg::ensureLoggedIn(ldapusermanTr("Chyba"), LoginMsg::Administrator, true))
        return;
    const CurrentLogin admin = currentUser();
    // The name is used in a message, the login and the digest sign the requests. When one is
    // missing, nothing is sent and the dialog stays open.
    if (admin.login.isEmpty() || admin.name.isEmpty() || admin.password.isEmpty()) {
        modalCritical(this, ldapusermanTr("Chyba"), ldapusermanTr("Nepodařilo se získat přihlašovací údaje administrátora."));
        return;
    }
    const bool random = ui->rbRandom->isChecked();
    QList<NewPasswordsList::Account> made;
    // total and created describe the current batch, not the whole run: a failure after which the
    // user goes on starts a new batch with the rows that remain.
    int total = rows.size();
    int created = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // rows holds row numbers of the owner's table, so they fit only while that table keeps its
        // order. The values are read when the row's turn comes, not when the dialog opens.
        const AdminToolLDAP::Fields fields = owner->accountFields(rows.at(i));
        const QString &login = fields.login;
        QString password = random ? randomPassword() : passwordFor(login);
        const QString digest = QString::fromLatin1(md5Hex(password));
        // The operation takes its texts by position. Seven are filled here and eight empty ones
        // follow, to make 15; a new value must not shift those already placed.
        QStringList texts{dailyAuthHash(login, digest), login, admin.login, digest,
                          fields.givenName, fields.surname, fields.role};
        while (texts.size() < 15)
            texts << QString();
        QString failure;
        {
            // The inner block ends the service object before a message box below can wait for the
            // user.
            Service2 service;
            service.calls.append(Service2::op_createAccount(texts));
            QString prefix;
            if (created > 0)
                prefix = countText(created, ldapusermanTr("Zatím byl úspěšně založen 1 účet.\n"),
                                          ldapusermanTr("Zatím byly úspěšně založeny %1 účty.\n"),
                                          ldapusermanTr("Zatím bylo úspěšně založeno %1 účtů.\n"));
            const QString wait = prefix + ldapusermanTr("Zakládáme nového uživatele.");
            const QString cancel = ldapusermanTr("Zrušit zakládání nových uživatelů");
            // Under the administrator's login and daily hash: the service
            // creates accounts only for the administrator who signs the request.
            if (!service.startAndWait(admin.password, admin.login, Service2::serverDown() ? 1000 : 5000, &wait,
                                      &cancel, nullptr, this)) {
                // State 3 ends the whole run without a report. Accounts made before it still reach
                // the password list after the loop.
                if (service.state() == 3) {
                    ldapusermanWipe(password);
                    break;
                }
                failure = service.errorText() + ldapusermanTr("\nNového uživatele se na serveru pravděpodobně nepodařilo založit.");
            } else {
                qint32 value = 0;
                // Unlike the password change, where 0 is success, this operation succeeds with 1
                // or more; 0 falls to the default branch below as an error.
                if (!Service2::resultInt(service.results.value(0), value)) {
                    failure = ldapusermanTr("Server vrátil neplatná data.\nNového uživatele se na serveru pravděpodobně nepodařilo založit.");
                } else if (value >= 1) {
                    ++created;
                    const QString name = (fields.givenName + QLatin1Char(' ') + fields.surname).trimmed();
                    // The password is kept only when it was random, because the other kinds are
                    // known to the administrator who chose them.
                    made.append({name, login, random ? password : QString()});
                } else {
                    switch (value) {
                    case -1: failure = ldapusermanTr("Při zakládání účtu se vyskytla neznámá chyba."); break;
                    case -2: failure = ldapusermanTr("Založení účtu skončilo chybou při zavírání databázového spojení."); break;
                    case -3: failure = ldapusermanTr("Při komunikaci se serverem došlo k chybě autorizace."); break;
                    case -4: failure = ldapusermanTr("Uživatel %1 už existuje.").arg(login); break;
                    case -5: failure = ldapusermanTr("Uživatel %1 není administrátor.").arg(admin.name); break;
                    case -6: failure = ldapusermanTr("Uživatel %1 byl vytvořen ale registrace ZT neproběhla.").arg(login); break;
                    case -7: failure = ldapusermanTr("Založení účtu skončilo chybou při vytváření administrátorského podúčtu."); break;
                    case -8: failure = ldapusermanTr("Uživatel je neznámý."); break;
                    case -9: failure = ldapusermanTr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte."); break;
                    case -10: failure = ldapusermanTr("Email neexistuje."); break;
                    default: failure = ldapusermanTr("Založení účtu skončilo chybou %1.").arg(value);
                    }
                }
            }
        }
        // This wipes the loop's own text; the one stored in made is detached from it and stays
        // readable for the list shown at the end.
        ldapusermanWipe(password);
        if (failure.isEmpty()) {
            // The closing message counts only the accounts since the last failure. With 5 rows and
            // a failure on the second, the error report names the 1 account made before it; if the
            // other 3 then succeed, this message says 3.
            if (i == rows.size() - 1) {
                if (created == 1)
                    modalInformation(this, ldapusermanTr("Účet založen"), ldapusermanTr("Byl úspěšně založen 1 účet."));
                else
                    modalInformation(this, ldapusermanTr("Účty založeny"),
                                     countText(created, QString(), ldapusermanTr("Byly úspěšně založeny %1 účty."),
                                                      ldapusermanTr("Bylo úspěšně založeno %1 účtů.")));
            }
            continue;
        }
        // Rows after the current one: with 5 rows and a failure at i = 1, 5 - 1 - 1 = 3 are left.
        const int remaining = rows.size() - 1 - i;
        QString report;
        // A batch of one gets the plain wording, whether one row was chosen or one is left after
        // an earlier failure.
        if (total == 1) {
            report = ldapusermanTr("Při zakládání účtu došlo k chybě:\n");
        } else if (created > 0) {
            report = countText(created, ldapusermanTr("Úspěšně byl založen 1 účet.\n"),
                                      ldapusermanTr("Úspěšně byly založeny %1 účty.\n"), ldapusermanTr("Úspěšně bylo založeno %1 účtů.\n"));
            report += remaining > 0 ? ldapusermanTr("Při zakládání dalšího účtu došlo k chybě:\n")
                                    : ldapusermanTr("Při zakládání posledního účtu došlo k chybě:\n");
        } else {
            report = remaining > 0 ? ldapusermanTr("Při zakládání prvního účtu došlo k chybě:\n")
                                   : ldapusermanTr("Při zakládání posledního účtu došlo k chybě:\n");
        }
        // Reset only after the report has used it, so that the next batch does not count the same
        // accounts again.
        created = 0;
        report += failure;
        if (remaining > 0) {
            report += QStringLiteral("\n\n")
                      + countText(remaining, ldapusermanTr("Zbývá 1 účet. Pokračovat?"), ldapusermanTr("Zbývají %1 účty. Pokračovat?"),
                                         ldapusermanTr("Zbývá %1 účtů. Pokračovat?"));
            // Any answer but Yes ends the loop, yet the code after it still runs, so accounts
            // already created do not lose their random passwords.
            if (modalServerText(this, ldapusermanTr("Chyba"), report, QMessageBox::Critical, QMessageBox::Yes | QMessageBox::Cancel)
                != QMessageBox::Yes)
                break;
            total = remaining;
            continue;
        }
        modalServerText(this, ldapusermanTr("Chyba"), report);
        break;
    }
    // This is where the random passwords can be read: the server was sent only their digests, so
    // they cannot be got back from it later.
    if (random && !made.isEmpty()) {
        NewPasswordsList list(made, this);
        execDialogOnStack(&list);
    }
    // The dialog worked on its own list and wiped that one; the texts gathered here need a
    // separate pass.
    for (NewPasswordsList::Account &account : made)
        ldapusermanWipe(account.password);
    made.clear();
    // Reached after a broken-off run too, so the same rows are not sent again from this dialog.
    // Only the login checks at the top leave it open.
    accept();
}

// ---- the list of new passwords ----

NewPasswordsList::NewPasswordsList(const QList<Account> &accounts, QWidget *parent)
    : QDialog(parent), accounts(accounts)
{
    setObjectName(QStringLiteral("NewPasswordsList"));
    setWindowTitle(tr("Hesla nových účtů"));
    resize(520, 360);
    auto *root = new QVBoxLayout(this);
    auto *note = new QLabel(tr("Hesla se zobrazují jen nyní. Vytiskněte si je, nebo si je opište."), this);
    note->setObjectName(QStringLiteral("labelNote"));
    note->setWordWrap(true);
    root->addWidget(note);
    auto *table = new QTableWidget(accounts.size(), 3, this);
    table->setObjectName(QStringLiteral("twPasswords"));
    table->setHorizontalHeaderLabels({tr("Jméno"), tr("Login"), tr("Heslo")});
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A monospaced face tells the characters apart when they are copied by hand.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // When the named font is not installed, the hint leads Qt to another fixed-width one.
    mono.setStyleHint(QFont::Monospace);
    for (int i = 0; i < accounts.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(accounts.at(i).name));
        table->setItem(i, 1, new QTableWidgetItem(accounts.at(i).login));
        auto *password = new QTableWidgetItem(accounts.at(i).password);
        password->setFont(mono);
        table->setItem(i, 2, password);
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(table);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *print = new QPushButton(tr("Tisk..."), this);
    print->setObjectName(QStringLiteral("butPrint"));
    // With autoDefault off on both buttons, Enter does not press either of them, so a stray key
    // neither prints nor starts closing.
    print->setAutoDefault(false);
    buttons->addWidget(print);
    auto *close = new QPushButton(tr("Zavřít"), this);
    close->setObjectName(QStringLiteral("butClose"));
    close->setAutoDefault(false);
    buttons->addWidget(close);
    root->addLayout(buttons);
    // Connects on_butPrint_clicked and on_butClose_clicked through the object names set above, so
    // it has to come after the buttons exist and are named. Renaming a button or its slot alone
    // breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Covers the ways out that skip confirmClose. The child widgets still exist while this body runs,
// so wipe() can reach the table; after a confirmed close it finds nothing left to do.
NewPasswordsList::~NewPasswordsList()
{
    wipe();
}

// Names, logins and passwords are escaped because they may contain characters such as "<" or "&",
// which would otherwise be read as markup and change what is printed.
void NewPasswordsList::printTo(QPrinter *printer) const
{
    QString html = QStringLiteral("<h3>") + tr("Hesla nových účtů").toHtmlEscaped()
                   + QStringLiteral("</h3><table cellpadding=\"4\"><tr><th align=\"left\">")
                   + tr("Jméno").toHtmlEscaped() + QStringLiteral("</th><th align=\"left\">")
                   + tr("Login").toHtmlEscaped() + QStringLiteral("</th><th align=\"left\">")
                   + tr("Heslo").toHtmlEscaped() + QStringLiteral("</th></tr>");
    for (const Account &account : accounts)
        html += QStringLiteral("<tr><td>") + account.name.toHtmlEscaped() + QStringLiteral("</td><td>")
                + account.login.toHtmlEscaped() + QStringLiteral("</td><td><tt>")
                + account.password.toHtmlEscaped() + QStringLiteral("</tt></td></tr>");
    html += QStringLiteral("</table>");
    QTextDocument document;
    document.setHtml(html);
    document.print(printer);
    ldapusermanWipe(html);
}

void NewPasswordsList::on_butPrint_clicked()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Tisk hesel"));
    if (execDialogOnStack(&dialog) == QDialog::Accepted)
        printTo(&printer);
}

void NewPasswordsList::on_butClose_clicked()
{
    if (confirmClose())
        QDialog::accept();
}

// Escape arrives here. The base class is called directly and only after a yes, so a no leaves the
// list on screen with its passwords intact.
void NewPasswordsList::reject()
{
    if (confirmClose())
        QDialog::reject();
}

// The window's close button comes this way. QDialog's own handler, which would call reject(), is
// not used; the event is accepted or ignored by the same question.
void NewPasswordsList::closeEvent(QCloseEvent *event)
{
    if (closing || confirmClose())
        event->accept();
    else
        event->ignore();
}

// The single gate for the button, Escape and the window frame. The question is asked until it gets
// a yes; after that closing is set and later calls pass without asking.
bool NewPasswordsList::confirmClose()
{
    if (closing)
        return true;
    if (modalQuestion(this, tr("Hesla nových účtů"), tr("Hesla už nebude možné znovu zobrazit. Zavřít?"),
                      QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // Set before the dialog is really closed, so a close event that follows from accept() or
    // reject() does not ask again about passwords already wiped.
    closing = true;
    wipe();
    return true;
}

// May run more than once: after the first pass the list and the table are empty. printTo() reads
// accounts, so nothing can be printed once this has run.
void NewPasswordsList::wipe()
{
    for (Account &account : accounts)
        ldapusermanWipe(account.password);
    accounts.clear();
    // The table's items hold their own password texts, so they are removed as well. The lookup
    // depends on the object name given in the constructor.
    if (auto *table = findChild<QTableWidget *>(QStringLiteral("twPasswords"))) {
        table->clearContents();
        table->setRowCount(0);
    }
}

} // namespace zt
