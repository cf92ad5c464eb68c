// test-needs: xvfb
// The media list's three uses in the staged program, as a user opens them,
// checked where the user looks (the window's title, its heading, the radio
// buttons, "Jen ikony", the type filter's entries and the rows). Page 1 holds
// the text "Ahoj" and a rectangle, page 2 the text "Druhá" and a jump.
// - "Ostatní ^" › "Texty" (the navigation panel's list): "Média" headed
//   "Texty" with both radios and no "Jen ikony", both texts listed; with the
//   details shown the radios stay while "Texty" is chosen; "Obrázek" heads
//   the list "Obrázky", shows "Jen ikony" and hides the radios.
// - "Správce objektů" (the search window): "Vyhledávání" headed
//   "Vyhledávání"; the type filter's twentieth and last entry is "Hra",
//   heading "Hry".
// - "Přidat položku" of "Poznávačka" (the item picker of the shown page):
//   "Výběr položky" headed so, no radios, only page 1's rows; its twelfth and
//   last type is "Skok", heading "Skoky".
// Nothing is written: the saved file is the fixture's, and the program ends
// without asking about changes.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestMediaListModesProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // The description of the window in front once it holds the line; the
    // test fails when it does not come.
    QStringList frontWith(const QString &line)
    {
        const QStringList front = waitForDescribedFront(m_described, line);
        if (!front.contains(line))
            qWarning() << "in front:" << front.join(QLatin1Char('|'));
        return front;
    }

    // The listed rows of the front list (its empty page rows left out).
    static QStringList listedRows(const QStringList &front)
    {
        const QStringList rows = describedValue(front, QStringLiteral("rows:mediaListTable=")).split(QLatin1Char('|'));
        QStringList listed;
        for (const QString &row : rows)
            if (!QString(row).remove(QLatin1Char(';')).isEmpty())
                listed << row;
        return listed;
    }

    // A type chosen in the list's type filter, and the heading it gives.
    bool chooseType(XClient &x, Keyboard &keys, unsigned long list, int steps, const QString &type,
                    const QString &heading)
    {
        if (!chooseInCombo(x, keys, m_described, list, QStringLiteral("typeFilter"), steps, type))
            return false;
        const QStringList front = frontWith(QStringLiteral("combo:typeFilter=") + type);
        return front.contains(heading);
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void panelSearchAndPicker()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("media"));
        const QString path = folder + QStringLiteral("/media.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Média"), QSize(800, 600), 2);
        const QList<QVariantMap> pages = zt::xtest::readRows(path, QStringLiteral("select id from pages order by ord"));
        QCOMPARE(pages.size(), 2);
        const QString first = pages.at(0).value(QStringLiteral("id")).toString();
        const QString second = pages.at(1).value(QStringLiteral("id")).toString();
        const QString item = QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, layer, "
                                            "pen_color, brush_color, pen_width) values(%1, '%2', '%3', '%4', %5, 100, "
                                            "200, 60, 3, '#ff000000', '#ff3070c0', 2)");
        QVERIFY(zt::xtest::execStatements(
            path, {item.arg(first, QStringLiteral("text"), QStringLiteral("<p>Ahoj</p>"), QStringLiteral("Pozdrav"))
                       .arg(100),
                   item.arg(first, QStringLiteral("rect"), QString(), QStringLiteral("Obdélník")).arg(400),
                   item.arg(second, QStringLiteral("text"), QStringLiteral("<p>Druhá</p>"), QStringLiteral("Druhá"))
                       .arg(100),
                   item.arg(second, QStringLiteral("jump"), QStringLiteral("1"), QString()).arg(400)}));
        const QList<QVariantMap> itemsBefore = zt::xtest::readItemRows(path);
        QCOMPARE(itemsBefore.size(), 4);

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - media.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);

        // "Ostatní ^" › "Texty".
        QMap<QString, QString> state = stateWhen([](const QMap<QString, QString> &s) {
            return zt::xtest::navigationButtons(s).contains(QStringLiteral("mediaListBtn"));
        });
        QVERIFY(zt::xtest::clickCentre(x, zt::xtest::navigationButtons(state).value(QStringLiteral("mediaListBtn"))));
        QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("Texty")).value(0), QStringLiteral("popup"));
        QVERIFY(zt::xtest::clickCentre(x, locateOnScreen(QStringLiteral("Texty"))));
        QStringList front = frontWith(QStringLiteral("Zobrazeno 1-2 ze 2"));
        QCOMPARE(front.value(0), QStringLiteral("Média"));
        QVERIFY(front.contains(QStringLiteral("Texty")));
        QVERIFY(front.contains(QStringLiteral("Objekty ")));
        QVERIFY(front.contains(QStringLiteral("Text učebnice")));
        QVERIFY(front.contains(QStringLiteral("checked:rbObj")));
        QVERIFY(!front.contains(QStringLiteral("Jen ikony")));
        QStringList rows = listedRows(front);
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.join(QLatin1Char('|')).contains(QStringLiteral("Ahoj"))
                     && rows.join(QLatin1Char('|')).contains(QStringLiteral("Druhá")),
                 qPrintable(rows.join(QLatin1Char('|'))));
        const unsigned long panelList = x.waitForWindow(QStringLiteral("Média"), 10000);
        QVERIFY(panelList);
        zt::xtest::saveScreenshot(x, QStringLiteral("medialistmodes-texts.png"));

        // The details: the radios stay beside "Texty"; "Obrázek" hides them.
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        front = frontWith(QStringLiteral("Skrýt podrobnosti"));
        QVERIFY(front.contains(QStringLiteral("combo:typeFilter=Text")));
        QVERIFY(front.contains(QStringLiteral("Objekty ")));
        QVERIFY(chooseType(x, keys, panelList, -6, QStringLiteral("Obrázek"), QStringLiteral("Obrázky")));
        front = frontWith(QStringLiteral("Jen ikony"));
        QVERIFY(front.contains(QStringLiteral("Jen ikony")));
        QVERIFY(!front.contains(QStringLiteral("Objekty ")));
        QVERIFY(!front.contains(QStringLiteral("Text učebnice")));
        zt::xtest::saveScreenshot(x, QStringLiteral("medialistmodes-pictures.png"));
        keys.press(panelList, XK_Escape);
        QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // "Správce objektů": the search window with the twenty types.
        command("invoke on_actionManageItems_triggered");
        ++commandsSent; // counted by the window once run, as stateNow counts
        front = frontWith(QStringLiteral("Vyhledávání"));
        QCOMPARE(front.value(0), QStringLiteral("Vyhledávání"));
        QCOMPARE(front.count(QStringLiteral("Vyhledávání")), 2); // the title and the heading
        QVERIFY(front.contains(QStringLiteral("Objekty ")));
        const unsigned long search = x.waitForWindow(QStringLiteral("Vyhledávání"), 10000);
        QVERIFY(search);
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(frontWith(QStringLiteral("Nahradit")).contains(QStringLiteral("Nahradit")));
        QVERIFY(chooseType(x, keys, search, 19, QStringLiteral("Hra"), QStringLiteral("Hry")));
        QVERIFY(chooseType(x, keys, search, 1, QStringLiteral("Hra"), QStringLiteral("Hry")));
        zt::xtest::saveScreenshot(x, QStringLiteral("medialistmodes-search.png"));
        keys.press(search, XK_Escape);
        QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The item picker of "Poznávačka", on page 1.
        const QString configurator = QStringLiteral("Konfigurátor poznávačky");
        const unsigned long dialog =
            insertFromPageMenu(x, m_described, QStringLiteral("Hru"), QStringLiteral("Poznávačka..."), configurator);
        QVERIFY(dialog);
        QVERIFY(!frontWith(configurator).isEmpty());
        QVERIFY(clickNamed(x, QStringLiteral("addItem")));
        const unsigned long picker = zt::xtest::waitForDialog(x, QStringLiteral("Výběr položky"));
        QVERIFY2(picker, "no item picker");
        front = frontWith(QStringLiteral("Zobrazeno 1-2 ze 2"));
        QCOMPARE(front.value(0), QStringLiteral("Výběr položky"));
        QCOMPARE(front.count(QStringLiteral("Výběr položky")), 2);
        QVERIFY(!front.contains(QStringLiteral("Objekty ")));
        QVERIFY(!front.contains(QStringLiteral("Text učebnice")));
        rows = listedRows(front);
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.join(QLatin1Char('|')).contains(QStringLiteral("Ahoj"))
                     && !rows.join(QLatin1Char('|')).contains(QStringLiteral("Druhá")),
                 qPrintable(rows.join(QLatin1Char('|'))));
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(frontWith(QStringLiteral("Skrýt podrobnosti")).contains(QStringLiteral("Skrýt podrobnosti")));
        QVERIFY(chooseType(x, keys, picker, 11, QStringLiteral("Skok"), QStringLiteral("Skoky")));
        QVERIFY(chooseType(x, keys, picker, 1, QStringLiteral("Skok"), QStringLiteral("Skoky")));
        zt::xtest::saveScreenshot(x, QStringLiteral("medialistmodes-picker.png"));
        keys.press(picker, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr položky")));
        QVERIFY(!frontWith(configurator).isEmpty());
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, configurator));

        // Nothing was written.
        QVERIFY(closeUnchanged(x, program, window));
        QCOMPARE(zt::xtest::readItemRows(path), itemsBefore);
    }
};

ZT_TEST_MAIN(TestMediaListModesProgram)
#include "tst_medialistmodesprogram.moc"
