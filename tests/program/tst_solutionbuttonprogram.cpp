// test-needs: xvfb keyring
// A solution button in the staged program, against the web-service stand-in
// behind nginx (TLS with the test CA). Signed in as a pupil through the
// account chooser, a click on a script item whose picture is a solution
// ("reseni") asks the service for the switched-off solutions; the teacher
// switched them off for this title, so "Řešení vypnuto" says so and the script
// does not run: its rectangle stays where it was. A script item that is no
// solution button runs as usual.

#include "document/scrivofile.h"
#include "support/teacherservicefixture.h"

#include "servicewindow.h"

#include <QDir>
#include <QElapsedTimer>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor solutionbuttonBlue(40, 60, 220);
const QRect solutionbuttonReference(700, 500, 40, 40);
const QColor solutionbuttonGreen(32, 192, 64);

} // namespace

class TestSolutionButtonProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    std::shared_ptr<zt::test::TeacherServiceAnswers> m_answers = std::make_shared<zt::test::TeacherServiceAnswers>();
    QString m_title;

private slots:
    void initTestCase()
    {
        startService();
        if (QTest::currentTestFailed())
            return;
        m_answers->solutionSwitches.insert(QStringLiteral("reseni/reseni.zt"),
                                           zt::SolutionSwitch{QStringLiteral("S"), QString(), QString()});
        zt::test::installTeacherServiceAnswers(*standIn, m_answers);

        m_title = dataStore + QStringLiteral("/documents/reseni/reseni.zt");
        const QString folder = QFileInfo(m_title).absolutePath();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        for (const auto &icon : {qMakePair(QStringLiteral("reseni.png"), QColor(230, 0, 230)),
                                 qMakePair(QStringLiteral("posun.png"), QColor(0, 200, 220))}) {
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(icon.second);
            QVERIFY(image.save(folder + QStringLiteral("/images/") + icon.first));
        }
        zt::DocumentRecord record;
        record.name = QStringLiteral("Řešení");
        record.bgcol1 = QStringLiteral("#ffffffff");
        record.width = 800;
        record.height = 600;
        zt::ScrivoFile document(m_title, record);
        QSqlDatabase db = document.connection();
        const int pageId = document.pageIdAtOrd(1);
        QString failure;
        QVERIFY2(zt::xtest::addRectRow(db, pageId, solutionbuttonReference, QStringLiteral("#ff283cdc"),
                                       QStringLiteral("#ff283cdc"), &failure)
                     > 0,
                 qPrintable(failure));
        const int rect = zt::xtest::addRectRow(db, pageId, QRect(100, 100, 100, 100), QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &failure);
        QVERIFY2(rect > 0, qPrintable(failure));
        // The solution moves the rectangle 200 down; the other button 300 right.
        QVERIFY(zt::xtest::addItemRow(db, pageId, QStringLiteral("script"), QStringLiteral("q.move(%1, 0, 200);").arg(rect),
                                      QRect(120, 400, 80, 80), 60,
                                      {{QStringLiteral("prev_img"), QStringLiteral("images/reseni.png")}})
                > 0);
        QVERIFY(zt::xtest::addItemRow(db, pageId, QStringLiteral("script"), QStringLiteral("q.move(%1, 300, 0);").arg(rect),
                                      QRect(320, 400, 80, 80), 60,
                                      {{QStringLiteral("prev_img"), QStringLiteral("images/posun.png")}})
                > 0);
        QVERIFY(document.commit());
    }

    void switchedOffSolutionDoesNotRun()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startSignedIn(x, keys, program, m_title, zt::test::fixture::pupil, described);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, solutionbuttonBlue, solutionbuttonReference);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QRect green = zt::xtest::findColour(x.grabScreen(), solutionbuttonGreen, 10);
        QVERIFY(!green.isEmpty());

        QVERIFY(zt::xtest::clickOnScreen(x, page.at(160, 440)));
        const QString title = QStringLiteral("Řešení vypnuto");
        const QStringList front = waitForDescribedFront(described, title);
        QVERIFY2(front.contains(QStringLiteral("Řešení učitel dočasně vypnul.")), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("solution-switched-off.png"));
        QVERIFY(!standIn->callsOf(QStringLiteral("getSolutionSwitches")).isEmpty());
        QVERIFY(zt::xtest::answerDialog(x, keys, title, QString()));
        QVERIFY(zt::xtest::waitUntilGone(x, title));
        zt::xtest::waitForStillScreen(x);
        QCOMPARE(zt::xtest::findColour(x.grabScreen(), solutionbuttonGreen, 10), green);

        // The other script item is no solution: it runs.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(360, 440)));
        const QRect moved = zt::xtest::waitForColourChange(x, solutionbuttonGreen, green, 15000);
        // 300 units right: three widths of the 100-unit rectangle.
        QVERIFY2(!moved.isEmpty() && std::abs(moved.left() - green.left() - 3 * green.width()) <= 3
                     && std::abs(moved.top() - green.top()) <= 1,
                 qPrintable(QStringLiteral("%1 -> %2 (width %3)").arg(green.left()).arg(moved.left()).arg(green.width())));
        // A move by a script is the page's only; closing may still ask.
        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestSolutionButtonProgram)
#include "tst_solutionbuttonprogram.moc"
