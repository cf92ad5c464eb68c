// test-needs: xvfb
// The staged program with zt.ini's photodbHost naming nginx, the photo
// database stand-in behind it and the test CA named by ZT_EXTRA_CA_FILE:
// "Vložit › Obrázek › Z databáze..." of the page's menu opens "Databanka
// obrázků" and its folders arrive; a search for "pes" among the pictures of
// one folder shows the thumbnails, the plus of a tile's button puts its
// picture on the page, "Jednotlivé řádky" shows the rows, a drag on a column
// border in the rows widens that column, "Vložit" on a row puts that
// picture on the page, and "Stáhnout" on a row saves that picture, whole,
// under the name typed into "Uložení souboru". After the save the document
// holds both image rows, named by their paths in the database, and their files in
// "images/user_images".

#include "support/emptydocument.h"
#include "support/nginxserver.h"
#include "support/photodbstandin.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "documentserver.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestPhotodbProgram : public zt::xtest::ProgramTest {
    Q_OBJECT
    XClient x;
    Keyboard keys;
    QString describedPath;
    std::unique_ptr<zt::test::PhotodbStandIn> m_standIn;
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    QString m_program;
    QString m_tree;

    bool described(const QString &line)
    {
        return waitForDescribedFront(describedPath, line).contains(line);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        m_tree = TestEnv::freshDir(QStringLiteral("photodb"));
        QVERIFY(zt::test::PhotodbStandIn::writeFixtureTree(m_tree));
        // On a thread of its own: the test waits without an event loop.
        m_standIn.reset(new zt::test::PhotodbStandIn(m_tree));
        QString error;
        QVERIFY2(m_standIn->startInOwnThread(&error), qPrintable(error));
        m_nginx.reset(new zt::test::NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocations());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));

        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, TestEnv::freshDir(QStringLiteral("store")));
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nphotodbHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
    }

    void searchInsertAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("fotky"));
        const QString path = folder + QStringLiteral("/fotky.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Fotky"), QSize(1024, 768));
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        const QString title = QStringLiteral("Quorvane - fotky.zt");
        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true, m_program);
        QVERIFY(window);

        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Obrázek"),
                                                        QStringLiteral("Z databáze..."),
                                                        QStringLiteral("Databanka obrázků"));
        QVERIFY(dialog);
        // Three folders arrive, all unticked; without videos and illustrations
        // only "Zvířata" is left, and the test ticks it.
        QVERIFY(described(QStringLiteral("Filmy")));
        QVERIFY(clickIndicator(x, QStringLiteral("cbVideo")));
        QVERIFY(clickIndicator(x, QStringLiteral("cbIlust")));
        QVERIFY(!locateOnScreen(QStringLiteral("folder_0")).isEmpty());
        QVERIFY(locateOnScreen(QStringLiteral("folder_1"), 500).isEmpty());
        QVERIFY(clickIndicator(x, QStringLiteral("folder_0")));
        QVERIFY(typeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("textFilter"), QStringLiteral("pes")));
        QVERIFY(clickNamed(x, QStringLiteral("butApplyFilter")));
        // The grid counts its tiles once their thumbnails came.
        QVERIFY(described(QStringLiteral("Zobrazeno 3 ze 3")));
        QCOMPARE(m_standIn->requestsOf(QStringLiteral("filter.php")),
                 QStringList{QStringLiteral("/photodb/filter.php?d=Zv%C3%AD%C5%99ata&t=I&p=pes")});
        // The tiles in one line: nepes.png (the server's grey 160 x 90), pes.png
        // (200 x 100), Psi/pes u lesa.png (60 x 120). Under the pointer the
        // third shows its button (its left edge on the tile's, 3 below its
        // top) and its path; the button's plus inserts it.
        const QRect grid = locateOnScreen(QStringLiteral("thumbnailGrid"));
        QVERIFY(!grid.isEmpty());
        const QPoint third = grid.topLeft() + QPoint(3 + 160 + 3 + 200 + 3, 3);
        QVERIFY(x.movePointer(third.x() + 30, third.y() + 60));
        QVERIFY(x.movePointer(third.x() + 31, third.y() + 61));
        const QImage hovered = zt::xtest::waitForStillScreen(x, 10000).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("photodb-grid.png"));
        const QPoint button = third + QPoint(0, 3);
        QCOMPARE(QColor(hovered.pixel(button + QPoint(15, 12))), QColor(Qt::black));
        QVERIFY(zt::xtest::clickOnScreen(x, button + QPoint(15, 12)));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zobrazit jako"), QString()), "no display question");

        QVERIFY(clickIndicator(x, QStringLiteral("cbShowModeRows")));
        QVERIFY(described(QStringLiteral("Zobrazeno 1-3 ze 3")));
        zt::xtest::saveScreenshot(x, QStringLiteral("photodb-rows.png"));
        // The border of "Typ" dragged 40 to the right, in the first row just
        // left of its "Zobrazit": the column widens, the buttons move along.
        const QRect show = locateOnScreen(QStringLiteral("butShow_0"));
        const QRect insert = locateOnScreen(QStringLiteral("butInsert_0"));
        QVERIFY(!show.isEmpty() && !insert.isEmpty());
        const QPoint border(show.left() - 1, show.center().y());
        QVERIFY(x.drag(border, {border + QPoint(10, 0), border + QPoint(25, 0), border + QPoint(40, 0)}));
        QVERIFY2(QTest::qWaitFor([&] { return locateOnScreen(QStringLiteral("butShow_0"), 0).left() == show.left() + 40; },
                                 10000),
                 "the column kept its width");
        QCOMPARE(locateOnScreen(QStringLiteral("butInsert_0")), insert.translated(40, 0));
        // By path, then name: nepes.png, pes.png, then Psi/pes u lesa.png.
        QVERIFY(clickNamed(x, QStringLiteral("butInsert_1")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zobrazit jako"), QString()), "no display question");
        // "Stáhnout" of that row: the file named in "Uložení souboru" receives
        // the database's file byte for byte, through the download's progress
        // dialog, and nothing else is left in its folder.
        const QString saveFolder = TestEnv::freshDir(QStringLiteral("saved"));
        const QString saved = saveFolder + QStringLiteral("/pes-ulozeny.png");
        QVERIFY(clickNamed(x, QStringLiteral("butSave_1")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Uložení souboru"), saved), "no save dialog");
        QVERIFY2(zt::xtest::waitUntil([&] { return QFileInfo::exists(saved); }), "nothing was saved");
        QFile served(m_tree + QStringLiteral("/Zvířata/pes.png"));
        QFile written(saved);
        QVERIFY(served.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll() == served.readAll());
        QCOMPARE(QDir(saveFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pes-ulozeny.png")});
        QVERIFY(x.requestClose(dialog));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Databanka obrázků")), "the search stayed open");

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(closeUnchanged(x, program, window));

        QList<QVariantMap> images;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            if (row.value(QStringLiteral("type")).toString() == QLatin1String("image"))
                images << row;
        }
        QCOMPARE(images.size(), 2);
        QMap<QString, QString> sources;
        for (const QVariantMap &image : qAsConst(images))
            sources.insert(image.value(QStringLiteral("name")).toString(), image.value(QStringLiteral("src")).toString());
        QCOMPARE(sources.keys(), (QStringList{QStringLiteral("Zvířata/Psi/pes u lesa.png"), QStringLiteral("Zvířata/pes.png")}));
        const QString src = sources.value(QStringLiteral("Zvířata/pes.png"));
        QVERIFY2(src.startsWith(QStringLiteral("images/user_images/pes")), qPrintable(src));
        QCOMPARE(QImageReader(folder + QLatin1Char('/') + src).size(), QSize(200, 100));
        const QString fromGrid = sources.value(QStringLiteral("Zvířata/Psi/pes u lesa.png"));
        QCOMPARE(QImageReader(folder + QLatin1Char('/') + fromGrid).size(), QSize(300, 600));
    }
};

ZT_TEST_MAIN(TestPhotodbProgram)
#include "tst_photodbprogram.moc"
