#pragma once
// The service's state reports to systemd: datagrams to the socket named in
// NOTIFY_SOCKET ("STATUS=...", "READY=1", "STOPPING=1").

#include <QByteArray>

namespace zt {

class ServiceNotifier {
public:
    // The socket path as systemd passed it; a leading '@' names an abstract socket.
    explicit ServiceNotifier(const QByteArray &socketPath);
    ~ServiceNotifier();
    ServiceNotifier(const ServiceNotifier &) = delete;
    ServiceNotifier &operator=(const ServiceNotifier &) = delete;

    // Sends one state line; whether it went out.
    bool send(const QByteArray &state);
    // STOPPING=1, once per run however often it is asked for.
    void stopping();

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_stoppingSent = false;
};

} // namespace zt
