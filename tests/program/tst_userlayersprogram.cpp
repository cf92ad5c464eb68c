// test-needs: xvfb keyring
// A teacher signed in through the account chooser (the web-service stand-in
// behind nginx) on a title of another author: the stroke of a second user,
// whose layer the document shares, shows; the teacher's pen stroke is saved
// under his login; the title opened again shows it, and his eraser takes a
// piece out of it while the second user's stroke under the same eraser stays.
// Saved, the file holds both pictures so.

#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "document/scrivofile.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The same colour as #ff20c040 in the mark's row below: 0x20 is 32, 0xc0 is 192, 0x40 is 64. Both
// must change together, or the page is no longer found on the screen.
const QColor userlayersprogramGreen(32, 192, 64);
// The mark's place on the page is known, so finding it on the screen gives the conversion that
// page.at uses for all other points.
const QRect userlayersprogramMark(40, 40, 60, 60);
// The second user's stroke: a black bar.
const QRect userlayersprogramOther(150, 300, 300, 24);

bool userlayersprogramIsDark(const QImage &screen, const QPoint &at)
{
    // Black gives 0 and the white page 255. The green mark gives 117 and would count as dark too,
    // so sampled points must keep clear of it. The point must lie inside the image.
    return qGray(screen.pixel(at)) < 128;
}

bool userlayersprogramWaitForDark(XClient &x, const QPoint &at, bool dark, int timeoutMs = 15000)
{
    // The screen is grabbed at least once, even with a timeout of 0, and then about every 100 ms
    // until the point has the wanted state. Passing dark as false waits for a stroke to vanish.
    QElapsedTimer timer;
    timer.start();
    do {
        if (userlayersprogramIsDark(x.grabScreen(), at) == dark)
            return true;
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

// The highest alpha of the picture (its top-left corner at origin on the page)
// between the two page columns; 0 where the picture does not reach.
int userlayersprogramMostOpaque(const QImage &picture, const QPoint &origin, int fromX, int toX)
{
    int most = 0;
    // Page columns become picture columns by subtracting the origin, cut to the picture's width.
    // For the bar at 150 with width 300, columns 395 to 405 become 245 to 255. A range outside the
    // picture, or a picture that did not load, runs no loop and gives 0, the same as full
    // transparency.
    for (int x = qMax(0, fromX - origin.x()); x <= qMin(picture.width() - 1, toX - origin.x()); ++x)
        for (int y = 0; y < picture.height(); ++y)
            most = qMax(most, qAlpha(picture.pixel(x, y)));
    return most;
}

// A title of the author "autor" with the mark, the second user's stroke and
// his users row (shared); false with the reason warned about.
bool userlayersprogramTitle(const QString &path, const QString &name, bool withStroke)
{
    // This also creates the title's own folder, so it has to come before the document is created
    // at that path.
    QDir().mkpath(QFileInfo(path).absolutePath() + QStringLiteral("/images/user_images"));
    zt::DocumentRecord record;
    record.name = name;
    record.bgcol1 = QStringLiteral("#ffffffff");
    record.createdBy = QStringLiteral("autor");
    zt::ScrivoFile document(path, record);
    const int page = document.actPageId();
    QSqlDatabase db = QSqlDatabase::database();
    QString error;
    if (zt::xtest::addRectRow(db, page, userlayersprogramMark, QStringLiteral("#ff20c040"),
                              QStringLiteral("#ff20c040"), &error)
        < 0) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    QSqlQuery q(db);
    // The update has no condition and would claim every row. It runs while the mark is the only
    // item, so the stroke added below keeps druhy as its creator.
    if (!q.exec(QStringLiteral("update items set created_by = 'autor'"))) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    if (withStroke) {
        // The fill is fully opaque, alpha 255, which is the value the last check of the test
        // expects to find untouched.
        QImage ink(userlayersprogramOther.size(), QImage::Format_ARGB32);
        ink.fill(Qt::black);
        if (!ink.save(QFileInfo(path).absolutePath() + QStringLiteral("/images/user_images/druhy.png")))
            return false;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by, "
                                 "prev_img) values(?, 'freehand', ?, ?, ?, ?, 907, "
                                 "'images/user_images/druhy.png', 'druhy', 'N')"));
        q.addBindValue(page);
        q.addBindValue(userlayersprogramOther.left());
        q.addBindValue(userlayersprogramOther.top());
        q.addBindValue(userlayersprogramOther.width());
        q.addBindValue(userlayersprogramOther.height());
        // The stroke's row alone is not enough: the users row with share = 1 is what makes druhy a
        // user whose layer is shared.
        if (!q.exec() || !q.exec(QStringLiteral("insert into users(login, passwd, color, share) "
                                                "values('druhy', '', '#ff0000ff', 1)"))) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return document.commit();
}

} // namespace

// The one test follows a single stroke through drawing, saving, reloading and erasing, and after
// each save compares the screen with the rows and pictures in the file. The fixture titles are
// written once in initTestCase, and the test changes the first of them.
class TestUserLayersProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_title;
    // This title has only the mark. It is opened in between so that the first one has to be loaded
    // again from its file.
    QString m_other;
    QString m_described;

private slots:
    void initTestCase()
    {
        startService();
        // A failed check in startService returns only from there, so the failure has to be asked
        // for before the titles are written.
        if (QTest::currentTestFailed())
            return;
        m_title = dataStore + QStringLiteral("/documents/vrstvy/vrstvy.zt");
        m_other = dataStore + QStringLiteral("/documents/jiny/jiny.zt");
        QVERIFY(userlayersprogramTitle(m_title, QStringLiteral("Vrstvy"), true));
        QVERIFY(userlayersprogramTitle(m_other, QStringLiteral("Jiný"), false));
        zt::xtest::startWithAccountChooser = true;
    }

    // The flag lives outside this class and would keep its value after the test, so it is set
    // back.
    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    void teacherErasesHisStrokeAfterReopening()
    {
        const zt::test::FixtureAccount &teacher = zt::test::fixture::teacher;
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("teacher"), m_described));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        QVERIFY(signInAsOther(x, keys, chooser, m_described, teacher.signIn, teacher.password));
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), teacher.login);
        // The list is split at the commas and compared by whole entries, so a login that merely
        // contains druhy does not count. The check is repeated below to fail with the list in the
        // message if the wait ran out.
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("userLayers")).split(QLatin1Char(',')).contains(QLatin1String("druhy"));
        });
        QVERIFY2(state.value(QStringLiteral("userLayers")).split(QLatin1Char(',')).contains(QLatin1String("druhy")),
                 qPrintable(state.value(QStringLiteral("userLayers"))));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - vrstvy.zt"), 20000);
        QVERIFY(window);
        zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, userlayersprogramGreen, userlayersprogramMark);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The second user's layer is checked: his stroke shows.
        const QPoint onOther = page.at(400, userlayersprogramOther.center().y());
        // The point is at page column 400, inside the bar that runs from 150 to 449. The eraser
        // later comes down the same column.
        QVERIFY2(userlayersprogramWaitForDark(x, onOther, true), "the shared user's stroke is not shown");

        // The teacher's pen stroke, saved.
        command("invoke selectToolById 3");
        // The counter is not raised by command itself, so each command sent directly needs its own
        // increment before stateNow is used again.
        ++commandsSent;
        stateNow();
        const QPoint from = page.at(150, 200);
        // The stroke runs level from column 150 to 450 at height 200. It is 100 above the bar, so
        // the two never touch and can be judged separately.
        QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(450, 200), 25)));
        command("invoke selectToolById 0");
        ++commandsSent;
        stateNow();
        QVERIFY(userlayersprogramWaitForDark(x, page.at(400, 200), true));
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - vrstvy.zt"));
        QList<QVariantMap> rows = zt::xtest::readRows(
            m_title, QStringLiteral("select created_by, src from items where type = 'freehand' order by id"));
        // The fixture wrote druhy's row first, so ordered by id the teacher's new row is at index
        // 1.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).value(QStringLiteral("created_by")).toString(), teacher.login);
        const QString teacherSrc = rows.at(1).value(QStringLiteral("src")).toString();
        {
            rows = zt::xtest::readRows(m_title, QStringLiteral("select left, top from items where type = 'freehand' "
                                                               "order by id"));
            const QImage drawn(QFileInfo(m_title).absolutePath() + QLatin1Char('/') + teacherSrc);
            const QPoint at(rows.at(1).value(QStringLiteral("left")).toInt(),
                            rows.at(1).value(QStringLiteral("top")).toInt());
            // Proves that the saved stroke is opaque in the columns where the eraser will pass.
            // Without it, the later value of 0 there could also mean that nothing was ever drawn.
            QCOMPARE(userlayersprogramMostOpaque(drawn, at, 395, 405), 255);
        }

        // Another title, then this one again from its file.
        command("invoke-text openOrDownloadTitlePath jiny/jiny.zt");
        state = waitForProbe(QStringLiteral("document"), m_other);
        QCOMPARE(state.value(QStringLiteral("document")), m_other);
        ++commandsSent;
        command("invoke-text openOrDownloadTitlePath vrstvy/vrstvy.zt");
        state = waitForProbe(QStringLiteral("document"), m_title);
        QCOMPARE(state.value(QStringLiteral("document")), m_title);
        ++commandsSent;
        state = zt::xtest::waitForShownPage(probePath);
        page = zt::xtest::findPageOnScreen(x, userlayersprogramGreen, userlayersprogramMark);
        QVERIFY2(page.isValid(), "the page is not on the screen again");
        // One point on the eraser's path and, at 180, one far to its left on the same stroke: the
        // first must clear, the second must stay.
        const QPoint erased = page.at(400, 200);
        const QPoint kept = page.at(180, 200);
        QVERIFY2(userlayersprogramWaitForDark(x, erased, true), "the teacher's stroke is not shown again");
        QVERIFY2(userlayersprogramWaitForDark(x, onOther, true), "the shared user's stroke is not shown again");

        // His eraser down across both strokes.
        command("invoke selectToolById 9");
        ++commandsSent;
        stateNow();
        const QPoint top = page.at(400, 170);
        // The path goes from height 170 to 340 in column 400. It crosses the teacher's stroke at
        // 200 and the whole bar from 300 to 323, so the bar survives because of its owner and not
        // because it was missed.
        QVERIFY(x.drag(top, zt::xtest::handPath(top, page.at(400, 340), 30)));
        command("invoke selectToolById 0");
        ++commandsSent;
        stateNow();
        QVERIFY2(userlayersprogramWaitForDark(x, erased, false), "the eraser left the teacher's stroke");
        zt::xtest::saveScreenshot(x, QStringLiteral("userlayers-erased.png"));
        // No waiting here: the wait above has already seen the erased place clear, and these two
        // points must simply still be dark.
        QVERIFY(userlayersprogramIsDark(x.grabScreen(), kept));
        QVERIFY2(userlayersprogramIsDark(x.grabScreen(), onOther), "the eraser took the other user's stroke");
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - vrstvy.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        // In the file: his picture holds the gap, the other one is whole.
        rows = zt::xtest::readRows(m_title, QStringLiteral("select created_by, src, left, top from items "
                                                           "where type = 'freehand' order by id"));
        // Still two rows, so the eraser changed the teacher's picture and neither removed his row
        // nor added another.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).value(QStringLiteral("created_by")).toString(), teacher.login);
        const QString folder = QFileInfo(m_title).absolutePath() + QLatin1Char('/');
        const QImage his(folder + rows.at(1).value(QStringLiteral("src")).toString());
        // A picture that failed to load would give 0 for every column and so pass the check for
        // the gap. It has to be ruled out first.
        QVERIFY2(!his.isNull(), qPrintable(teacherSrc));
        const QPoint origin(rows.at(1).value(QStringLiteral("left")).toInt(),
                            rows.at(1).value(QStringLiteral("top")).toInt());
        // His stroke is gone around the eraser's path and kept at its start.
        QCOMPARE(userlayersprogramMostOpaque(his, origin, 395, 405), 0);
        // Columns 160 to 200 are well away from the eraser, so full alpha here shows that only a
        // piece was taken and not the whole stroke.
        QCOMPARE(userlayersprogramMostOpaque(his, origin, 160, 200), 255);
        const QImage other(folder + QStringLiteral("images/user_images/druhy.png"));
        QCOMPARE(userlayersprogramMostOpaque(other, userlayersprogramOther.topLeft(), 395, 405), 255);
    }
};

ZT_TEST_MAIN(TestUserLayersProgram)
#include "tst_userlayersprogram.moc"
