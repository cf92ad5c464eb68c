// test-needs: xvfb keyring
// "Obnovit publikaci..." in the staged program on a title of the data store
// that a publisher made (two pages, a rectangle on each) and that a pupil and
// a teacher worked in (the pupil's rectangle on page 1, the teacher's sub-page
// with his rectangle). Without a signed-in user the sign-in dialog comes
// first, and its cancel removes nothing. Signed in as the school's administrator through the
// account chooser (past its warning for administrators), on page 2: "Ne" to the question leaves every row, "Ano"
// removes the pupil's and the teacher's rows, keeps the publisher's and shows
// page 1, and the title read after the program ended holds just that. On a
// document that was never published the command only says so.

#include "document/scrivofile.h"

#include "servicewindow.h"

#include <QDir>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// Checks the restore command on documents whose created_by columns are set by SQL, so the maker of
// each row is known. initTestCase builds one title for the next two tests, and Qt Test runs the
// slots in the order they are declared: the refused sign-in has to leave the title whole for the
// administrator's test, which reduces it to two pages. The last test uses a document of its own.
// Each test follows the running program through its front dialog and its reported state, then
// reads the rows from the file after the program has closed.
const QString restorepubQuestion = QStringLiteral("Obnovení do stavu po vypublikování titulu");

// Who made each page and each item, in id order.
QStringList restorepubOwners(const QString &path, const QString &table)
{
    QStringList owners;
    // A row without a maker gives an empty string instead of dropping out, so the list's size is
    // also the table's row count. The table name is placed in the text because SQL cannot bind one
    // as a value.
    for (const QVariantMap &row : zt::xtest::readRows(
             path, QStringLiteral("select ifnull(created_by, '') as v from %1 order by id").arg(table)))
        owners << row.value(QStringLiteral("v")).toString();
    return owners;
}

} // namespace

class TestRestorePubProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_title;

    // The command from its menu entry's action, with its message or question
    // in front once it came; the description then.
    QStringList restoreCommand(const QString &described, const QString &title)
    {
        // commandsSent is left alone here, as the dialog is still open when this returns. Each
        // caller raises it after the dialog has been answered and before its next stateNow().
        command("trigger actionRestorePub");
        return waitForDescribedFront(described, title);
    }

private slots:
    void initTestCase()
    {
        startService();
        // A failed QVERIFY inside startService() returns only from that function, so the failure
        // has to be asked for here to stop the setup.
        if (QTest::currentTestFailed())
            return;
        m_title = dataStore + QStringLiteral("/documents/obnova/obnova.zt");
        QVERIFY(QDir().mkpath(QFileInfo(m_title).absolutePath()));
        int first = -1, second = -1, sub = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Obnova");
            zt::ScrivoFile document(m_title, record);
            document.insertPageAfter(1);
            first = document.pageIdByOrd(1);
            second = document.pageIdByOrd(2);
            // Inserted after both main pages, which makes it the third row when pages are read by
            // id. It also brings the program's page count to 3.
            sub = document.insertSubPage(first);
            QVERIFY(first > 0 && second > 0 && sub > 0);
            QSqlDatabase db = document.connection();
            // Paired by index with the colours below. Page 1 gets two rectangles, entries 0 and 2,
            // while page 2 and the sub-page get one each.
            const QList<QPair<int, QRect>> rects{{first, QRect(40, 40, 60, 60)},
                                                 {second, QRect(40, 40, 60, 60)},
                                                 {first, QRect(200, 40, 60, 60)},
                                                 {sub, QRect(40, 200, 60, 60)}};
            // Each colour is unique, as it identifies its rectangle later: the SQL below finds the
            // pupil's and the teacher's items by brush_color, and the last check of the
            // administrator's test recognises the publisher's two by it.
            const QStringList colours{QStringLiteral("#ff20c040"), QStringLiteral("#ff2040c0"),
                                      QStringLiteral("#ffc02020"), QStringLiteral("#ff808080")};
            for (int i = 0; i < rects.size(); ++i)
                QVERIFY(zt::xtest::addRectRow(db, rects.at(i).first, rects.at(i).second, colours.at(i), colours.at(i))
                        > 0);
            // Committed and then closed by the block's end, before the statements below work on
            // the same file.
            QVERIFY(document.commit());
        }
        // The publisher's rows, the pupil's rectangle and the teacher's
        // sub-page with his rectangle.
        QVERIFY(zt::xtest::execStatements(
            m_title,
            {QStringLiteral("update documents set created_by = 'vydavatel'"),
             QStringLiteral("update pages set created_by = 'vydavatel'"),
             QStringLiteral("update pages set created_by = 'ucitel01' where id = %1").arg(sub),
             QStringLiteral("update items set created_by = 'vydavatel'"),
             QStringLiteral("update items set created_by = 'zak01' where brush_color = '#ffc02020'"),
             QStringLiteral("update items set created_by = 'ucitel01' where brush_color = '#ff808080'")}));
        // The statement for all pages has to run before the one for the sub-page. In the other
        // order the third entry would be vydavatel as well, and nothing of the teacher's would be
        // left to remove among the pages. The items follow the same order.
        QCOMPARE(restorepubOwners(m_title, QStringLiteral("pages")),
                 (QStringList{QStringLiteral("vydavatel"), QStringLiteral("vydavatel"), QStringLiteral("ucitel01")}));
    }

    void refusedSignInRemovesNothing()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QString described;
        const unsigned long window = startOnDocument(x, program, m_title, QStringLiteral("Quorvane - obnova.zt"),
                                                     described, QStringLiteral("-anonym"), false, programPath);
        QVERIFY(window);
        const QStringList front = restoreCommand(described, restorepubQuestion);
        // The sign-in dialog is awaited under the same title as the question itself, so only this
        // sentence tells which of the two came up.
        QVERIFY2(front.contains(QStringLiteral("Prosím přihlaste se jako administrátor.")),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(clickNamed(x, QStringLiteral("butCancel")));
        QVERIFY(zt::xtest::waitUntilGone(x, restorepubQuestion));
        ++commandsSent;
        QCOMPARE(stateNow().value(QStringLiteral("pageCount")), QStringLiteral("3"));
        // A lone "-" is the description with no dialog in front. It shows that cancelling the
        // sign-in did not lead on to the question.
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-"), 3000), QStringList{QStringLiteral("-")});
        QVERIFY(closeUnchanged(x, program, window));
        // Counted in the file after the program has ended: two main pages and the sub-page, and
        // the four rectangles from the setup.
        QCOMPARE(restorepubOwners(m_title, QStringLiteral("pages")).size(), 3);
        QCOMPARE(restorepubOwners(m_title, QStringLiteral("items")).size(), 4);
    }

    void administratorRestoresAfterYesOnly()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window =
            startSignedIn(x, keys, program, m_title, zt::test::fixture::admin, described);
        QVERIFY(window);
        const QMap<QString, QString> shown = zt::xtest::readProbe(probePath);
        QCOMPARE(shown.value(QStringLiteral("pageCount")), QStringLiteral("3"));
        // Moves off page 1, so that the jump back to it after the restore can be told from never
        // having left it.
        command("invoke on_actionNextPage_triggered");
        ++commandsSent;
        QCOMPARE(stateNow().value(QStringLiteral("pageOrd")), QStringLiteral("2"));

        // "Ne": nothing goes.
        QStringList front = restoreCommand(described, restorepubQuestion);
        // The sentence may be part of a longer line, so each line is searched; contains() on the
        // list would accept only a line equal to it.
        QVERIFY2(std::any_of(front.cbegin(), front.cend(),
                             [](const QString &line) {
                                 return line.contains(QStringLiteral(
                                     "Objekty vytvořené jiným uživatelem, než autorem učebnice, budou odstraněny."));
                             }),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("restorepub-question.png"));
        // The key press needs the dialog's window id, which the description does not give.
        const unsigned long question = zt::xtest::waitForDialog(x, restorepubQuestion);
        QVERIFY(question);
        // Escape stands for "Ne" here.
        keys.press(question, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, restorepubQuestion));
        ++commandsSent;
        QMap<QString, QString> state = stateNow();
        // Still page 2 of 3: the refusal neither removed a page nor moved the view, and the counts
        // below confirm the same for the file.
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QCOMPARE(state.value(QStringLiteral("pageCount")), QStringLiteral("3"));
        QCOMPARE(restorepubOwners(m_title, QStringLiteral("pages")).size(), 3);
        QCOMPARE(restorepubOwners(m_title, QStringLiteral("items")).size(), 4);

        // "Ano" (the default answer): the title as its publisher left it, on page 1.
        front = restoreCommand(described, restorepubQuestion);
        // The wording was checked the first time; here it is enough that the question came again.
        QVERIFY(front.contains(restorepubQuestion));
        QVERIFY(zt::xtest::answerDialog(x, keys, restorepubQuestion, QString()));
        ++commandsSent;
        state = stateNow();
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QCOMPARE(state.value(QStringLiteral("pageCount")), QStringLiteral("2"));
        // Page 1 held two rectangles, the publisher's and the pupil's, so a single one left means
        // the pupil's has gone from the shown page as well.
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("rect:1"));
        zt::xtest::saveScreenshot(x, QStringLiteral("restorepub-restored.png"));
        QVERIFY(closeUnchanged(x, program, window));

        // Order and names both count: the teacher's sub-page was the third entry, and the two
        // publisher pages before it have to stay.
        QCOMPARE(restorepubOwners(m_title, QStringLiteral("pages")),
                 (QStringList{QStringLiteral("vydavatel"), QStringLiteral("vydavatel")}));
        QCOMPARE(restorepubOwners(m_title, QStringLiteral("items")),
                 (QStringList{QStringLiteral("vydavatel"), QStringLiteral("vydavatel")}));
        // The join ties each kept rectangle to its page. An item whose page had been removed would
        // drop out of the result, and the size check would fail. Ordered by page, the first colour
        // has to be that of page 1 and the second that of page 2.
        const QList<QVariantMap> kept = zt::xtest::readRows(
            m_title, QStringLiteral("select i.brush_color as colour, p.ord as ord from items i join pages p on "
                                    "p.id = i.pg_id order by p.ord"));
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).value(QStringLiteral("colour")).toString(), QStringLiteral("#ff20c040"));
        QCOMPARE(kept.at(1).value(QStringLiteral("colour")).toString(), QStringLiteral("#ff2040c0"));
    }

    void neverPublishedDocumentIsLeft()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("vlastni")) + QStringLiteral("/vlastni.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Vlastní");
            zt::ScrivoFile document(path, record);
            // No created_by is set by SQL here, unlike in the shared title, so nothing marks this
            // document as a publisher's.
            QVERIFY(zt::xtest::addRectRow(document.connection(), document.pageIdByOrd(1), QRect(40, 40, 60, 60),
                                          QStringLiteral("#ffc02020"), QStringLiteral("#ffc02020"))
                    > 0);
            QVERIFY(document.commit());
        }
        // Every column is taken, after the document above has been closed, so the comparison at
        // the end notices a changed value and not just a missing row.
        const QList<QVariantMap> before = zt::xtest::readRows(path, QStringLiteral("select * from items"));
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - vlastni.zt"),
                                                     described, QStringLiteral("-vlastni"), false, programPath);
        QVERIFY(window);
        // The program is started as in the refused sign-in test, yet the message comes at once,
        // with no sign-in dialog to answer first.
        const QStringList front = restoreCommand(described, QStringLiteral("Chyba"));
        QVERIFY2(front.contains(QStringLiteral("Titul zatím nebyl vypublikován.")),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString()));
        ++commandsSent;
        // The message has been closed and the rectangle is still on the shown page; the file
        // itself is compared after the program has ended.
        QCOMPARE(stateNow().value(QStringLiteral("pageItems")), QStringLiteral("rect:1"));
        QVERIFY(closeUnchanged(x, program, window));
        QCOMPARE(zt::xtest::readRows(path, QStringLiteral("select * from items")), before);
    }
};

ZT_TEST_MAIN(TestRestorePubProgram)
#include "tst_restorepubprogram.moc"
