// The files of a web item of an exercise folder, read from its web_files row,
// and the choice between the title folder and its home copy made from them.

#include "common/paths/documentpaths.h"
#include "common/resources/resourcestamp.h"
#include "config/prefs.h"
#include "document/content/webitemfiles.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QtTest>
#include <memory>

using zt::ResourceStamp;
using zt::test::TestEnv;

namespace {

const QString webitemfilesAuthor = QStringLiteral("ucitel@skola.cz");

void webitemfilesTouch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

class TestWebItemFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    QString m_title; // the title folder, ends with "/"
    QString m_home;  // its home copy, ends with "/"

    void addWebFiles(int id, const QString &files, const QString &tmpl, const QString &xml)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("insert into web_files(id, files, tmpl, xml) values(?, ?, ?, ?)"));
        for (const QVariant &v : {QVariant(id), QVariant(files), QVariant(tmpl), QVariant(xml)})
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::resetDocumentPathsForTest();
        zt::setResourceCatalogueHooks({});
        zt::initHomeAndCacheFolders();
        const QString dir = TestEnv::freshDir(QStringLiteral("webfiles")) + QStringLiteral("/documents");
        m_title = dir + QStringLiteral("/dejepis.files/");
        m_home = zt::homeDocumentsPath() + QStringLiteral("dejepis.files/");
        QDir(m_home).removeRecursively();
        QDir().mkpath(m_title);
        QDir().mkpath(m_home);
        zt::DocumentRecord record;
        record.createdBy = webitemfilesAuthor;
        m_doc.reset(new zt::ScrivoFile(dir + QStringLiteral("/dejepis.zt"), record));
        zt::setCurrentDocument(m_doc.get());
        // The source check builds the table; here the rows are written directly.
        QSqlQuery make(QSqlDatabase::database());
        QVERIFY2(make.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS web_files (id INTEGER PRIMARY KEY, "
                                          "files TEXT, tmpl TEXT, xml TEXT)")),
                 qPrintable(make.lastError().text()));
        zt::DocumentPathsHooks hooks;
        hooks.openDocumentAuthor = [] { return webitemfilesAuthor; };
        zt::setDocumentPathsHooks(hooks);
    }
    void cleanup()
    {
        zt::setResourceCatalogueHooks({});
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::resetDocumentPathsForTest();
    }

    void fileList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("files");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("names of the swf and title folders")
            << "swf/exc0007/swfplay.html" << "tmpl8.swf:../style.css:../../images/a.png" << "config.xml" << true
            << QStringList{"swf/exc0007/swfplay.html", "swf/exc0007/tmpl8.swf", "swf/style.css", "images/a.png",
                           "swf/exc0007/config.xml"};
        QTest::newRow("a file named twice, also in another case, once")
            << "swf/exc0007/swfplay.html" << "a.swf:A.SWF::../x.css" << "a.swf:SWFPLAY.HTML" << true
            << QStringList{"swf/exc0007/swfplay.html", "swf/exc0007/a.swf", "swf/x.css"};
        QTest::newRow("names that climb out of the title are skipped")
            << "swf/exc0007/swfplay.html" << "../../../etc/passwd:../../a/../../b:ok.swf" << "" << true
            << QStringList{"swf/exc0007/swfplay.html", "swf/exc0007/ok.swf"};
        QTest::newRow("names of a title made on Windows")
            << "swf/exc0007/swfplay.html" << "img\\a.png:..\\style.css:..\\..\\images\\b.png:..\\..\\..\\x" << ""
            << true
            << QStringList{"swf/exc0007/swfplay.html", "swf/exc0007/img/a.png", "swf/style.css", "images/b.png"};
        QTest::newRow("first folder any case") << "SWF/exc0007/swfplay.html" << "a.swf" << "" << true
                                               << QStringList{"SWF/exc0007/swfplay.html", "swf/exc0007/a.swf"};
        QTest::newRow("too deep") << "swf/user_swf/exc0007/index.html" << "a.swf" << "" << false << QStringList();
        QTest::newRow("not below swf") << "anim/exc0007/index.html" << "a.swf" << "" << false << QStringList();
    }
    void fileList()
    {
        QFETCH(QString, path);
        QFETCH(QString, files);
        QFETCH(QString, xml);
        QFETCH(bool, result);
        QFETCH(QStringList, expected);
        addWebFiles(5, files, QString(), xml);
        QStringList got;
        QString folder, tmpl;
        ResourceStamp stamp;
        stamp.kind = 2;
        QString p = path;
        QCOMPARE(zt::readWebItemFiles(got, folder, tmpl, stamp, p, false, 5), result);
        QCOMPARE(stamp.kind, quint16(0));
        if (result) {
            QCOMPARE(got, expected);
            QCOMPARE(folder, QStringLiteral("swf/exc0007/"));
            QCOMPARE(p, path);
        }
    }

    // No row, glyph text, and the names that the template's resources hold.
    void rowKinds()
    {
        QStringList got;
        QString folder, tmpl;
        ResourceStamp stamp;
        QString path = QStringLiteral("swf/exc0003/index.html");
        QVERIFY(!zt::readWebItemFiles(got, folder, tmpl, stamp, path, false, 9));

        addWebFiles(9, QStringLiteral("SVGTEXT"), QString(), QString());
        QVERIFY(zt::readWebItemFiles(got, folder, tmpl, stamp, path, false, 9));
        QCOMPARE(got, (QStringList{"swf/exc0003/index.html", "swf/exc0003/SVGTEXT"}));
        QVERIFY(zt::readWebItemFiles(got, folder, tmpl, stamp, path, true, 9));
        QCOMPARE(path, QStringLiteral("swf/exc0003/SVGTEXT"));
        QCOMPARE(got, QStringList{path});

        addWebFiles(10, QStringLiteral("tmpl8.swf:player.js:data.json"), QStringLiteral("tmpl8"), QString());
        path = QStringLiteral("swf/exc0004/swfplay.html");
        // Without the resources list every name is a document file.
        QVERIFY(zt::readWebItemFiles(got, folder, tmpl, stamp, path, false, 10));
        QCOMPARE(got.size(), 4);
        QCOMPARE(tmpl, QStringLiteral("tmpl8"));
        QCOMPARE(stamp.kind, quint16(0));
        zt::ResourceCatalogueHooks hooks;
        QString asked;
        hooks.templateFiles = [&](const QString &name) {
            asked = name;
            return std::optional<QStringList>(QStringList{"tmpl8.swf", "player.js"});
        };
        hooks.currentStamp = [] {
            ResourceStamp s;
            s.kind = 3;
            s.version.build = 77;
            return s;
        };
        zt::setResourceCatalogueHooks(hooks);
        QVERIFY(zt::readWebItemFiles(got, folder, tmpl, stamp, path, false, 10));
        QCOMPARE(asked, QStringLiteral("tmpl8"));
        QCOMPARE(got, (QStringList{"swf/exc0004/swfplay.html", "swf/exc0004/data.json"}));
        QCOMPARE(stamp.kind, quint16(3));
        QCOMPARE(stamp.version.build, quint32(77));
    }

    // Home-folder mode on or off decides alone, whatever is on the disk.
    void modeDecides()
    {
        QString path = QStringLiteral("swf/exc0001/chybi.html");
        zt::setCurrentDocumentDir(m_title.chopped(1), 0);
        QVERIFY(!zt::webItemFilesPresent(path, false, webitemfilesAuthor, 1));
        zt::setCurrentDocumentDir(m_title.chopped(1), -1);
        QVERIFY(zt::webItemFilesPresent(path, false, webitemfilesAuthor, 1));
    }

    // Both folders hold the page: the other files are counted.
    void balanceOfMissingFiles_data()
    {
        QTest::addColumn<int>("missingInTitle");
        QTest::addColumn<int>("missingInHome");
        QTest::addColumn<bool>("home");
        QTest::newRow("three missing in the title, one in the copy") << 3 << 1 << true;
        QTest::newRow("equal numbers keep the title") << 2 << 2 << false;
        QTest::newRow("more missing in the copy") << 0 << 1 << false;
        QTest::newRow("nothing missing") << 0 << 0 << false;
        QTest::newRow("one missing in the title only") << 1 << 0 << true;
    }
    void balanceOfMissingFiles()
    {
        QFETCH(int, missingInTitle);
        QFETCH(int, missingInHome);
        QFETCH(bool, home);
        zt::setCurrentDocumentDir(m_title.chopped(1), 1);
        const QStringList others{"a.swf", "b.xml", "c.png", "d.js"};
        addWebFiles(4, others.join(QLatin1Char(':')), QString(), QString());
        webitemfilesTouch(m_title + QStringLiteral("swf/exc0001/swfplay.html"));
        webitemfilesTouch(m_home + QStringLiteral("swf/exc0001/swfplay.html"));
        for (int i = 0; i < others.size(); ++i) {
            // The title misses the first files, the copy the last ones.
            if (i >= missingInTitle)
                webitemfilesTouch(m_title + QStringLiteral("swf/exc0001/") + others.at(i));
            if (i < others.size() - missingInHome)
                webitemfilesTouch(m_home + QStringLiteral("swf/exc0001/") + others.at(i));
        }
        QString path = QStringLiteral("swf\\exc0001\\swfplay.html");
        QCOMPARE(zt::webItemFilesPresent(path, false, webitemfilesAuthor, 4), home);
        QCOMPARE(path, QStringLiteral("swf/exc0001/swfplay.html"));
    }

    // The page alone decides when it is missing on one side, when the row
    // has no other files, for another author and without a row.
    void ownFileDecides()
    {
        zt::setCurrentDocumentDir(m_title.chopped(1), 1);
        addWebFiles(4, QStringLiteral("a.swf"), QString(), QString());
        QString path = QStringLiteral("swf/exc0001/page.html");
        QVERIFY(zt::webItemFilesPresent(path, false, webitemfilesAuthor, 4)); // nowhere in the title
        webitemfilesTouch(m_title + path);
        QVERIFY(!zt::webItemFilesPresent(path, false, webitemfilesAuthor, 4)); // not in the copy
        webitemfilesTouch(m_home + path);
        webitemfilesTouch(m_home + QStringLiteral("swf/exc0001/a.swf"));
        QVERIFY(zt::webItemFilesPresent(path, false, webitemfilesAuthor, 4)); // a.swf only in the copy
        addWebFiles(6, QString(), QString(), QString());
        QVERIFY(!zt::webItemFilesPresent(path, false, webitemfilesAuthor, 6)); // no other files
        // Another author, no id, no row: the title's own file is there.
        QVERIFY(!zt::webItemFilesPresent(path, false, QStringLiteral("jiny"), 4));
        QVERIFY(!zt::webItemFilesPresent(path, false, webitemfilesAuthor, 0));
        QVERIFY(!zt::webItemFilesPresent(path, false, webitemfilesAuthor, 99));
        QString empty;
        QVERIFY(!zt::webItemFilesPresent(empty, false, webitemfilesAuthor, 4));
    }

    // A Flash player page alone in its folder counts as missing.
    void loneFlashPage()
    {
        zt::setCurrentDocumentDir(m_title.chopped(1), 1);
        QString path = QStringLiteral("swf/exc0002/swfplay.html");
        webitemfilesTouch(m_title + path);
        QVERIFY(zt::webItemFilesPresent(path, false, webitemfilesAuthor, 0));
        webitemfilesTouch(m_title + QStringLiteral("swf/exc0002/.hidden"));
        QVERIFY(!zt::webItemFilesPresent(path, false, webitemfilesAuthor, 0));
    }
};

QTEST_MAIN(TestWebItemFiles)
#include "tst_webitemfiles.moc"
