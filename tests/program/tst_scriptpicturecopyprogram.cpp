// test-needs: xvfb
// The staged program with a green picture and a script item whose script
// copies the picture beside it with a script of its own that hides the
// original: q.copyNewImg(original, 300, 40, 100, 100, true, script, false). A
// press on the script item puts the copy on the page; a press on the copy
// then runs the copy's script at once, and the original leaves the screen.
// After a save the copy's row holds its place, its size and its script.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor scriptpicturecopyprogramGreen(0x20, 0xc0, 0x40);
const QColor scriptpicturecopyprogramIcon(230, 0, 230);

int scriptpicturecopyprogramInsert(int pageId, const QString &type, const QString &src, const QString &picture,
                                   const QRect &box)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, layer) "
                             "values(?, ?, ?, ?, ?, ?, ?, ?, 60)"));
    for (const QVariant &v : {QVariant(pageId), QVariant(type), QVariant(src), QVariant(picture),
                              QVariant(box.left()), QVariant(box.top()), QVariant(box.width()),
                              QVariant(box.height())})
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

} // namespace

class TestScriptPictureCopyProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void copyRunsItsScriptAtOnce()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("kopie"));
        const QString path = folder + QStringLiteral("/kopie.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QImage green(100, 100, QImage::Format_RGB32);
        green.fill(scriptpicturecopyprogramGreen);
        QVERIFY(green.save(folder + QStringLiteral("/images/zelena.png")));
        QImage icon(60, 60, QImage::Format_RGB32);
        icon.fill(scriptpicturecopyprogramIcon);
        QVERIFY(icon.save(folder + QStringLiteral("/images/skript.png")));
        int original = -1;
        QString copyScript;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kopie");
            zt::ScrivoFile document(path, record);
            const int page = document.actPageId();
            original = scriptpicturecopyprogramInsert(page, QStringLiteral("image"), QStringLiteral("images/zelena.png"),
                                                      QString(), QRect(40, 40, 100, 100));
            QVERIFY(original > 0);
            copyScript = QStringLiteral("q.hide(q.itemId(%1));").arg(original);
            const QString script = QStringLiteral("q.copyNewImg(q.itemId(%1), 300, 40, 100, 100, true, \"%2\", false);")
                                       .arg(original)
                                       .arg(copyScript);
            QVERIFY(scriptpicturecopyprogramInsert(page, QStringLiteral("script"), script,
                                                   QStringLiteral("images/skript.png"), QRect(40, 300, 80, 80))
                    > 0);
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForShownPage(probePath);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kopie.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const QRect alone = zt::xtest::waitForColourChange(x, scriptpicturecopyprogramGreen, QRect(), 20000);
        QVERIFY2(!alone.isEmpty(), "the picture is not on the screen");
        const QRect scriptIcon = zt::xtest::waitForColourChange(x, scriptpicturecopyprogramIcon, QRect(), 20000);
        QVERIFY2(!scriptIcon.isEmpty(), "the script item is not on the screen");

        // The copy beside the original: the green spans both.
        QVERIFY(zt::xtest::clickOnScreen(x, scriptIcon.center()));
        // The page's scale from the original's 100 pixels; the copy ends 360
        // pixels right of the original's left edge, level with it.
        const double scale = alone.width() / 100.0;
        QRect both;
        const bool copied = QTest::qWaitFor(
            [&] {
                both = zt::xtest::findColour(x.grabScreen(), scriptpicturecopyprogramGreen);
                return qAbs(both.right() - (alone.left() + 360 * scale)) <= 4 && qAbs(both.top() - alone.top()) <= 2
                    && qAbs(both.height() - alone.height()) <= 4;
            },
            20000);
        QVERIFY2(copied, "the copy did not come beside the picture");
        zt::xtest::saveScreenshot(x, QStringLiteral("picturecopy-both.png"));

        // A press on the copy: the original goes, the copy stays.
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(both.right() - alone.width() / 2, both.center().y())));
        // (The press first selects the copy, which redraws it with its frame.)
        QRect left;
        const bool originalGone = QTest::qWaitFor(
            [&] {
                left = zt::xtest::findColour(x.grabScreen(), scriptpicturecopyprogramGreen);
                return !left.isEmpty() && left.left() > alone.right();
            },
            20000);
        QVERIFY2(originalGone, "the press on the copy did not run its script");
        QVERIFY2(left.width() < both.width() / 2, "the copy went as well");
        zt::xtest::saveScreenshot(x, QStringLiteral("picturecopy-pressed.png"));

        saveNow();
        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kopie"));
        {
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery rows(db);
            QVERIFY(rows.exec(QStringLiteral("select left, top, width, height, script from items "
                                             "where type = 'image' and id <> %1").arg(original)));
            QVERIFY2(rows.next(), "no row of the copy");
            QCOMPARE(QRect(rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(), rows.value(3).toInt()),
                     QRect(300, 40, 100, 100));
            QCOMPARE(rows.value(4).toString(), copyScript);
            QVERIFY(!rows.next());
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kopie"));
    }
};

ZT_TEST_MAIN(TestScriptPictureCopyProgram)
#include "tst_scriptpicturecopyprogram.moc"
