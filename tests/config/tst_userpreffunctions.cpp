// Single preferences written outside the Preferences dialog: each writer updates
// the program-wide field and the per-user store, in the form the loader reads back.

#include "support/testenv.h"

#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"

#include <QApplication>
#include <QDesktopWidget>

using zt::prefs;
using zt::settings;
using zt::test::TestEnv;

// Checks small functions that each read or write one preference, on two sides: the text or key in
// settings() and the field in prefs(). Tests either write the store and call a reader, or call a
// setter and compare both sides, often reloading prefs() to prove the stored form can be read.
// Several preferences share one "userpref" text, a list of words joined by "#", so the tests
// compare it whole to show that other words survive. QtTest pairs each "_data" slot with the test
// of the same name and runs init() before every row, so rows do not depend on one another.
class TestUserPrefFunctions : public QObject {
    Q_OBJECT

private:
    // Reads the raw stored text, bypassing the functions under test, so word order and separators
    // are compared exactly. With no stored value it gives an empty string.
    static QString userpref() { return settings()->value(QStringLiteral("userpref")).toString(); }
    // Changes only the store; prefs() is not reloaded, so the tests that use it expect the
    // function they call next to see the new text at once.
    static void setUserpref(const QString &t) { settings()->setValue(QStringLiteral("userpref"), t); }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        settings()->clear();
        TestEnv::removeIni();
        // Must come last: it refills the shared prefs() object from the emptied store, otherwise
        // fields set by the previous row would carry over.
        prefs().load();
    }

    void readPageViewToggles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // player, overstrike, shade, guide lines, status bar
        QTest::newRow("shade on, status off") << "acUseShade=1#acShowStatusBar=0" << "00100";
        // The value has to be exactly 1: "10" begins with that digit and still reads as off.
        QTest::newRow("value 10") << "acUseShade=10" << "00000";
        QTest::newRow("player") << "qpCalc#acModePlayer=1" << "10000";
        QTest::newRow("all") << "acModePlayer=1#acShowOverstrike=1#acUseShade=1#acShowGuideLines=1#acShowStatusBar=1"
                             << "11111";
        QTest::newRow("empty") << "" << "00000";
    }

    void readPageViewToggles()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        setUserpref(text);
        // All start as true, so a toggle missing from the text passes only if the reader actually
        // writes false into it.
        bool v[5] = {true, true, true, true, true};
        zt::readPageViewToggles(v[0], v[1], v[2], v[3], v[4]);
        QString got;
        for (bool b : v)
            got += b ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, expected);
    }

    void viewSetters_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("key");
        // One more than "which" in each row, because index 0 of the reader is the player toggle,
        // which has no setter in this test.
        QTest::addColumn<int>("toggle"); // index in readPageViewToggles
        QTest::newRow("overstrike") << 0 << "acShowOverstrike" << 1;
        QTest::newRow("shade") << 1 << "acUseShade" << 2;
        QTest::newRow("guide lines") << 2 << "acShowGuideLines" << 3;
        QTest::newRow("status bar") << 3 << "acShowStatusBar" << 4;
    }

    void viewSetters()
    {
        QFETCH(int, which);
        QFETCH(QString, key);
        QFETCH(int, toggle);
        void (*const setters[])(bool) = {zt::setShowOverstrike, zt::setUseShade, zt::setShowGuideLines,
                                         zt::setShowStatusBar};
        // An unrelated word comes first, to show that a setter keeps what it does not own.
        setUserpref(QStringLiteral("qpCalc"));
        auto read = [&] {
            bool v[5];
            zt::readPageViewToggles(v[0], v[1], v[2], v[3], v[4]);
            return v[toggle];
        };
        setters[which](true);
        QCOMPARE(userpref(), QStringLiteral("qpCalc#") + key + QStringLiteral("=1"));
        QVERIFY(read());
        // The second call must replace the word in place: "qpCalc#acUseShade=1" becomes
        // "qpCalc#acUseShade=0", with no second acUseShade entry.
        setters[which](false);
        QCOMPARE(userpref(), QStringLiteral("qpCalc#") + key + QStringLiteral("=0"));
        QVERIFY(!read());
    }

    void saveSearchChoice()
    {
        zt::saveSearchChoice(false, 1);
        QCOMPARE(userpref(), QStringLiteral("searchDefaultDialog=1"));

        // Runs on the text left by the call before: the dialog number is replaced, 1 by 2, and
        // remembering is added as a bare word without a value.
        zt::saveSearchChoice(true, 2);
        QCOMPARE(userpref(), QStringLiteral("searchDefaultDialog=2#searchRememberTheChoice"));
        bool remember = false;
        int dialog = 0;
        zt::readSearchChoice(remember, dialog);
        QVERIFY(remember);
        QCOMPARE(dialog, 2);

        // Not remembering is stored by removing the bare word, not by giving it a 0.
        zt::saveSearchChoice(false, 0);
        QCOMPARE(userpref(), QStringLiteral("searchDefaultDialog=0"));
    }

    void setToolTipsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("2") << 2 << 2;
        // Modes outside the accepted range, here 3 and -1, fall back to 0 instead of being clamped
        // to the nearest mode.
        QTest::newRow("3") << 3 << 0;
        QTest::newRow("-1") << -1 << 0;
    }

    void setToolTipsMode()
    {
        QFETCH(int, mode);
        QFETCH(int, stored);
        // No row expects 1, so a setter that left the field alone would fail.
        prefs().toolTipsMode = 1;
        zt::setToolTipsMode(mode);
        QCOMPARE(prefs().toolTipsMode, stored);
        QCOMPARE(settings()->value(QStringLiteral("toolTipsMode")).toInt(), stored);
        prefs().load();
        QCOMPARE(prefs().toolTipsMode, stored);
    }

    void setTextEditGeom()
    {
        // A QRect built from two points includes both corners, so the width is 309 - 10 + 1 = 300
        // and the height 219 - 20 + 1 = 200. The stored form is "x,y:widthxheight".
        zt::setTextEditGeom(QRect(QPoint(10, 20), QPoint(309, 219)));
        QCOMPARE(settings()->value(QStringLiteral("textEditGeom")).toString(), QStringLiteral("10,20:300x200"));
        QCOMPARE(prefs().textEditGeom, QRect(10, 20, 300, 200));

        // Right below left, or bottom below top: nothing changes.
        zt::setTextEditGeom(QRect(QPoint(10, 20), QPoint(5, 219)));
        // The bottom is just one above the top, which gives a height of 19 - 20 + 1 = 0, the
        // nearest case that must be refused.
        zt::setTextEditGeom(QRect(QPoint(10, 20), QPoint(309, 19)));
        QCOMPARE(settings()->value(QStringLiteral("textEditGeom")).toString(), QStringLiteral("10,20:300x200"));
        QCOMPARE(prefs().textEditGeom, QRect(10, 20, 300, 200));

        // What is written reads back.
        prefs().textEditGeom = QRect();
        prefs().load();
        QCOMPARE(prefs().textEditGeom, QRect(10, 20, 300, 200));
    }

    void setPanelPos()
    {
        zt::setPanelPos(QString());
        QCOMPARE(prefs().panelPos, QString());
        // The key has to exist even for an empty position, since the loader tells an empty value
        // from a missing one.
        QVERIFY(settings()->contains(QStringLiteral("panelPos")));
        prefs().load();
        QCOMPARE(prefs().panelPos, QString()); // stored empty, not the "#" of no value

        zt::setPanelPos(QStringLiteral("#"));
        prefs().load();
        QCOMPARE(prefs().panelPos, QStringLiteral("#"));
    }

    void showPrefDlgInQuickLaunch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << "#qpCalc#prefDlg=1#" << false << true;
        QTest::newRow("0") << "#prefDlg=0#" << true << false;
        // A value other than 1 still counts as an answer: "12" gives false although tablet mode is
        // on. The mode decides only when the text has no prefDlg word, as in the last two rows.
        QTest::newRow("12") << "#prefDlg=12#" << true << false;
        QTest::newRow("none, desktop") << "#qpCalc#" << false << false;
        QTest::newRow("none, tablet") << "#qpCalc#" << true << true;
    }

    void showPrefDlgInQuickLaunch()
    {
        QFETCH(QString, text);
        QFETCH(bool, tablet);
        QFETCH(bool, expected);
        prefs().setFlag(zt::PrefTabletOpt, tablet);
        QCOMPARE(zt::showPrefDlgInQuickLaunch(text), expected);
    }

    // Tablet mode offers the on-screen keyboard on the quick-launch panel, once.
    void offerFloatKeyboardInTabletMode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("desktop") << "qpCalc" << false << "qpCalc";
        QTest::newRow("tablet") << "qpCalc#prefDlg=1" << true << "qpCalc#prefDlg=1#qpFloatKeyb";
        // The separator is added even to an empty text, so the result starts with "#".
        QTest::newRow("tablet, empty") << "" << true << "#qpFloatKeyb";
        QTest::newRow("tablet, there") << "qpFloatKeyb#qpClock" << true << "qpFloatKeyb#qpClock";
        // Only a whole word counts as present; qpFloatKeybX merely begins with the name, so the
        // keyboard is still added.
        QTest::newRow("tablet, a longer word") << "qpFloatKeybX" << true << "qpFloatKeybX#qpFloatKeyb";
    }

    void offerFloatKeyboardInTabletMode()
    {
        QFETCH(QString, text);
        QFETCH(bool, tablet);
        QFETCH(QString, expected);
        setUserpref(text);
        prefs().setFlag(zt::PrefTabletOpt, tablet);
        zt::offerFloatKeyboardInTabletMode();
        QCOMPARE(settings()->value(QStringLiteral("userpref")).toString(), expected);
        // A second start adds nothing.
        zt::offerFloatKeyboardInTabletMode();
        QCOMPARE(settings()->value(QStringLiteral("userpref")).toString(), expected);
    }

    void tabletToolsSizeForDpi_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("size");
        QTest::newRow("96") << 96 << 48;
        // The limits belong to the smaller size: 150 still gives 48 and 151 gives 64, and likewise
        // 250 gives 64 and 251 gives 128.
        QTest::newRow("150") << 150 << 48;
        QTest::newRow("151") << 151 << 64;
        QTest::newRow("200") << 200 << 64;
        QTest::newRow("250") << 250 << 64;
        QTest::newRow("251") << 251 << 128;
    }

    void tabletToolsSizeForDpi()
    {
        QFETCH(int, dpi);
        QFETCH(int, size);
        QCOMPARE(zt::tabletToolsSizeForDpi(dpi), size);
    }

    void initTabletToolsSize()
    {
        const QDesktopWidget *desktop = QApplication::desktop();
        // The expected size is computed from the larger of the two physical densities of the
        // screen, so the test holds on any display.
        const int screenSize =
            zt::tabletToolsSizeForDpi(qMax(desktop->physicalDpiX(), desktop->physicalDpiY()));

        // The size of the screen equals the loaded one: no key is created.
        prefs().tabletToolsSize = screenSize;
        zt::initTabletToolsSize();
        QVERIFY(!settings()->contains(QStringLiteral("tabletToolsSize")));

        // It differs: it is taken and stored.
        prefs().tabletToolsSize = 1;
        zt::initTabletToolsSize();
        QCOMPARE(prefs().tabletToolsSize, screenSize);
        QCOMPARE(settings()->value(QStringLiteral("tabletToolsSize")).toInt(), screenSize);

        // A stored size is never replaced.
        settings()->setValue(QStringLiteral("tabletToolsSize"), 7);
        // Brings the stored 7 into the field. It differs from the screen's size just as 1 did, so
        // what protects it is the existing key, not the value.
        zt::reloadPrefs();
        QCOMPARE(prefs().tabletToolsSize, 7);
        zt::initTabletToolsSize();
        QCOMPARE(prefs().tabletToolsSize, 7);
        QCOMPARE(settings()->value(QStringLiteral("tabletToolsSize")).toInt(), 7);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
ZT_TEST_MAIN(TestUserPrefFunctions)
#include "tst_userpreffunctions.moc"
