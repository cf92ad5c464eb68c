// test-needs: xvfb
// The staged program's title test manager "Testy v titulu", opened through the
// command channel on a title with two chapters and a test page, driven like a
// user: its tab "Testovací otázky", "Přidat...", the question typed into
// "Editace otázky" with the second chapter chosen, "Upravit odpovědi", three
// answers typed in through "Přidat..." and "Editace odpovědi", the second one
// marked right and naming the title's item picked through "Vybrat..." in
// "Výběr položky". Saved, closed and opened again, the file holds the question
// with its chapter and the three answers with their order and right mark.
// Then "Nový test": "Vložit" on the question in "Generování testu", "Hotovo",
// the name "Test 1" with the question's chapter, and "Generuj" in "Odeslání
// testu"; the file holds the test sub-page with the question's text item, its
// answer field and the send button with the page script in the corner.

#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFileInfo>
#include <QRect>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

} // namespace

class TestQuestionBankProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    Keyboard keys;
    QString described;
    QString pickedId;

    // One answer through "Přidat..." of the answer manager; with pick set, its
    // item chosen through "Vybrat..." (the first row of "Výběr položky").
    bool addAnswer(const QString &text, const QString &ord, bool right, bool pick = false)
    {
        if (!clickNamed(x, QStringLiteral("addButton")))
            return false;
        const unsigned long answer = zt::xtest::waitForDialog(x, QStringLiteral("Editace odpovědi"));
        if (!answer || !retypeIntoNamed(x, keys, described, answer, QStringLiteral("textEdit"), text)
            || !retypeIntoNamed(x, keys, described, answer, QStringLiteral("lineEditOrd"), ord))
            return false;
        if (right) {
            // A check box without text takes clicks on its indicator only.
            const QRect box = locateOnScreen(QStringLiteral("checkBox"));
            if (box.isEmpty() || !x.movePointer(box.left() + 8, box.center().y()) || !x.pressButton(true)
                || !x.pressButton(false))
                return false;
        }
        if (pick) {
            if (!clickNamed(x, QStringLiteral("chooseButton")))
                return false;
            const QStringList picker = waitForDescribedFront(described, QStringLiteral("Výběr položky"));
            if (picker.value(0) != QStringLiteral("Výběr položky")) {
                qWarning() << "no item picker:" << picker;
                return false;
            }
            if (!clickNamed(x, QStringLiteral("rowButton0_10"))
                || !zt::xtest::waitUntilGone(x, QStringLiteral("Výběr položky")))
                return false;
            const QStringList form = waitForDescribedFront(described, QStringLiteral("edit:lineEditID2=") + pickedId);
            if (!form.contains(QStringLiteral("edit:lineEditID2=") + pickedId)) {
                qWarning() << "the picked id is not in the field:" << form;
                return false;
            }
        }
        if (!clickNamed(x, QStringLiteral("okButton")))
            return false;
        return zt::xtest::waitUntilGone(x, QStringLiteral("Editace odpovědi"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void aQuestionWithThreeAnswersIsStored()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("banka"));
        const QString path = folder + QStringLiteral("/banka.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Banka");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            const int first = document.pageIdAtOrd(1);
            const int second = document.pageIdAtOrd(2);
            const int root = document.insertChapter(zt::ChapterRecord(0, first, QStringLiteral("root"), false, false));
            document.insertChapter(zt::ChapterRecord(root, first, QStringLiteral("Scitani"), true, false));
            document.insertChapter(zt::ChapterRecord(root, second, QStringLiteral("Odcitani"), true, false));
            document.setPageCategory(second, 6);
            document.setPageName(second, QStringLiteral("Test 1#Scitani"));
            // The one item of the title, for an answer to name.
            const int hint = document.insertItem(
                zt::FileItem::newRow(QStringLiteral("text"), QRect(100, 100, 200, 40), QStringLiteral("<p>Nápověda</p>")),
                first);
            QVERIFY(hint > 0);
            pickedId = QString::number(hint);
            QVERIFY(document.commit());
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        described = TestEnv::freshDir(QStringLiteral("described")) + QStringLiteral("/front.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000).value(QStringLiteral("startDone")),
                 QStringLiteral("1"));
        const QString title = QStringLiteral("Quorvane - banka.zt");
        const unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no main window");

        command("invoke on_actionTitleTestMan_triggered");
        ++commandsSent;
        const unsigned long manager = zt::xtest::waitForDialog(x, QStringLiteral("Testy v titulu"));
        QVERIFY2(manager, "no \"Testy v titulu\"");
        QVERIFY2(!locateOnScreen(QStringLiteral("testTable")).isEmpty(), "no list of tests");
        zt::xtest::saveScreenshot(x, QStringLiteral("questionbank-tests.png"));
        // The second tab, "Testovací otázky".
        const QRect tabs = locateOnScreen(QStringLiteral("qt_tabwidget_tabbar"));
        QVERIFY(!tabs.isEmpty());
        QVERIFY(x.movePointer(tabs.left() + tabs.width() * 3 / 4, tabs.center().y()));
        QVERIFY(x.pressButton(true) && x.pressButton(false));
        QVERIFY2(clickNamed(x, QStringLiteral("butAdd")), "no \"Přidat...\"");

        const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Editace otázky"));
        QVERIFY2(question, "no \"Editace otázky\"");
        QVERIFY(retypeIntoNamed(x, keys, described, question, QStringLiteral("textEdit"),
                                QStringLiteral("Kolik je 2 plus 2?")));
        // The chapter: two turns of the wheel over the box, past the empty entry
        // and the first chapter.
        const QRect chapter = locateOnScreen(QStringLiteral("chapter"));
        QVERIFY(!chapter.isEmpty() && x.movePointer(chapter.center().x(), chapter.center().y()));
        for (int turn = 0; turn < 2; ++turn)
            QVERIFY(x.pressButton(true, 5) && x.pressButton(false, 5));
        QVERIFY(clickNamed(x, QStringLiteral("editAnsButton")));

        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Správce odpovědí")), "no answer manager");
        QVERIFY(addAnswer(QStringLiteral("3"), QStringLiteral("1"), false));
        QVERIFY(addAnswer(QStringLiteral("4"), QStringLiteral("2"), true, true));
        QVERIFY(addAnswer(QStringLiteral("5"), QStringLiteral("3"), false));
        zt::xtest::saveScreenshot(x, QStringLiteral("questionbank-answers.png"));
        const unsigned long answers = zt::xtest::waitForDialog(x, QStringLiteral("Správce odpovědí"));
        QVERIFY(x.requestClose(answers));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Správce odpovědí")));
        QVERIFY(clickNamed(x, QStringLiteral("okButton")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Editace otázky")));

        // A new test: back on "Správce testů", "Nový test" makes a sub-page
        // and lays the question out on it.
        QVERIFY(x.movePointer(tabs.left() + tabs.width() / 4, tabs.center().y()));
        QVERIFY(x.pressButton(true) && x.pressButton(false));
        QVERIFY2(clickNamed(x, QStringLiteral("butNewTest")), "no \"Nový test\"");
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Generování testu")), "no \"Generování testu\"");
        QVERIFY2(clickNamed(x, QStringLiteral("detail0_0")), "no \"Vložit\"");
        zt::xtest::saveScreenshot(x, QStringLiteral("questionbank-generator.png"));
        QVERIFY(clickNamed(x, QStringLiteral("doneButton")));
        // Its name; the chapter of its question is offered.
        const unsigned long naming = zt::xtest::waitForDialog(x, QStringLiteral("Název a kapitola testu"));
        QVERIFY2(naming, "no \"Název a kapitola testu\"");
        QVERIFY(retypeIntoNamed(x, keys, described, naming, QStringLiteral("leName"), QStringLiteral("Test 1")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        // The send button with the page script of the test.
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Odeslání testu")), "no \"Odeslání testu\"");
        QVERIFY2(!locateOnScreen(QStringLiteral("value0")).isEmpty(), "the answer field is not listed");
        QVERIFY(clickNamed(x, QStringLiteral("butGen")));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Odeslání testu")), "\"Odeslání testu\" stayed");
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Testy v titulu")));
        zt::xtest::saveScreenshot(x, QStringLiteral("questionbank-newtest.png"));
        QVERIFY(x.requestClose(manager));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Testy v titulu")));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        zt::ScrivoFile reopened(path, true);
        QSqlQuery q(reopened.connection());
        QVERIFY(q.exec(QStringLiteral("select id, text, chapter, item_id from questions")));
        QVERIFY(q.next());
        const int id = q.value(0).toInt();
        QCOMPARE(q.value(1).toString(), QStringLiteral("Kolik je 2 plus 2?"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Odcitani"));
        QCOMPARE(q.value(3).toInt(), 0);
        QVERIFY(!q.next());
        QVERIFY(q.exec(QStringLiteral("select quest_id, ord, text, right, item_id from answers order by ord")));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toInt() == id).arg(q.value(1).toInt())
                        .arg(q.value(2).toString()).arg(q.value(3).toInt()).arg(q.value(4).toInt());
        QCOMPARE(rows, (QStringList{"1 1 3 0 0", QStringLiteral("1 2 4 1 ") + pickedId, "1 3 5 0 0"}));

        // The new test: a sub-page of the first page, a test page by its
        // category, named with the question's chapter.
        QVERIFY(q.exec(QStringLiteral("select id, cat_id, name, master_id from pages where master_id > 0")));
        QVERIFY2(q.next(), "no sub-page");
        const int test = q.value(0).toInt();
        QCOMPARE(q.value(1).toInt(), 6);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Test 1#Odcitani"));
        QCOMPARE(q.value(3).toInt(), reopened.pageIdAtOrd(1));
        QVERIFY(!q.next());
        // The question's text in the test's wrapper, the answer field under it.
        QVERIFY(q.prepare(QStringLiteral("select type, src, left, top, width, height, layer from items "
                                         "where pg_id = ? order by id")));
        q.addBindValue(test);
        QVERIFY(q.exec());
        QStringList types;
        QRect text, field, button;
        QString textSrc, script;
        while (q.next()) {
            const QString type = q.value(0).toString();
            const QRect place(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt());
            types << type;
            QCOMPARE(q.value(6).toInt(), 112);
            if (type == QLatin1String("text")) {
                text = place;
                textSrc = q.value(1).toString();
            } else if (type == QLatin1String("textfield")) {
                field = place;
            } else if (type == QLatin1String("script")) {
                button = place;
                script = q.value(1).toString();
            }
        }
        QCOMPARE(types, (QStringList{"text", "textfield", "script"}));
        QCOMPARE(textSrc, QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                         "charset=UTF-8\"></head><body style=\"font-size: 8pt; font-family: Arial\">"
                                         "<DIV class=\"test_quest\">Kolik je 2 plus 2?</DIV></body></html>"));
        QCOMPARE(text.topLeft(), QPoint(128, 0));
        QCOMPARE(field.left(), 128);
        QVERIFY(field.top() > 0 && field.top() < 150);
        // The send button in the bottom-right corner of the 800 x 600 page.
        QVERIFY(!button.isEmpty());
        QCOMPARE(button.right() + 1, 800);
        QCOMPARE(button.bottom() + 1, 600);
        QVERIFY(script.startsWith(QLatin1String("function markSendRes()\n{\n")));
        QVERIFY(q.exec(QStringLiteral("select id from items where type = 'textfield'")) && q.next());
        const int fieldId = q.value(0).toInt();
        QVERIFY2(script.contains(QStringLiteral(" q.setTextFieldBgCol(%1, q.getTextField(%1) == \"4\"").arg(fieldId)),
                 qPrintable(script.left(300)));
    }
};

QTEST_MAIN(TestQuestionBankProgram)
#include "tst_questionbankprogram.moc"
