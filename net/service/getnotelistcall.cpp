/*
 * Runs a batch of two or three calls for one title and keeps what the replies held for the host.
 * start() creates the exchange, slot_finished turns its results into lists and flag bits, and the
 * object can then be started again.
 */
#include "net/service/getnotelistcall.h"

#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/service/servicecallshost.h"

namespace zt {

GetNoteListCall::GetNoteListCall(const QString &login, const QString &passwordDigest, qint32 otherUserId,
                                 const QString &titlePath, const QList<QByteArray> &qrTokens)
    : m_login(login), m_passwordDigest(passwordDigest), m_otherUserId(otherUserId), m_titlePath(titlePath),
      m_qrTokens(qrTokens)
{
}

GetNoteListCall::~GetNoteListCall()
{
    delete m_service;
}

bool GetNoteListCall::matches(qint32 otherUserId, const QString &titlePath) const
{
    return otherUserId == m_otherUserId && titlePath == m_titlePath;
}

bool GetNoteListCall::start()
{
    if (m_service)
        return true;
    m_flags = 0;
    // The notes and blocks of an earlier run stay until a new reply is parsed, so the flags tell
    // what is current.
    m_urlInfos.clear();
    m_service = new Service2;
    // The order of the calls fixes the result indexes 0, 1 and 2 used in slot_finished.
    m_service->calls << Service2::op_getNoteList(m_titlePath) << Service2::op_getTavikBlocks(m_titlePath);
    if (!m_qrTokens.isEmpty())
        m_service->calls << Service2::op_qrToken2URLInfoList(m_titlePath, m_qrTokens);
    if (m_service->start(m_passwordDigest, m_login)) {
        // Queued, so that the slot runs after the exchange has returned from its emit and can
        // delete it.
        connect(m_service, &Service2::finished, this, &GetNoteListCall::slot_finished, Qt::QueuedConnection);
        return true;
    }
    delete m_service;
    m_service = nullptr;
    m_flags = NotSent;
    return false;
}

void GetNoteListCall::slot_finished()
{
    if (!m_service)
        return;
    if (m_service->state() == 9) {
        m_flags = Succeeded;
        const QList<QByteArray> &results = m_service->results;
        if (parseNoteList(m_notes, results.value(0))) {
            if (m_otherUserId == 0) {
                // Backwards, because removeAt shifts the entries behind the removed one.
                for (int i = m_notes.size() - 1; i >= 0; --i) {
                    if (m_notes.at(i).authorLogin == m_login)
                        m_notes.removeAt(i);
                }
            }
            m_flags |= NotesRead;
        }
        if (parseTavikBlocks(m_blocks, results.value(1)))
            m_flags |= BlocksRead;
        // The third result exists only when tokens were sent.
        if (results.size() > 2)
            m_urlInfos = decodeTextList(results.at(2));
    } else {
        m_flags = m_service->state() == 5 ? Unreachable : Failed;
    }
    // Cleared before the host is told: start() sends nothing while m_service is set, so the host
    // could not restart the call from its callback.
    delete m_service;
    m_service = nullptr;
    if (ServiceCallsHost *host = serviceCallsHost())
        host->onNoteListCallFinished(this);
}

} // namespace zt
