// test-needs: xvfb
// The staged program's object search ("Správce objektů" / "Najít...") driven
// like a user over a list of two pages: the caption "Typ" of the header sorts
// the rows by type (the game of the last page, "Hra", comes first); "Nahradit"
// replaces "abc" in every listed text and note, those on the list's second page
// too, leaves the note with a formula and keeps the note written as plain text
// plain; ">>" and "<<" page through the list; "Vlastnosti" of the game opens
// the game's property dialog, whose new width the game keeps. Saved and
// opened again: the replaced texts and notes and the game's width.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The search window's probe: listed rows and the types of its page rows.
struct ObjectsearchrowsList {
    // The defaults stand for "nothing parsed": a probe without a usable "objects" entry gives -1
    // listed rows and no types, which matches none of the counts the test waits for.
    bool shown = false;
    int listed = -1;
    QStringList types;
};

// Parses the value "mediaLists", whose entries are parted by ";". An entry
// "objects:1,28,a,b,text/note" gives shown = true, listed = 28 and the types text and note; the
// third and fourth fields are passed over.
ObjectsearchrowsList objectsearchrowsList(const QMap<QString, QString> &probe)
{
    ObjectsearchrowsList list;
    for (const QString &entry : probe.value(QStringLiteral("mediaLists")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (entry.section(QLatin1Char(':'), 0, 0) != QLatin1String("objects"))
            continue;
        const QStringList fields = entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        // An entry with fewer than five fields is skipped whole, so the list never holds a count
        // without its types.
        if (fields.size() < 5)
            continue;
        list.shown = fields.at(0) == QLatin1String("1");
        list.listed = fields.at(1).toInt();
        list.types = fields.at(4).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    return list;
}

// Adds one item by SQL and returns its new id, or -1 when the insert fails; the test checks every
// id to be above 0. The query is the caller's and is prepared anew for each item.
int objectsearchrowsInsert(QSqlQuery &q, int pageId, const QString &type, const QString &src, int top, int width = 160,
                           int height = 40)
{
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                             "values(?, ?, ?, 20, ?, ?, ?, 112)"));
    q.addBindValue(pageId);
    q.addBindValue(type);
    q.addBindValue(src);
    q.addBindValue(top);
    q.addBindValue(width);
    q.addBindValue(height);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// An id that is not among the rows gives an empty map, whose "src" reads as an empty string and
// "width" as 0, so a lost item fails the comparisons at the end of the test.
QVariantMap objectsearchrowsRow(const QList<QVariantMap> &rows, int id)
{
    for (const QVariantMap &row : rows)
        if (row.value(QStringLiteral("id")).toInt() == id)
            return row;
    return QVariantMap();
}

} // namespace

class TestObjectSearchRowsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    void commandNoWait(const QByteArray &line)
    {
        // Counts the command without waiting for it to be reported as run. The caller waits for
        // the dialog instead, and the save at the end needs the count to know which "commandsRun"
        // to wait for.
        command(line);
        ++commandsSent;
    }

    // Clicks the square at the left end of a widget rather than its middle: in one of 200 x 20 the
    // click lands about 10 pixels from the left edge, where a radio button has its mark. The
    // smaller of the two sides keeps the square inside a widget narrower than it is high.
    bool clickMark(XClient &x, const QString &name)
    {
        const QRect rect = locateOnScreen(name);
        return zt::xtest::clickCentre(x, QRect(rect.left(), rect.top(), qMin(rect.height(), rect.width()), rect.height()));
    }

private slots:
    // Builds the document on disk, drives the program over it through its windows, then reads the
    // saved rows back. The steps depend on each other: the sort order, the filter and the shown
    // details carry over from one step to the next.
    void sortReplaceAcrossPagesAndGameProperties()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/objekty.zt");
        // Kept in a variable because the saved note is compared with this very string at the end.
        const QString formulaNote = QStringLiteral("<p>abc <math><mi>x</mi></math></p>");
        // The ids outlive the block below, since the saved rows are looked up by them after the
        // program has ended.
        QList<int> texts;
        int plainNote = -1, htmlNote = -1, formula = -1, game = -1;
        {
            QDir(folder).mkpath(QStringLiteral("swf/user_swf/exc0001"));
            // The same path, relative to the document's folder, is the "src" of the game item
            // below.
            QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/game1_config.xml"));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("<game version=\"2\"><grid width=\"8\" height=\"6\"/></game>");
            config.close();
            zt::DocumentRecord record;
            record.name = QStringLiteral("Objekty");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            // Declared after the document, so the query is destroyed before it and does not
            // outlast the connection it uses. Both are gone at the end of the block, before the
            // program opens the file.
            QSqlQuery q(document.connection());
            for (int ord = 2; ord <= 3; ++ord)
                QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord, cat_id) values(1, %1, 0)").arg(ord)));
            // The pages were inserted by plain SQL, so the cache is read again before the ids of
            // pages 2 and 3 are asked for.
            document.reloadPageCache();
            const int page1 = document.pageIdByOrd(1);
            const int page2 = document.pageIdByOrd(2);
            const int page3 = document.pageIdByOrd(3);
            // Twelve texts a page on pages 1 and 2, one of them in capitals.
            for (int i = 0; i < 24; ++i) {
                const QString word = i == 5 ? QStringLiteral("ABC") : QStringLiteral("abc");
                // Items 0 to 11 go to page 1 and 12 to 23 to page 2. The tops run from 20 to 20 +
                // 11 * 45 = 515, so the lowest text ends at 555, within the page height of 600.
                texts << objectsearchrowsInsert(q, i < 12 ? page1 : page2, QStringLiteral("text"),
                                                QStringLiteral("<p>%1 %2</p>").arg(word).arg(i), 20 + (i % 12) * 45);
            }
            plainNote = objectsearchrowsInsert(q, page2, QStringLiteral("note"), QStringLiteral("poznámka abc"), 20);
            htmlNote = objectsearchrowsInsert(q, page2, QStringLiteral("note"), QStringLiteral("<p>Abc v poznámce</p>"),
                                              80);
            formula = objectsearchrowsInsert(q, page2, QStringLiteral("note"), formulaNote, 140);
            game = objectsearchrowsInsert(q, page3, QStringLiteral("game"),
                                          QStringLiteral("swf/user_swf/exc0001/game1_config.xml"), 40, 400, 300);
            for (const int id : {game, plainNote, htmlNote, formula})
                QVERIFY(id > 0);
            for (const int id : qAsConst(texts))
                QVERIFY(id > 0);
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString described = TestEnv::freshDir(QStringLiteral("described")) + QStringLiteral("/front.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - objekty.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));

        // "Najít...": every object; 28 rows by page, the game of page 3 not on the first list page.
        commandNoWait("invoke on_actionFind_triggered");
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Prohledat")));
        QVERIFY(clickMark(x, QStringLiteral("rbShowMediaList")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        const unsigned long search = x.waitForWindow(QStringLiteral("Vyhledávání"), 20000);
        QVERIFY2(search, "no search window");
        // 24 texts, 3 notes and 1 game make 28.
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            const ObjectsearchrowsList list = objectsearchrowsList(s);
            return list.shown && list.listed == 28;
        });
        ObjectsearchrowsList list = objectsearchrowsList(probe);
        QCOMPARE(list.listed, 28);
        // One list page holds 20 rows, which leaves 8 for the second.
        QCOMPARE(list.types.size(), 20);
        QVERIFY2(!list.types.contains(QStringLiteral("game")), qPrintable(list.types.join(QLatin1Char('/'))));

        // "Typ" stands in the details ("Podrobnosti"): the types by their names,
        // "Hra" before "Texty", so the game comes first.
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(clickNamed(x, QStringLiteral("cell:mediaListHeader:Typ")));
        // value(0) gives an empty string while no types are listed, so the condition can be asked
        // of any probe.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return objectsearchrowsList(s).types.value(0) == QLatin1String("game");
        });
        list = objectsearchrowsList(probe);
        QVERIFY2(list.types.value(0) == QLatin1String("game"), qPrintable(list.types.join(QLatin1Char('/'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("objectsearch-by-type.png"));

        // "abc": 24 texts and 3 notes; "Nahradit" asks for the 26 without a formula.
        QVERIFY(clickNamed(x, QStringLiteral("searchEdit")));
        // The keys go to the search window, so the click before has to put the focus into the
        // field.
        keys.type(search, QStringLiteral("abc"));
        QVERIFY(clickNamed(x, QStringLiteral("butApplyFilter")));
        // The game drops out, 28 - 1 = 27. The count also shows that case is ignored: without
        // "ABC" and "Abc" it would be 25.
        probe = stateWhen([](const QMap<QString, QString> &s) { return objectsearchrowsList(s).listed == 27; });
        QCOMPARE(objectsearchrowsList(probe).listed, 27);
        QVERIFY(clickNamed(x, QStringLiteral("butReplace")));
        const QString label =
            QStringLiteral("V 26 textech a poznámkách neobsahujících matematický výraz změnit \"abc\" na:");
        const QStringList front = waitForDescribedFront(described, label);
        QVERIFY2(front.contains(label), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Hromadná náhrada"), QStringLiteral("xyz")));
        // The filter "abc" still holds after the replacement, so only the note with the formula is
        // left in the list.
        probe = stateWhen([](const QMap<QString, QString> &s) { return objectsearchrowsList(s).listed == 1; });
        QCOMPARE(objectsearchrowsList(probe).types, QStringList{QStringLiteral("note")});
        zt::xtest::saveScreenshot(x, QStringLiteral("objectsearch-replaced.png"));

        // Every object again; ">>": the last list page, "<<" the first, where the game leads.
        QVERIFY(clickNamed(x, QStringLiteral("searchEdit")));
        keys.press(search, XK_a, ControlMask);
        keys.press(search, XK_BackSpace);
        QVERIFY(clickNamed(x, QStringLiteral("butApplyFilter")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return objectsearchrowsList(s).listed == 28; });
        QVERIFY(clickNamed(x, QStringLiteral("pgRR")));
        // The last list page is told by its size, 28 - 20 = 8 rows.
        probe = stateWhen([](const QMap<QString, QString> &s) { return objectsearchrowsList(s).types.size() == 8; });
        list = objectsearchrowsList(probe);
        QCOMPARE(list.types.size(), 8);
        QVERIFY(!list.types.contains(QStringLiteral("game")));
        QVERIFY(clickNamed(x, QStringLiteral("pgLL")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return objectsearchrowsList(s).types.size() == 20; });
        list = objectsearchrowsList(probe);
        const int gameRow = list.types.indexOf(QStringLiteral("game"));
        // Row 0 shows that the order by type has outlived the replacement, the new filter and the
        // paging.
        QCOMPARE(gameRow, 0);
        // "Vlastnosti" of the game, in the details still shown.
        QVERIFY(clickNamed(x, QStringLiteral("rowButton%1_12").arg(gameRow)));
        const unsigned long properties = zt::xtest::waitForDialog(x, QStringLiteral("Vlastnosti položky"));
        QVERIFY2(properties, "no property dialog of the game");
        QVERIFY(retypeIntoTabbed(keys, properties, described, QStringLiteral("Vlastnosti položky"),
                                 QStringLiteral("width"), QStringLiteral("333")));
        zt::xtest::saveScreenshot(x, QStringLiteral("objectsearch-game-properties.png"));
        keys.press(properties, XK_Return);
        // The dialog has to be closed before the document is saved, or the new width might not be
        // in it yet.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Vlastnosti položky")));

        command("invoke on_actionSave_triggered");
        // The save is sent by command() directly, so the counter is raised here. Waiting for that
        // number makes sure the title is read after the save has run.
        probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
        QVERIFY(!probe.value(QStringLiteral("title")).contains(QLatin1Char('*')));
        QVERIFY(x.requestClose(window));
        const bool ended = process.waitForFinished(30000);
        if (!ended) {
            // A program that hangs is killed before the check below fails and leaves the test.
            process.kill();
            process.waitForFinished(5000);
        }
        QVERIFY2(ended, "the program did not end after its window was closed");

        // Read only after the process has ended, so the rows are what the program left on disk.
        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        for (const int id : qAsConst(texts)) {
            const QString src = objectsearchrowsRow(rows, id).value(QStringLiteral("src")).toString();
            // Case is ignored in the search for what is left, so the text written as "ABC" has to
            // be replaced too.
            QVERIFY2(src.contains(QStringLiteral("xyz")) && !src.contains(QStringLiteral("abc"), Qt::CaseInsensitive),
                     qPrintable(src));
        }
        // Compared whole: any markup added around the plain note would fail here, while the note
        // with markup below is only searched for its new words.
        QCOMPARE(objectsearchrowsRow(rows, plainNote).value(QStringLiteral("src")).toString(),
                 QStringLiteral("poznámka xyz"));
        const QString noteSrc = objectsearchrowsRow(rows, htmlNote).value(QStringLiteral("src")).toString();
        QVERIFY2(noteSrc.contains(QStringLiteral("xyz v poznámce")), qPrintable(noteSrc));
        QCOMPARE(objectsearchrowsRow(rows, formula).value(QStringLiteral("src")).toString(), formulaNote);
        QCOMPARE(objectsearchrowsRow(rows, game).value(QStringLiteral("width")).toInt(), 333);
    }
};

QTEST_MAIN(TestObjectSearchRowsProgram)
#include "tst_objectsearchrowsprogram.moc"
