// test-needs: xvfb
// "Cvičení" in the running program, driven like a user: the list opened from
// the navigation panel shows one row per jump to an exercise page (a page
// exercise type, and a template recognised from the exercise folder's player
// page), the type filter narrows it, a column widened by dragging its header
// border is fitted anew when the list is shown again, unticking a row's box
// takes its jump off the shown page at once (a jump elsewhere only changes its
// row), "Spustit"
// shows the exercise page and closes the list, "×" deletes a jump and undo
// brings its row back, another user's jump unticked keeps its stored flag
// after the store's message while its row shows the change, "Editovat"
// opens the exercise's configurator (Escape changes nothing; OK marks the
// document changed and shows the page again).
// The saved file holds the hidden jumps, the restored
// jump and every other row as it was.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

int exerciselistprogramItem(int pageId, const QString &type, const QString &src, const QRect &place)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                             "values(?, ?, ?, ?, ?, ?, ?, 112)"));
    q.addBindValue(pageId);
    q.addBindValue(type);
    q.addBindValue(src);
    q.addBindValue(place.x());
    q.addBindValue(place.y());
    q.addBindValue(place.width());
    q.addBindValue(place.height());
    if (!q.exec()) {
        qWarning() << "item insert failed:" << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

bool exerciselistprogramPage(int pageId, const QString &name)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("update pages set name=?, exc=1 where id=?"));
    q.addBindValue(name);
    q.addBindValue(pageId);
    return q.exec();
}

// The count of page items other than shapes in the probe's "pageItems".
int exerciselistprogramOtherItems(const QMap<QString, QString> &probe)
{
    for (const QString &part : probe.value(QStringLiteral("pageItems")).split(QLatin1Char(',')))
        if (part.startsWith(QLatin1String("other:")))
            return part.mid(6).toInt();
    return 0;
}

// The rectangle of one entry of a probe line of "name:x,y,w,h" entries
// ("navigButtons", "excListBorders").
QRect exerciselistprogramRect(const QMap<QString, QString> &probe, const QString &key, const QString &name)
{
    for (const QString &entry : probe.value(key).split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.size() == 2 && parts.at(0) == name) {
            const QStringList v = parts.at(1).split(QLatin1Char(','));
            if (v.size() == 4)
                return QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        }
    }
    return QRect();
}

} // namespace

class TestExerciseListProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient *m_x = nullptr;

    // The window writes its state after each command: a harmless one asks
    // for it again until the key shows the value.
    QMap<QString, QString> waitForState(const QString &key, const QString &value, int timeoutMs = 20000)
    {
        QMap<QString, QString> probe;
        for (int waited = 0; waited <= timeoutMs; waited += 250) {
            command("invoke slot_unsavedChangeChanged");
            probe = zt::xtest::waitForProbe(probePath, key, value, 250);
            if (probe.value(key) == value)
                return probe;
        }
        return probe;
    }

    bool wheel(const QString &name, bool down, int steps)
    {
        const QRect rect = locateOnScreen(name);
        if (rect.isEmpty() || !m_x->movePointer(rect.center().x(), rect.center().y()))
            return false;
        for (int i = 0; i < steps; ++i)
            if (!m_x->pressButton(true, down ? 5 : 4) || !m_x->pressButton(false, down ? 5 : 4))
                return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void listFiltersHidesRunsDeletesAndUndoes()
    {
        XClient x;
        m_x = &x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("cviceni"));
        const QString path = folder + QStringLiteral("/cviceni.zt");
        QDir().mkpath(folder + QStringLiteral("/swf/kviz"));
        for (const QString &name : {QStringLiteral("tmpl23.html"), QStringLiteral("tmpl23_config.xml")}) {
            QFile file(folder + QStringLiteral("/swf/kviz/") + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.endsWith(QLatin1String(".xml"))
                           ? "<game mode=\"select\"><choices><choice type=\"text\">"
                             "<item src=\"kvíz\" hint=\"\" correct=\"true\" /></choice></choices></game>"
                           : "<html><body>kviz</body></html>");
        }
        int jump1 = -1, jump2 = -1, jump3 = -1, foreignJump = -1, web = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Cvičení");
            zt::ScrivoFile document(path, record);
            for (int page = 1; page < 6; ++page)
                document.insertPageAfter(page);
            document.reloadPageCache();
            const auto page = [&document](int ord) { return document.pageIdByOrd(ord); };
            QVERIFY(exerciselistprogramPage(page(4), QStringLiteral("Sčítání#Matematika")));
            QVERIFY(exerciselistprogramPage(page(5), QStringLiteral("Slova#Čeština")));
            QVERIFY(exerciselistprogramPage(page(6), QStringLiteral("Kvíz")));
            jump1 = exerciselistprogramItem(page(1), QStringLiteral("jump"), QStringLiteral("4"), QRect(200, 200, 32, 32));
            jump2 = exerciselistprogramItem(page(2), QStringLiteral("jump"), QStringLiteral("5"), QRect(200, 200, 32, 32));
            jump3 = exerciselistprogramItem(page(3), QStringLiteral("jump"), QStringLiteral("6"), QRect(200, 200, 32, 32));
            // Another user's jump to the first exercise page, listed last.
            foreignJump = exerciselistprogramItem(page(3), QStringLiteral("jump"), QStringLiteral("4"),
                                                  QRect(300, 200, 32, 32));
            QSqlQuery owner;
            QVERIFY(owner.exec(QStringLiteral("update items set created_by='jiny' where id=%1").arg(foreignJump)));
            web = exerciselistprogramItem(page(6), QStringLiteral("web"), QStringLiteral("swf/kviz/tmpl23.html"),
                                          QRect(60, 60, 300, 200));
            QVERIFY(jump1 > 0 && jump2 > 0 && jump3 > 0 && foreignJump > 0 && web > 0);
            document.commit();
        }
        const QList<QVariantMap> before = zt::xtest::readItemRows(path);

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QMap<QString, QString> probe = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(probe.value(QStringLiteral("startDone")), QStringLiteral("1"));
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - cviceni.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        // The window takes the screen (no window manager does it here): the
        // panel then shows its list buttons.
        QVERIFY(x.fitToScreenAsAsked(window));
        const int itemsOnPage = exerciselistprogramOtherItems(probe);
        QVERIFY(itemsOnPage >= 1);
        Keyboard keys;

        // "Cvičení" on the panel: one row per jump, the third with the name
        // of the template its exercise page plays.
        QRect listButton = exerciselistprogramRect(probe, QStringLiteral("navigButtons"), QStringLiteral("excListBtn"));
        for (int waited = 0; listButton.isEmpty() && waited < 20000; waited += 250) {
            command("invoke slot_unsavedChangeChanged");
            QThread::msleep(250);
            probe = zt::xtest::readProbe(probePath);
            listButton = exerciselistprogramRect(probe, QStringLiteral("navigButtons"), QStringLiteral("excListBtn"));
        }
        QVERIFY2(!listButton.isEmpty(), qPrintable(probe.value(QStringLiteral("navigButtons"))));
        QVERIFY(zt::xtest::clickOnScreen(*m_x, listButton.center()));
        const QString allRows = QStringLiteral("Sčítání/Matematika/1/1;Slova/Čeština/2/1;Kvíz/Blikání/3/1;Sčítání/Matematika/3/1");
        probe = waitForState(QStringLiteral("excListRows"), allRows);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), allRows);
        QCOMPARE(probe.value(QStringLiteral("excListPaging")), QStringLiteral("Zobrazeno 1-4 ze 4"));
        zt::xtest::saveScreenshot(x, QStringLiteral("exerciselist.png"));

        // The type filter "  Matematika" (the third entry), then "Vše" again.
        QVERIFY(wheel(QStringLiteral("typeFilter"), true, 2));
        const QString mathRows = QStringLiteral("Sčítání/Matematika/1/1;Sčítání/Matematika/3/1");
        probe = waitForState(QStringLiteral("excListRows"), mathRows);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), mathRows);
        QVERIFY(wheel(QStringLiteral("typeFilter"), false, 2));
        probe = waitForState(QStringLiteral("excListRows"), allRows);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), allRows);

        // The border after "Název" dragged 40 pixels to the right: the name
        // column widens and the row buttons move with it. Shown again, the
        // list fits its columns anew and the buttons are back in their place.
        const QString fitted = probe.value(QStringLiteral("excListWidths"));
        QStringList widened = fitted.split(QLatin1Char(','));
        QCOMPARE(widened.size(), 12);
        widened[3] = QString::number(widened.at(3).toInt() + 40);
        const QRect border = exerciselistprogramRect(probe, QStringLiteral("excListBorders"), QStringLiteral("3"));
        QVERIFY2(!border.isEmpty(), qPrintable(probe.value(QStringLiteral("excListBorders"))));
        const QRect runButton = locateOnScreen(QStringLiteral("line0col8"));
        QVERIFY(!runButton.isEmpty());
        QVERIFY(m_x->movePointer(border.center().x(), border.center().y()));
        QVERIFY(m_x->pressButton(true));
        for (int dx = 10; dx <= 40; dx += 10)
            QVERIFY(m_x->movePointer(border.center().x() + dx, border.center().y()));
        QVERIFY(m_x->pressButton(false));
        probe = waitForState(QStringLiteral("excListWidths"), widened.join(QLatin1Char(',')));
        QCOMPARE(probe.value(QStringLiteral("excListWidths")), widened.join(QLatin1Char(',')));
        QCOMPARE(locateOnScreen(QStringLiteral("line0col8")).x(), runButton.x() + 40);
        const unsigned long listWindow = x.waitForWindow(QStringLiteral("Cvičení"), 2000);
        QVERIFY(listWindow);
        QVERIFY(x.requestClose(listWindow));
        probe = waitForState(QStringLiteral("excList"), QStringLiteral("0"));
        QCOMPARE(probe.value(QStringLiteral("excList")), QStringLiteral("0"));
        QVERIFY(zt::xtest::clickOnScreen(*m_x, listButton.center()));
        probe = waitForState(QStringLiteral("excListWidths"), fitted);
        QCOMPARE(probe.value(QStringLiteral("excListWidths")), fitted);
        QCOMPARE(locateOnScreen(QStringLiteral("line0col8")), runButton);

        // "Podrobnosti", then the box of the row whose jump lies on page 1:
        // the jump leaves the shown page at once.
        QVERIFY(clickNamed(*m_x, QStringLiteral("butMoreColumns")));
        QVERIFY(!locateOnScreen(QStringLiteral("line0col1")).isEmpty());
        QVERIFY(clickNamed(*m_x, QStringLiteral("line0col1")));
        const QString firstHidden = QStringLiteral("Sčítání/Matematika/1/0;Slova/Čeština/2/1;Kvíz/Blikání/3/1;Sčítání/Matematika/3/1");
        probe = waitForState(QStringLiteral("excListRows"), firstHidden);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), firstHidden);
        for (int waited = 0; exerciselistprogramOtherItems(probe) != itemsOnPage - 1 && waited < 10000; waited += 250) {
            command("invoke slot_unsavedChangeChanged");
            QThread::msleep(250);
            probe = zt::xtest::readProbe(probePath);
        }
        QCOMPARE(exerciselistprogramOtherItems(probe), itemsOnPage - 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("exerciselist-hidden.png"));

        // The box of the row whose jump lies on page 3: only the row changes.
        QVERIFY(clickNamed(*m_x, QStringLiteral("line2col1")));
        const QString twoHidden = QStringLiteral("Sčítání/Matematika/1/0;Slova/Čeština/2/1;Kvíz/Blikání/3/0;Sčítání/Matematika/3/1");
        probe = waitForState(QStringLiteral("excListRows"), twoHidden);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), twoHidden);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QCOMPARE(exerciselistprogramOtherItems(probe), itemsOnPage - 1);

        // "Spustit" on the template row: its exercise page, the list closed.
        QVERIFY(clickNamed(*m_x, QStringLiteral("line2col8")));
        probe = waitForState(QStringLiteral("pageOrd"), QStringLiteral("6"));
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("6"));
        zt::xtest::saveScreenshot(x, QStringLiteral("exerciselist-run.png"));
        probe = waitForState(QStringLiteral("excList"), QStringLiteral("0"));
        QCOMPARE(probe.value(QStringLiteral("excList")), QStringLiteral("0"));

        // Open it again; "×" on the second row, answered Yes; undo brings the
        // row back. The main window's "Zpět" runs as Ctrl+Z would run it:
        // without a window manager the main window does not take the
        // keyboard back from the list, and the list covers the panel's
        // "Krok zpět".
        QVERIFY(zt::xtest::clickOnScreen(*m_x, listButton.center()));
        probe = waitForState(QStringLiteral("excListRows"), twoHidden);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), twoHidden);
        QVERIFY(clickNamed(*m_x, QStringLiteral("butMoreColumns")));
        QVERIFY(clickNamed(*m_x, QStringLiteral("line1col0")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Smazání"), QString()), "no delete question");
        const QString deleted = QStringLiteral("Sčítání/Matematika/1/0;Kvíz/Blikání/3/0;Sčítání/Matematika/3/1");
        probe = waitForState(QStringLiteral("excListRows"), deleted);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), deleted);
        QCOMPARE(probe.value(QStringLiteral("excListPaging")), QStringLiteral("Zobrazeno 1-4 ze 4"));
        command("invoke on_actionUndo_triggered");
        probe = waitForState(QStringLiteral("excListRows"), twoHidden);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), twoHidden);

        // The box of another user's jump: the store says the change is not
        // saved, while the box and the row show it hidden (the saved file
        // keeps the jump shown, checked below).
        QVERIFY(clickNamed(*m_x, QStringLiteral("line3col1")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString()), "no owner message");
        const QString foreignHidden =
            QStringLiteral("Sčítání/Matematika/1/0;Slova/Čeština/2/1;Kvíz/Blikání/3/0;Sčítání/Matematika/3/0");
        probe = waitForState(QStringLiteral("excListRows"), foreignHidden);
        QCOMPARE(probe.value(QStringLiteral("excListRows")), foreignHidden);
        zt::xtest::saveScreenshot(x, QStringLiteral("exerciselist-foreign.png"));

        // "Editovat" on the template row: the exercise's configurator with its
        // level; left with Escape it changes nothing, OK counts as a change and
        // shows the exercise page (the current one) again.
        const QString savedTitle = QStringLiteral("Quorvane - cviceni.zt");
        command("invoke on_actionSave_triggered");
        probe = waitForState(QStringLiteral("title"), savedTitle);
        QCOMPARE(probe.value(QStringLiteral("title")), savedTitle);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("6"));
        const QString described = TestEnv::freshDir(QStringLiteral("described")) + QStringLiteral("/front.txt");
        const QString configurator = QStringLiteral("Konfigurátor blikajícího textu");
        const QString level = QStringLiteral("table:tableView=1x4 pictures=0");
        QVERIFY(clickNamed(*m_x, QStringLiteral("line2col11")));
        unsigned long dialog = zt::xtest::waitForDialog(x, configurator);
        QVERIFY2(dialog, "no configurator from Editovat");
        QVERIFY2(waitForDescribedFront(described, level).contains(level), "the configurator shows no level");
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, configurator));
        probe = waitForState(QStringLiteral("title"), savedTitle);
        QCOMPARE(probe.value(QStringLiteral("title")), savedTitle);
        QStringList marked = evaluatedOnPages("document.body.setAttribute('data-before-edit', '1'); 'marked'");
        QVERIFY2(marked.value(3) == QLatin1String("marked"), qPrintable(marked.join(' ')));
        QVERIFY(clickNamed(*m_x, QStringLiteral("line2col11")));
        dialog = zt::xtest::waitForDialog(x, configurator);
        QVERIFY2(dialog, "no configurator from Editovat");
        QVERIFY(waitForDescribedFront(described, level).contains(level));
        QVERIFY(clickNamed(*m_x, QStringLiteral("btnOk")));
        QVERIFY(zt::xtest::waitUntilGone(x, configurator));
        probe = waitForState(QStringLiteral("title"), savedTitle + QLatin1Char('*'));
        QCOMPARE(probe.value(QStringLiteral("title")), savedTitle + QLatin1Char('*'));
        QString reloaded;
        for (int waited = 0; reloaded != QLatin1String("null") && waited < 20000; waited += 250) {
            reloaded = evaluatedOnPages("String(document.body.getAttribute('data-before-edit'))").value(3);
            if (reloaded != QLatin1String("null"))
                QThread::msleep(250);
        }
        QCOMPARE(reloaded, QStringLiteral("null"));

        // Save, close, reopen.
        command("invoke on_actionSave_triggered");
        probe = waitForState(QStringLiteral("title"), QStringLiteral("Quorvane - cviceni.zt"));
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - cviceni.zt"));
        if (const unsigned long list = x.waitForWindow(QStringLiteral("Cvičení"), 2000))
            x.requestClose(list);
        probe = waitForState(QStringLiteral("excList"), QStringLiteral("0"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        const QList<QVariantMap> after = zt::xtest::readItemRows(path);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QVariantMap expected = before.at(i);
            QVariantMap saved = after.at(i);
            const int id = saved.value(QStringLiteral("id")).toInt();
            QCOMPARE(id, expected.value(QStringLiteral("id")).toInt());
            if (id == jump1 || id == jump3) {
                QCOMPARE(saved.value(QStringLiteral("hidden")).toInt(), 1);
                expected.remove(QStringLiteral("hidden"));
                saved.remove(QStringLiteral("hidden"));
            }
            if (id == jump2)
                QCOMPARE(saved.value(QStringLiteral("src")).toString(), QStringLiteral("5"));
            // The accepted edit gave the blinking text its script and its
            // proportions.
            if (id == web) {
                QCOMPARE(saved.value(QStringLiteral("keep_aspect_ratio")).toInt(), 1);
                QCOMPARE(saved.value(QStringLiteral("script")).toString(), QStringLiteral("jquery.js"));
                for (const char *column : {"keep_aspect_ratio", "script"}) {
                    expected.remove(QLatin1String(column));
                    saved.remove(QLatin1String(column));
                }
            }
            // Stamps of the change and of the restored row may differ.
            for (const char *stamp : {"updated_on", "created_on", "sync_id"}) {
                expected.remove(QLatin1String(stamp));
                saved.remove(QLatin1String(stamp));
            }
            QCOMPARE(saved, expected);
        }
    }
};

ZT_TEST_MAIN(TestExerciseListProgram)
#include "tst_exerciselistprogram.moc"
