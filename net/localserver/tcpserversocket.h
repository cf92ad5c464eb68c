#pragma once
// One connection of the local HTTP server: exactly one GET, HEAD or POST
// request read and answered with one response ("Connection: close"), then the
// connection is closed. A request without the run's secret or with a Host
// other than the server's own address gets 403, whatever it asks for. It serves
// the files of the current document's media folders or of its home copy's
// (what a page of the document may read: never a database, the top of the
// folder or anything outside, also not through links), byte ranges of them,
// the player files of an exercise template asked from directly inside an
// exercise folder, the resource files asked by their catalogue path, and the
// program's icon. A request head larger than 16 KiB,
// a form body larger than 1 MiB and a connection that has not sent its whole
// request within 30 seconds are closed without an answer.
//
// The empty path is the external sign-in's: the identity provider's redirect
// (one "state" parameter) and the posted registration form. The user's browser
// cannot carry the run's secret, so these requests and the program's icon the
// browser asks for beside them, and only they, are answered without it, and
// only while a sign-in token is set and with the server's own Host; the form
// is taken only with the current token.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QFile;
class QTcpSocket;

namespace zt {

class TcpServer;
class Service2;

class TcpServerSocket : public QObject {
    Q_OBJECT
public:
    TcpServerSocket(int *connectionCount, QTcpSocket *socket, TcpServer *server);
    ~TcpServerSocket() override;

private slots:
    void slot_readyRead();
    void slot_main();
    void slot_doWrite();
    void slot_googleLoginCreateAccountFinished();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void sendStatus(int code);
    void closeSocket();
    void closeConnection();
    void readRange(const QByteArray &headers);
    void serveFile();
    // Serves a file of the resources under the name (its type by the name).
    void serveResource(std::unique_ptr<QFile> opened, const QString &name);
    void write();
    bool scheduleRetry();
    void sendHtml(const QByteArray &body);
    // The provider's redirect with its state.
    void signInRedirect(const QByteArray &state);
    // The posted registration form.
    void googleLoginCreateAccount();
    // After the registration page: offers the new account to the main program.
    bool startSignInHandOver();
    void handOverTick();

    int *connectionCount;
    QTcpSocket *socket;
    TcpServer *server;
    QByteArray inBuffer;
    bool requestTaken = false;
    QHash<QByteArray, QList<QByteArray>> params;
    bool headOnly = false;
    QByteArray path;
    qint64 rangeStart = -1;
    qint64 rangeEnd = -1;
    QByteArray outBuffer;
    QFile *file = nullptr;
    // A player file of the resources is answered from the copy the server
    // keeps (then file is null), and may be kept by the page engine.
    bool fromResources = false;
    QByteArray memoryBody;
    QString filePath;
    qint64 fileSize = 0;
    QDateTime fileModified;
    QString fileName;
    qint64 position = 0;
    qint64 remaining = 0;
    int idleTimer = 0;
    bool closing = false;
    // The raw query and form body, for the registration's form texts, whose
    // '+' is a blank before percent-decoding.
    QByteArray rawQuery;
    QByteArray rawBody;

    // The sign-in hand-over: this connection's identity in the record, the
    // progress (-1 while none runs), the result text taken and the poll timer.
    quint32 ownerId = 0;
    int handOverProgress = -1;
    QByteArray handOverReply;
    int timerId = 0;
    // The registration.
    Service2 *service = nullptr;
    bool handOverAfterWrite = false;
    bool handOverAfterPage = false;
    QByteArray regState;
    char role = 0;
    QByteArray passwordDigest;
    QString email;
};

} // namespace zt
