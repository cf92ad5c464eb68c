/*
 * Plays the school photo database over HTTP and builds the whole test site around it. The
 * constructor turns the fixture tree into a numbered file list that stays unchanged afterwards, so
 * it is read without a lock. Each connection gathers a request head, passes path and query to
 * answer(), and closes after one reply. The mutex guards what a test and the serving thread share:
 * the request log and the spoil, omission and garbage settings. PhotodbSite::start() brings the
 * parts up from the back to the front, since each needs the port of the one before.
 */
#include "photodbstandin.h"

#include "support/bufferedconnection.h"

#include "faultrelay.h"
#include "nginxserver.h"
#include "testca.h"
#include "testenv.h"

#include "common/parsing/texthelpers.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>

namespace zt::test {

namespace {

// Only the last suffix counts, in either case: "Mapa.AI.PNG" has the suffix "png" and is a
// picture. Whatever is not one of the three video types counts as a picture, even "Mapa.AI".
bool photodbstandinIsVideo(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("mp4") || suffix == QLatin1String("webm") || suffix == QLatin1String("ogv");
}

// The ampersand must be replaced first; the other way round "<" would become "&lt;" and then
// "&amp;lt;". Thumbnail cells go through here too, so PNG bytes equal to "&" or "<" are also
// escaped, and a reader has to undo that before decoding the image.
QByteArray photodbstandinCell(QByteArray bytes)
{
    bytes.replace("&", "&amp;");
    bytes.replace("<", "&lt;");
    return "<td>" + bytes + "</td>";
}

// "Zvířata/Psi" gives "Zvířata"; a folder without a slash is its own top.
QString photodbstandinTop(const QString &folder)
{
    const int slash = folder.indexOf(QLatin1Char('/'));
    return slash < 0 ? folder : folder.left(slash);
}

} // namespace

bool PhotodbStandIn::writeFixtureTree(const QString &root)
{
    const auto picture = [&root](const QString &path, int width, int height, const char *format, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + path).path());
        return image.save(root + QLatin1Char('/') + path, format);
    };
    // The && chain stops at the first picture that cannot be saved. Sizes differ on purpose of the
    // scaling in thumbnail(): 300 x 600 becomes 60 x 120, 8000 x 3000 becomes 320 x 120, and 200 x
    // 100 stays as it is.
    bool ok = picture(QStringLiteral("Zvířata/Psi/pes u lesa.png"), 300, 600, "PNG", Qt::darkGreen)
              && picture(QStringLiteral("Zvířata/kočka.jpg"), 640, 480, "JPG", Qt::darkYellow)
              && picture(QStringLiteral("Zvířata/pes.png"), 200, 100, "PNG", Qt::darkRed)
              && picture(QStringLiteral("I-Mapy/Evropa.png"), 8000, 3000, "PNG", Qt::blue)
              && picture(QStringLiteral("I-Mapy/Mapa.AI.PNG"), 40, 40, "PNG", Qt::cyan);
    const auto bytes = [&root](const QString &path, const QByteArray &data) {
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + path).path());
        QFile file(root + QLatin1Char('/') + path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    return ok && bytes(QStringLiteral("I-Mapy/Mapa.AI"), QByteArray("%!PS-Adobe-3.0 map of the world\n"))
           && bytes(QStringLiteral("Filmy/pes.mp4"), QByteArray(4096, 'v'))
           && bytes(QStringLiteral("Zvířata/nepes.png"), QByteArray("this is no picture"));
}

PhotodbStandIn::PhotodbStandIn(const QString &tree, QObject *parent)
    : StandInServer(parent)
    , m_tree(QDir(tree).absolutePath())
{
    // Keeps an application-wide proxy from applying to this listening socket.
    setProxy(QNetworkProxy::NoProxy);
    QStringList paths;
    QDirIterator it(m_tree, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(m_tree).relativeFilePath(it.next());
    // The directory iterator promises no order, so the sort is what makes the ids repeatable. In
    // the fixture tree "Filmy/pes.mp4" gets 1, "I-Mapy/Evropa.png" 2 and "Zvířata/pes.png" 8;
    // capitals sort before small letters, which puts "Zvířata/Psi/..." ahead of
    // "Zvířata/kočka.jpg".
    paths.sort();
    for (const QString &path : paths) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            continue; // the database keeps its files in folders
        File file;
        // Counted from the files kept so far, so a file skipped at the root uses up no id.
        file.id = m_files.size() + 1;
        file.folder = path.left(slash);
        file.name = path.mid(slash + 1);
        file.type = photodbstandinIsVideo(file.name) ? 'V' : 'I';
        m_files << file;
    }
}

PhotodbStandIn::~PhotodbStandIn()
{
    // Has to happen in this destructor: the mutex, the log and the file list are destroyed right
    // after its body, before the base class's destructor runs, and a request still being answered
    // would use them.
    stopOwnThread();
}

QString PhotodbStandIn::nginxLocations() const
{
    return QStringLiteral("    location /photodb/ {\n"
                          "      proxy_pass http://127.0.0.1:%1;\n"
                          "      proxy_http_version 1.1;\n"
                          "      proxy_set_header Connection \"\";\n"
                          "      proxy_buffering off;\n"
                          "    }\n"
                          "    location /indexer/ { alias %2/; }")
        .arg(serverPort())
        .arg(m_tree);
}

QList<PhotodbStandIn::File> PhotodbStandIn::files() const
{
    return m_files;
}

int PhotodbStandIn::idOf(const QString &relativePath) const
{
    for (const File &file : m_files) {
        if (file.folder + QLatin1Char('/') + file.name == relativePath)
            return file.id;
    }
    return 0;
}

void PhotodbStandIn::setSpoil(Spoil spoil)
{
    QMutexLocker lock(&m_mutex);
    m_spoil = spoil;
}

void PhotodbStandIn::setThumbnailOmissions(const QSet<int> &ids)
{
    QMutexLocker lock(&m_mutex);
    m_omitted = ids;
}

void PhotodbStandIn::setThumbnailGarbage(const QSet<int> &ids)
{
    QMutexLocker lock(&m_mutex);
    m_garbage = ids;
}

QStringList PhotodbStandIn::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QStringList PhotodbStandIn::requestsOf(const QString &script) const
{
    QStringList found;
    // requests() locks the mutex itself and returns a copy. Do not take the lock around this loop:
    // the mutex is not recursive and would block. The comparison is by prefix, so "filter.php"
    // finds its requests whatever their query.
    for (const QString &request : requests()) {
        if (request.startsWith(QStringLiteral("/photodb/") + script))
            found << request;
    }
    return found;
}

void PhotodbStandIn::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

QByteArray PhotodbStandIn::thumbnail(const File &file) const
{
    QImage image;
    if (file.type == 'I') {
        QImageReader reader(m_tree + QLatin1Char('/') + file.folder + QLatin1Char('/') + file.name);
        const QSize size = reader.size();
        // Scales down only. A file that is no picture has an invalid size with a negative height,
        // so it skips the scaling and its read() gives a null image. The lower limit of 1 keeps a
        // very narrow picture from ending up with width 0.
        if (size.height() > 120)
            reader.setScaledSize(QSize(qMax(1, size.width() * 120 / size.height()), 120));
        image = reader.read();
    }
    // Videos come here with the image still null, and so do unreadable pictures such as
    // "nepes.png"; both get the grey 160 x 90 image.
    if (image.isNull()) {
        image = QImage(160, 90, QImage::Format_RGB32);
        image.fill(Qt::gray);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Returns the HTML of one script, or an empty array for an unknown path, which
// incomingConnection() turns into a 404. The request is logged before the path is looked at, so
// unknown paths show up in the log too. The settings are copied under the lock and used after it,
// so slow thumbnail work does not hold up a test calling the setters.
QByteArray PhotodbStandIn::answer(const QString &path, const QString &query)
{
    Spoil spoil;
    QSet<int> omitted, garbage;
    {
        QMutexLocker lock(&m_mutex);
        m_requests << (query.isEmpty() ? path : path + QLatin1Char('?') + query);
        spoil = m_spoil;
        omitted = m_omitted;
        garbage = m_garbage;
    }
    // The words and folders travel percent-encoded with "+" between words.
    QHash<QString, QString> params;
    for (const QString &part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        // Values stay encoded here, so that "p" can be split at "+" before its words are decoded;
        // an encoded "%2B" within a word is then not taken for a separator. A repeated key keeps
        // its last value.
        if (eq > 0)
            params.insert(part.left(eq), part.mid(eq + 1));
    }
    const auto decoded = [](const QString &text) { return QUrl::fromPercentEncoding(text.toLatin1()); };
    QByteArray pictures, videos;
    if (path == QLatin1String("/photodb/top_dirs.php")) {
        // The maps serve as sorted sets: "Zvířata" and "Zvířata/Psi" give one row. A folder
        // holding both kinds appears in both tables.
        QMap<QString, bool> imageTops, videoTops;
        for (const File &file : m_files)
            (file.type == 'V' ? videoTops : imageTops).insert(photodbstandinTop(file.folder), true);
        for (const QString &top : imageTops.keys())
            pictures += "<tr>" + photodbstandinCell(top.toUtf8()) + "</tr>\n";
        for (const QString &top : videoTops.keys())
            videos += "<tr>" + photodbstandinCell(top.toUtf8()) + "</tr>\n";
        if (spoil == Spoil::TopDirs)
            return "<table id=\"images\">\n" + pictures + "</table>\n";
    } else if (path == QLatin1String("/photodb/filter.php")) {
        const QStringList folders = decoded(params.value(QStringLiteral("d"))).split(QLatin1Char('/'));
        const QString types = params.value(QStringLiteral("t"));
        QStringList words;
        for (const QString &word : params.value(QStringLiteral("p")).split(QLatin1Char('+'), Qt::SkipEmptyParts))
            words << decoded(word);
        for (const File &file : m_files) {
            // Only the top-level folder is compared, so naming "Zvířata" also covers
            // "Zvířata/Psi".
            if (!types.contains(QLatin1Char(file.type)) || !folders.contains(photodbstandinTop(file.folder)))
                continue;
            const QString text = removeDiacritics(file.folder + QLatin1Char('/') + file.name).toLower();
            bool all = true;
            // The words are compared as they come, so they must arrive in lower case and without
            // diacritics: "kocka" finds "kočka.jpg". Without any word every file of the chosen
            // folders and types matches.
            for (const QString &word : words)
                all = all && text.contains(word);
            if (!all)
                continue;
            const QFileInfo info(m_tree + QLatin1Char('/') + file.folder + QLatin1Char('/') + file.name);
            QByteArray row = "<tr>" + photodbstandinCell(QByteArray::number(file.id))
                             + photodbstandinCell(file.folder.toUtf8()) + photodbstandinCell(file.name.toUtf8())
                             + photodbstandinCell(QByteArray("2020-09-01 08:00:00"))
                             + photodbstandinCell(info.lastModified().toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8())
                             + "</tr>\n";
            if (spoil == Spoil::Filter)
                row.replace("<td>", "<TD>");
            (file.type == 'V' ? videos : pictures) += row;
        }
    } else if (path == QLatin1String("/photodb/thumbs.php")) {
        QSet<int> asked;
        // Ids from both keys land in one set, and the file's own type picks the table. Rows follow
        // the id order, not the order asked; duplicates collapse, and text that is no number
        // becomes 0, which no file has.
        for (const QString &key : {QStringLiteral("i"), QStringLiteral("v")}) {
            for (const QString &id : params.value(key).split(QLatin1Char(','), Qt::SkipEmptyParts))
                asked.insert(id.toInt());
        }
        for (const File &file : m_files) {
            if (!asked.contains(file.id) || omitted.contains(file.id))
                continue;
            const QByteArray png = garbage.contains(file.id) ? QByteArray("GIF89a no picture") : thumbnail(file);
            (file.type == 'V' ? videos : pictures) +=
                "<tr>" + photodbstandinCell(QByteArray::number(file.id)) + photodbstandinCell(png) + "</tr>\n";
        }
    } else {
        return QByteArray();
    }
    return "<html><body>\n<table id=\"images\" border=\"1\">\n" + pictures + "</table>\n<table id=\"video\">\n" + videos
           + "</table>\n</body></html>\n";
}

void PhotodbStandIn::incomingConnection(qintptr socketDescriptor)
{
    acceptBufferedConnection(this, socketDescriptor, [this](QTcpSocket *socket, QByteArray *buffer) {
        *buffer += socket->readAll();
        // A head may arrive in several pieces, so nothing is answered until its closing blank line
        // is in the buffer.
        const int headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
        const int question = target.indexOf(QLatin1Char('?'));
        const QString path = question < 0 ? target : target.left(question);
        const QString query = question < 0 ? QString() : target.mid(question + 1);
        const QByteArray body = answer(path, query);
        const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending reply has been written out.
        socket->disconnectFromHost();
    });
}

PhotodbSite::PhotodbSite() = default;
PhotodbSite::~PhotodbSite() = default;

// The error pointer must not be null, as it is written to directly. After a failure the parts
// already created stay until the object goes or start() replaces them.
bool PhotodbSite::start(QString *error)
{
    if (!TestCa::instance().isValid()) {
        *error = TestCa::instance().error();
        return false;
    }
    TestCa::instance().trustInProgramRequests();
    tree = TestEnv::freshDir(QStringLiteral("photodb"));
    if (!PhotodbStandIn::writeFixtureTree(tree)) {
        *error = QStringLiteral("the fixture tree could not be written");
        return false;
    }
    standIn.reset(new PhotodbStandIn(tree));
    if (!standIn->start(error))
        return false;
    nginx.reset(new NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
    nginx->addServerLines(standIn->nginxLocations());
    if (!nginx->start(error))
        return false;
    // The plain port is known only once nginx has started.
    relay.reset(new FaultRelay(nginx->plainPort()));
    return relay->start(error);
}

} // namespace zt::test
