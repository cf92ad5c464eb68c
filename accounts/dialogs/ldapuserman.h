#pragma once
// The school directory for account administration: connecting and binding
// (the credentials dialog when the user's own ticket is not accepted), the
// search of its people, and the dialog that creates server accounts for the
// people chosen in the administration dialog, one after another.

#include "accounts/dialogs/ldapusermanform.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

namespace zt {

class AdminToolLDAP;
class LdapConnection;
struct LDAPLoginForm;

// One person of the directory; every list in the order the server gave it.
struct LDAPUserEntry {
    QStringList givenNames;
    QStringList surnames;
    QStringList logins;
    QStringList accountNames;
};

// The typed credentials of a directory bind.
class LDAPLogin : public QDialog {
    Q_OBJECT
public:
    // Without encryption the warning about clear-text credentials shows.
    explicit LDAPLogin(bool encrypted);
    ~LDAPLogin() override;
    QString login() const;
    QString password() const;
    // Empties the password field (after its one bind).
    void clearPassword();

public slots:
    // OK with an empty password is refused here, before any bind.
    void accept() override;

private:
    std::unique_ptr<LDAPLoginForm> ui;
};

class LDAPUserMan : public QDialog {
    Q_OBJECT
public:
    // The summary of the chosen rows, the administration dialog (owner and
    // parent) and the chosen rows, ascending.
    LDAPUserMan(const QString &summary, AdminToolLDAP *owner, const QList<int> &rows);
    ~LDAPUserMan() override;

    // A bound connection (the caller ends it), or null. Without errorText the
    // call is silent: no dialog, no text. With it a failure leaves its message
    // there, and a cancelled credentials dialog an empty text.
    static std::unique_ptr<LdapConnection> connectLDAP(QString &baseDn, QString *errorText = nullptr);
    // Appends the people of the directory; failures are shown here.
    static bool loadLDAPUsers(QList<LDAPUserEntry *> &users);

    // The parts of the connection and the search, each checked on its own.
    static QString baseDnFromDomain(const QString &domain);
    static int bindMethod();
    static QString loginAttribute();
    static QString usersFilter(const QString &loginAttr, const QString &usersFilterSetting);
    // The password of a random account: 12 characters without look-alikes,
    // from the system's random generator.
    static QString randomPassword();
    static const QString &randomAlphabet();
    // The Czech count forms: one for 1, few (with %1) for 2 to 4, many for 5 and more.
    static QString countText(int n, const QString &one, const QString &few, const QString &many);

    LDAPUserManForm *form() const { return ui.get(); }

private slots:
    void on_butOK_clicked();
    void updateWarning();

private:
    QString passwordFor(const QString &login) const;

    std::unique_ptr<LDAPUserManForm> ui;
    AdminToolLDAP *owner;
    QList<int> rows;
};

// "Hesla nových účtů": the accounts just created with their random passwords,
// shown once, printable, cleared from memory when the dialog closes.
class NewPasswordsList : public QDialog {
    Q_OBJECT
public:
    struct Account {
        QString name;
        QString login;
        QString password;
    };
    NewPasswordsList(const QList<Account> &accounts, QWidget *parent);
    ~NewPasswordsList() override;

    // Renders the list onto the printer (the print dialog's choice).
    void printTo(QPrinter *printer) const;

public slots:
    void reject() override;
    void on_butPrint_clicked();
    void on_butClose_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool confirmClose();
    void wipe();

    QList<Account> accounts;
    bool closing = false;
};

} // namespace zt
