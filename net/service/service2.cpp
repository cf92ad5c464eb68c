/*
 * Sends one POST holding a login proof and a list of encoded calls, collects the reply and splits
 * it into one result per call. start() returns at once and finished() reports the end; wait() runs
 * this object's event loop and, after a silent delay, opens a dialog to cancel or skip. m_state
 * steers it: 0 idle, 1 sent, 2 receiving, 3 cancelled, 4 skipped, 5 unreachable, 6 not sent or
 * broken off, 7 rejected, 8 unusable or error reply, 9 success. An unreachable or skipped server
 * leaves a program-wide marker that probes it until some exchange receives data.
 */
#include "net/service/service2.h"

#include "common/accounts/authhash.h"
#include "config/buildinfo.h"
#include "config/currentlogin.h"
#include "config/iniconfig.h"
#include "config/inikeys.h"
#include "config/sitesettings.h"
#include "document/content/contentblocks.h"
#include "document/content/servernotes.h"
#include "net/service/dialogs/service2waitdialog.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2serverdown.h"
#include "net/transport/netobj.h"

#include <QApplication>
#include <QMap>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QTimer>

#include <limits>

namespace zt {

namespace {

// A reply larger than this is not taken: the exchange fails.
const int kService2MaxReply = 16 * 1024 * 1024;
// A list result with more records than this is refused.
const int kService2MaxRecords = 200000;

QPointer<Service2ServerDown> &service2ServerDownMarker()
{
    // A QPointer turns null by itself when the marker is deleted, so a stale marker cannot be read
    // as "down".
    static QPointer<Service2ServerDown> marker;
    return marker;
}

std::function<void()> &service2SuccessHook()
{
    static std::function<void()> hook;
    return hook;
}

RefreshSubAccountHook &service2RefreshHook()
{
    static RefreshSubAccountHook hook;
    return hook;
}

// 0 means that probePeriod() uses its default.
int g_service2ProbePeriod = 0;

// Sub-accounts seen in replies, for one administrator at a time: owner is that login, byId the
// records by their id, roles the role by account key.
struct Service2SubAccountCache {
    QString owner;
    QMap<qint32, SubAccount> byId;
    QMap<QString, QString> roles;
};

Service2SubAccountCache &service2SubAccounts()
{
    static Service2SubAccountCache cache;
    return cache;
}

QByteArray service2Text(const QString &text)
{
    return text.toUtf8();
}

QByteArray service2Flag(bool on)
{
    // Requests carry flags as the characters "1" and "0", unlike the bytes 0x01 and 0x00 that
    // readBool expects in replies.
    return on ? QByteArray("1") : QByteArray("0");
}

QList<QByteArray> service2Texts(const QStringList &texts)
{
    QList<QByteArray> fields;
    for (const QString &text : texts)
        fields.append(text.toUtf8());
    return fields;
}

} // namespace

Service2::Service2() = default;

Service2::~Service2()
{
    reset();
}

QUrl Service2::endpoint()
{
    return QUrl(QStringLiteral("https://") + webServiceHost() + QStringLiteral("/ztws-0.1/service2"));
}

QString Service2::windowsVersionSuffix(int windowsVersion)
{
    switch (windowsVersion) {
    case 0x0030: return QStringLiteral(":xp");
    case 0x0040: return QStringLiteral(":5.2");
    case 0x0080: return QStringLiteral(":6");
    case 0x0090: return QStringLiteral(":7");
    case 0x00a0: return QStringLiteral(":8");
    case 0x00b0: return QStringLiteral(":8.1");
    case 0x00c0: return QStringLiteral(":10");
    default: return QString();
    }
}

QString Service2::clientVersionString()
{
    return buildLabel() + QStringLiteral("#linux:") + QSysInfo::productVersion();
}

bool Service2::resultInt(const QByteArray &field, qint32 &value)
{
    bool ok = true;
    value = readInt32(field, ok);
    return ok;
}

void Service2::setSuccessHook(std::function<void()> hook)
{
    service2SuccessHook() = std::move(hook);
}

void Service2::setProbePeriodForTest(int ms)
{
    g_service2ProbePeriod = ms > 0 ? ms : 0;
}

int Service2::probePeriod()
{
    // 300000 ms are five minutes.
    return g_service2ProbePeriod > 0 ? g_service2ProbePeriod : 300000;
}

void Service2::markServerDown()
{
    // One marker at most: a further failure while the server counts as down does not start a
    // second chain of probes.
    if (service2ServerDownMarker())
        return;
    auto *marker = new Service2ServerDown;
    service2ServerDownMarker() = marker;
    // The marker is the timer's context object, so deleting it also cancels the pending probe.
    QTimer::singleShot(probePeriod(), marker, &Service2ServerDown::slot_universal);
}

bool Service2::serverDown()
{
    return !service2ServerDownMarker().isNull();
}

Service2ServerDown *Service2::serverDownMarker()
{
    return service2ServerDownMarker();
}

void Service2::clearServerDown()
{
    Service2ServerDown *marker = service2ServerDownMarker();
    // Emptied before the delete, so serverDown() is already false while the marker's destructor
    // runs.
    service2ServerDownMarker() = nullptr;
    delete marker;
}

void Service2::dropRequest()
{
    if (m_request) {
        // A notification still to come must not reach this object for a request it has given up.
        // The deletion is deferred because this often runs inside a signal of that same request.
        disconnect(m_request, nullptr, this, nullptr);
        m_request->deleteLater();
    }
    m_request = nullptr;
}

void Service2::dropWaitCursor()
{
    // Override cursors form a stack in QApplication; the flag makes sure that one push is matched
    // by one pop.
    if (m_cursorSet) {
        m_cursorSet = false;
        QApplication::restoreOverrideCursor();
    }
}

void Service2::setWaitCursor()
{
    if (m_cursorSet)
        return;
    m_cursorSet = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Service2::closeWaitDialog()
{
    // Ends its modal run (slot_wait then finds it gone) and deletes it later.
    if (m_waitDialog) {
        m_waitDialog->done(QDialog::Rejected);
        m_waitDialog->deleteLater();
    }
    m_waitDialog = nullptr;
}

void Service2::reset()
{
    // Makes the object reusable, also in the middle of an exchange. The calls, the old results and
    // m_lastHash are left alone; state 0 lifts the ban on sending the same hash, which applies in
    // state 7.
    m_state = 0;
    m_retried = false;
    dropRequest();
    m_errorText.clear();
    m_waitDelay = -1;
    dropWaitCursor();
    closeWaitDialog();
}

bool Service2::start(const QString &passwordDigest, const QString &login)
{
    reset();
    m_passwordDigest = passwordDigest;
    m_login = login;
    // calls has to be filled before this point. False means that nothing was sent, and finished()
    // is then not emitted.
    return sendRequest();
}

bool Service2::startAndWait(const QString &passwordDigest, const QString &login, int waitDelay,
                            const QString *waitMessage, const QString *cancelText, const QString *skipText,
                            QWidget *dialogParent)
{
    if (!start(passwordDigest, login))
        return false;
    return wait(waitDelay, waitMessage, cancelText, skipText, dialogParent);
}

bool Service2::wait(int waitDelay, const QString *waitMessage, const QString *cancelText, const QString *skipText,
                    QWidget *dialogParent)
{
    // Nothing is running, so there is nothing to wait for: the outcome so far is returned at once.
    if (m_state != 1 && m_state != 2)
        return m_state == 9;
    m_waitDelay = waitDelay;
    // The pointers are kept and not the texts, so the caller's strings must live until wait()
    // returns.
    m_waitMessage = waitMessage;
    m_cancelText = cancelText;
    m_skipText = skipText;
    m_dialogParent = dialogParent;
    setWaitCursor();
    // Queued, so quit() is called from within the running loop; a quit() before exec() would have
    // no effect. The connection is removed afterwards because a later wait() makes its own.
    const QMetaObject::Connection quit =
        connect(this, &Service2::finished, this, &Service2::slot_quit, Qt::QueuedConnection);
    // A negative delay means no dialog at all. The zero timer lets the first check run inside the
    // loop started below.
    if (waitDelay >= 0)
        QTimer::singleShot(0, this, &Service2::slot_wait);
    exec();
    disconnect(quit);
    return m_state == 9;
}

void Service2::slot_quit()
{
    dropWaitCursor();
    quit();
}

bool Service2::sendRequest()
{
    // The request is a flat list: hash, login, then the encoded calls. Without a login the first
    // two fields are sent empty.
    QList<QByteArray> fields;
    if (!m_login.isEmpty()) {
        const QString hash = dailyAuthHash(m_login, m_passwordDigest);
        // A rejected request is never sent again with the same hash.
        if (m_state == 7 && hash == m_lastHash)
            return false;
        m_lastHash = hash;
        fields << hash.toUtf8() << m_login.toUtf8();
    } else {
        // An anonymous request has no hash that could change, so after a rejection there is
        // nothing new to send.
        if (m_state == 7)
            return false;
        m_lastHash = QString();
        fields << QByteArray() << QByteArray();
    }
    fields += calls;
    // A retry must not append to the bytes of the rejected reply.
    m_reply.clear();
    QNetworkRequest request(endpoint());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    QString error;
    m_request = NetObj::createPost(error, request, encodeFields(fields, 1));
    if (!m_request) {
        m_errorText = error;
        // finishReply tells this failure from a refused repeat by the state, which stays 7 in the
        // latter case.
        m_state = 6;
        return false;
    }
    // The wait dialog counts from here until the first data arrives, and it reads the same clock.
    m_lastActivity = Service2WaitDialog::now();
    m_state = 1;
    connect(m_request, &NetObj::notif, this, &Service2::slot_netObj);
    return true;
}

void Service2::slot_netObj(int n)
{
    // Ignores a notification from any object other than the current request, such as one that was
    // replaced by a retry.
    if (sender() != m_request || !m_request)
        return;
    // Any sign from the request ends the dialog; slot_wait then goes on and shows it again if the
    // silence returns.
    closeWaitDialog();
    // A positive n is the number of bytes ready in the buffer, a negative one a failure, and 0 the
    // complete reply.
    if (n > 0) {
        m_lastActivity = Service2WaitDialog::now();
        m_state = 2;
        // Received data proves that the server answers, so the marker goes, whichever exchange
        // noticed it.
        if (serverDown())
            clearServerDown();
        // Added in 64 bits so that the sum cannot overflow an int. A reply of exactly 16777216
        // bytes is still taken.
        if (m_reply.size() + qint64(n) > kService2MaxReply) {
            m_state = 6;
            m_errorText = tr("Volání serveru skončilo odpovědí delší než %1 bytů.").arg(kService2MaxReply);
            dropRequest();
            emit finished();
            return;
        }
        m_reply.append(m_request->buffer(), n);
        if (m_request->continueRead()) {
            emit changed();
            return;
        }
        // Reading could not go on: handled below like a failure reported by the request.
        n = -1;
    }
    if (n < 0) {
        // Error 1 alone counts as unreachable and sets the marker; other failures end in state 6
        // and leave it as it is.
        if (m_request->error() == 1) {
            markServerDown();
            m_state = 5;
        } else {
            m_state = 6;
        }
        // Read before dropRequest(), which clears m_request.
        m_errorText = m_request->errorText(tr("Volání serveru skončilo"));
        dropRequest();
        emit finished();
        return;
    }
    dropRequest();
    finishReply();
}

void Service2::finishReply()
{
    // The default for a reply that cannot be used; the branches below replace it with 9 or 7, and
    // a reported server error keeps it.
    m_state = 8;
    results = decodeFields(m_reply, 1);
    if (results.isEmpty()) {
        m_errorText = tr("Server nevrátil žádná data.");
        emit finished();
        return;
    }
    // The first field is the status: empty for success, the byte 0x01 for a rejected login,
    // otherwise an error text. With it removed, result i belongs to call i.
    const QByteArray status = results.takeFirst();
    if (status.isEmpty()) {
        // A reply with another number of results is refused, so after state 9 a caller can index
        // the results by its calls.
        if (results.size() == calls.size()) {
            m_state = 9;
            // Runs before finished() is emitted, so what the hook changes is in place when the
            // receivers look.
            if (service2SuccessHook())
                service2SuccessHook()();
        } else {
            m_errorText = tr("Server vrátil %1 výsledků pro %2 volání.").arg(results.size()).arg(calls.size());
        }
    } else if (status == QByteArray(1, '\x01')) {
        m_state = 7;
        m_errorText = tr("Uživatel je neznámý nebo má jiné heslo.");
        // A rejection can come from a local clock that differs from the server's. The reply then
        // carries the server's time, and one repeat is made if the hash comes out different with
        // it.
        if (!m_retried && !results.isEmpty()) {
            setServerTime(fieldText(results.first()));
            const QString previousError = m_errorText;
            if (sendRequest()) {
                m_retried = true;
                // The exchange goes on under the same object: finished() waits for the second
                // reply.
                emit changed();
                return;
            }
            // The same hash again: nothing more is sent and the rejection stands.
            if (m_state == 7)
                m_errorText = previousError;
        }
    } else {
        m_errorText = tr("Server vrátil chybu: ") + fieldText(status);
    }
    emit finished();
}

void Service2::slot_wait()
{
    // A timer may fire late, after the exchange has ended or while a dialog is already open; both
    // cases end here.
    if ((m_state != 1 && m_state != 2) || m_waitDelay < 0 || m_waitDialog)
        return;
    // Silence counts from the last activity and not from the timer's start: with a delay of 3000
    // ms and data 2000 ms ago, the next check comes in 1000 ms.
    const qint64 remaining = qint64(m_waitDelay) + m_lastActivity - Service2WaitDialog::now();
    if (remaining > 0) {
        QTimer::singleShot(int(qMin<qint64>(remaining, std::numeric_limits<int>::max())), this,
                           &Service2::slot_wait);
        return;
    }
    auto *dialog = new Service2WaitDialog(m_waitMessage, m_cancelText, m_skipText, m_state == 2, m_lastActivity,
                                          m_dialogParent);
    // Stored before exec(), because the exchange goes on inside the dialog's loop and
    // closeWaitDialog has to find the dialog there.
    m_waitDialog = dialog;
    // The user needs a normal pointer for the buttons; it becomes the wait cursor again if the
    // waiting continues.
    dropWaitCursor();
    dialog->exec();
    // Still set means that the dialog ended by itself. closeWaitDialog clears the member and
    // deletes the dialog later, so the local pointer is not used in the other branch.
    if (m_waitDialog) {
        // Closed by the user.
        const int choice = dialog->choice();
        delete dialog;
        m_waitDialog = nullptr;
        if (m_state != 1 && m_state != 2)
            return;
        // Choice 1 becomes state 3 and choice 2 state 4. With 0, the window was closed without a
        // button: the exchange continues and the dialog returns after the delay.
        if (choice == 1 || choice == 2) {
            m_state = choice == 1 ? 3 : 4;
            // Skipping also marks the server as down, whereas cancelling says nothing about the
            // server.
            if (choice == 2)
                markServerDown();
            dropRequest();
            emit finished();
            return;
        }
    } else if (m_state != 1 && m_state != 2) {
        return;
    }
    // Reached when data closed the dialog but the reply is not complete, or when the user closed
    // it without choosing.
    setWaitCursor();
    QTimer::singleShot(m_waitDelay, this, &Service2::slot_wait);
}

Service2ServerDown::Service2ServerDown() = default;

Service2ServerDown::~Service2ServerDown()
{
    // Deferred, because the probe itself may be the cause: its first data calls clearServerDown
    // from slot_netObj, which still runs in the probe.
    if (m_probe)
        m_probe->deleteLater();
}

void Service2ServerDown::slot_universal()
{
    // This slot serves both the timer and the probe's end. A probe that is still here has finished
    // without data, since data would have deleted this marker, so the next one is planned after a
    // full period.
    if (m_probe) {
        m_probe->deleteLater();
        m_probe = nullptr;
        QTimer::singleShot(Service2::probePeriod(), this, &Service2ServerDown::slot_universal);
        return;
    }
    m_probe = new Service2;
    m_probe->calls.append(Service2::op_echo());
    // Empty login and digest: the probe asks anonymously and needs no account.
    if (m_probe->start(QString(), QString())) {
        connect(m_probe, &Service2::finished, this, &Service2ServerDown::slot_universal, Qt::QueuedConnection);
        return;
    }
    delete m_probe;
    m_probe = nullptr;
    // A probe that could not be sent counts like one without an answer: the next try comes after
    // the period.
    QTimer::singleShot(Service2::probePeriod(), this, &Service2ServerDown::slot_universal);
}

// Builders.

QByteArray Service2::call(const QByteArray &name, const QList<QByteArray> &arguments)
{
    // The name is the first field and the arguments follow in order. Quote byte 3 uses 3 and 4, so
    // the record's own structure does not collide with the bytes 1 and 2 of the request around it.
    return encodeFields(QList<QByteArray>{name} + arguments, 3);
}

QByteArray Service2::op_login2(const QString &hashOrPort, const QString &nameOrCode, const QString &lastSignIn,
                               const QString &clientVersion)
{
    return call("login2", service2Texts({hashOrPort, nameOrCode, lastSignIn, clientVersion}));
}

QByteArray Service2::op_getTime() { return call("getTime"); }
QByteArray Service2::op_logout() { return call("logout"); }
QByteArray Service2::op_getSubAccList() { return call("getSubAccList"); }
QByteArray Service2::op_getChgAdminList() { return call("getChgAdminList"); }
QByteArray Service2::op_getAccount() { return call("getAccount"); }

QByteArray Service2::op_changePasswd(const QString &currentDigest, const QString &newDigest)
{
    return call("changePasswd", service2Texts({currentDigest, newDigest}));
}

QByteArray Service2::op_updateAccount(const QStringList &sevenTexts, const QString &optional1,
                                      const QString &optional2)
{
    // The texts are sent as given, without a check of their number; the two optional fields come
    // last.
    return call("updateAccount",
                service2Texts(sevenTexts) << optionalTextField(optional1) << optionalTextField(optional2));
}

QByteArray Service2::op_createAccount(const QStringList &fifteenTexts)
{
    return call("createAccount", service2Texts(fifteenTexts));
}

QByteArray Service2::op_getAdminAccount(const QString &hash, const QString &login)
{
    return call("getAdminAccount", service2Texts({hash, login}));
}

QByteArray Service2::op_echo(const QString &text)
{
    return call("echo", {service2Text(text)});
}

QByteArray Service2::op_getNews(const QString &clientVersion, const QString &newsParameter, bool flag)
{
    return call("getNews", {int32Field(0), service2Text(clientVersion), service2Text(newsParameter), service2Flag(flag)});
}

QByteArray Service2::op_updateNews(bool first, qint32 newsId, bool second)
{
    return call("updateNews", {service2Flag(first), int32Field(newsId), service2Flag(second), QByteArray()});
}

QByteArray Service2::op_getAllTitles()
{
    return call("getAllTitles", {QByteArray(), QByteArray("Y"), QByteArray("Y")});
}

QByteArray Service2::op_getNoteList(const QString &titlePath)
{
    // The title comes first here and the empty field second; getTavikBlocks takes them the other
    // way round.
    return call("getNoteList", {service2Text(titlePath), QByteArray()});
}

QByteArray Service2::op_getTavikBlocks(const QString &titlePath)
{
    return call("getTavikBlocks", {QByteArray(), service2Text(titlePath)});
}

QByteArray Service2::op_qrToken2URLInfoList(const QString &titlePath, const QList<QByteArray> &tokens)
{
    // The tokens form a nested list inside one argument, hence the next quote byte, 5. An empty
    // list becomes an empty field.
    return call("qrToken2URLInfoList", {service2Text(titlePath), encodeFields(tokens, 5)});
}

QByteArray Service2::op_chkTitleListUpdate(const QStringList &titles)
{
    return call("chkTitleListUpdate", {encodeFields(service2Texts(titles), 5)});
}

QByteArray Service2::op_getUserGroups(const QString &login)
{
    return call("getUserGroups", {service2Text(login)});
}

QByteArray Service2::op_getSolutionSwitches(const QString &login)
{
    return call("getSolutionSwitches", {service2Text(login)});
}

QByteArray Service2::op_pubTest(qint32 a, const QString &b, qint32 c, const QStringList &fourTexts,
                                const QString &optional1, const QString &optional2, qint32 d, const QString &e)
{
    // The order of the fields is the order the server reads them in, so the texts stay between the
    // numbers around them.
    return call("pubTest", QList<QByteArray>{int32Field(a), service2Text(b), int32Field(c)} + service2Texts(fourTexts)
                               + QList<QByteArray>{optionalTextField(optional1), optionalTextField(optional2),
                                                   int32Field(d), service2Text(e)});
}

QByteArray Service2::op_createNote(const QString &a, qint32 b, const QStringList &fourTexts, qint32 c, qint32 d,
                                   qint32 e, const QString &f, const QString &g)
{
    return call("createNote", QList<QByteArray>{service2Text(a), int32Field(b)} + service2Texts(fourTexts)
                                  + QList<QByteArray>{int32Field(c), int32Field(d), int32Field(e), service2Text(f),
                                                      service2Text(g)});
}

QByteArray Service2::op_createRecogData(const QString &a, qint32 b, const QString &c, qint32 side,
                                        const QStringList &threeTexts)
{
    return call("createRecogData", QList<QByteArray>{service2Text(a), int32Field(b), service2Text(c), int32Field(side)}
                                       + service2Texts(threeTexts));
}

QByteArray Service2::op_sendNotif(const QString &kind, const QString &message)
{
    return call("sendNotif", {QByteArray("email"), service2Text(kind), service2Text(message)});
}

QByteArray Service2::op_getLastUpdates(const QStringList &sevenTexts)
{
    return call("getLastUpdates", service2Texts(sevenTexts));
}

// Readers.

bool Service2::parseSubAccList(QList<SubAccount> &accounts, const QString &adminLogin, const QByteArray &result)
{
    accounts.clear();
    Service2SubAccountCache &cache = service2SubAccounts();
    const QList<QByteArray> records = decodeFields(result, 3);
    if (records.size() > kService2MaxRecords)
        return false;
    bool ok = true;
    for (const QByteArray &recordBytes : records) {
        const QList<QByteArray> f = decodeFields(recordBytes, 5);
        // A short record ends the reading with false; the records before it stay in the list and
        // in the cache. Extra fields are ignored.
        if (f.size() < 16)
            return false;
        // Starts as true for each record, as the readers below only ever clear it.
        bool fieldOk = true;
        const qint32 id = readInt32(f.at(0), fieldOk);
        SubAccount record;
        if (id != 0) {
            // Another administrator's list replaces the cache as a whole, so records of two owners
            // do not mix.
            if (cache.owner != adminLogin) {
                cache.owner = adminLogin;
                cache.byId.clear();
                cache.roles.clear();
            }
            // Starting from the cached record keeps members that the reply does not carry; an id
            // not seen before gives a default record.
            record = cache.byId.value(id);
        }
        record.id = id;
        record.number2 = readInt32(f.at(1), fieldOk);
        record.accountKey = fieldText(f.at(2));
        record.login = fieldText(f.at(3));
        record.givenName = fieldText(f.at(4));
        record.surname = fieldText(f.at(5));
        record.role = fieldText(f.at(6));
        record.companyNumber = fieldText(f.at(7));
        record.vatNumber = fieldText(f.at(8));
        record.phone = fieldText(f.at(9));
        record.street = fieldText(f.at(10));
        record.houseNumber = fieldText(f.at(11));
        record.city = fieldText(f.at(12));
        record.postCode = fieldText(f.at(13));
        record.created = fieldText(f.at(14));
        record.online = readBool(f.at(15), fieldOk);
        // A malformed number or flag makes the result false, but the record is still cached and
        // returned, unlike in service2ParseRecords.
        if (!fieldOk)
            ok = false;
        if (id != 0)
            cache.byId.insert(id, record);
        if (service2RefreshHook())
            service2RefreshHook()(record.accountKey.toUtf8(), QByteArray(), record.login.toUtf8(), id);
        accounts.append(record);
        if (!record.accountKey.isEmpty())
            cache.roles.insert(record.accountKey, record.role);
    }
    return ok;
}

QString subAccountRole(const QString &accountKey)
{
    const Service2SubAccountCache &cache = service2SubAccounts();
    // The roles belong to the administrator whose list was read last; for any other current login
    // the answer is a null text, as it is for an unknown key.
    if (currentUser().login != cache.owner)
        return QString();
    return cache.roles.value(accountKey);
}

void clearSubAccountCacheForTest()
{
    service2SubAccounts() = Service2SubAccountCache();
}

void setRefreshSubAccountHook(RefreshSubAccountHook hook)
{
    service2RefreshHook() = std::move(hook);
}

namespace {

// The records of a list result, each read by its type's reader; a short record
// ends reading with false, keeping the records before it, and a malformed one
// is skipped and makes the result false.
template <typename Record>
bool service2ParseRecords(QList<Record> &out, const QByteArray &result)
{
    // Cleared first, so a refused result leaves an empty list and not old records. Empty result
    // bytes hold no records and count as success.
    out.clear();
    const QList<QByteArray> records = decodeFields(result, 3);
    if (records.size() > kService2MaxRecords)
        return false;
    bool ok = true;
    for (const QByteArray &recordBytes : records) {
        const QList<QByteArray> fields = decodeFields(recordBytes, 5);
        if (fields.size() < Record::fieldCount)
            return false;
        // A record type supplies fieldCount and a static fromFields; the count is checked above,
        // so fromFields can index that many fields.
        Record record;
        if (Record::fromFields(fields, record))
            out.append(record);
        else
            ok = false;
    }
    return ok;
}

} // namespace

bool parseTavikBlocks(QList<ContentBlock> &blocks, const QByteArray &result)
{
    // The element type of the list selects the record reader.
    return service2ParseRecords(blocks, result);
}

bool parseNoteList(QList<IncomingServerNote> &notes, const QByteArray &result)
{
    return service2ParseRecords(notes, result);
}

} // namespace zt
