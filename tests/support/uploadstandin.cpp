/*
 * Reads HTTP requests from buffered connections, compares each with the one exact multipart layout
 * it accepts, logs the outcome and answers with a status the test can set. A complete request goes
 * from the connection callback through parse, which uses no members, into the log, and the status
 * is read under the same lock. That mutex guards both the log and the status, so a test may read
 * or change them from its own thread while requests arrive.
 */
#include "uploadstandin.h"

#include "support/bufferedconnection.h"

#include <QMutexLocker>
#include <QTcpSocket>
#include <QThread>

namespace zt::test {

namespace {

// A header of the request head, by name in any case; empty without it.
QByteArray uploadstandinHeader(const QByteArray &head, const QByteArray &name)
{
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes
    // from the value. The first matching header wins.
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

UploadStandIn::UploadStandIn(QObject *parent) : StandInServer(parent) {}

UploadStandIn::~UploadStandIn()
{
    // Stops the thread while m_mutex and m_uploads still exist, since the connection callback uses
    // both.
    stopOwnThread();
}

QString UploadStandIn::nginxLocation() const
{
    // proxy_pass names no path, so nginx hands the request target on unchanged and parse can still
    // check for "/upload/". The port is filled in at the time of the call, so the server must be
    // listening by then.
    return QStringLiteral("    location /upload/ {\n"
                          "      client_max_body_size 64m;\n"
                          "      proxy_pass http://127.0.0.1:%1;\n"
                          "      proxy_http_version 1.1;\n"
                          "      proxy_set_header Connection \"\";\n"
                          "    }")
        .arg(serverPort());
}

void UploadStandIn::setStatus(int status)
{
    QMutexLocker lock(&m_mutex);
    m_status = status;
}

QList<UploadStandIn::Upload> UploadStandIn::uploads() const
{
    QMutexLocker lock(&m_mutex);
    return m_uploads;
}

QStringList UploadStandIn::fileNames() const
{
    QStringList names;
    // uploads() takes the lock itself and returns a copy, so the loop runs unlocked. Holding
    // m_mutex here as well would deadlock, as it is not recursive.
    for (const Upload &upload : uploads())
        if (upload.fault.isEmpty())
            names << upload.fileName;
    return names;
}

void UploadStandIn::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_uploads.clear();
}

// Checks from the outside in and returns at the first mismatch, with the fault set and the fields
// read so far filled in. Comparison is byte for byte, so another part order or an extra part
// header counts as a fault.
UploadStandIn::Upload UploadStandIn::parse(const QByteArray &head, const QByteArray &body)
{
    Upload upload;
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    upload.target = QString::fromLatin1(requestLine.value(1));
    upload.contentType = QString::fromLatin1(uploadstandinHeader(head, "Content-Type"));
    if (requestLine.value(0) != "POST" || !upload.target.startsWith(QLatin1String("/upload/upload.php"))) {
        upload.fault = QStringLiteral("not a POST of the upload script");
        return upload;
    }
    if (upload.contentType != QLatin1String("multipart/form-data; boundary=margin")) {
        upload.fault = QStringLiteral("not multipart with the boundary margin");
        return upload;
    }
    const QByteArray action = "--margin\r\nContent-Disposition: form-data; name=\"action\"\r\n\r\nupload.php\r\n";
    const QByteArray file = "--margin\r\nContent-Disposition: form-data; name=\"upload_file\"; filename=\"";
    const QByteArray end = "\r\n--margin--\r\n";
    if (!body.startsWith(action) || body.mid(action.size(), file.size()) != file || !body.endsWith(end)) {
        upload.fault = QStringLiteral("the parts are not as the script takes them");
        return upload;
    }
    const int nameStart = action.size() + file.size();
    // The name ends at a quote followed by a line break, so a quote inside the name does not cut
    // it short. The expected type text starts with that same quote and is therefore compared from
    // nameEnd.
    const int nameEnd = body.indexOf("\"\r\n", nameStart);
    const QByteArray type = "\"\r\nContent-Type: image/png\r\n\r\n";
    if (nameEnd < 0 || body.mid(nameEnd, type.size()) != type) {
        upload.fault = QStringLiteral("no PNG part");
        return upload;
    }
    upload.fileName = QString::fromUtf8(body.mid(nameStart, nameEnd - nameStart));
    // The picture is what lies between the part's blank line and the 14-byte closing boundary:
    // with dataStart 200 and a body of 1000 bytes it is 1000 - 14 - 200 = 786 bytes.
    const int dataStart = nameEnd + type.size();
    upload.png = body.mid(dataStart, body.size() - end.size() - dataStart);
    if (!upload.image.loadFromData(upload.png, "PNG"))
        upload.fault = QStringLiteral("the file is no PNG");
    return upload;
}

void UploadStandIn::incomingConnection(qintptr socketDescriptor)
{
    acceptBufferedConnection(this, socketDescriptor, [this](QTcpSocket *socket, QByteArray *buffer) {
        *buffer += socket->readAll();
        // The callback may run several times for one request. Until the blank line has arrived it
        // returns and leaves the bytes in the buffer.
        const int headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = buffer->left(headEnd);
        // A missing header reads as 0, so the request then counts as complete with an empty body.
        const qint64 length = uploadstandinHeader(head, "Content-Length").toLongLong();
        // The 4 is the blank line after the head: with headEnd 120 and a length of 300, 424 bytes
        // must have arrived.
        if (buffer->size() - headEnd - 4 < length)
            return;
        const Upload upload = parse(head, buffer->mid(headEnd + 4, int(length)));
        buffer->clear();
        int status = 0;
        {
            // Released before the socket is written to. The upload is logged before any answer
            // goes out, so a client that has its answer can rely on finding the entry.
            QMutexLocker lock(&m_mutex);
            m_uploads.append(upload);
            status = m_status;
        }
        if (status == 0)
            return; // held open: nothing comes back
        const QByteArray text = status == 200 ? QByteArray("OK") : QByteArray("Chyba");
        socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error")
                      + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(text.size())
                      + "\r\n\r\n" + text);
    });
}

} // namespace zt::test
