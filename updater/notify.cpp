#include "updater/notify.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zt {

ServiceNotifier::ServiceNotifier(const QByteArray &socketPath) : m_path(socketPath)
{
    m_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

ServiceNotifier::~ServiceNotifier()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool ServiceNotifier::send(const QByteArray &state)
{
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (m_fd < 0 || m_path.isEmpty() || size_t(m_path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, m_path.constData(), size_t(m_path.size()));
    if (address.sun_path[0] == '@')
        address.sun_path[0] = 0;
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(m_path.size()));
    return sendto(m_fd, state.constData(), size_t(state.size()), MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr *>(&address), length)
           == state.size();
}

void ServiceNotifier::stopping()
{
    if (m_stoppingSent)
        return;
    m_stoppingSent = true;
    send(QByteArrayLiteral("STOPPING=1"));
}

} // namespace zt
