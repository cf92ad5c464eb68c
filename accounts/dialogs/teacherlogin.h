#pragma once
// The account chooser "Přihlášení": who works with the program. Anonymously
// under the administrator of the remembered accounts, as a remembered account,
// as another user with a name and a password, as a new user (the registration
// page in the browser), or through the external identity provider, whose
// answer the local server hands over. Every sign-in ends in the same state:
// CurrentLogin holds the administrator, the main window the session, the
// login state is published and the user action shows the name.

#include "accounts/dialogs/loginforms.h"
#include "accounts/adminlist.h"
#include "config/currentlogin.h"
#include "document/records/documentrecords.h"

#include <QByteArray>
#include <QDialog>
#include <QIcon>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <set>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QWebView;
class QsKineticScroller;

namespace zt {

class TeacherLogin;

class TeacherLoginListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit TeacherLoginListWidget(TeacherLogin *chooser);
    ~TeacherLoginListWidget() override;

public slots:
    void slot_del();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TeacherLogin *chooser;
    QsKineticScroller *scroller = nullptr;
    QMenu *menu = nullptr;
    QAction *delAction = nullptr;
    QString menuCode;
};

class TeacherLoginOtherWidget : public QWidget {
    Q_OBJECT
public:
    explicit TeacherLoginOtherWidget(QWidget *parent = nullptr);

    void setLogin(const QString &login);
    void setPassword(const QString &password);
    QString login() const;
    QString password() const;
    void focusLogin();
    void focusPassword();
    // The forgotten-password page for the login as typed.
    static QString lostPasswordUrl(const QString &login);

public slots:
    void on_lineEditLogin_textChanged(const QString &text);

private:
    TeacherLoginOtherForm form;
};

// The password dialog of a remembered account.
class TeacherLoginLgnDlg : public QDialog {
    Q_OBJECT
public:
    explicit TeacherLoginLgnDlg(QWidget *parent);
    ~TeacherLoginLgnDlg() override;

    void setLogin(const QString &login);
    void setRememberedPassword(const QString &password);
    QString login() const;
    QString password() const;
    bool remember() const;
    TeacherLoginOtherWidget *otherWidget() const { return widget; }

public slots:
    void on_butLogin_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TeacherLoginOtherWidget *widget;
    QCheckBox *cbRemember;
    QPushButton *butCancel;
    QPushButton *butLogin;
};

class TeacherLoginJavaScriptObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void fCalled();
public slots:
    void f() { emit fCalled(); }
};

class TeacherLogin : public QDialog {
    Q_OBJECT
public:
    // silent in: sign in without the dialog when zt.ini asks for anonymous
    // use; out: whether that happened (then nothing is built and the caller
    // drops the dialog unshown).
    TeacherLogin(bool &silent, QWidget *parent);
    ~TeacherLogin() override;

    // Signs in through the web service (port 0: with the password; otherwise
    // the external code in name). 0 signed in, 1 not, 255 the external user
    // is unknown and resultText holds "e-mail#given name#surname".
    quint8 login(QByteArray *resultText, QWidget *parent, quint16 port, const QByteArray &stateToken, QString &name,
                 const QString &password, bool remember);
    bool loginWithPassword(QWidget *parent, const QString &name, const QString &password, bool remember);

    // 2 the zt.ini administrator, else determineAdministrator's code.
    int anonymousAdmin(CurrentLogin &record);
    void fillAccountList();
    void fillSchoolList();
    bool loadSchoolTeachers(const CurrentLogin &admin, bool quiet);
    void removeEntry(const QString &code);
    static QString removableEntryCode(QListWidgetItem *item);
    static bool hasRememberedStaffAccount();
    bool loginNewExternalUser(char role, const QList<QByteArray> &fields);

    TeacherLoginListWidget *listWidget() const { return list; }
    TeacherLoginOtherWidget *otherPage() const { return otherWidget; }
    QPushButton *deleteButton() const { return form.butDel; }
    QPushButton *loginButton() const { return form.butLogin; }
    bool isExtendedMode() const { return extendedMode != 0; }
    const std::set<QString> &teachersOfSchool() const { return schoolTeachers; }
    QByteArray externalStateToken() const { return stateToken; }

public slots:
    void slot_javaScriptWindowObjectCleared();
    void slot_googleLoginClicked();
    void slot_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_listWidget_itemClicked(QListWidgetItem *item);
    void on_butDel_clicked();
    void on_butLogin_clicked();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void loginAnonymous();
    void loginRememberedAccount(const QString &name);
    void loginAndFinish(const QString &name, const QString &password, bool remember);
    void finishLogin();
    void addItem(const QIcon &icon, const QString &text, const QString &code);
    void addExternalSignInItem();
    void showOtherPage();
    void closeOtherPage();
    bool startPollTimer();
    void sendPendingResult();
    // Signs the user in: CurrentLogin, the session, the login state, the text.
    void installSignIn(const CurrentLogin &admin, const LoginSession &session);

    TeacherLoginForm form;
    QIcon iconAnonymous, iconAdmin, iconTeacher, iconStudent, iconBack, iconForward, iconAdd;
    CurrentLogin iniAdmin;
    std::set<QString> schoolTeachers;
    TeacherLoginListWidget *list = nullptr;
    TeacherLoginOtherWidget *otherWidget = nullptr;
    quint8 extendedMode = 0;
    quint8 busy = 0;
    bool built = false;
    TeacherLoginJavaScriptObject *jsObject = nullptr;
    QByteArray stateToken;
    quint32 handOverOwner = 0;
    quint16 port = 0;
    int timerId = 0;
    QByteArray receivedText;
    quint8 pendingCode = 0;
    QByteArray pendingText;
};

} // namespace zt
