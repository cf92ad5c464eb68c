#pragma once
// The client of the maker's web service. One object serves one exchange: the
// caller queues call records (the op_ builders), starts it with a login and a
// password digest (or neither) and waits for it in a nested event loop or
// listens to finished(). All calls travel in one HTTPS POST of a level-1 field
// list (the daily hash, the login, the call records); the reply is a status
// and one result per call. A rejected login is sent once more after the
// client's date was corrected from the server's clock; a slow server brings
// the wait dialog, a silent one marks the server as down.
//
// States: 0 idle, 1 sent, 2 receiving, 3 cancelled, 4 skipped (server down),
// 5 unreachable (server down), 6 failed, 7 rejected, 8 bad reply, 9 success.
// The hash, the digests and the password never reach a text or the log.

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace zt {

class NetObj;
class Service2WaitDialog;
class Service2ServerDown;
struct SubAccount;
struct ContentBlock;
struct IncomingServerNote;

class Service2 : public QEventLoop {
    Q_OBJECT
public:
    Service2();
    ~Service2() override;

    QList<QByteArray> calls;
    QList<QByteArray> results;

    int state() const { return m_state; }
    QString errorText() const { return m_errorText; }

    bool start(const QString &passwordDigest, const QString &login);
    bool startAndWait(const QString &passwordDigest, const QString &login, int waitDelay,
                      const QString *waitMessage, const QString *cancelText, const QString *skipText,
                      QWidget *dialogParent);
    bool wait(int waitDelay, const QString *waitMessage, const QString *cancelText, const QString *skipText,
              QWidget *dialogParent);
    void reset();

    static bool resultInt(const QByteArray &field, qint32 &value);
    static QString clientVersionString();
    // The Windows suffix of the client version for a Qt Windows version value.
    static QString windowsVersionSuffix(int windowsVersion);

    // The endpoint: https://<zt.ini serviceHost>/ztws-0.1/service2.
    static QUrl endpoint();

    // The server-down marker: while it exists the server counts as down.
    static void markServerDown();
    static bool serverDown();
    static Service2ServerDown *serverDownMarker();
    // Ends the down state (the first data of any exchange do).
    static void clearServerDown();

    // What runs after every exchange that ends in state 9 (the main window's
    // retry of a note-list call that failed for lack of connection).
    static void setSuccessHook(std::function<void()> hook);

    // Test seams: the probe period of the server-down marker (0: 300000 ms).
    static void setProbePeriodForTest(int ms);
    static int probePeriod();

    // Builders of call records, one per operation, named op_ and the
    // operation's name.
    static QByteArray call(const QByteArray &name, const QList<QByteArray> &arguments = {});
    static QByteArray op_login2(const QString &hashOrPort, const QString &nameOrCode, const QString &lastSignIn,
                                const QString &clientVersion);
    static QByteArray op_getTime();
    static QByteArray op_logout();
    static QByteArray op_getSubAccList();
    static QByteArray op_getChgAdminList();
    static QByteArray op_getAccount();
    static QByteArray op_changePasswd(const QString &currentDigest, const QString &newDigest);
    static QByteArray op_updateAccount(const QStringList &sevenTexts, const QString &optional1 = QString(),
                                       const QString &optional2 = QString());
    static QByteArray op_createAccount(const QStringList &fifteenTexts);
    static QByteArray op_getAdminAccount(const QString &hash, const QString &login);
    static QByteArray op_echo(const QString &text = QStringLiteral(""));
    static QByteArray op_getNews(const QString &clientVersion, const QString &newsParameter, bool flag);
    static QByteArray op_updateNews(bool first, qint32 newsId, bool second);
    static QByteArray op_getAllTitles();
    static QByteArray op_getNoteList(const QString &titlePath);
    static QByteArray op_getTavikBlocks(const QString &titlePath);
    static QByteArray op_qrToken2URLInfoList(const QString &titlePath, const QList<QByteArray> &tokens);
    static QByteArray op_chkTitleListUpdate(const QStringList &titles);
    static QByteArray op_getUserGroups(const QString &login);
    // The periods in which teachers switched the solutions of documents off
    // for the login (our own operation, see solutionswitches.h).
    static QByteArray op_getSolutionSwitches(const QString &login);
    static QByteArray op_pubTest(qint32 a, const QString &b, qint32 c, const QStringList &fourTexts,
                                 const QString &optional1, const QString &optional2, qint32 d, const QString &e);
    static QByteArray op_createNote(const QString &a, qint32 b, const QStringList &fourTexts, qint32 c, qint32 d,
                                    qint32 e, const QString &f, const QString &g);
    static QByteArray op_createRecogData(const QString &a, qint32 b, const QString &c, qint32 side,
                                         const QStringList &threeTexts);
    static QByteArray op_sendNotif(const QString &kind, const QString &message);
    static QByteArray op_getLastUpdates(const QStringList &sevenTexts);

    // Readers of list results.
    static bool parseSubAccList(QList<SubAccount> &accounts, const QString &adminLogin, const QByteArray &result);

signals:
    void changed();
    void finished();

private slots:
    void slot_netObj(int n);
    void slot_wait();
    void slot_quit();

private:
    bool sendRequest();
    void setWaitCursor();
    void dropWaitCursor();
    void dropRequest();
    void closeWaitDialog();
    void finishReply();

    int m_state = 0;
    bool m_retried = false;
    NetObj *m_request = nullptr;
    QString m_errorText;
    QString m_passwordDigest;
    QString m_login;
    QString m_lastHash;
    QByteArray m_reply;
    qint64 m_lastActivity = 0;
    int m_waitDelay = -1;
    const QString *m_waitMessage = nullptr;
    const QString *m_cancelText = nullptr;
    const QString *m_skipText = nullptr;
    QPointer<QWidget> m_dialogParent;
    bool m_cursorSet = false;
    QPointer<Service2WaitDialog> m_waitDialog;
};

// One account under an administrator, as getSubAccList gives it.
struct SubAccount {
    QString city;
    QString postCode;
    QString street;
    QString houseNumber;
    qint32 number2 = 0;
    QString created;
    QString vatNumber;
    QString companyNumber;
    qint32 id = 0;
    QString login;
    QString givenName;
    bool online = false;
    QString phone;
    QString surname;
    QString accountKey;
    QString role;
};

// The cached role of an account key, while the administrator whose list was
// read is the current user.
QString subAccountRole(const QString &accountKey);
// Test seam: empties the sub-account cache.
void clearSubAccountCacheForTest();

// The content blocks and notes of a getTavikBlocks or getNoteList result; a
// short record ends reading with false, keeping the records before it.
bool parseTavikBlocks(QList<ContentBlock> &blocks, const QByteArray &result);
bool parseNoteList(QList<IncomingServerNote> &notes, const QByteArray &result);

// The remembered-account store of this computer hears of every sub-account
// read (installed by the accounts code; nothing until then).
using RefreshSubAccountHook =
    std::function<void(const QByteArray &key, const QByteArray &empty, const QByteArray &login, qint32 id)>;
void setRefreshSubAccountHook(RefreshSubAccountHook hook);

} // namespace zt
