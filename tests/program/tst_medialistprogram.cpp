// test-needs: xvfb
// The staged program's media and object lists driven like a user: "Obrázky"
// on the navigation panel lists the pictures with their previews once "Jen
// ikony" is off, and a picture's "Zobrazit" box takes it off the page; "Najít"
// asks "Prohledat", remembers "Všechny objekty", finds "abc", shows the first
// text framed and marked, and "Nahradit" replaces it in the texts without a
// formula; the next find opens the search window at once, whose textbook
// text search finds "kocka" and marks it on its page; "×" deletes the sound,
// undo brings it back, redo takes it out and undo brings it back again. Saved and opened again: the replaced texts, the
// unchanged formula note, the hidden picture, the sound and the remembered
// choice.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// One list's probe: shown, listed rows, pending previews, text hits and the
// types of its page rows.
struct MedialistprogramList {
    bool shown = false;
    int listed = -1;
    int pending = -1;
    int hits = -1;
    QStringList types;
};

MedialistprogramList medialistprogramList(const QMap<QString, QString> &probe, const QString &name)
{
    MedialistprogramList list;
    for (const QString &entry : probe.value(QStringLiteral("mediaLists")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (entry.section(QLatin1Char(':'), 0, 0) != name)
            continue;
        const QStringList fields = entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        if (fields.size() < 5)
            continue;
        list.shown = fields.at(0) == QLatin1String("1");
        list.listed = fields.at(1).toInt();
        list.pending = fields.at(2).toInt();
        list.hits = fields.at(3).toInt();
        list.types = fields.at(4).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    return list;
}

// The chosen hit blinks: a picture for the one who looks at the run, taken
// while the colour is shown (see saveScreenshot).
void medialistprogramBlinkShot(XClient &x, const QColor &colour, const QString &name)
{
    const QString folder = qEnvironmentVariable("ZT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    for (int i = 0; i < 50; ++i) {
        const QImage screen = x.grabScreen();
        if (!zt::xtest::findColour(screen, colour).isEmpty()) {
            screen.save(folder + QLatin1Char('/') + name);
            return;
        }
    }
}

// A row of the items table by id, column name to value.
QVariantMap medialistprogramRow(const QList<QVariantMap> &rows, int id)
{
    for (const QVariantMap &row : rows)
        if (row.value(QStringLiteral("id")).toInt() == id)
            return row;
    return QVariantMap();
}

int medialistprogramInsert(QSqlQuery &q, int pageId, const QString &type, const QString &src, const QString &name,
                           int left, int top, const QString &prevImg = QString())
{
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, layer, prev_img) "
                             "values(?, ?, ?, ?, ?, ?, 160, 100, 112, ?)"));
    q.addBindValue(pageId);
    q.addBindValue(type);
    q.addBindValue(src);
    q.addBindValue(name);
    q.addBindValue(left);
    q.addBindValue(top);
    q.addBindValue(prevImg);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

} // namespace

class TestMediaListProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // A command that may open a modal window: sent, not waited for.
    void commandNoWait(const QByteArray &line)
    {
        command(line);
        ++commandsSent;
    }

    // A check box or radio button takes a click on its mark or its text
    // only, not on the rest of its row: a click on its mark.
    bool clickMark(XClient &x, const QString &name)
    {
        const QRect rect = locateOnScreen(name);
        return zt::xtest::clickCentre(x, QRect(rect.left(), rect.top(), qMin(rect.height(), rect.width()), rect.height()));
    }

private slots:
    void listsSearchReplaceAndTextbookText()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/media.zt");
        const QString formulaNote = QStringLiteral("<p>abc <math><mi>x</mi></math></p>");
        int pictureA = -1, pictureB = -1, audio = -1, note = -1;
        QList<int> texts;
        int page3 = -1;
        {
            QDir(folder).mkpath(QStringLiteral("images"));
            QDir(folder).mkpath(QStringLiteral("audio"));
            QImage red(200, 150, QImage::Format_RGB32);
            red.fill(QColor(220, 40, 40));
            QVERIFY(red.save(folder + QStringLiteral("/images/cervena.png")));
            QImage blue(200, 150, QImage::Format_RGB32);
            blue.fill(QColor(40, 60, 220));
            QVERIFY(blue.save(folder + QStringLiteral("/images/modra.png")));
            QVERIFY(QFile::copy(TestEnv::dataDir() + QStringLiteral("/media/tone.wav"),
                                folder + QStringLiteral("/audio/tone.wav")));
            zt::DocumentRecord record;
            record.name = QStringLiteral("Média");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            for (int ord = 2; ord <= 4; ++ord)
                QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord, cat_id, name) values(1, %1, %2, '%3')")
                                   .arg(ord)
                                   .arg(ord == 4 ? 3 : 0)
                                   .arg(ord == 4 ? QStringLiteral("Video") : QString())));
            document.reloadPageCache();
            const int page1 = document.pageIdByOrd(1);
            const int page2 = document.pageIdByOrd(2);
            page3 = document.pageIdByOrd(3);
            pictureA = medialistprogramInsert(q, page1, QStringLiteral("image"), QStringLiteral("images/cervena.png"),
                                              QStringLiteral("Červená"), 40, 40);
            pictureB = medialistprogramInsert(q, page1, QStringLiteral("image"), QStringLiteral("images/modra.png"),
                                              QStringLiteral("Modrá"), 300, 40);
            medialistprogramInsert(q, page1, QStringLiteral("text"), QStringLiteral("<p>Kočka leze dírou.</p>"),
                                   QString(), 40, 300);
            audio = medialistprogramInsert(q, page1, QStringLiteral("audio"), QStringLiteral("audio/tone.wav"),
                                           QStringLiteral("Tón"), 300, 300);
            medialistprogramInsert(q, page1, QStringLiteral("jump"), QStringLiteral("4"), QString(), 500, 300);
            // A picture shown as an icon, on a later page: the only one that
            // "Obrázky" lists while "Jen ikony" is ticked.
            const int icon = medialistprogramInsert(q, page3, QStringLiteral("image"),
                                                    QStringLiteral("images/ikona.png"), QStringLiteral("Ikona"), 40,
                                                    200, QStringLiteral("Y"));
            QVERIFY(icon > 0);
            texts << medialistprogramInsert(q, page2, QStringLiteral("text"), QStringLiteral("<p>první abc</p>"),
                                            QString(), 40, 40);
            texts << medialistprogramInsert(q, page2, QStringLiteral("text"), QStringLiteral("<p>druhý ABC</p>"),
                                            QString(), 40, 160);
            texts << medialistprogramInsert(q, page2, QStringLiteral("text"), QStringLiteral("<p>třetí <b>a</b>bc</p>"),
                                            QString(), 40, 280);
            note = medialistprogramInsert(q, page2, QStringLiteral("note"), formulaNote, QString(), 400, 40);
            for (const int id : {pictureA, pictureB, audio, note})
                QVERIFY(id > 0);
            for (const int id : qAsConst(texts))
                QVERIFY(id > 0);
            q.prepare(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(?, ?, ?)"));
            q.addBindValue(page3);
            q.addBindValue(QStringLiteral("Kočka"));
            q.addBindValue(QStringLiteral("500,40;520,40;540,40;560,40;580,40"));
            QVERIFY(q.exec());
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString described = TestEnv::freshDir(QStringLiteral("described")) + QStringLiteral("/front.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - media.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));

        // "Obrázky": the panel's list, first only the album pictures and icons
        // (read through the file's index of them), then every picture in page
        // order.
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return zt::xtest::navigationButtons(s).contains(QStringLiteral("imageListBtn"));
        });
        QVERIFY(zt::xtest::clickCentre(x, zt::xtest::navigationButtons(probe).value(QStringLiteral("imageListBtn"))));
        const unsigned long panelList = x.waitForWindow(QStringLiteral("Média"), 20000);
        QVERIFY2(panelList, "no media list");
        probe = stateWhen([](const QMap<QString, QString> &s) { return medialistprogramList(s, "panel").shown; });
        QCOMPARE(medialistprogramList(probe, QStringLiteral("panel")).listed, 1);
        QCOMPARE(medialistprogramList(probe, QStringLiteral("panel")).types, QStringList{QStringLiteral("image")});
        QVERIFY(clickMark(x, QStringLiteral("cbIconsOnly")));
        probe = stateWhen([](const QMap<QString, QString> &s) {
            const MedialistprogramList list = medialistprogramList(s, "panel");
            return list.listed == 3 && list.pending == 0;
        });
        QCOMPARE(medialistprogramList(probe, QStringLiteral("panel")).types,
                 (QStringList{QStringLiteral("image"), QStringLiteral("image"), QStringLiteral("image")}));
        zt::xtest::saveScreenshot(x, QStringLiteral("medialist-pictures.png"));

        // "Podrobnosti", and the first picture's box: it leaves page 1.
        const auto pageItems = [](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageItems")).section(QLatin1Char(':'), 1).toInt();
        };
        const int itemsBefore = pageItems(probe);
        QVERIFY(itemsBefore >= 5);
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(clickNamed(x, QStringLiteral("hiddenBox0")));
        probe = stateWhen([&](const QMap<QString, QString> &s) { return pageItems(s) == itemsBefore - 1; });
        QCOMPARE(pageItems(probe), itemsBefore - 1);

        // "Najít...": the guide, all objects, remembered.
        commandNoWait("invoke on_actionFind_triggered");
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Prohledat")));
        QVERIFY(clickMark(x, QStringLiteral("rbShowMediaList")));
        QVERIFY(clickMark(x, QStringLiteral("cbRemember")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        const unsigned long search = x.waitForWindow(QStringLiteral("Vyhledávání"), 20000);
        QVERIFY2(search, "no search window");
        probe = stateWhen([](const QMap<QString, QString> &s) { return medialistprogramList(s, "objects").shown; });
        QVERIFY(clickNamed(x, QStringLiteral("searchEdit")));
        keys.type(search, QStringLiteral("abc"));
        QVERIFY(clickNamed(x, QStringLiteral("butApplyFilter")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return medialistprogramList(s, "objects").listed == 4; });
        QVERIFY2(medialistprogramList(probe, QStringLiteral("objects")).listed == 4,
                 qPrintable(probe.value(QStringLiteral("mediaLists"))));
        // "Další >" stands above a column of the details: "Podrobnosti"
        // first. It shows the first row's item framed on its page, "abc" marked.
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(clickNamed(x, QStringLiteral("butNext")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "2"; });
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QVERIFY2(!zt::xtest::waitForColourChange(x, QColor(255, 255, 0), QRect(), 10000).isEmpty(),
                 "no yellow mark on the page");
        zt::xtest::saveScreenshot(x, QStringLiteral("medialist-next.png"));

        // "Nahradit": three texts without a formula.
        QVERIFY(clickNamed(x, QStringLiteral("butReplace")));
        const QStringList front = waitForDescribedFront(
            described, QStringLiteral("V 3 textech neobsahujících matematický výraz změnit \"abc\" na:"));
        QVERIFY2(front.contains(QStringLiteral("V 3 textech neobsahujících matematický výraz změnit \"abc\" na:")),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Hromadná náhrada"), QStringLiteral("xyz")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return medialistprogramList(s, "objects").listed == 1; });
        zt::xtest::saveScreenshot(x, QStringLiteral("medialist-replaced.png"));
        // Only the formula note still holds "abc".
        QVERIFY2(medialistprogramList(probe, QStringLiteral("objects")).types == QStringList{QStringLiteral("note")},
                 qPrintable(probe.value(QStringLiteral("mediaLists"))));

        // "Najít..." again: the search window at once, no guide; the textbook text.
        commandNoWait("invoke on_actionFind_triggered");
        probe = stateNow();
        QVERIFY(medialistprogramList(probe, QStringLiteral("objects")).shown);
        QVERIFY2(waitForDescribedFront(described, QStringLiteral("Vyhledávání")).contains(QStringLiteral("Vyhledávání")),
                 "the search window is not in front");
        // The two radios stand beside the compact columns: "Skrýt podrobnosti" first.
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(clickMark(x, QStringLiteral("rbTxt")));
        QVERIFY(clickNamed(x, QStringLiteral("searchEdit")));
        keys.press(search, XK_a, ControlMask);
        keys.type(search, QStringLiteral("kocka"));
        QVERIFY(clickNamed(x, QStringLiteral("butApplyFilter")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return medialistprogramList(s, "objects").hits == 1; });
        QCOMPARE(medialistprogramList(probe, QStringLiteral("objects")).hits, 1);
        QVERIFY(clickNamed(x, QStringLiteral("rowButton0_10")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "3"; });
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("3"));
        // The list is as tall as the screen: narrowed to the screen's left
        // edge, as a user would drag it, it leaves the hit on the page in sight.
        const QSize searchSize = x.windowSize(search);
        QVERIFY(x.resizeWindow(search, QSize(300, searchSize.height())));
        // The half transparent yellow over the white page.
        QVERIFY2(!zt::xtest::waitForColourChange(x, QColor(255, 255, 105), QRect(), 10000).isEmpty(),
                 "no yellow rectangle over the hit");
        medialistprogramBlinkShot(x, QColor(255, 255, 105), QStringLiteral("medialist-textbook.png"));
        QVERIFY(x.resizeWindow(search, searchSize));

        // Back to the objects: every item, and "×" on the sound.
        QVERIFY(clickMark(x, QStringLiteral("rbObj")));
        QVERIFY(clickNamed(x, QStringLiteral("searchEdit")));
        keys.press(search, XK_a, ControlMask);
        keys.press(search, XK_BackSpace);
        QVERIFY(clickNamed(x, QStringLiteral("butApplyFilter")));
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return medialistprogramList(s, "objects").types.contains(QStringLiteral("audio"));
        });
        MedialistprogramList objects = medialistprogramList(probe, QStringLiteral("objects"));
        const int listed = objects.listed;
        const int audioRow = objects.types.indexOf(QStringLiteral("audio"));
        QVERIFY(audioRow >= 0);
        // "×" stands in the details.
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(clickNamed(x, QStringLiteral("rowButton%1_0").arg(audioRow)));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Smazání"), QString()));
        probe = stateWhen([listed](const QMap<QString, QString> &s) {
            return medialistprogramList(s, "objects").listed == listed - 1;
        });
        QVERIFY(!medialistprogramList(probe, QStringLiteral("objects")).types.contains(QStringLiteral("audio")));
        // Undo lists it again, redo takes it out, and undo brings it back:
        // the row's counters follow each step.
        for (const char *step : {"invoke on_actionUndo_triggered", "invoke on_actionRedo_triggered",
                                 "invoke on_actionUndo_triggered"}) {
            const bool back = QByteArray(step).contains("Undo");
            commandNoWait(step);
            probe = stateWhen([listed, back](const QMap<QString, QString> &s) {
                return medialistprogramList(s, "objects").listed == (back ? listed : listed - 1);
            });
            QCOMPARE(medialistprogramList(probe, QStringLiteral("objects")).types.contains(QStringLiteral("audio")),
                     back);
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("medialist-undo.png"));

        // Saved, closed, opened again.
        command("invoke on_actionSave_triggered");
        probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
        QVERIFY(!probe.value(QStringLiteral("title")).contains(QLatin1Char('*')));
        QVERIFY(x.requestClose(window));
        const bool ended = process.waitForFinished(30000);
        if (!ended) {
            process.kill();
            process.waitForFinished(5000);
        }
        QVERIFY2(ended, "the program did not end after its window was closed");

        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        for (const int id : qAsConst(texts)) {
            const QString src = medialistprogramRow(rows, id).value(QStringLiteral("src")).toString();
            QVERIFY2(src.contains(QStringLiteral("xyz")), qPrintable(src));
            QVERIFY2(!src.contains(QStringLiteral("abc"), Qt::CaseInsensitive), qPrintable(src));
        }
        QCOMPARE(medialistprogramRow(rows, note).value(QStringLiteral("src")).toString(), formulaNote);
        QCOMPARE(medialistprogramRow(rows, pictureA).value(QStringLiteral("hidden")).toInt(), 1);
        QCOMPARE(medialistprogramRow(rows, pictureB).value(QStringLiteral("hidden")).toInt(), 0);
        QCOMPARE(medialistprogramRow(rows, audio).value(QStringLiteral("id")).toInt(), audio);
        QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                       QSettings::IniFormat);
        const QString userpref = user.value(QStringLiteral("userpref")).toString();
        QVERIFY2(userpref.contains(QStringLiteral("searchRememberTheChoice")), qPrintable(userpref));
        QVERIFY2(userpref.contains(QStringLiteral("searchDefaultDialog=1")), qPrintable(userpref));
    }
};

QTEST_MAIN(TestMediaListProgram)
#include "tst_medialistprogram.moc"
