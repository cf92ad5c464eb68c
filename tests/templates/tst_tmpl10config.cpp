// The scene configuration file: the text of a new exercise, numbers and
// placement, the mode message, and the reader's table of values and messages.

#include "support/testenv.h"

#include "templates/scene/tmpl10config.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// Puts the bytes into a file in a fresh directory and returns its path. The local QFile closes and
// so flushes when the function returns, which means the reader sees the whole text.
QString tmpl10configWrite(const QString &name, const QByteArray &text)
{
    const QString path = TestEnv::freshDir(name) + QStringLiteral("/tmpl10_sample.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Gives the start of a file with the workspace and template tags still open, so each test adds its
// own pictures and closing tags, or leaves them out to make a file that is cut off. The header
// text is escaped and has to read back as "A & <B>".
QByteArray tmpl10configHead(const QByteArray &mode)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n"
           "<workspace background=\"b.png\" color=\"#102030\" mode=\""
           + mode
           + "\">\n"
             "<header font=\"Serif\" size=\"30\" color=\"#ff0000\">A &amp; &lt;B&gt;</header>\n"
             "<todo font=\"Sans\" size=\"12\" color=\"blue\">Úkol</todo>\n";
}

} // namespace

// Each test builds its own Tmpl10Config, so the tests share no scene. The slots ending in _data
// give the rows for the slot of the same name, which runs once for each row.
class TestTmpl10Config : public QObject {
    Q_OBJECT

private slots:
    void writesANewExercise()
    {
        zt::Tmpl10Config c;
        c.headerFont.setFamily(QStringLiteral("Liberation Sans"));
        c.taskFont.setFamily(QStringLiteral("DejaVu Sans"));
        const QString text = zt::buildTmpl10Xml(c, zt::Tmpl10Writer::Dialog);
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n"
                                               "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n")));
        QVERIFY(text.contains(QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" "
                                             "background=\"\" color=\"#ffffff\" mode=\"click2\" >\n\n")));
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" "
                                             "font=\"Liberation Sans\" size=\"24\" color=\"#000000\" "
                                             "background=\"\"></header>\n\n")));
        QVERIFY(text.contains(QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" "
                                             "color=\"#000000\" font=\"DejaVu Sans\" size=\"18\" "
                                             "background=\"#ffffff\"></todo>\n\n")));
        // A configuration without paths and pictures writes neither element, not even an empty
        // one.
        QVERIFY(!text.contains(QStringLiteral("<sprite")));
        QVERIFY(!text.contains(QStringLiteral("<image")));
        QVERIFY(text.contains(QStringLiteral("<timer left=\"900\" top=\"250\" size=\"18\" color=\"#343434\" "
                                             "font=\"arial\" show=\"off\" />")));
        QVERIFY(text.contains(QStringLiteral("<fin_anim show=\"off\" left=\"150\" top=\"50\" width=\"200\" "
                                             "height=\"200\" src=\"anim.swf\" />")));
        QVERIFY(text.contains(QStringLiteral(">Skvěle!</final_message>")));
        QVERIFY(text.contains(QStringLiteral(">Ve scéně můžete přesouvat a rotovat objekty.</help_text>")));
        QVERIFY(text.endsWith(QStringLiteral("</workspace>\n</template>\n\n")));
        // The wizard's header stands at the top.
        QVERIFY(zt::buildTmpl10Xml(c, zt::Tmpl10Writer::Wizard).contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
    }

    void writesPathsAndPicturesInOrder()
    {
        zt::Tmpl10Config c;
        zt::Tmpl10PathValues free;
        // A third has no finite decimal form, so this point also shows how numbers are cut in the
        // file: 0.333333.
        free.points = {QPointF(12.5, 1.0 / 3.0), QPointF(100, 200)};
        free.speed = 0;
        zt::Tmpl10PathValues carried;
        // The sprite below refers to this path by its index 0. The path is therefore written
        // inside that sprite's element, while the free path, though second in the list, comes out
        // ahead of the pictures with an empty src.
        carried.points = {QPointF(300, 400), QPointF(500, 400)};
        carried.startAll = true;
        c.paths = {carried, free};
        zt::Tmpl10PictureValues still;
        still.src = QStringLiteral("a&b.png");
        still.position = QPointF(10, 20);
        still.width = 60;
        still.height = 40;
        still.movable = true;
        still.blocker = true;
        zt::Tmpl10PictureValues sprite;
        sprite.src = QStringLiteral("../../images/user_images/ship.png");
        // The sprite's position is the path's first point and is written unchanged as left and
        // top. Sprites are stored by their centre, unlike plain images.
        sprite.position = QPointF(300, 400);
        sprite.width = 101;
        sprite.height = 50;
        sprite.path = 0;
        zt::Tmpl10PictureValues turning;
        turning.src = QStringLiteral("t.png");
        turning.width = 200;
        turning.height = 80;
        turning.rotatable = true;
        // Rotation wins over moving: both flags are set, but the expected element has only rot_dx
        // and rot_dy and no move attribute.
        turning.movable = true;
        // The centre was chosen on a 100 by 40 picture that is now 200 by 80, so 50 becomes 100
        // and 20 becomes 40. These are the rot_dx and rot_dy expected below.
        turning.rotationCentre = zt::tmpl10ScaledCentre(QPointF(50, 20), QSize(100, 40), QSize(200, 80));
        c.pictures = {still, sprite, turning};
        const QString text = zt::buildTmpl10Xml(c, zt::Tmpl10Writer::Dialog);
        // One unbroken string checks the order as well as the elements: free paths first, then the
        // pictures in list order with carried paths in their sprites, up to the comment that opens
        // the music part.
        const QString expected = QStringLiteral(
            "<!-- speed in slow, normal, fast -->\n"
            "<sprite src=\"\" left=\"\" top=\"\" width=\"\" height=\"\" speed=\"slow\">\n<path>\n"
            "<point x=\"12.5\" y=\"0.333333\" />\n<point x=\"100\" y=\"200\" />\n</path>\n</sprite>\n\n"
            "<image src=\"a&amp;b.png\" left=\"10\" top=\"20\" width=\"60\" height=\"40\" move=\"1\" blocker=\"1\" />\n"
            "<sprite src=\"../../images/user_images/ship.png\" left=\"300\" top=\"400\" width=\"101\" height=\"50\" "
            "startall=\"true\" speed=\"normal\">\n<path>\n"
            "<point x=\"300\" y=\"400\" />\n<point x=\"500\" y=\"400\" />\n</path>\n</sprite>\n\n"
            "<image src=\"t.png\" left=\"0\" top=\"0\" width=\"200\" height=\"80\" rot_dx=\"100\" rot_dy=\"40\" />\n"
            "\n<!--hudba na pozadi -->");
        QVERIFY2(text.contains(expected), qPrintable(text));

        // "Ruční přesun" writes no start-all flag.
        c.mode = zt::Tmpl10MoveMode;
        // Only the mode differs from the text above. The carried path still has startAll set, so
        // its absence here comes from the mode alone.
        const QString moved = zt::buildTmpl10Xml(c, zt::Tmpl10Writer::Dialog);
        QVERIFY(!moved.contains(QStringLiteral("startall")));
        QVERIFY(moved.contains(QStringLiteral("mode=\"move\"")));
    }

    void numbersInTheCLocale_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << QStringLiteral("100");
        QTest::newRow("half") << 12.5 << QStringLiteral("12.5");
        QTest::newRow("third") << 1.0 / 3.0 << QStringLiteral("0.333333");
        QTest::newRow("negative") << -7.25 << QStringLiteral("-7.25");
        // Six significant digits are kept, not six decimals: the four digits before the point
        // leave room for two after it.
        QTest::newRow("six digits") << 1023.123456 << QStringLiteral("1023.12");
    }
    void numbersInTheCLocale()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // Czech writes a decimal comma. With it as the default locale, a conversion that followed
        // the locale would give "12,5" and fail the row.
        QLocale::setDefault(QLocale(QLocale::Czech));
        QCOMPARE(zt::tmpl10Number(value), text);
        // The default locale holds for the whole process, so it is set to C before later tests
        // run.
        QLocale::setDefault(QLocale::c());
    }

    void placesAReadSpriteByItsCentre()
    {
        zt::Tmpl10PictureValues sprite;
        sprite.position = QPointF(300, 200);
        sprite.width = 101;
        sprite.height = 51;
        // Half of each odd side is taken as a whole number: 300 - 50 = 250 and 200 - 25 = 175, not
        // 249.5 and 174.5.
        QCOMPARE(zt::tmpl10SpriteTopLeft(sprite), QPointF(250, 175));
    }

    void moveModeMessage_data()
    {
        QTest::addColumn<int>("flagged");
        QTest::addColumn<QString>("second");
        // The rows from two upwards share this ending. Only the start changes, because Czech uses
        // one verb form for two to four and another from five on, and the small counts are spelled
        // out as words.
        const QString plural = QStringLiteral(" nastaven příznak \"Odletí i ostatní\". Při ukládání v tomto režimu budou "
                                              "příznaky \"Odletí i ostatní\" zahozeny.");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1
                             << QStringLiteral("Jedna cesta má nastaven příznak \"Odletí i ostatní\". Při ukládání v "
                                               "tomto režimu bude zahozen.");
        QTest::newRow("two") << 2 << QStringLiteral("Dvě cesty mají") + plural;
        QTest::newRow("three") << 3 << QStringLiteral("Tři cesty mají") + plural;
        QTest::newRow("four") << 4 << QStringLiteral("Čtyři cesty mají") + plural;
        QTest::newRow("seven") << 7 << QStringLiteral("7 cest má") + plural;
    }
    void moveModeMessage()
    {
        QFETCH(int, flagged);
        QFETCH(QString, second);
        const QString first = QStringLiteral("Cesty budou dvoubodové lineární, použijí se pouze první dva body.");
        // Without flagged paths the first sentence stands alone. Otherwise a blank line parts it
        // from the second.
        QCOMPARE(zt::tmpl10MoveModeText(flagged), second.isEmpty() ? first : first + QStringLiteral("\n\n") + second);
        QCOMPARE(zt::tmpl10MoveModeTitle(), QStringLiteral("Cesta v režimu Ruční přesun"));
    }

    void readsAFile_data()
    {
        // The mode is checked as a number: "move" gives 0, "click" gives 1 and "click2" gives 2.
        // The last column tells the test how strictly to compare the messages.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("paths");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("complete");
        const QByteArray end = "</workspace></template>\n";
        // Mode names are matched with their case. "CLICK" is not taken as click, which would be 1,
        // but leaves 2, the same value as a file without a workspace.
        QTest::newRow("capital mode") << tmpl10configHead("CLICK") + end << 2 << 0 << 0 << QString() << true;
        QTest::newRow("move") << tmpl10configHead("move") + end << 0 << 0 << 0 << QString() << true;
        // Two image elements give one picture, because the one with an empty src is dropped
        // without a message.
        QTest::newRow("image without src")
            << tmpl10configHead("click") + "<image src=\"\" left=\"1\" top=\"2\" />\n<image src=\"a.png\" />" + end << 1
            << 0 << 1 << QString() << true;
        // An empty src drops only the picture. The path is kept, since this is how the writer
        // stores a path that carries no sprite.
        QTest::newRow("sprite without picture")
            << tmpl10configHead("click2")
                   + "<sprite src=\"\" speed=\"fast\"><path><point x=\"1\" y=\"2\"/><point x=\"3\" y=\"4\"/>"
                     "</path></sprite>"
                   + end
            << 2 << 1 << 0 << QString() << true;
        // "q" is not a number, so the point is dropped. A sprite left with no point gives neither
        // a path nor a picture, even though it names a file.
        QTest::newRow("sprite without point")
            << tmpl10configHead("click2") + "<sprite src=\"s.png\"><path><point x=\"q\" y=\"2\"/></path></sprite>" + end
            << 2 << 0 << 0 << QString() << true;
        // The points read before the cut are kept as a path, but the picture is not, and the
        // missing end tag is reported.
        QTest::newRow("cut inside a sprite")
            << tmpl10configHead("click2") + "<sprite src=\"s.png\" speed=\"slow\"><path><point x=\"1\" y=\"2\"/>" << 2
            << 1 << 0 << QStringLiteral("Nenalezen tag /sprite.") << false;
        // The workspace tag comes first, so its mode is already taken when the missing tag is
        // noticed.
        QTest::newRow("no todo") << QByteArray("<template><workspace mode=\"move\"><header>H</header>") + end << 0 << 0
                                 << 0 << QStringLiteral("Nenalezen tag todo.") << true;
        QTest::newRow("no header") << QByteArray("<template><workspace mode=\"move\">") + end << 0 << 0 << 0
                                   << QStringLiteral("Nenalezen tag header.") << false;
        QTest::newRow("no workspace") << QByteArray("<template/>") << 2 << 0 << 0
                                      << QStringLiteral("Nenalezen tag workspace.") << false;
    }
    void readsAFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(int, paths);
        QFETCH(int, pictures);
        QFETCH(QString, message);
        QFETCH(bool, complete);
        zt::Tmpl10Config c;
        QStringList messages;
        const bool whole = zt::readTmpl10Xml(tmpl10configWrite(QStringLiteral("tmpl10read"), text), c, &messages);
        // A row marked complete passes with no message or with just its own. The other rows must
        // give exactly the one expected message.
        if (complete)
            QVERIFY(messages.isEmpty() || messages == QStringList{message});
        else
            QCOMPARE(messages, QStringList{message});
        QCOMPARE(whole, complete && message.isEmpty());
        QCOMPARE(c.mode, mode);
        QCOMPARE(c.paths.size(), paths);
        QCOMPARE(c.pictures.size(), pictures);
        if (QTest::currentDataTag() == QByteArray("cut inside a sprite")) {
            // The tag says slow, which is 0, yet the path has 1: a sprite that is cut off does not
            // pass on its speed.
            QCOMPARE(c.paths.at(0).speed, 1);
            QVERIFY(!c.paths.at(0).startAll);
        }
    }

    void readsBackWhatItWrote()
    {
        zt::Tmpl10Config c;
        // The ampersand and angle brackets need escaping and the Czech letters need UTF-8, so a
        // slip on either side of the round trip changes the header.
        c.header = QStringLiteral("Loď & <přístav>");
        c.backgroundColor = QColor(0x12, 0x34, 0x56);
        c.mode = zt::Tmpl10ClickMode;
        zt::Tmpl10PathValues path;
        path.points = {QPointF(300, 400), QPointF(500.5, 400), QPointF(700, 100)};
        path.speed = 2;
        path.startAll = true;
        c.paths = {path};
        zt::Tmpl10PictureValues sprite;
        sprite.src = QStringLiteral("s.png");
        sprite.position = QPointF(300, 400);
        sprite.width = 101;
        sprite.height = 40;
        sprite.path = 0;
        zt::Tmpl10PictureValues block;
        block.src = QStringLiteral("b.png");
        block.position = QPointF(600, 250);
        block.movable = true;
        block.blocker = true;
        c.pictures = {sprite, block};
        const QString file = tmpl10configWrite(QStringLiteral("tmpl10round"),
                                               zt::buildTmpl10Xml(c, zt::Tmpl10Writer::Dialog).toUtf8());
        zt::Tmpl10Config read;
        QStringList messages;
        QVERIFY(zt::readTmpl10Xml(file, read, &messages));
        QVERIFY(messages.isEmpty());
        QCOMPARE(read.header, c.header);
        QCOMPARE(read.backgroundColor, c.backgroundColor);
        // The mode is compared with the plain number, which ties Tmpl10ClickMode to 1, the value
        // that readsAFile() expects for "click".
        QCOMPARE(read.mode, 1);
        QCOMPARE(read.paths.size(), 1);
        QCOMPARE(read.paths.at(0).points, path.points);
        QCOMPARE(read.paths.at(0).speed, 2);
        QVERIFY(read.paths.at(0).startAll);
        QCOMPARE(read.pictures.size(), 2);
        QCOMPARE(read.pictures.at(0).path, 0);
        QCOMPARE(read.pictures.at(0).width, 101);
        QCOMPARE(read.pictures.at(0).position, QPointF(300, 400));
        // A path of -1 marks a picture that no path carries. Others hold an index into the list of
        // paths, as the sprite before it does with 0.
        QCOMPARE(read.pictures.at(1).path, -1);
        QVERIFY(read.pictures.at(1).movable && read.pictures.at(1).blocker && !read.pictures.at(1).rotatable);
    }

    void readsSizesWithinTheLimit()
    {
        const QString file = tmpl10configWrite(
            QStringLiteral("tmpl10limit"),
            tmpl10configHead("click") + "<image src=\"a.png\" width=\"100000\" height=\"x\" rot_dx=\"5\" move=\"1\" />"
                                        "</workspace></template>");
        zt::Tmpl10Config c;
        // The list of messages is optional, and null is passed when the caller does not want them.
        zt::readTmpl10Xml(file, c, nullptr);
        QCOMPARE(c.pictures.size(), 1);
        QCOMPARE(c.pictures.at(0).width, zt::tmpl10SizeLimit().width());
        QCOMPARE(c.pictures.at(0).height, 100);
        QVERIFY(c.pictures.at(0).rotatable);
        QVERIFY(!c.pictures.at(0).movable);
        QCOMPARE(c.pictures.at(0).rotationCentre, QPointF(5, 0));
        QCOMPARE(c.header, QStringLiteral("A & <B>"));
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so the moc output has to
// be included after it.
QTEST_MAIN(TestTmpl10Config)
#include "tst_tmpl10config.moc"
