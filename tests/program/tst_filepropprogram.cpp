// test-needs: xvfb
// The file-properties command in the staged program, used as a user uses it
// (reached through the test channel, as the command is a hidden one): the
// document gets a new name, a first page background colour typed into the
// colour dialog, and "Pouze základní grafické nástroje" in "Předvolby"; after a
// save and a restart the documents row and the preference rows hold exactly
// those changes.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "colourdialog.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

} // namespace

// The helpers work through m_described, m_x and m_keys, which nameColourAndBasicTools() fills in
// while it runs, so none of them can be called from initTestCase() or before those assignments.
class TestFilePropProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;
    // Both pointers borrow local objects of nameColourAndBasicTools() and own nothing. A further
    // test method has to set them to objects of its own before it calls dialogWindow() or
    // focusField().
    XClient *m_x = nullptr;
    Keyboard *m_keys = nullptr;

    QStringList waitForFront(const QString &text, int timeoutMs = 20000)
    {
        return waitForDescribedFront(m_described, text, timeoutMs);
    }

    bool focusField(unsigned long dialog, const QString &title, const QString &name)
    {
        return tabToField(*m_keys, dialog, m_described, title, name);
    }

    unsigned long dialogWindow(const QString &title)
    {
        return describedWindow(*m_x, m_described, title);
    }

    void save()
    {
        // The counter is read before the command is sent. Read afterwards, it could already
        // include the save, and the wait would be for a number that never comes: with 1 counted
        // before, the wait is for 2.
        const int before = zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
        command("invoke on_actionSave_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1))
                     .value(QStringLiteral("commandsRun")),
                 QString::number(before + 1));
    }

private slots:
    // Qt Test runs this before the test method, and a skip or failure in it keeps that method from
    // running.
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void nameColourAndBasicTools()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("vlastnosti"));
        const QString path = folder + QStringLiteral("/vlastnosti.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Starý název"), QSize(1024, 768), 1);
        const QString documentSql = QStringLiteral("select name, desc, width, height, dbl_pg, start_page, bgcol1, "
                                                   "assoc_zt_file from documents");
        // Read before the program starts, this row is the baseline. Only the two changed fields
        // are replaced in it at the end, so a change to another selected column, such as the width
        // or the start page, fails the comparison too.
        QList<QVariantMap> expectedDocument = zt::xtest::readRows(path, documentSql);
        QCOMPARE(expectedDocument.size(), 1);
        // The fixed order by key lets the two lists be compared row by row.
        const QString preferencesSql = QStringLiteral("select key, val from preferences order by key");
        QList<QVariantMap> expectedPreferences = zt::xtest::readRows(path, preferencesSql);

        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        XClient x;
        Keyboard keys;
        // Set before the first dialogWindow() or focusField(), which dereference them.
        m_x = &x;
        m_keys = &keys;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - vlastnosti.zt"), 10000);
        QVERIFY(window);

        const QString title = QStringLiteral("Vlastnosti souboru");
        command("invoke on_actionFileProp_triggered");
        const unsigned long dialog = dialogWindow(title);
        QVERIFY2(dialog, "no document properties dialog");
        const QStringList shown = waitForFront(title);
        QVERIFY(shown.contains(QStringLiteral("Zatím nevypublikován")));
        // One of the two labels among the described texts is enough.
        QVERIFY(shown.contains(QStringLiteral("Jiné")) || shown.contains(QStringLiteral("Předvolby")));

        QVERIFY(focusField(dialog, title, QStringLiteral("docName")));
        // Ctrl+A selects the old name, so the typed one replaces "Starý název" and is not added to
        // it.
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("Novy nazev"));

        QVERIFY(focusField(dialog, title, QStringLiteral("selBgCol1")));
        keys.press(dialog, XK_space);
        const unsigned long colours = dialogWindow(QStringLiteral("Zvol barvu pozadí stránek"));
        QVERIFY2(colours, "no colour dialog");
        QVERIFY(waitForFront(QStringLiteral("Zvol barvu pozadí stránek")).contains(QStringLiteral("Zvol barvu pozadí stránek")));
        zt::xtest::typeIntoColourDialog(keys, colours, QStringLiteral("1e90ff"));
        // The focus back on selBgCol1 shows that the colour dialog no longer takes the keys.
        // Without this wait the next Tab presses could still go to it.
        QVERIFY(waitForFront(QStringLiteral("focus=selBgCol1")).contains(QStringLiteral("focus=selBgCol1")));

        QVERIFY(focusField(dialog, title, QStringLiteral("butSettings")));
        keys.press(dialog, XK_space);
        const QString prefTitle = QStringLiteral("Předvolby souboru");
        // The preferences open on top of the properties dialog, so the keys go to pref until butOK
        // is pressed and to dialog again after that.
        const unsigned long pref = dialogWindow(prefTitle);
        QVERIFY2(pref, "no preferences dialog");
        QVERIFY(focusField(pref, prefTitle, QStringLiteral("cbBasicTools")));
        // Space toggles the box. The "1" expected at the end therefore rests on the box being off
        // in a new document.
        keys.press(pref, XK_space);
        QVERIFY(focusField(pref, prefTitle, QStringLiteral("butOK")));
        keys.press(pref, XK_space);
        QVERIFY(!waitForFront(title).isEmpty());
        // value(0) gives an empty string for an empty list, so a wait that found nothing fails the
        // comparison and does not index out of range.
        QCOMPARE(waitForFront(title).value(0), title);

        zt::xtest::saveScreenshot(x, QStringLiteral("fileprop-dialog.png"));
        // The focus leaves butSettings before Return is pressed: a focused push button in a Qt
        // dialog can take that key as its own click, which would open the preferences again.
        QVERIFY(focusField(dialog, title, QStringLiteral("docName")));
        keys.press(dialog, XK_Return);
        // The whole description has to be the single line "-", which stands here for no dialog
        // left in front, before the save is sent.
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});
        save();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        // Opened again, the document comes up under its file and shows its page.
        // A state and command file of its own: the commands above are not run again.
        probePath = TestEnv::freshDir(QStringLiteral("probe2")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands2")) + QStringLiteral("/commands.txt");
        QProcess again;
        QVERIFY(zt::xtest::startStaged(again, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("document")), path);
        const unsigned long reopened = x.waitForWindow(QStringLiteral("Quorvane - vlastnosti.zt"), 10000);
        QVERIFY(reopened);
        // The second run changes nothing, and the rows are read only after it has ended, so the
        // comparisons also cover what opening and closing the document does to them.
        QVERIFY(x.requestClose(reopened));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");

        expectedDocument[0].insert(QStringLiteral("name"), QStringLiteral("Novy nazev"));
        // Six digits were typed, "1e90ff"; the row is expected with the opaque alpha in front of
        // them.
        expectedDocument[0].insert(QStringLiteral("bgcol1"), QStringLiteral("#ff1e90ff"));
        QCOMPARE(zt::xtest::readRows(path, documentSql), expectedDocument);
        expectedPreferences << QVariantMap{{QStringLiteral("key"), QStringLiteral("basicTools")},
                                           {QStringLiteral("val"), QStringLiteral("1")}};
        // The new row was appended at the end, while the query returns the rows by key. With
        // existing keys a and z the list is a, z, basicTools before the sort and a, basicTools, z
        // after it.
        std::sort(expectedPreferences.begin(), expectedPreferences.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return a.value(QStringLiteral("key")).toString() < b.value(QStringLiteral("key")).toString();
        });
        QCOMPARE(zt::xtest::readRows(path, preferencesSql), expectedPreferences);
    }
};

ZT_TEST_MAIN(TestFilePropProgram)
#include "tst_filepropprogram.moc"
