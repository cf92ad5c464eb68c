#pragma once
// A server engine run as a child process (by the test support and the demo
// school): it dies with the process that started it (even when that crashes),
// is stopped by its own process id, and its output is kept for the failure
// message.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>

namespace zt::test {

class ServerProcess : public QProcess {
    Q_OBJECT
public:
    explicit ServerProcess(QObject *parent = nullptr);
    ~ServerProcess() override;

    // Starts the program and waits until something listens on 127.0.0.1:port
    // (or the process ends, or timeoutMs passes). False with the program's own
    // output and the given log file's tail in *error.
    bool startListening(const QString &program, const QStringList &arguments, quint16 port,
                        const QString &logFile, QString *error, int timeoutMs = 20000);
    // Ends the process (SIGTERM, then SIGKILL) and waits for it.
    void stop();
    // The signal the process gets when the one that started it ends
    // (SIGKILL unless set; an engine that must end its own children first,
    // as nginx with a master process, takes SIGTERM).
    void setDeathSignal(int signal) { m_deathSignal = signal; }
    // The files the engine makes (its logs, its process id) readable by its
    // user alone (umask 077), whatever the umask of the process that starts it.
    void setPrivateFiles(bool privateFiles) { m_privateFiles = privateFiles; }

    // A loopback port nothing listens on at this moment.
    static quint16 freePort();
    // True when a TCP connection to 127.0.0.1:port is accepted.
    static bool accepts(quint16 port);
    // The whole text of a file, or an empty string.
    static QString readText(const QString &path);

protected:
    void setupChildProcess() override;

private:
    int m_deathSignal = SIGKILL;
    bool m_privateFiles = false;
    qint64 m_parent = 0;
};

} // namespace zt::test
