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
// request within 30 seconds are closed without an answer. The sign-in and
// registration pages (the empty path) answer 404 until accounts exist.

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

class TcpServerSocket : public QObject {
    Q_OBJECT
public:
    TcpServerSocket(int *connectionCount, QTcpSocket *socket, TcpServer *server);
    ~TcpServerSocket() override;

private slots:
    void slot_readyRead();
    void slot_main();
    void slot_doWrite();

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
    QString filePath;
    qint64 fileSize = 0;
    QDateTime fileModified;
    QString fileName;
    qint64 position = 0;
    qint64 remaining = 0;
    int idleTimer = 0;
    bool closing = false;
};

} // namespace zt
