#pragma once
// Titles as the document server publishes them, made at test time: a title
// database written by the program's store with items that use the title's
// files, its ".files" list (sizes and MD5s, workbook sections), and the files
// themselves below "<www>/documents/<folder>/".

#include "net/media/netutilshost.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace zt::test {

struct FixtureFile {
    QString path;    // relative to the title folder
    QString type;    // the item type that uses it ("picture", "flash", "video"); empty: no item
    QByteArray bytes;
};

struct FixtureTitle {
    QString folder; // "ucebnice"
    QString file;   // "ucebnice.zt"
    QString name;
    QList<FixtureFile> files;
    QByteArray database; // filled by makeDatabase
    // The workbooks the title names ("documents/<folder>/<file>" joined by ':'); empty: none.
    QString workbooks;
    QString relative() const { return folder + QLatin1Char('/') + file; }
};

// Deterministic bytes of the size.
QByteArray fixtureBytes(int size, int seed);
QByteArray fixtureMd5(const QByteArray &bytes);

// Writes the title database (one page, one item per typed file) at the path
// and keeps its bytes in title.database; paddingBytes of random filler make
// it large enough to be caught half way.
void makeFixtureDatabase(FixtureTitle &title, const QString &path, const QString &updatedOn = QString(),
                         int paddingBytes = 0);
// The ".files" body of the title and its workbooks (each workbook one section).
QByteArray fixtureFilesList(const FixtureTitle &title, const QList<FixtureTitle> &workbooks = {});
// Puts the database, the files and the list below www/documents/<folder>/.
void serveFixtureTitle(const QString &www, FixtureTitle &title, const QList<FixtureTitle> &workbooks = {});

// The download manager's host of a test without a window: no page shows, so
// nothing is refreshed or reported.
class NoPageNetHost : public NetUtilsHost {
public:
    QSet<int> shownItemIds(int &pageId) override
    {
        pageId = 0;
        return {};
    }
    void reshowCurrentPage() override {}
    void mediaDownloaded(int, bool) override {}
    GraphicsFileItem *findItem(int) override { return nullptr; }
    QWidget *dialogParent() override { return nullptr; }
};

// Runs the event loop until done() holds; false when ms passed first.
bool waitUntil(const std::function<bool()> &done, int ms = 20000);

// A document preference of the database file, read on a read-only connection
// of its own; "<none>" when it has none.
QString databasePreference(const QString &database, const QString &key);

} // namespace zt::test
