#pragma once
// The window's account commands: the session and what follows from it, signing
// in and out, the connection test, the role query and the administrator's
// pending requests (accountcommands.cpp), the user menu and the account
// dialogs (accountdialogs.cpp), the note-list exchange of the open title
// (notelistexchange.cpp) and the page menu's server note (servernote.cpp). The
// window keeps one, made on first use, and its slots and members of the same
// names forward here.

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class QAction;

namespace zt {

class AccountCommandsHost;
class GetNoteListCall;
class Service2;
class GetTavikBlocksCall;
struct UserRecord;
using LoginSession = UserRecord;

class AccountCommands {
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit AccountCommands(std::unique_ptr<AccountCommandsHost> host);
    ~AccountCommands();

    void setLoginSession(const LoginSession &record);
    // The account chooser, modally (silent: signs in without it when zt.ini
    // asks for anonymous use); whether a user was signed in.
    bool runAccountChooser(bool silent);
    void login();
    // Signs the session out at the server and here; asks first unless
    // noConfirmation, and opens the chooser again when logInAgain.
    void logout(bool noConfirmation, bool logInAgain);
    void checkConnection();
    void ldap();
    // The session's role ("n" for the anonymous session); asks the web service
    // when it is not known yet.
    QString queryUserRole(bool respectServerDown);
    // New requests of users to be placed under the signed-in administrator,
    // asked at most once per login after an answer.
    int countPendingAdminRequests();
    // At quit: sends the logout of a signed-in session first, and waits for
    // its answer once the rest of the shut-down is done.
    void startLogoutAtQuit();
    void waitForLogoutAtQuit();
    // Rebuilds the users' entries of "Vrstvy"; keepHidden keeps unchecked ones
    // so; the page shown is built again unless refreshPage is off.
    void rebuildUserLayersMenu(bool keepHidden, bool refreshPage);
    const QList<QAction *> &userLayerEntries() const { return m_userLayerEntries; }

    // "Uživatel", "Změnit heslo...", "Upravit údaje účtu..." and "Sdílení...".
    void userMenu();
    void changePasswd();
    void updateAccount();
    void userShare();

    // The note-list exchange of the open title: one call at a time; a call
    // that matches the title and user and already holds every token is kept
    // unless force is set.
    void startNoteListCall(bool force, const QList<QByteArray> &qrTokens);
    void onNoteListCallFinished();
    void retryNoteListCall();
    void takeTavikBlocks(GetTavikBlocksCall *call);
    GetNoteListCall *pendingNoteListCall() const { return m_noteListCall; }
    // The window goes: the running call with it.
    void dropNoteListCall();
    // The page's link items renew their tool tips, and the lists follow.
    void refreshLinkItems();
    // The link codes of the open document's link items, each once, in item order.
    static QList<QByteArray> documentQrLinkCodes();

    // "Nový odkaz na serveru" at the page point after the sign-in; a note the
    // service created brings the title's note list again.
    void createServerNote(int x, int y);

private:
    // Who the notes are asked for: the session when it is a signed-in web
    // service account, else the current login. The account id is 0 when the
    // notes are the current login's own.
    struct NoteIdentity {
        QString login;
        QString passwordDigest;
        qint32 accountId = 0;
    };
    NoteIdentity noteIdentity() const;

    std::unique_ptr<AccountCommandsHost> m_host;
    QList<QAction *> m_userLayerEntries;
    GetNoteListCall *m_noteListCall = nullptr;
    // The logout sent at quit, until it was waited for.
    std::unique_ptr<Service2> m_quitLogout;
};

} // namespace zt
