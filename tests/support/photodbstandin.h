#pragma once
// The stand-in of a school's photo database for the tests: plain HTTP on a
// loopback port, reached only through nginx ("/photodb/" is passed on to it;
// nginx itself serves "/indexer/" from the same fixture tree). It answers the
// three scripts from that tree in the database's table format:
//   top_dirs.php  the top-level folders that hold pictures, then those that
//                 hold videos (.mp4, .webm, .ogv);
//   filter.php    d (folders, "/"-joined), t (I, V or IV), p (words, "+"-joined):
//                 the files under those folders whose path and name, lower
//                 case and without diacritics, hold every word;
//   thumbs.php    i and v (ids): each picture scaled to 120 pixels high, a
//                 video as a grey PNG.
// Ids number the tree's files from 1 in the order of their sorted paths. It
// logs every request (path with query) and can spoil its answers as a test
// asks. Thread-safe; startInOwnThread() for program tests.

#include "support/standinserver.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace zt::test {

class PhotodbStandIn : public StandInServer {
    Q_OBJECT
public:
    struct File {
        int id = 0;
        QString folder; // relative to the tree, "/" between folders
        QString name;
        char type = 'I';
    };
    enum class Spoil {
        None,
        TopDirs,        // a folder list whose video table is missing
        Filter,         // a search reply with a cell tag in capitals
    };

    // The tests' photo database under root:
    //   Zvířata/Psi/pes u lesa.png (300 x 600), Zvířata/kočka.jpg (640 x 480),
    //   Zvířata/nepes.png (bytes that are no picture), Zvířata/pes.png (200 x 100),
    //   I-Mapy/Evropa.png (8000 x 3000), I-Mapy/Mapa.AI.PNG and I-Mapy/Mapa.AI,
    //   Filmy/pes.mp4.
    static bool writeFixtureTree(const QString &root);

    explicit PhotodbStandIn(const QString &tree, QObject *parent = nullptr);
    ~PhotodbStandIn() override;
    // The nginx lines for "/photodb/" and "/indexer/".
    QString nginxLocations() const;

    QList<File> files() const;
    // The id of the file with that relative path; 0 when there is none.
    int idOf(const QString &relativePath) const;

    void setSpoil(Spoil spoil);
    // Thumbnail answers: ids left out of every reply, and ids whose cell holds
    // bytes that are no PNG.
    void setThumbnailOmissions(const QSet<int> &ids);
    void setThumbnailGarbage(const QSet<int> &ids);

    // Paths with query as they arrived, oldest first.
    QStringList requests() const;
    QStringList requestsOf(const QString &script) const;
    void clearLog();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QByteArray answer(const QString &path, const QString &query);
    QByteArray thumbnail(const File &file) const;

    QString m_tree;
    QList<File> m_files;
    Spoil m_spoil = Spoil::None;
    QSet<int> m_omitted;
    QSet<int> m_garbage;
    QStringList m_requests;
    mutable QMutex m_mutex;
};

class NginxServer;
class FaultRelay;

// The photo database of a test in one piece: the fixture tree, the stand-in
// (in the test's thread), nginx in front of it and the fault relay before
// nginx. The test CA is trusted by the program's requests.
struct PhotodbSite {
    PhotodbSite();
    ~PhotodbSite();
    bool start(QString *error);

    QString tree;
    std::unique_ptr<PhotodbStandIn> standIn;
    std::unique_ptr<NginxServer> nginx;
    std::unique_ptr<FaultRelay> relay;
};

} // namespace zt::test
