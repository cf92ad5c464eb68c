#pragma once
// The background download of a title's icon ("index.png" beside its database
// on the document server), shared by the title catalogue and the title index.
// At most three icons are fetched at once across the program; the others wait
// in a queue and start by priority (higher first, earlier among equals). The
// icon is decoded as PNG only and a reply above 4 MiB is dropped. When the icon
// arrived and decoded, the owner's invokable "iconDownloaded(int)" is called
// (queued) with the id. GUI thread only.

#include <QByteArray>
#include <QObject>
#include <QString>

class QPixmap;

namespace zt {

class NetObjAlter;

class TitleCatalogIconDownload : public QObject {
    Q_OBJECT
public:
    TitleCatalogIconDownload(QObject *owner, QPixmap *target, const QString &iconPath, int maxWidth,
                             int maxHeight, int id, quint8 priority, const char *cancelFlag);
    ~TitleCatalogIconDownload() override;

    bool isRunning() const { return request != nullptr; }

    // The icons waiting and the requests running across the program.
    static int queuedCount();
    static int runningCount();
    // The largest icon reply kept.
    static constexpr int maxIconBytes = 4 * 1024 * 1024;

public slots:
    void slot_netObj(int n);

private:
    void start();
    void finish();

    QObject *owner;
    QPixmap *target;
    QString iconPath;
    NetObjAlter *request = nullptr;
    QByteArray buffer;
    int maxWidth;
    int maxHeight;
    int id;
    quint8 priority;
    const char *cancelFlag;
};

} // namespace zt
