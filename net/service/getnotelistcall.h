#pragma once
// Fetches in one exchange the notes users placed on the pages of a title
// ("getNoteList"), its content blocks ("getTavikBlocks") and, when the title
// holds QR codes, the web information of their tokens
// ("qrToken2URLInfoList"), and hands the outcome to the window. The window
// keeps at most one such call and starts it again after a connection failure.

#include "document/content/contentblocks.h"
#include "document/content/servernotes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zt {

class Service2;

class GetNoteListCall : public QObject {
    Q_OBJECT
public:
    // The outcome bits of flags().
    enum Flag : quint8 {
        NotesRead = 1,
        BlocksRead = 2,
        Unreachable = 16, // the server did not answer (Service2 state 5)
        Failed = 32,      // any other failure
        Succeeded = 64,
        NotSent = 128,
    };

    // otherUserId: 0 when the call is made for the signed-in user of this
    // program, else the id of the window's signed-in user it is made for.
    GetNoteListCall(const QString &login, const QString &passwordDigest, qint32 otherUserId,
                    const QString &titlePath, const QList<QByteArray> &qrTokens);
    ~GetNoteListCall() override;

    bool matches(qint32 otherUserId, const QString &titlePath) const;
    // Sends the request; true also while one is already under way (then
    // nothing is sent). False, with flags() 128, when it could not be sent.
    bool start();

    quint8 flags() const { return m_flags; }
    const QList<IncomingServerNote> &notes() const { return m_notes; }
    const QList<ContentBlock> &blocks() const { return m_blocks; }
    const QStringList &urlInfos() const { return m_urlInfos; }
    const QString &login() const { return m_login; }
    qint32 otherUserId() const { return m_otherUserId; }
    const QString &titlePath() const { return m_titlePath; }
    const QList<QByteArray> &qrTokens() const { return m_qrTokens; }
    // The running exchange; null while none runs.
    Service2 *service() const { return m_service; }

private slots:
    void slot_finished();

private:
    quint8 m_flags = 0;
    QList<IncomingServerNote> m_notes;
    QList<ContentBlock> m_blocks;
    QString m_login;
    QString m_passwordDigest;
    qint32 m_otherUserId = 0;
    QString m_titlePath;
    QList<QByteArray> m_qrTokens;
    QStringList m_urlInfos;
    Service2 *m_service = nullptr;
};

} // namespace zt
