// test-needs: xvfb
// The content lists in the staged program, driven like a user. The fixture
// has six pages, the chapters "Úvod" (page 1), "Červená kniha" (page 3) with
// "Savci" (page 4) and a chapter on page 2 that the panel does not list;
// page 6 is an MPV page "Rostliny#Biologie" that jumps on pages 2 and 5 lead
// to; two item groups lie on page 1, the second another user's.
// "Kapitoly" lists the three shown chapters, "Savci" indented; "cervena" and
// "Hledat" leave one row, whose name shows page 3 and closes the list. The
// quick menu's "MPV" lists "Rostliny", "Biologie", "2, 5"; page 5 in its page
// filter turns the filter yellow and leaves "5"; "Zobrazit" shows page 6.
// "Obsah" gets "Šelmy" under "Savci" on page 5; the group list renames the
// first group and locks it, and a lock of the other user's group is refused by
// the store while its button shows it. After saving and reopening, the rows
// hold all of it and "Kapitoly" shows "Šelmy" under "Savci". A text typed with
// the text tool after "Ostatní › Texty" was opened and closed is among the
// list's rows when it is opened again.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

bool listsprogramDoubleClick(XClient &x, const QPoint &point)
{
    return zt::xtest::clickOnScreen(x, point) && x.pressButton(true) && x.pressButton(false);
}

// The fixture's rows; page ids by ord in *pages.
bool listsprogramFixture(const QString &path, QHash<int, int> *pages)
{
    zt::test::writeEmptyDocument(path, QStringLiteral("Seznamy"), QSize(1024, 768), 6);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("listsfixture"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("select id, ord from pages"));
        while (ok && q.next())
            pages->insert(q.value(1).toInt(), q.value(0).toInt());
        const auto run = [&](const QString &sql, const QVariantList &values) {
            QSqlQuery statement(db);
            statement.prepare(sql);
            for (const QVariant &value : values)
                statement.addBindValue(value);
            if (!statement.exec()) {
                qWarning() << sql << statement.lastError().text();
                ok = false;
            }
        };
        const QString chapter = QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                               "page_id) values(?, ?, ?, ?, 0, ?)");
        run(QStringLiteral("delete from chapters"), {});
        run(chapter, {1, QVariant(QVariant::Int), QStringLiteral("root"), 0, 0});
        run(chapter, {2, 1, QStringLiteral("Úvod"), 1, pages->value(1)});
        run(chapter, {3, 1, QStringLiteral("Červená kniha"), 1, pages->value(3)});
        run(chapter, {4, 3, QStringLiteral("Savci"), 1, pages->value(4)});
        run(chapter, {5, 1, QStringLiteral("Skrytá"), 0, pages->value(2)});
        run(QStringLiteral("update pages set cat_id = 2, name = ? where id = ?"),
            {QStringLiteral("Rostliny#Biologie"), pages->value(6)});
        const QString item = QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                            "group_id) values(?, ?, ?, ?, 100, 60, 40, 3, ?)");
        run(item, {pages->value(2), QStringLiteral("jump"), QStringLiteral("6"), 20, QVariant(QVariant::Int)});
        run(item, {pages->value(5), QStringLiteral("jump"), QStringLiteral("6"), 20, QVariant(QVariant::Int)});
        const QString group = QStringLiteral("insert into item_groups(id, name, layer, hidden, locked, deactivated, "
                                             "created_by) values(?, ?, 50, 0, 0, 0, ?)");
        run(group, {1, QStringLiteral("Ryby"), QVariant(QVariant::String)});
        // Another user's group: the store refuses to change it.
        run(group, {2, QStringLiteral("Ptáci"), QStringLiteral("pupil")});
        run(item, {pages->value(1), QStringLiteral("rect"), QString(), 100, 1});
        run(item, {pages->value(1), QStringLiteral("rect"), QString(), 200, 1});
        run(item, {pages->value(1), QStringLiteral("rect"), QString(), 400, 2});
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("listsfixture"));
    return ok && pages->size() == 6;
}

} // namespace

class TestListsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // The window writes its state again after a command; a command that
    // changes nothing makes it describe the lists as they are now.
    QMap<QString, QString> freshState()
    {
        const int before = zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
        command("invoke slot_unsavedChangeChanged");
        return waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1));
    }

    // Fresh states until the test holds; the last state.
    QMap<QString, QString> stateWhen(const std::function<bool(const QMap<QString, QString> &)> &holds,
                                     int timeoutMs = 20000)
    {
        QMap<QString, QString> state;
        for (int waited = 0; waited <= timeoutMs; waited += 100) {
            state = freshState();
            if (holds(state))
                return state;
            QThread::msleep(100);
        }
        return state;
    }

    QMap<QString, QString> stateWith(const QString &key, const QString &value)
    {
        return stateWhen([&](const QMap<QString, QString> &state) { return state.value(key) == value; });
    }

    // A field of a "|"-separated state line.
    static QString field(const QMap<QString, QString> &state, const QString &key, int index)
    {
        return state.value(key).section(QLatin1Char('|'), index, index);
    }

    QStringList waitForFront(const QString &text, int timeoutMs = 20000)
    {
        return waitForDescribedFront(m_described, text, timeoutMs);
    }

    void start(QProcess &program, const QString &path, const QString &run)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe") + run) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands") + run) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
    }

    // Where the panel's button lies, once the panel shows it.
    QRect navigButton(const QString &name, int timeoutMs = 20000)
    {
        for (int waited = 0; waited <= timeoutMs; waited += 100) {
            const QRect button = zt::xtest::navigButtonRect(freshState(), name);
            if (!button.isEmpty())
                return button;
            QThread::msleep(100);
        }
        return QRect();
    }

    // "Kapitoly" opened from the panel; its state once it lists rows.
    QMap<QString, QString> openChapters(XClient &x, int rows)
    {
        const QRect button = navigButton(QStringLiteral("chapListBtn"));
        if (button.isEmpty() || !zt::xtest::clickOnScreen(x, button.center()))
            return {};
        return stateWith(QStringLiteral("chapListRows"), QString::number(rows));
    }

    // "Ostatní ^" and "Texty": the panel's list of texts, once its paging
    // label says shown (e.g. "Zobrazeno 1-1 z 1"); its rows as the table shows
    // them (cells of a row by ";").
    QStringList openTexts(XClient &x, const QString &shown)
    {
        const QRect button = navigButton(QStringLiteral("mediaListBtn"));
        if (button.isEmpty() || !zt::xtest::clickOnScreen(x, button.center()))
            return {};
        if (waitForFront(QStringLiteral("Texty")).value(0) != QLatin1String("popup"))
            return {};
        const QRect entry = locateOnScreen(QStringLiteral("Texty"));
        if (entry.isEmpty() || !zt::xtest::clickOnScreen(x, entry.center()))
            return {};
        const QStringList front = waitForFront(shown);
        if (!front.contains(shown) || front.value(0) != QStringLiteral("Média")) {
            qWarning("the list shows %s", qPrintable(front.join(QLatin1Char('|'))));
            return {};
        }
        QStringList rows = describedValue(front, QStringLiteral("rows:mediaListTable=")).split(QLatin1Char('|'));
        rows.removeAll(QString(15, QLatin1Char(';')));
        return rows;
    }

private slots:

    // A text typed on the page is in "Ostatní › Texty" when the list, opened
    // and closed before, is opened again.
    void typedTextInTheTextsList()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("texty"));
        const QString path = folder + QStringLiteral("/texty.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Texty"), QSize(1024, 768));
        const QColor marker(18, 200, 52);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("textsfixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages")) && q.next());
            const int page = q.value(0).toInt();
            QVERIFY(zt::xtest::addItemRow(db, page, QStringLiteral("text"), QStringLiteral("<p>Stary text</p>"),
                                          QRect(40, 40, 300, 60), 112) > 0);
            QVERIFY(zt::xtest::addRectRow(db, page, QRect(900, 680, 60, 60), QStringLiteral("#FF12C834"),
                                          QStringLiteral("#FF12C834")) > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("textsfixture"));
        m_described = TestEnv::freshDir(QStringLiteral("front-texts")) + QStringLiteral("/front.txt");

        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QProcess program;
        start(program, path, QStringLiteral("texts"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - texty.zt"), 10000);
        QVERIFY(window);
        QVERIFY(x.fitToScreenAsAsked(window));
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, marker, QRect(900, 680, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The list with the text of the file; closed again.
        QStringList rows = openTexts(x, QStringLiteral("Zobrazeno 1-1 z 1"));
        QCOMPARE(rows.size(), 1);
        QVERIFY2(rows.at(0).section(QLatin1Char(';'), 3, 3) == QLatin1String("Stary text"), qPrintable(rows.join('|')));
        const unsigned long list = x.waitForWindow(QStringLiteral("Média"), 10000);
        QVERIFY(list);
        QVERIFY(x.requestClose(list));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Média")));

        // A text box drawn with the text tool and typed into; a click beside
        // it ends the typing.
        command("invoke selectToolById 2");
        ++commandsSent;
        stateNow();
        QVERIFY(x.drag(page.at(100, 300), zt::xtest::handPath(page.at(100, 300), page.at(500, 380))));
        // The page's items: the old text and the rectangle, then the new box.
        stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageItems")).contains(QStringLiteral("other:2"));
        });
        keys.press(window, XK_a, ControlMask);
        keys.type(window, QStringLiteral("Novy text"));
        command("invoke selectToolById 0");
        ++commandsSent;
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(700, 150)));
        const QMap<QString, QString> typed = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("title")).endsWith(QLatin1Char('*'));
        });
        QVERIFY2(typed.value(QStringLiteral("pageItems")).contains(QStringLiteral("other:2")),
                 qPrintable(typed.value(QStringLiteral("pageItems"))));
        zt::xtest::saveScreenshot(x, QStringLiteral("lists-typed-text.png"));

        // Opened again, the list holds the typed text beside the old one: its
        // row (a text box shows its picture, not a label) names the box's id,
        // the type "Text" and page 1.
        rows = openTexts(x, QStringLiteral("Zobrazeno 1-2 ze 2"));
        zt::xtest::saveScreenshot(x, QStringLiteral("lists-texts.png"));
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.at(0).section(QLatin1Char(';'), 3, 3) == QLatin1String("Stary text"), qPrintable(rows.join('|')));
        const QStringList box = rows.at(1).split(QLatin1Char(';'));
        QVERIFY2(box.value(6) == QLatin1String("Text") && box.value(8) == QLatin1String("1"), qPrintable(rows.join('|')));

        // Saved: the row with that id is the box with the typed text.
        const unsigned long list2 = x.waitForWindow(QStringLiteral("Média"), 10000);
        QVERIFY(list2 && x.requestClose(list2));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Média")));
        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        const QList<QVariantMap> saved =
            zt::xtest::readRows(path, QStringLiteral("select type, src from items where id = %1").arg(box.value(2).toInt()));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().value(QStringLiteral("type")).toString(), QStringLiteral("note"));
        QVERIFY2(saved.first().value(QStringLiteral("src")).toString().contains(QStringLiteral("Novy text")),
                 qPrintable(saved.first().value(QStringLiteral("src")).toString()));
    }

    void chaptersCategoriesContentsAndGroups()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("seznamy"));
        const QString path = folder + QStringLiteral("/seznamy.zt");
        QHash<int, int> page;
        QVERIFY(listsprogramFixture(path, &page));
        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");

        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QVERIFY(keys.bindLetters(QStringLiteral("Šelmy")));
        QProcess program;
        start(program, path, QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - seznamy.zt"), 10000);
        QVERIFY(window);
        // The window takes the screen it asks for (no window manager does it here).
        QVERIFY(x.fitToScreenAsAsked(window));

        // "Kapitoly": three shown chapters, "Savci" one level in.
        QMap<QString, QString> state = openChapters(x, 3);
        QCOMPARE(state.value(QStringLiteral("chapList")), QStringLiteral("1"));
        QCOMPARE(state.value(QStringLiteral("chapListRow0")).section(QLatin1Char('|'), 0, 2), QStringLiteral("Úvod|0|1"));
        QCOMPARE(state.value(QStringLiteral("chapListRow1")).section(QLatin1Char('|'), 0, 2),
                 QStringLiteral("Červená kniha|0|3"));
        QCOMPARE(state.value(QStringLiteral("chapListRow2")).section(QLatin1Char('|'), 0, 2), QStringLiteral("Savci|1|4"));
        zt::xtest::saveScreenshot(x, QStringLiteral("lists-chapters.png"));
        const unsigned long chapters = x.waitForWindow(QStringLiteral("Kapitoly"), 10000);
        QVERIFY(chapters);
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::probeRect(state.value(QStringLiteral("chapListFilter"))).center()));
        keys.type(chapters, QStringLiteral("cervena"));
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::probeRect(state.value(QStringLiteral("chapListSearch"))).center()));
        state = stateWith(QStringLiteral("chapListRows"), QStringLiteral("1"));
        QCOMPARE(state.value(QStringLiteral("chapListRow0")).section(QLatin1Char('|'), 0, 0),
                 QStringLiteral("Červená kniha"));
        const QRect name = zt::xtest::probeRect(state.value(QStringLiteral("chapListRow0")).section(QLatin1Char('|'), 3, 3));
        QVERIFY(zt::xtest::clickOnScreen(x, name.center()));
        state = stateWith(QStringLiteral("chapList"), QStringLiteral("0"));
        QCOMPARE(state.value(QStringLiteral("chapList")), QStringLiteral("0"));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("3"));

        // "Ostatní ^", then "MPV".
        QVERIFY(zt::xtest::clickOnScreen(x, navigButton(QStringLiteral("mediaListBtn")).center()));
        QCOMPARE(waitForFront(QStringLiteral("MPV")).value(0), QStringLiteral("popup"));
        const QRect mpv = locateOnScreen(QStringLiteral("MPV"));
        QVERIFY(!mpv.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, mpv.center()));
        state = stateWith(QStringLiteral("catList2Rows"), QStringLiteral("1"));
        const QStringList row = state.value(QStringLiteral("catList2Row0")).split(QLatin1Char('|'));
        QCOMPARE(row.mid(0, 3), (QStringList{"Rostliny", "Biologie", "2, 5"}));
        zt::xtest::saveScreenshot(x, QStringLiteral("lists-mpv.png"));
        // The page filter: page 5 turns it yellow and leaves the row with that
        // page alone in its pages column.
        const unsigned long mpvList = x.waitForWindow(QStringLiteral("MPV"), 10000);
        QVERIFY(mpvList);
        QVERIFY(chooseInCombo(x, keys, m_described, mpvList, QStringLiteral("pageFilter"), 5, QStringLiteral("5")));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return field(s, QStringLiteral("catList2Row0"), 2) == QLatin1String("5");
        });
        QCOMPARE(state.value(QStringLiteral("catList2Row0")).split(QLatin1Char('|')).mid(0, 3),
                 (QStringList{"Rostliny", "Biologie", "5"}));
        QCOMPARE(state.value(QStringLiteral("catList2Rows")), QStringLiteral("1"));
        const QRect pageFilter = locateOnScreen(QStringLiteral("pageFilter"));
        QVERIFY(!pageFilter.isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("lists-mpv-page.png"));
        // The style lays a light gradient over the combo's yellow.
        const QImage filterShown = zt::xtest::waitForStillScreen(x).copy(pageFilter);
        QVERIFY2(!zt::xtest::findColour(filterShown, QColor(255, 255, 96), 40).isEmpty(), "the page filter is not yellow");
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::probeRect(row.value(4)).center()));
        state = stateWith(QStringLiteral("catList2"), QStringLiteral("0"));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("6"));

        // "Obsah": "Šelmy" under "Savci", on page 5.
        command("invoke on_actionEditContent_triggered");
        QVERIFY(!waitForFront(QStringLiteral("Přidat kapitolu")).isEmpty());
        QCOMPARE(waitForFront(QStringLiteral("Přidat kapitolu")).value(0), QStringLiteral("Obsah"));
        // "Savci" shows once its chapter is opened by the arrow left of it.
        const QRect book = locateOnScreen(QStringLiteral("chapterRow:Červená kniha"));
        QVERIFY(!book.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(book.left() - 8, book.center().y())));
        const QRect savci = locateOnScreen(QStringLiteral("chapterRow:Savci"));
        QVERIFY(!savci.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(savci.right() - 10, savci.center().y())));
        const QRect add = locateOnScreen(QStringLiteral("addButton"));
        QVERIFY(zt::xtest::clickOnScreen(x, add.center()));
        const unsigned long ask = describedWindow(x, m_described, QStringLiteral("Nová kapitola"));
        QVERIFY2(ask, "no name prompt");
        QVERIFY(!waitForFront(QStringLiteral("focus=lineEdit")).isEmpty());
        keys.type(ask, QStringLiteral("Šelmy"));
        keys.press(ask, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("Přidat kapitolu")).value(0), QStringLiteral("Obsah"));
        const QRect selmy = locateOnScreen(QStringLiteral("chapterRow:Šelmy"));
        QVERIFY2(!selmy.isEmpty(), "the new chapter is not in the tree");
        QVERIFY(listsprogramDoubleClick(x, QPoint(selmy.right() + 30, selmy.center().y())));
        const unsigned long picker = describedWindow(x, m_described, QStringLiteral("Stránky"));
        QVERIFY2(picker, "no page picker");
        keys.press(picker, XK_Down);
        keys.press(picker, XK_Return);
        QVERIFY(!waitForFront(QStringLiteral("focus=treeWidget")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("lists-contents.png"));
        const unsigned long contents = describedWindow(x, m_described, QStringLiteral("Obsah"));
        QVERIFY(contents);
        keys.press(contents, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The group list: the first group renamed in its cell, then locked.
        command("invoke on_actionManageGroups_triggered");
        state = stateWith(QStringLiteral("groupListRows"), QStringLiteral("2"));
        QStringList group = state.value(QStringLiteral("groupListRow0")).split(QLatin1Char('|'));
        QCOMPARE(group.mid(0, 2), (QStringList{"1", "Ryby"}));
        const unsigned long groups = x.waitForWindow(QStringLiteral("Správce skupin objektů"), 10000);
        QVERIFY(groups);
        // The keys reach the cell's editor that the double click opened: the
        // X server delivers both in the order they were sent.
        QVERIFY(listsprogramDoubleClick(x, zt::xtest::probeRect(group.value(2)).center()));
        keys.press(groups, XK_a, ControlMask);
        keys.type(groups, QStringLiteral("Skupina A"));
        keys.press(groups, XK_Return);
        state = stateWhen([](const QMap<QString, QString> &s) {
            return field(s, QStringLiteral("groupListRow0"), 1) == QLatin1String("Skupina A");
        });
        group = state.value(QStringLiteral("groupListRow0")).split(QLatin1Char('|'));
        QCOMPARE(group.value(1), QStringLiteral("Skupina A"));
        QCOMPARE(group.value(4), QStringLiteral("Uzamknout"));
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::probeRect(group.value(3)).center()));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return field(s, QStringLiteral("groupListRow0"), 4) == QLatin1String("Odemknout");
        });
        QCOMPARE(field(state, QStringLiteral("groupListRow0"), 4), QStringLiteral("Odemknout"));
        // Locking the other user's group: the store says it keeps the group
        // as it is, and the button shows the lock all the same.
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::probeRect(field(state, QStringLiteral("groupListRow1"), 3)).center()));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString()));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return field(s, QStringLiteral("groupListRow1"), 4) == QLatin1String("Odemknout");
        });
        QCOMPARE(field(state, QStringLiteral("groupListRow1"), 4), QStringLiteral("Odemknout"));
        zt::xtest::saveScreenshot(x, QStringLiteral("lists-groups.png"));

        const int before = state.value(QStringLiteral("commandsRun")).toInt();
        command("invoke on_actionSave_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1)).value(QStringLiteral("commandsRun")),
                 QString::number(before + 1));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        // The saved rows: the chapters below the root anew in display order,
        // the root still 1; the group renamed and locked, the other user's
        // group not locked.
        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select id, parent_id, desc, show_in_panel, page_id from chapters order by id"));
        QStringList saved;
        for (const QVariantMap &r : rows)
            saved << QStringLiteral("%1:%2:%3:%4:%5")
                         .arg(r.value(QStringLiteral("id")).toInt())
                         .arg(r.value(QStringLiteral("parent_id")).isNull() ? QStringLiteral("-")
                                                                             : r.value(QStringLiteral("parent_id")).toString())
                         .arg(r.value(QStringLiteral("desc")).toString())
                         .arg(r.value(QStringLiteral("show_in_panel")).toInt())
                         .arg(page.key(r.value(QStringLiteral("page_id")).toInt(), 0));
        QCOMPARE(saved, (QStringList{"1:-:root:0:0", "2:1:Úvod:1:1", "3:1:Skrytá:0:2", "4:1:Červená kniha:1:3",
                                     "5:4:Savci:1:4", "6:5:Šelmy:1:5"}));
        const QList<QVariantMap> groupRows =
            zt::xtest::readRows(path, QStringLiteral("select id, name, locked from item_groups order by id"));
        QCOMPARE(groupRows.size(), 2);
        QCOMPARE(groupRows.at(0).value(QStringLiteral("name")).toString(), QStringLiteral("Skupina A"));
        QCOMPARE(groupRows.at(0).value(QStringLiteral("locked")).toInt(), 1);
        QCOMPARE(groupRows.at(1).value(QStringLiteral("locked")).toInt(), 0);

        // Reopened, "Kapitoly" shows "Šelmy" under "Savci".
        QProcess again;
        start(again, path, QStringLiteral("2"));
        const unsigned long reopened = x.waitForWindow(QStringLiteral("Quorvane - seznamy.zt"), 10000);
        QVERIFY(reopened);
        QVERIFY(x.fitToScreenAsAsked(reopened));
        state = openChapters(x, 4);
        QCOMPARE(state.value(QStringLiteral("chapListRow3")).section(QLatin1Char('|'), 0, 2), QStringLiteral("Šelmy|2|5"));
        QVERIFY(x.requestClose(reopened));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestListsProgram)
#include "tst_listsprogram.moc"
