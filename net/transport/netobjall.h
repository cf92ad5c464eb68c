#pragma once
// A whole (small) reply collected into one byte array, with one finished()
// at the end. The caller gives the largest reply it takes; a reply above it
// ends the request, keeps what arrived up to the cap and counts as failed.

#include "net/transport/netobj.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

namespace zt {

class NetObjAll : public QObject {
    Q_OBJECT
public:
    // Null, with the error text, when the request could not start. maxSize < 0
    // takes any size.
    static NetObjAll *create(QString &errorText, int method, const QNetworkRequest &request,
                             const QByteArray &body, qint64 maxSize = -1);
    static NetObjAll *createGet(QString &errorText, const QNetworkRequest &request, qint64 maxSize = -1);
    ~NetObjAll() override;

    const QByteArray &data() const { return m_data; }
    NetObj *netObj() const { return m_netObj; }
    // The request failed, or its reply was larger than the cap.
    bool hasError() const;
    bool tooLarge() const { return m_tooLarge; }
    QString errorText(const QString &prefix) const;

signals:
    void finished();

private slots:
    void slot_netObj(int bytesCnt);

private:
    NetObjAll(NetObj *netObj, qint64 maxSize);

    QByteArray m_data;
    QPointer<NetObj> m_netObj;
    qint64 m_maxSize;
    bool m_tooLarge = false;
    bool m_done = false;
};

} // namespace zt
