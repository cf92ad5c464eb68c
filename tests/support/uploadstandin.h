#pragma once
// The stand-in of the product web site's upload script for the tests: plain
// HTTP on a loopback port, reached by the program only through nginx
// ("/upload/" is passed on to it, with nginx's body limit raised so that a
// page picture fits). It takes "/upload/upload.php" as the program sends it:
// a multipart/form-data body with the boundary "margin", a part "action" of
// "upload.php" and a part "upload_file" with its file name and a PNG. Each
// request is logged; a well-formed upload is kept with its name and picture.
// A test can make it answer with another status or not at all. Thread-safe;
// startInOwnThread() for program tests.

#include "support/standinserver.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>

namespace zt::test {

class UploadStandIn : public StandInServer {
    Q_OBJECT
public:
    struct Upload {
        QString target;      // path and query
        QString contentType; // the request's header
        QString fileName;    // the part's file name
        QByteArray png;      // the part's bytes
        QImage image;        // those bytes read as PNG
        QString fault;       // empty for a well-formed upload, else what was wrong
    };

    explicit UploadStandIn(QObject *parent = nullptr);
    ~UploadStandIn() override;
    // The nginx lines that pass "/upload/" on to the stand-in.
    QString nginxLocation() const;

    // The status of the next answers (200 by default); 0: no answer at all.
    void setStatus(int status);
    // Every request, well-formed or not, in arrival order.
    QList<Upload> uploads() const;
    // The file names of the well-formed uploads, in order.
    QStringList fileNames() const;
    void clearLog();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    static Upload parse(const QByteArray &head, const QByteArray &body);

    mutable QMutex m_mutex;
    QList<Upload> m_uploads;
    int m_status = 200;
};

} // namespace zt::test
