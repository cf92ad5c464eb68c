// test-needs: xvfb
// The icons of a page edited as a user edits them in the staged program: a
// jump whose kind picture is emptied in "Vlastnosti..." shows the plain jump
// symbol at once (not the tinted one), and the saved row has no picture; a
// script with a plain delay before a factor offers "Přečasovat...", which
// asks with the factor and saves only the factor's delay changed.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor iconitemsprogramMagenta(230, 30, 200);
const QString iconitemsprogramScript = QStringLiteral("setTimeout(a, 300); setTimeout(b, 500/2);");

int iconitemsprogramInsert(QSqlDatabase &db, int page, const QString &type, const QRect &place, const QString &src,
                           const QString &picture)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                             "created_by) values(?, ?, ?, ?, ?, ?, 65, ?, ?, '')"));
    for (const QVariant &v : {QVariant(page), QVariant(type), QVariant(place.x()), QVariant(place.y()),
                              QVariant(place.width()), QVariant(place.height()), QVariant(src), QVariant(picture)})
        q.addBindValue(v);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// Pixels of the screen area in the plain jump arrow's green-blue, whose blue
// is clearly below full: none in a symbol tinted blue (its blue channel is
// saturated, and so is the white page around it); the black and white of a
// selection frame do not count.
int iconitemsprogramUnsaturatedBlue(const QImage &screen, const QRect &area)
{
    const QImage rgb = screen.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    const QRect inside = area & rgb.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            if (qBlue(c) < 200 && qGreen(c) - qRed(c) > 40)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestIconItemsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void jumpPictureClearedAndScriptRetimed()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("ikony"));
        const QString path = folder + QStringLiteral("/ikony.zt");
        QDir().mkpath(folder + QStringLiteral("/images"));
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(iconitemsprogramMagenta);
        QVERIFY(picture.save(folder + QStringLiteral("/images/obrazek.png")));
        zt::test::writeEmptyDocument(path, QStringLiteral("Ikony"), QSize(800, 600));
        int jumpId = -1, scriptId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            QVERIFY(iconitemsprogramInsert(db, page, QStringLiteral("image"), QRect(100, 100, 200, 100),
                                           QStringLiteral("images/obrazek.png"), QString()) > 0);
            jumpId = iconitemsprogramInsert(db, page, QStringLiteral("jump"), QRect(400, 300, 48, 48),
                                            QStringLiteral("1"), QStringLiteral(":/general/resources/images/exc.png"));
            scriptId = iconitemsprogramInsert(db, page, QStringLiteral("script"), QRect(520, 300, 48, 48),
                                              iconitemsprogramScript, QString());
            QVERIFY(jumpId > 0 && scriptId > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QString described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        XClient x;
        Keyboard keys;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, iconitemsprogramMagenta, QRect(100, 100, 200, 100));
        QVERIFY2(page.isValid(), "the picture is not on the screen");
        const QRect jumpOnScreen(page.at(402, 302), page.at(446, 346));

        // The exercise-kind jump of an item without author: its blue copy.
        QCOMPARE(iconitemsprogramUnsaturatedBlue(x.grabScreen(), jumpOnScreen), 0);
        QVERIFY(chooseFromContextMenu(x, described, page.at(424, 324), QStringLiteral("Vlastnosti...")));
        const unsigned long dialog = describedWindow(x, described, QStringLiteral("Vlastnosti položky"));
        QVERIFY2(dialog, "no property dialog for the jump");
        QVERIFY(tabToField(keys, dialog, described, QStringLiteral("Vlastnosti položky"), QStringLiteral("prevImg")));
        keys.press(dialog, XK_a, ControlMask);
        keys.press(dialog, XK_BackSpace);
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        // The plain arrow shows at once (the picture is scaled in the
        // background: waited for on the screen).
        int plain = 0;
        for (int waited = 0; waited < 10000 && plain < 30; waited += 100) {
            plain = iconitemsprogramUnsaturatedBlue(x.grabScreen(), jumpOnScreen);
            if (plain < 30)
                QThread::msleep(100);
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("iconitems-plain-jump.png"));
        QVERIFY2(plain >= 30, qPrintable(QStringLiteral("%1 pixels of the plain symbol").arg(plain)));

        // The script: the factor 2 of its second delay, re-timed to 4.
        QVERIFY(chooseFromContextMenu(x, described, page.at(544, 324), QStringLiteral("Přečasovat...")));
        const unsigned long ask = describedWindow(x, described, QStringLiteral("Zrychlení skriptu"));
        QVERIFY2(ask, "no question for the new factor");
        keys.press(ask, XK_a, ControlMask);
        keys.type(ask, QStringLiteral("4"));
        keys.press(ask, XK_Return);
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        saveNow();
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ikony.zt"), 10000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, program, window));
        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select id, prev_img, src from items where id in (%1, %2) order by id")
                      .arg(jumpId)
                      .arg(scriptId));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(QStringLiteral("prev_img")).toString(), QString());
        QCOMPARE(rows.at(1).value(QStringLiteral("src")).toString(),
                 QStringLiteral("setTimeout(a, 300); setTimeout(b, 500/ 4);"));
    }
};

ZT_TEST_MAIN(TestIconItemsProgram)
#include "tst_iconitemsprogram.moc"
