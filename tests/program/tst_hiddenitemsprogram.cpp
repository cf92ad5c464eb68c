// test-needs: xvfb
// "Zobrazit skryté položky" of the menu "Nastavení" in the staged program: a hidden
// rectangle of the page appears while the command is checked and goes again
// when it is unchecked; the row stays hidden in the saved document.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The same colour as the string "#ff20c040" given to the two corner rectangles (0x20 = 32, 0xc0 =
// 192, 0x40 = 64), so constant and string must change together.
const QColor hiddenitemsprogramMark(32, 192, 64);
// Equals "#ffe67814" of the hidden rectangle: 0xe6 = 230, 0x78 = 120, 0x14 = 20.
const QColor hiddenitemsprogramHidden(230, 120, 20);

} // namespace

class TestHiddenItemsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // "Nastavení" on the menu bar, then its entry "Zobrazit skryté položky"
    // (the fifth, below four checkable entries), clicked as a user would.
    static bool chooseFromSettingsMenu(XClient &x)
    {
        // Both points are fixed screen coordinates, so they hold only while the window's place and
        // the order of the menu's entries stay the same.
        if (!zt::xtest::clickOnScreen(x, QPoint(288, 10)))
            return false;
        // The opened menu has to be drawn before the second click, which would otherwise land on
        // whatever lies under it.
        zt::xtest::waitForStillScreen(x);
        return zt::xtest::clickOnScreen(x, QPoint(355, 134));
    }

private slots:
    void commandShowsAndHidesTheHiddenItems()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/skryte.zt");
        // Declared outside the block because the query at the end needs the row's id again.
        int hidden = -1;
        {
            // The block ends the life of the ScrivoFile before the program is started on the same
            // path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Skryte");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            // The marks' top left corners are 1120 by 840 apart, which is the rectangle later
            // looked for on the screen.
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            hidden = zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(400, 300, 300, 200),
                                           QStringLiteral("#ffe67814"), QStringLiteral("#ffe67814"), &error);
            QVERIFY2(hidden != -1, qPrintable(error));
            // The row is inserted first and flagged as hidden by a separate update, before the
            // commit.
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("update items set hidden = 1 where id = ?"));
            q.addBindValue(hidden);
            QVERIFY(q.exec());
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - skryte.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        // Finding the marks first proves that the page is drawn; without it a missing orange could
        // just mean an empty window.
        QVERIFY(zt::xtest::findPageOnScreen(x, hiddenitemsprogramMark, QRect(40, 40, 1120, 840)).isValid());
        QVERIFY2(zt::xtest::waitForColourPresence(x, hiddenitemsprogramHidden, false), "the hidden item shows");

        QVERIFY(chooseFromSettingsMenu(x));
        QVERIFY2(zt::xtest::waitForColourPresence(x, hiddenitemsprogramHidden, true),
                 "the command did not show the hidden item");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            zt::xtest::waitForStillScreen(x).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                                   + QStringLiteral("/hidden-items-program.png"));

        // The same two clicks again: the entry is checked by now, so this unchecks it.
        QVERIFY(chooseFromSettingsMenu(x));
        QVERIFY2(zt::xtest::waitForColourPresence(x, hiddenitemsprogramHidden, false),
                 "the unchecked command left the hidden item shown");

        saveNow();
        QVERIFY(closeUnchanged(x, program, window));
        const QList<QVariantMap> rows =
            zt::xtest::readRows(path, QStringLiteral("select hidden from items where id = %1").arg(hidden));
        // The row must still exist, and showing it on the screen must not have cleared its flag.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("hidden")).toInt(), 1);
    }
};

ZT_TEST_MAIN(TestHiddenItemsProgram)
#include "tst_hiddenitemsprogram.moc"
