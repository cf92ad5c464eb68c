// The file work of "save as" and of the page-template document: where a copy may
// go, the media folders copied beside it, and the template document made once.

#include "support/testenv.h"

#include "config/programpaths.h"
#include "dialogs/pagetemplates/pagetemplates.h"
#include "document/scrivofile.h"
#include "mainwindow/files/documentcopies.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>

using zt::SaveAsTarget;
using zt::test::TestEnv;

Q_DECLARE_METATYPE(zt::SaveAsTarget)

namespace {

void documentcopiesWrite(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestDocumentCopies : public QObject {
    Q_OBJECT

private slots:
    void saveAsTarget_data()
    {
        QTest::addColumn<QString>("chosen"); // below the test folder, which holds "titul/titul.zt"
        QTest::addColumn<SaveAsTarget>("result");
        QTest::newRow("beside the title folder") << "kopie/kopie.zt" << SaveAsTarget::Usable;
        QTest::newRow("in the title folder") << "titul/kopie.zt" << SaveAsTarget::InsideDocumentFolder;
        QTest::newRow("below the title folder") << "titul/images/kopie.zt" << SaveAsTarget::InsideDocumentFolder;
        QTest::newRow("neighbour whose name starts alike") << "titul2/kopie.zt" << SaveAsTarget::Usable;
        QTest::newRow("over an existing file") << "jiny/jiny.zt" << SaveAsTarget::Exists;
        QTest::newRow("a title's file list beside it") << "stazeny/stazeny.zt" << SaveAsTarget::FilesListBeside;
    }
    void saveAsTarget()
    {
        QFETCH(QString, chosen);
        QFETCH(SaveAsTarget, result);
        const QString base = TestEnv::freshDir(QStringLiteral("targets"));
        documentcopiesWrite(base + QStringLiteral("/titul/titul.zt"));
        documentcopiesWrite(base + QStringLiteral("/jiny/jiny.zt"));
        documentcopiesWrite(base + QStringLiteral("/stazeny/stazeny.files"));
        QCOMPARE(zt::checkSaveAsTarget(base + QLatin1Char('/') + chosen, base + QStringLiteral("/titul")), result);
    }

    // Every media folder is copied; a folder that cannot be copied or is missing
    // (a new document has no "internal") is reported and the others still arrive.
    void mediaFolders()
    {
        const QString base = TestEnv::freshDir(QStringLiteral("media"));
        const QString from = base + QStringLiteral("/titul");
        const QString to = base + QStringLiteral("/kopie");
        QVERIFY(zt::createMediaFolders(from, false));
        documentcopiesWrite(from + QStringLiteral("/images/a.png"), "png");
        documentcopiesWrite(from + QStringLiteral("/swf/exc0001/index.html"), "html");
        documentcopiesWrite(from + QStringLiteral("/audio/z.wav"), "wav");
        QVERIFY(QDir().mkpath(to));
        const QStringList missingInternal = zt::copyDocumentMediaFolders(from, to);
        QCOMPARE(missingInternal.size(), 1);
        QVERIFY2(missingInternal.first().contains(QStringLiteral("internal"))
                     && missingInternal.first().contains(QStringLiteral("neexistuje")),
                 qPrintable(missingInternal.first()));
        QVERIFY(QFile::exists(to + QStringLiteral("/images/a.png")));
        QVERIFY(QFile::exists(to + QStringLiteral("/swf/exc0001/index.html")));
        QVERIFY(QFile::exists(to + QStringLiteral("/audio/z.wav")));
        QVERIFY(!QFile::exists(to + QStringLiteral("/internal")));

        // A document without its video folder: that one is reported, the rest copied.
        const QString to2 = base + QStringLiteral("/kopie2");
        QVERIFY(QDir(from + QStringLiteral("/video")).removeRecursively());
        documentcopiesWrite(from + QStringLiteral("/internal/i.txt"));
        const QStringList errors = zt::copyDocumentMediaFolders(from, to2);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("video")), qPrintable(errors.first()));
        QVERIFY(QFile::exists(to2 + QStringLiteral("/images/a.png")));
        QVERIFY(QFile::exists(to2 + QStringLiteral("/internal/i.txt")));
    }

    void createFolders()
    {
        const QString base = TestEnv::freshDir(QStringLiteral("create"));
        const QString folder = base + QStringLiteral("/novy");
        documentcopiesWrite(folder + QStringLiteral("/stary.txt"));
        QVERIFY(zt::createMediaFolders(folder, false));
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QFileInfo(folder + QLatin1Char('/') + QLatin1String(name)).isDir());
        QVERIFY(QFile::exists(folder + QStringLiteral("/stary.txt")));
        QVERIFY(zt::createMediaFolders(folder, true));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/stary.txt")));
        // A file where the folder should go.
        documentcopiesWrite(base + QStringLiteral("/soubor"));
        QVERIFY(!zt::createMediaFolders(base + QStringLiteral("/soubor"), false));
    }

    void templatesDocument()
    {
        QDir(zt::programFolder() + QStringLiteral("/templates")).removeRecursively();
        const mode_t mask = ::umask(022);
        zt::ensureTemplatesDocument();
        ::umask(mask);
        const QString path = zt::templatesDocumentPath();
        QVERIFY(QFile::exists(path));
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QFileInfo(zt::programFolder() + QStringLiteral("/templates/") + QLatin1String(name)).isDir());
        // Writable for its owner, and readable for others as the umask leaves it.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0644);
        // A document of the store's schema without pages: the chooser finds
        // no template in it, not a blank one.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("templates"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select (select count(*) from pages), (select name from documents)")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QCOMPARE(q.value(1).toString(), QStringLiteral("templates"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("templates"));
        {
            QList<zt::TemplatePage> pages;
            QStringList names;
            zt::listTemplatePages(pages, names);
            QVERIFY(names.isEmpty());
        }
        // An existing folder is left alone, even without the document in it.
        QVERIFY(QFile::remove(path));
        zt::ensureTemplatesDocument();
        QVERIFY(!QFile::exists(path));
    }
};

ZT_TEST_MAIN(TestDocumentCopies)
#include "tst_documentcopies.moc"
