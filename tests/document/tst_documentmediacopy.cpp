// The media of a whole document (or one page) written elsewhere: each used file
// once, pictures without their previews, texts with theirs, exercise folders with
// their older-layout siblings, into a folder or an archive; collisions and
// missing files named with the item and page that use them.

#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "document/transfer/documentmediacopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sys/stat.h>
#include <zip.h>

using scrivofilefixture::OtherConnection;
using zt::test::TestEnv;

class TestDocumentMediaCopy : public QObject {
    Q_OBJECT

    QString m_src;
    std::unique_ptr<OtherConnection> m_db;

    void item(int id, int ord, const QString &type, const QString &src, const QString &highres = QString(),
              const QString &preview = QString())
    {
        QVERIFY(m_db->exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, highres_img, prev_img) "
                                          "values(%1, (select id from pages where ord = %2), '%3', 0, 0, 1, 1, 112, '%4', '%5', '%6')")
                               .arg(id)
                               .arg(ord)
                               .arg(type, src, highres, preview)));
    }

private slots:
    void init()
    {
        m_src = TestEnv::freshDir(QStringLiteral("docmedia-src")) + QLatin1Char('/');
        zt::test::writeEmptyDocument(m_src + QStringLiteral("d.zt"), QStringLiteral("D"), QSize(), 3);
        m_db.reset(new OtherConnection(m_src + QStringLiteral("d.zt"), QStringLiteral("docmedia")));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/a.png"), "a"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/a_hi.png"), "hi"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/a_prev.png"), "prev"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("text/prev.png"), "tp"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0002/index.html"), "ex"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0002-V2/index.html"), "v2"));
        item(5, 1, QStringLiteral("image"), QStringLiteral("images/a.png"), QStringLiteral("images/a_hi.png"),
             QStringLiteral("images/a_prev.png"));
        item(6, 2, QStringLiteral("image"), QStringLiteral("images\\a.png"));
        item(7, 3, QStringLiteral("text"), QStringLiteral("<p>x</p>"), QString(), QStringLiteral("text/prev.png"));
        item(8, 3, QStringLiteral("web"), QStringLiteral("swf/exc0002/index.html"));
    }
    void cleanup() { m_db.reset(); }

    void copiesWhatTheItemsUseOnce()
    {
        QSqlDatabase db = m_db->db();
        const QString own = zt::copyDocumentMediaFiles(db, m_src, nullptr, m_src, -1);
        QCOMPARE(own, QString());
        const QString dst = TestEnv::freshDir(QStringLiteral("docmedia-dst")) + QLatin1Char('/');
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, nullptr, dst, -1), QString());
        QCOMPARE(zt::test::filesBelow(dst), (QStringList{"images/a.png", "images/a_hi.png", "swf/exc0002-V2/index.html",
                                               "swf/exc0002/index.html", "text/prev.png"}));
        // An identical file already there is accepted.
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, nullptr, dst, -1), QString());
        // One page only.
        const QString page = TestEnv::freshDir(QStringLiteral("docmedia-page")) + QLatin1Char('/');
        const int second = m_db->value(QStringLiteral("select id from pages where ord = 2")).toInt();
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, nullptr, page, second), QString());
        QCOMPARE(zt::test::filesBelow(page), QStringList{"images/a.png"});
    }

    void collisionsAndMissingFilesNameTheItem()
    {
        QSqlDatabase db = m_db->db();
        const QString dst = TestEnv::freshDir(QStringLiteral("docmedia-clash")) + QLatin1Char('/');
        QVERIFY(zt::test::writeTreeFile(dst + QStringLiteral("text/prev.png"), "other"));
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, nullptr, dst, m_db->value(QStringLiteral("select id from pages where ord = 3")).toInt()),
                 QStringLiteral("Kopírování souboru text/prev.png skončilo kolizí s jiným stejně pojmenovaným souborem."
                                "\nSoubor je odkazován z položky 7, která leží na stránce 3."));
        QFile::remove(m_src + QStringLiteral("images/a_hi.png"));
        const QString missing = zt::copyDocumentMediaFiles(db, m_src, nullptr, TestEnv::freshDir(QStringLiteral("docmedia-miss")) + QLatin1Char('/'), -1);
        QCOMPARE(missing, QStringLiteral("Soubor images/a_hi.png neexistuje.\nSoubor je odkazován z položky 5, která leží na stránce 1."));
        QCOMPARE(zt::itemReferenceText(-1, &db), QStringLiteral("\nSoubor je odkazován z položky -1."));
        // A link out of the document's folder is no file of the document.
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("../secret.txt"), "secret"));
        QVERIFY(QFile::link(QFileInfo(m_src + QStringLiteral("../secret.txt")).absoluteFilePath(), m_src + QStringLiteral("images/a_hi.png")));
        const QString linked = zt::copyDocumentMediaFiles(db, m_src, nullptr, TestEnv::freshDir(QStringLiteral("docmedia-link")) + QLatin1Char('/'), -1);
        QVERIFY2(linked.startsWith(QStringLiteral("Soubor images/a_hi.png neexistuje.")), qPrintable(linked));
        QCOMPARE(zt::itemReferenceText(0, &db), QString());
        QCOMPARE(zt::itemReferenceText(99, &db), QStringLiteral("\nSoubor je odkazován z položky 99, kterou se nepodařilo najít."));
    }

    // An exercise whose page names its files carries those files (not the rest
    // of its folder) and its newer-player sibling whole, whatever the sibling's
    // page names.
    void exercisesCarryTheFilesTheirPageNames()
    {
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003/index.html"),
                                        "<html><!-- Quorvane: file=\"pic.png\" --></html>"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003/pic.png"), "pic"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003/notes.txt"), "unused"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003-V2/index.html"),
                                        "<html><!-- Quorvane: file=\"other.png\" --></html>"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003-V2/other.png"), "other"));
        item(9, 1, QStringLiteral("web"), QStringLiteral("swf/exc0003/index.html"));
        QSqlDatabase db = m_db->db();
        const QString dst = TestEnv::freshDir(QStringLiteral("docmedia-exc")) + QLatin1Char('/');
        const int first = m_db->value(QStringLiteral("select id from pages where ord = 1")).toInt();
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, nullptr, dst, first), QString());
        QCOMPARE(zt::test::filesBelow(dst), (QStringList{"images/a.png", "images/a_hi.png", "swf/exc0003-V2/index.html",
                                               "swf/exc0003-V2/other.png", "swf/exc0003/index.html",
                                               "swf/exc0003/pic.png"}));
    }

    // A file an exercise needs that is not there ends the copy with the source
    // check's own text before any file was copied.
    void aMissingExerciseFileEndsTheCopyFirst_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("page") << QByteArray()
                              << "Neexistuje zdrojový soubor \"%1swf/exc0004/index.html\" položky typu web mající id 9 "
                                 "a nacházející se na straně 1.";
        QTest::newRow("named file") << QByteArray("<html><!-- Quorvane: file=\"pic.png\" --></html>")
                                    << "Neexistuje soubor \"%1swf/exc0004/pic.png\", který je uveden ve zdrojovém "
                                       "souboru \"%1swf/exc0004/index.html\" položky typu web mající id 9 a "
                                       "nacházející se na straně 1.";
    }
    void aMissingExerciseFileEndsTheCopyFirst()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, message);
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0004/cfg.txt"), "x"));
        if (!page.isEmpty())
            QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0004/index.html"), page));
        item(9, 1, QStringLiteral("web"), QStringLiteral("swf/exc0004/index.html"));
        QSqlDatabase db = m_db->db();
        const QString dst = TestEnv::freshDir(QStringLiteral("docmedia-excmiss")) + QLatin1Char('/');
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, nullptr, dst, -1),
                 QDir::toNativeSeparators(message.arg(m_src)));
        QCOMPARE(zt::test::filesBelow(dst), QStringList());
    }

    // "Uložit jako" takes only files inside the document's folder: an outside
    // path ends the copy naming the item, and a pipe is never opened (neither
    // for a folder nor for an archive), so the copy cannot hang.
    void outsidePathsEndTheCopy_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("message");
        QTest::newRow("absolute") << "/etc/shadow" << "Soubor /etc/shadow neexistuje.";
        QTest::newRow("climbing") << "../../../../etc/passwd" << "Soubor ../../../../etc/passwd neexistuje.";
        QTest::newRow("link that leaves") << "images/ven.png" << "Soubor images/ven.png neexistuje.";
        QTest::newRow("pipe") << "video/roura.mp4" << "Soubor video/roura.mp4 není obyčejný soubor.";
    }
    void outsidePathsEndTheCopy()
    {
        QFETCH(QString, src);
        QFETCH(QString, message);
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), m_src + QStringLiteral("images/ven.png")));
        QVERIFY(QDir().mkpath(m_src + QStringLiteral("video")));
        QCOMPARE(::mkfifo(QFile::encodeName(m_src + QStringLiteral("video/roura.mp4")).constData(), 0644), 0);
        item(9, 2, QStringLiteral("video"), src);
        QSqlDatabase db = m_db->db();
        const int page = m_db->value(QStringLiteral("select id from pages where ord = 2")).toInt();
        const QString dst = TestEnv::freshDir(QStringLiteral("docmedia-out")) + QLatin1Char('/');
        const QString expected = QDir::toNativeSeparators(message) + QStringLiteral("\nSoubor je odkazován z položky 9, která leží na stránce 2.");
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, nullptr, dst, page), expected);
        const QString zipPath = dst + QStringLiteral("out.zip");
        zipFile archive = zipOpen(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
        QVERIFY(archive);
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, archive, QString(), page), expected);
        zipClose(archive, nullptr);
        QVERIFY(!QFileInfo::exists(dst + QStringLiteral("images/ven.png")));
    }

    void intoAnArchive()
    {
        QSqlDatabase db = m_db->db();
        const QString zipPath = TestEnv::freshDir(QStringLiteral("docmedia-zip")) + QStringLiteral("/x.zip");
        zipFile z = zipOpen(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
        QVERIFY(z);
        QCOMPARE(zt::copyDocumentMediaFiles(db, m_src, z, QString(), -1), QString());
        QCOMPARE(zipClose(z, nullptr), ZIP_OK);
        unzFile u = zt::openZipArchive(zipPath);
        QVERIFY(u);
        QStringList names;
        QVERIFY(zt::listZipEntriesWithPrefix(names, u, QString(), QString()));
        zt::closeZipArchive(u);
        names.sort();
        QCOMPARE(names, (QStringList{"images/a.png", "images/a_hi.png", "swf/exc0002-V2/index.html",
                                     "swf/exc0002/index.html", "text/prev.png"}));
    }
};

ZT_TEST_MAIN(TestDocumentMediaCopy)
#include "tst_documentmediacopy.moc"
