#pragma once
// Fetches in the background, without a wait dialog, the content blocks that
// customise the open title for the current user ("getTavikBlocks"), and hands
// them to the window while the login and the title are still those it asked
// for. After its exchange the object deletes itself, whatever the outcome.

#include "document/content/contentblocks.h"
#include "net/service/requestidentity.h"
#include "net/service/service2.h"

#include <QList>
#include <QObject>

namespace zt {

class GetTavikBlocksCall : public QObject {
    Q_OBJECT
public:
    // Sends the request at once; *sent tells whether it went out. An object
    // whose request did not go out is deleted by its creator.
    explicit GetTavikBlocksCall(bool *sent = nullptr);
    ~GetTavikBlocksCall() override;

    const RequestIdentity &identity() const { return m_identity; }
    const QList<ContentBlock> &blocks() const { return m_blocks; }
    // The login and the title path are still those of a fresh
    // currentLoginOrAnonymous.
    bool sameIdentity() const;

private slots:
    void slot_finished();

private:
    RequestIdentity m_identity;
    QList<ContentBlock> m_blocks;
    Service2 m_service;
};

} // namespace zt
