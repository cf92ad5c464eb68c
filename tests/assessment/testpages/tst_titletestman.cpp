// The title test manager: the test pages listed in page order with their
// test names and chapters, the test page dialog's name and chapter, and the
// detail's preview and opening through the window's host.
#include "assessment/bank/questmanwidget.h"
#include "assessment/testpages/testpagedialog.h"
#include "assessment/testpages/testswindowhost.h"
#include "assessment/testpages/titletestdetail.h"
#include "assessment/testpages/titletestman.h"
#include "assessment/testpages/titletestmanwidget.h"
#include "config/currentlogin.h"
#include "dialogs/accounts/loginmsg.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Builds a document with test pages, opens the title test manager on it and checks what it lists
// and what it asks of the window. TestsDocument makes its document and a user current, and the
// manager works on that current state, so the document has to exist before the manager.
// RecordingTestsHost stands in for the window and only notes each request. Modal dialogs block
// their caller, so a ModalAnswerer is set up before the call that opens one.
struct TestsDocument {
    std::unique_ptr<ScrivoFile> doc;
    explicit TestsDocument(const QString &name)
    {
        // The stored settings are cleared before prefs load, so a test does not depend on values
        // left by an earlier one. Autosave is then switched off.
        TestEnv::clearSettings();
        prefs().load();
        prefs().autoSavePeriod = 0;
        setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        doc.reset(new ScrivoFile(TestEnv::freshDir(name) + QStringLiteral("/tests.zt"), DocumentRecord()));
        setCurrentDocument(doc.get());
    }
    ~TestsDocument()
    {
        // The document stops being current before it is deleted, so the current document never
        // points to a destroyed object.
        setCurrentDocument(nullptr);
        doc.reset();
        setCurrentUser(CurrentLogin());
    }
    // A page becomes a test page by its category 6; its name holds the test's name and, after a
    // "#", the chapter.
    void makeTest(int pageId, const QString &name)
    {
        doc->setPageCategory(pageId, 6);
        doc->setPageName(pageId, name);
    }
};

// The host registers itself for its own lifetime, so one declared in a test is gone again when the
// test ends.
struct RecordingTestsHost : TestsWindowHost {
    QList<int> shown;
    QStringList previews;
    RecordingTestsHost() { setTestsWindowHost(this); }
    ~RecordingTestsHost() override { setTestsWindowHost(nullptr); }
    bool gotoPageById(int pageId) override
    {
        shown << pageId;
        return true;
    }
    void showPagePreview(int pageId, const QString &title) override { previews << QString("%1 %2").arg(pageId).arg(title); }
    int subPageAsks = 0;
    // Answers as if no sub-page had been made, which lets a test follow the path of a new test
    // being given up.
    bool insertSubPage() override
    {
        ++subPageAsks;
        return false;
    }
    int publishedAsks = 0;
    void queuePublishedTests() override { ++publishedAsks; }
};

} // namespace

class TestTitleTestMan : public QObject {
    Q_OBJECT
private slots:
    void listing();
    void testPageDialog();
    void previewAndOpen();
    void newTestNeeds();
    void assignedTestsNeedATeacher_data();
    void assignedTestsNeedATeacher();
};

void TestTitleTestMan::listing()
{
    TestsDocument d("listing");
    // Pages of ords 1..10; tests on the pages of ords 2, 10 and 9, and on two
    // sub-pages of the page of ord 9.
    for (int i = 1; i < 10; ++i)
        d.doc->insertPageAfter(i);
    // The ids are taken before the sub-pages are added, so the tests below are tied to pages and
    // not to positions.
    const int p2 = d.doc->pageIdAtOrd(2);
    const int p9 = d.doc->pageIdAtOrd(9);
    const int p10 = d.doc->pageIdAtOrd(10);
    const int subA = d.doc->insertSubPage(p9);
    const int subB = d.doc->insertSubPage(p9);
    QVERIFY(subA > 0 && subB > 0);
    // The tests are made out of page order, so the listing cannot match merely by order of
    // creation.
    d.makeTest(p10, "Test 1#Chapter A");
    d.makeTest(subB, "Druhý");
    // Only the first "#" separates: the name is "A" and the chapter "B#C".
    d.makeTest(p2, "A#B#C");
    d.makeTest(subA, "První");
    d.makeTest(p9, "Devět");

    TitleTestMan manager;
    QStringList listed;
    // Of each row the page id, the test name and the chapter are compared; column 1, the page
    // number label, is checked on its own below.
    for (const QStringList &row : manager.testsWidget()->rows())
        listed << row.value(0) + "|" + row.value(2) + "|" + row.value(3);
    // Page 10 comes after page 9, so the order goes by number and not by text, and sub-pages
    // follow directly after their page.
    QCOMPARE(listed, (QStringList{QString("%1|A|B#C").arg(p2), QString("%1|Devět|").arg(p9),
                                  QString("%1|První|").arg(subA), QString("%1|Druhý|").arg(subB),
                                  QString("%1|Test 1|Chapter A").arg(p10)}));
    QCOMPARE(manager.testsWidget()->rows().at(0).value(1), d.doc->pageNumberLabel(p2));
    QCOMPARE(manager.tabs()->count(), 2);
    QCOMPARE(manager.tabs()->tabText(0), QStringLiteral("Správce testů"));
    QCOMPARE(manager.tabs()->tabText(1), QStringLiteral("Testovací otázky"));
    QVERIFY(qobject_cast<QuestManWidget *>(manager.tabs()->widget(1)));
}

void TestTitleTestMan::testPageDialog()
{
    TestsDocument d("pagedialog");
    const int page = d.doc->actPageId();
    // The chapters form a chain: "root", below it "Zvířata", below that "Ptáci".
    const int root = d.doc->insertChapter(ChapterRecord(0, page, "root", false, false));
    const int top = d.doc->insertChapter(ChapterRecord(root, page, "Zvířata", true, false));
    d.doc->insertChapter(ChapterRecord(top, page, "Ptáci", true, false));
    TestPageDialog dialog("Test", "Ptáci", d.doc.get());
    // "Ptáci" lies two levels under "root" but is indented by one space, so the first level below
    // the root has no indentation.
    QCOMPARE(dialog.chapterBox()->currentText(), QStringLiteral(" Ptáci"));
    // The chapter by its name, without the list's indentation.
    QCOMPARE(dialog.composedName(), QStringLiteral("Test#Ptáci"));
    dialog.nameField()->clear();
    // The keys are typed one by one because "#" separates name and chapter; it has to be replaced
    // during editing to keep the composed name readable.
    QTest::keyClicks(dialog.nameField(), "x#y");
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("x_y"));
    // The replacement leaves the cursor at the end, where the next key is expected; otherwise "y"
    // could land in the wrong place.
    QCOMPARE(dialog.nameField()->cursorPosition(), 3);
    dialog.chapterBox()->setCurrentIndex(0);
    // Without a chapter the name is composed without a trailing "#".
    QCOMPARE(dialog.composedName(), QStringLiteral("x_y"));
}

void TestTitleTestMan::previewAndOpen()
{
    TestsDocument d("open");
    d.doc->insertPageAfter(1);
    const int p2 = d.doc->pageIdAtOrd(2);
    d.makeTest(p2, "Test 1");
    RecordingTestsHost host;
    TitleTestMan manager;
    manager.show();
    TitleTestDetail *detail = manager.testsWidget()->detail();
    detail->setDetail(p2, 0, 0);
    {
        ModalAnswerer answer([](QWidget *m) {
            // The clicks wait for the next turn of the event loop, when the detail is up. The
            // preview leaves it open, so it is rejected by hand to let detailExec() return.
            QTimer::singleShot(0, m, [m] {
                m->findChild<QPushButton *>("butShow")->click();
                static_cast<QDialog *>(m)->reject();
            });
        });
        detail->detailExec();
    }
    QCOMPARE(host.previews, QStringList{QString("%1 Náhled testu").arg(p2)});
    // The spy is set before the second run so that it cannot miss the manager's accepted signal.
    QSignalSpy closed(&manager, &QDialog::accepted);
    {
        ModalAnswerer answer([](QWidget *m) {
            // Nothing rejects the detail this time: opening the page has to close it by itself,
            // which leftOpen() confirms.
            QTimer::singleShot(0, m, [m] { m->findChild<QPushButton *>("butEdit")->click(); });
        });
        detail->detailExec();
        QCOMPARE(answer.leftOpen(), 0);
    }
    QCOMPARE(host.shown, QList<int>{p2});
    // The manager may close only on a later turn of the event loop, so the check waits for it.
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!detail->isVisible());
}

void TestTitleTestMan::newTestNeeds()
{
    TestsDocument d("newtest");
    RecordingTestsHost host;
    TitleTestMan manager;
    manager.show();
    auto *newTest = manager.testsWidget()->findChild<QPushButton *>("butNewTest");
    // The button stays enabled without questions; the reason is given only after the click.
    QVERIFY(newTest->isEnabled());
    {
        // No questions: said so, and the bank shown.
        ModalAnswerer answer([](QWidget *m) { static_cast<QDialog *>(m)->accept(); });
        newTest->click();
        QCOMPARE(answer.titles(), QStringList{"Nejsou testovací otázky"});
        QCOMPARE(answer.texts(), QStringList{"Titul zatím neobsahuje testovací otázky,\nnení možné generovat testy.\n"
                                             "Budete přepnuti do oblasti pro definování otázek."});
    }
    QCOMPARE(manager.tabs()->currentIndex(), 1);
    // The missing questions are noticed before the window is asked for a sub-page.
    QCOMPARE(host.subPageAsks, 0);
    // A question, but no sub-page made: the generator is not shown, the page
    // stays what it was.
    d.doc->insertQuestion("Q", 0, QString());
    const int page = d.doc->actPageId();
    {
        // No dialog is expected here. The answerer would close one that did appear and count it,
        // so the test fails instead of hanging.
        ModalAnswerer answer([](QWidget *m) { static_cast<QDialog *>(m)->reject(); });
        newTest->click();
        QCOMPARE(answer.answered(), 0);
    }
    QCOMPARE(host.subPageAsks, 1);
    // The current page did not become a test page in place of the sub-page that was not made.
    QVERIFY(d.doc->pageRecord(page)->catId != 6);
    QVERIFY(manager.testsWidget()->rows().isEmpty());
}

void TestTitleTestMan::assignedTestsNeedATeacher_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("serverRole");
    QTest::addColumn<QString>("said"); // empty: no prompt
    // Only the role "teacher" passes; even "admin" gets the prompt.
    QTest::newRow("teacher") << "ucitel" << "teacher" << "";
    QTest::newRow("pupil") << "zak" << "student" << "Prosím přihlaste se jako učitel.";
    QTest::newRow("administrator") << "admin" << "admin" << "Prosím přihlaste se jako učitel.";
    QTest::newRow("anonymous") << "Anonymous" << "n" << "Prosím přihlaste se jako učitel.";
    // An empty role means that it could not be found out, and the prompt then names the login
    // instead of asking for a teacher.
    QTest::newRow("role unknown") << "ucitel" << "" << "Nepodařilo se zjistit roli uživatele ucitel.";
}

// "Zadané testy" asks the server for the role: only a teacher gets the web
// panel, and the manager closes for it; otherwise the prompt, and nothing.
void TestTitleTestMan::assignedTestsNeedATeacher()
{
    QFETCH(QString, login);
    QFETCH(QString, serverRole);
    QFETCH(QString, said);
    TestsDocument d("assigned");
    RecordingTestsHost host;
    LoginSession session;
    session.login = login;
    // The session's own role is not what counts.
    session.role = QStringLiteral("teacher");
    LoginMsgHooks hooks;
    // The hooks hold copies of the session and the role, so they do not depend on the local
    // variables.
    hooks.session = [session] { return session; };
    hooks.queryUserRole = [serverRole] { return serverRole; };
    // The hooks apply beyond this test, so the last line puts empty ones back before the next row.
    setLoginMsgHooks(hooks);
    TitleTestMan manager;
    manager.show();
    auto *button = manager.testsWidget()->findChild<QPushButton *>("butTestMan");
    QVERIFY(button->isEnabled());
    QStringList shown;
    {
        ModalAnswerer answer([&shown](QWidget *m) {
            // Title and text are noted while the dialog still exists; it is rejected right
            // afterwards.
            shown << m->windowTitle() << m->findChild<QLabel *>("label")->text();
            static_cast<QDialog *>(m)->reject();
        });
        button->click();
        // The prompt may come after click() has returned, so the wait stands inside the block,
        // where the answerer is still alive.
        if (!said.isEmpty())
            QTRY_COMPARE(answer.answered(), 1);
    }
    if (said.isEmpty()) {
        QVERIFY(shown.isEmpty());
        // For a teacher the panel is requested from the window exactly once, and the manager gives
        // way to it.
        QCOMPARE(host.publishedAsks, 1);
        QVERIFY(!manager.isVisible());
    } else {
        QCOMPARE(shown, (QStringList{"Je třeba se přihlásit", said}));
        QCOMPARE(host.publishedAsks, 0);
        QVERIFY(manager.isVisible());
    }
    setLoginMsgHooks(LoginMsgHooks());
}

ZT_TEST_MAIN(TestTitleTestMan)
#include "tst_titletestman.moc"
