// test-needs: xvfb
// Inserting content in the running program, driven like a user: a picture from
// its file dialog (shown as a picture), an internet link and a web page from
// their address questions, each answered by typing, an animated jump to a page
// chosen in its list, and an animated GIF with play settings chosen in its
// dialog; after a save the reopened file holds the five rows with the values
// every new item gets, and the document's media folder holds the copied
// picture, the GIF and the web page.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "support/tinygif.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::answerDialog;
using zt::xtest::saveScreenshot;
using zt::xtest::waitForDialog;
using zt::xtest::waitUntilGone;
using zt::xtest::XClient;

namespace {

// The items rows by type ("gif" for animated pictures), each as column name to
// value.
QMap<QString, QVariantMap> insertprogramItems(const QString &path)
{
    QMap<QString, QVariantMap> rows;
    for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
        const QString type = row.value(QStringLiteral("type")).toString();
        const bool gif = type == QLatin1String("image")
                         && row.value(QStringLiteral("src")).toString().endsWith(QLatin1String(".gif"));
        rows.insert(gif ? QStringLiteral("gif") : type, row);
    }
    return rows;
}

} // namespace

class TestInsertProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void insertedRowsHaveTheNewItemValues()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("vkladani"));
        const QString path = folder + QStringLiteral("/vkladani.zt");
        QSize page;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Vkládání");
            zt::ScrivoFile document(path, record);
            // Three pages, so the jump has a page to choose.
            QSqlQuery q(document.connection());
            for (int ord : {2, 3})
                QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, %1)").arg(ord)));
            document.commit();
        }
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazky"));
        const QString picture = pictures + QStringLiteral("/kvet.png");
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        QVERIFY(image.save(picture));
        const QString gif = pictures + QStringLiteral("/tanec.gif");
        {
            QFile file(gif);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(zt::test::tinyGif({Qt::red, Qt::blue, Qt::green}, 120, 80, 20, true));
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), path);
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - vkladani.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        Keyboard keys;

        // A picture: its file dialog, then the question how to show it (picture).
        command("invoke on_actionInsImg_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol obrázek"), picture), "no image file dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zobrazit jako"), QString()), "no display question");
        probe = waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - vkladani.zt*"));
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - vkladani.zt*"));

        // A link typed without a scheme: the stored address gets one.
        command("invoke on_actionInsWebLink_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Webový Odkaz"), QStringLiteral("example.org/ucebnice")),
                 "no link question");

        // A web page with the offered address.
        command("invoke on_actionInsWebPage_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Webový Odkaz"), QString()), "no web page question");

        // An animated jump: the dialog opens on the checked "číslo"; Tab goes
        // on to the page list, which starts at the first page, and Down twice
        // chooses the third.
        command("invoke on_actionInsAnimJump_triggered");
        ++commandsSent;
        unsigned long dialog = waitForDialog(x, QStringLiteral("Quorvane - Skok"));
        QVERIFY2(dialog, "no jump dialog");
        saveScreenshot(x, QStringLiteral("jumpdialog.png"));
        keys.press(dialog, XK_Tab);
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Down);
        saveScreenshot(x, QStringLiteral("jumpchosen.png"));
        keys.press(dialog, XK_Return);
        QVERIFY2(waitUntilGone(x, QStringLiteral("Quorvane - Skok")), "the jump dialog stayed open");

        // An animated GIF: its file dialog, then the settings: "Zadat počet"
        // with 3 passes, started "Po kliknutí", "Play/Pause" on a click.
        command("invoke on_actionInsAnimGif_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol obrázek"), gif), "no GIF file dialog");
        dialog = waitForDialog(x, QStringLiteral("Nastavení Gifu"));
        QVERIFY2(dialog, "no GIF settings dialog");
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Tab);
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("3"));
        keys.press(dialog, XK_Tab);
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Tab);
        keys.press(dialog, XK_Down);
        saveScreenshot(x, QStringLiteral("gifsettings.png"));
        keys.press(dialog, XK_Return);
        QVERIFY2(waitUntilGone(x, QStringLiteral("Nastavení Gifu")), "the GIF settings dialog stayed open");

        saveScreenshot(x, QStringLiteral("inserted.png"));
        probe = saveNow();
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - vkladani.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        {
            zt::ScrivoFile reopened(path, true);
            QVERIFY(reopened.isOpen());
            page = reopened.pageSize(reopened.pageIdByOrd(1));
        }
        const QMap<QString, QVariantMap> items = insertprogramItems(path);
        QCOMPARE(items.size(), 5);
        for (const QVariantMap &row : items) {
            const QString type = row.value(QStringLiteral("type")).toString();
            QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
            QVERIFY2(row.value(QStringLiteral("left_limit")).isNull() && row.value(QStringLiteral("bottom_limit")).isNull(),
                     qPrintable(type));
            QCOMPARE(row.value(QStringLiteral("hidden")).toInt(), 0);
            // Nobody is signed in: the rows have no author.
            QVERIFY2(row.value(QStringLiteral("created_by")).toString().isEmpty()
                         || row.value(QStringLiteral("created_by")).toString() == QLatin1String("Anonymous"),
                     qPrintable(row.value(QStringLiteral("created_by")).toString()));
        }

        const QVariantMap picRow = items.value(QStringLiteral("image"));
        QCOMPARE(picRow.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/kvet.png"));
        QCOMPARE(picRow.value(QStringLiteral("prev_img")).toString(), QStringLiteral("N"));
        QCOMPARE(picRow.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("2"));
        QCOMPARE(picRow.value(QStringLiteral("snap_revoke")).toString(), QStringLiteral("1"));
        QCOMPARE(picRow.value(QStringLiteral("width")).toInt(), 300);
        QCOMPARE(picRow.value(QStringLiteral("height")).toInt(), 200);
        // Centred on the visible part of the page, which lies on the page.
        const int centreX = picRow.value(QStringLiteral("left")).toInt() + 150;
        const int centreY = picRow.value(QStringLiteral("top")).toInt() + 100;
        QVERIFY2(centreX > 0 && centreX < page.width() && centreY > 0 && centreY < page.height(),
                 qPrintable(QStringLiteral("%1,%2 on %3x%4").arg(centreX).arg(centreY).arg(page.width()).arg(page.height())));
        QVERIFY(QFile::exists(folder + QStringLiteral("/images/user_images/kvet.png")));

        const QVariantMap linkRow = items.value(QStringLiteral("link"));
        QCOMPARE(linkRow.value(QStringLiteral("src")).toString(), QStringLiteral("http://example.org/ucebnice"));
        QCOMPARE(linkRow.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(linkRow.value(QStringLiteral("height")).toInt(), 32);
        // The icon's centre is the picture's centre: both are the view's centre.
        QVERIFY(qAbs(linkRow.value(QStringLiteral("left")).toInt() + 16 - centreX) <= 1);
        QVERIFY(qAbs(linkRow.value(QStringLiteral("top")).toInt() + 16 - centreY) <= 1);

        const QVariantMap webRow = items.value(QStringLiteral("web"));
        const QString webSrc = webRow.value(QStringLiteral("src")).toString();
        QVERIFY2(webSrc.startsWith(QStringLiteral("swf/user_swf/exc")) && webSrc.endsWith(QStringLiteral("/index.html")),
                 qPrintable(webSrc));
        QCOMPARE(webRow.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(webRow.value(QStringLiteral("width")).toInt(), 300);
        QCOMPARE(webRow.value(QStringLiteral("height")).toInt(), 300);
        QFile webPage(folder + QLatin1Char('/') + webSrc);
        QVERIFY(webPage.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(webPage.readAll());
        QVERIFY2(html.contains(QStringLiteral("replace(\"https://duckduckgo.com/\")")), qPrintable(html));

        // The jump leads to the third page and shows the animation icon.
        const QVariantMap jumpRow = items.value(QStringLiteral("jump"));
        QCOMPARE(jumpRow.value(QStringLiteral("src")).toString(), QStringLiteral("3"));
        QCOMPARE(jumpRow.value(QStringLiteral("prev_img")).toString(), QStringLiteral(":/general/resources/images/anim.png"));
        QCOMPARE(jumpRow.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(jumpRow.value(QStringLiteral("height")).toInt(), 32);
        QVERIFY(qAbs(jumpRow.value(QStringLiteral("left")).toInt() + 16 - centreX) <= 1);
        QVERIFY(qAbs(jumpRow.value(QStringLiteral("top")).toInt() + 16 - centreY) <= 1);

        // The GIF keeps its size (it fits the page), stands on the view's
        // centre and carries the chosen settings.
        const QVariantMap gifRow = items.value(QStringLiteral("gif"));
        QCOMPARE(gifRow.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/tanec.gif"));
        QCOMPARE(gifRow.value(QStringLiteral("zoom")).toString(), QStringLiteral("3:click:1"));
        QCOMPARE(gifRow.value(QStringLiteral("prev_img")).toString(), QStringLiteral("N"));
        QCOMPARE(gifRow.value(QStringLiteral("width")).toInt(), 120);
        QCOMPARE(gifRow.value(QStringLiteral("height")).toInt(), 80);
        QVERIFY(qAbs(gifRow.value(QStringLiteral("left")).toInt() + 60 - centreX) <= 1);
        QVERIFY(qAbs(gifRow.value(QStringLiteral("top")).toInt() + 40 - centreY) <= 1);
        QVERIFY(QFile::exists(folder + QStringLiteral("/images/user_images/tanec.gif")));
    }
};

ZT_TEST_MAIN(TestInsertProgram)
#include "tst_insertprogram.moc"
