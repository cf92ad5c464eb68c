#pragma once
// Runs the updater service as systemd would: systemd-socket-activate hands it
// the listening request socket and passes a notify socket of the test's own,
// whose datagrams the test reads. Also the program trees the service checks.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zt::test {

// The built updater service and the stand-in for zt3 (tests/updater/zt3standin).
QString builtUpdaterService();
QString zt3StandIn();

// A folder of the test's own that every user may enter (mode 0755), as the
// folders of an installed tree are; removed with the object.
class OpenTemporaryDir {
public:
    OpenTemporaryDir();
    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// A program tree below root: root/tree/zt3 holding zt3_updater (a hard link of
// the built service, or a copy) and zt3, the stand-in padded to one byte above
// the minimum size; root-owned, 0755. The program folder, empty on failure.
QString makeServiceTree(const QString &root);

// Appends zero bytes to the file until it is `size` bytes long.
bool padFile(const QString &path, qint64 size);

class ServiceActivation {
public:
    // The sockets go below root: root/run (the run-time folder the service is
    // told of) and root/notify.
    explicit ServiceActivation(const QString &root);
    ~ServiceActivation();
    ServiceActivation(const ServiceActivation &) = delete;
    ServiceActivation &operator=(const ServiceActivation &) = delete;

    // A variable for the service (systemd-socket-activate -E).
    void setEnvironment(const QString &name, const QString &value);
    // A program that starts the service in its place (setpriv and its options).
    void setWrapper(const QStringList &wrapper) { m_wrapper = wrapper; }

    // Listens on the request socket (mode 0666, as the socket unit makes it)
    // for the service program; whether the socket came within 10 s. The
    // service itself starts with the first connection.
    bool start(const QString &program);

    // Connects, sends the line with its line end (nothing for a null line)
    // and reads the answer until the service closes the connection; the
    // answer, or "<no connection>".
    QByteArray ask(const QByteArray &line, int timeoutMs = 30000);
    // The same from a process that runs as the user and group id.
    QByteArray askAs(uid_t uid, gid_t gid, const QByteArray &line, int timeoutMs = 30000);

    bool waitForEnd(int timeoutMs = 30000);
    int exitCode() const;
    // The notify datagrams received so far, in order.
    QList<QByteArray> notifications();

    QString runtimeDir() const { return m_runtimeDir; }
    QString socketPath() const { return m_runtimeDir + QStringLiteral("/zt3-updater.sock"); }
    QProcess &process() { return m_process; }

private:
    QString m_runtimeDir;
    QString m_notifyPath;
    int m_notifyFd = -1;
    QStringList m_environment;
    QStringList m_wrapper;
    QList<QByteArray> m_received;
    QProcess m_process;
};

} // namespace zt::test
