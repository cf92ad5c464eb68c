/*
 * Asks for a title's blocks under an identity captured at construction and passes them on only if
 * a fresh identity still matches.
 */
#include "net/service/gettavikblockscall.h"

#include "net/service/servicecallshost.h"

namespace zt {

GetTavikBlocksCall::GetTavikBlocksCall(bool *sent) : m_identity(currentLoginOrAnonymous())
{
    m_service.calls.append(Service2::op_getTavikBlocks(m_identity.titlePath));
    const bool out = m_service.start(m_identity.passwordDigest, m_identity.login);
    // Connected only when the request went out, so a call that was not sent never reaches the slot
    // that deletes it.
    if (out)
        connect(&m_service, &Service2::finished, this, &GetTavikBlocksCall::slot_finished, Qt::QueuedConnection);
    if (sent)
        *sent = out;
}

GetTavikBlocksCall::~GetTavikBlocksCall() = default;

bool GetTavikBlocksCall::sameIdentity() const
{
    const RequestIdentity now = currentLoginOrAnonymous();
    return now.login == m_identity.login && now.titlePath == m_identity.titlePath;
}

void GetTavikBlocksCall::slot_finished()
{
    if (m_service.state() == 9 && !m_service.results.isEmpty() && parseTavikBlocks(m_blocks, m_service.results.first())) {
        ServiceCallsHost *host = serviceCallsHost();
        if (host && sameIdentity())
            host->takeTavikBlocks(this);
    }
    // Deferred, since the object is still inside its own slot; the exchange is a member and goes
    // with it.
    deleteLater();
}

} // namespace zt
