// test-needs: xvfb
// The answer box of a picture in the staged program, seen as a user sees it.
// A magenta picture of 400 x 200 pixels carries, besides a token of its own,
// an answer box over picture pixels (40, 40) to (240, 140) whose answer is the
// text "Praha" and a yellow picture of 200 x 100 at zoom 1:1 in the box's
// top-left corner. A click on the picture opens "Detail položky", and
// "Zobrazit výsledky" lays the answer over it: the yellow picture covers a
// quarter of the picture's width, a tenth of it from its left edge, with the
// text beside it. "Vlastnosti..." then gives the item a picture file of half
// the size: the box follows the new picture and takes its answer along, so
// the detail shows the yellow picture in the same place of the picture, now
// at half its zoom. Saved and read again, the item's region holds the own
// token first, then the box over (20, 20) to (120, 70) with "Praha" and the
// yellow picture at zoom 1:2.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor answerboxprogramMagenta(200, 30, 200);
const QColor answerboxprogramYellow(255, 255, 0);
const QColor answerboxprogramBlue(0, 0, 255);
const QRect answerboxprogramPlace(100, 100, 400, 200);

QImage answerboxprogramFilled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QString answerboxprogramPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The quoted list of a region token: each field in double quotes.
QString answerboxprogramToken(const QStringList &fields)
{
    QStringList quoted;
    for (QString field : fields)
        quoted << QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return QStringLiteral("ImageMap:") + quoted.join(QLatin1Char(','));
}

// Pixels of the colour within the rectangle of the screen.
int answerboxprogramCount(const QImage &screen, const QRect &area, const QColor &colour)
{
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace

class TestAnswerBoxProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // A click on the picture opens its detail; "Zobrazit výsledky" there lays
    // the answers over it. Where the picture and the yellow answer picture
    // show, as fractions of the picture's width and height: the answer's left
    // edge, top edge, width and height. Escape closes the window again.
    QRectF answerInDetail(XClient &x, Keyboard &keys, const QPoint &onPicture, const QString &shot)
    {
        QRectF result;
        [&] {
            QVERIFY(zt::xtest::clickOnScreen(x, onPicture));
            const unsigned long detail = x.waitForWindow(QStringLiteral("Detail položky"), 20000);
            QVERIFY2(detail, "no item detail window");
            const QRect button = locateOnScreen(QStringLiteral("butShowAnswers"));
            QVERIFY2(!button.isEmpty(), "no \"Zobrazit výsledky\" in the detail window");
            QVERIFY(zt::xtest::clickOnScreen(x, button.center()));
            const QRect frame(x.windowPosition(detail), x.windowSize(detail));
            QRect picture;
            QRect answer;
            QImage screen;
            QElapsedTimer timer;
            timer.start();
            do {
                screen = zt::xtest::waitForStillScreen(x).copy(frame);
                picture = zt::xtest::findColour(screen, answerboxprogramMagenta, 12);
                answer = zt::xtest::findColour(screen, answerboxprogramYellow, 12);
            } while ((answer.isEmpty() || picture.isEmpty()) && timer.elapsed() < 15000);
            zt::xtest::saveScreenshot(x, shot);
            QVERIFY2(!picture.isEmpty(), "the picture is not in the detail window");
            QVERIFY2(!answer.isEmpty(), "no answer picture over the picture");
            // The text answer is drawn in the window's answer colour within the box.
            const QRectF box(picture.left() + picture.width() * 0.1, picture.top() + picture.height() * 0.2,
                             picture.width() * 0.5, picture.height() * 0.5);
            QVERIFY2(answerboxprogramCount(screen, box.toRect(), answerboxprogramBlue) > 20, "no answer text in the box");
            const double w = picture.width();
            const double h = picture.height();
            result = QRectF((answer.left() - picture.left()) / w, (answer.top() - picture.top()) / h,
                            answer.width() / w, answer.height() / h);
            keys.press(detail, XK_Escape);
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Detail položky")));
        }();
        return result;
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void answerFollowsANewPicture()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("odpovedi"));
        const QString path = folder + QStringLiteral("/odpovedi.zt");
        QDir().mkpath(folder + QStringLiteral("/images"));
        QVERIFY(answerboxprogramFilled(QSize(400, 200), answerboxprogramMagenta)
                    .save(folder + QStringLiteral("/images/mapa.png"), "PNG"));
        QVERIFY(answerboxprogramFilled(QSize(200, 100), answerboxprogramMagenta)
                    .save(folder + QStringLiteral("/images/mala.png"), "PNG"));
        const QString yellow = answerboxprogramPng(answerboxprogramFilled(QSize(200, 100), answerboxprogramYellow));
        const QString box = answerboxprogramToken({QStringLiteral("Answer"), QStringLiteral("40,40;40,140;240,140;240,40"),
                                                   QStringLiteral("Praha"), QStringLiteral("Image:1:1,0,0,") + yellow});
        zt::test::writeEmptyDocument(path, QStringLiteral("Odpovedi"), QSize(800, 600));
        int pictureId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            pictureId = zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/mapa.png"),
                                              answerboxprogramPlace, 65);
            QVERIFY(pictureId > 0);
            q.prepare(QStringLiteral("update items set region = ? where id = ?"));
            q.addBindValue(QStringLiteral("own:1|") + box);
            q.addBindValue(pictureId);
            QVERIFY(q.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        XClient x;
        Keyboard keys;
        QProcess program;
        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, answerboxprogramMagenta, answerboxprogramPlace);
        QVERIFY2(page.isValid(), "the picture is not on the screen");
        const QPoint onPicture = page.at(450, 250);

        // The box's answer over the stored picture: the yellow picture fills
        // the top-left quarter of the box, 200 x 100 canvas units of 400 x 200.
        const QRectF before = answerInDetail(x, keys, onPicture, QStringLiteral("answerbox-before.png"));
        if (QTest::currentTestFailed())
            return;
        const QRectF expected(0.1, 0.2, 0.25, 0.25);
        const auto near = [](const QRectF &a, const QRectF &b) {
            return qAbs(a.left() - b.left()) < 0.02 && qAbs(a.top() - b.top()) < 0.02
                   && qAbs(a.width() - b.width()) < 0.02 && qAbs(a.height() - b.height()) < 0.02;
        };
        QVERIFY2(near(before, expected), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(before.left()).arg(before.top())
                                                         .arg(before.width()).arg(before.height())));

        // A picture file of half the size, typed into "Vlastnosti...".
        QVERIFY(chooseFromContextMenu(x, m_described, onPicture, QStringLiteral("Vlastnosti...")));
        const unsigned long dialog = describedWindow(x, m_described, QStringLiteral("Vlastnosti položky"));
        QVERIFY2(dialog, "no property dialog for the picture");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, QStringLiteral("Vlastnosti položky"), QStringLiteral("src"),
                                 QStringLiteral("mala.png")));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The box and its answer went along with the picture.
        const QRectF after = answerInDetail(x, keys, onPicture, QStringLiteral("answerbox-after.png"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(near(after, expected), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(after.left()).arg(after.top())
                                                       .arg(after.width()).arg(after.height())));

        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - odpovedi.zt"), 10000);
        QVERIFY(window);
        QVERIFY(closeSavingChanges(x, program, window));

        const QList<QVariantMap> rows =
            zt::xtest::readRows(path, QStringLiteral("select src, region from items where id = %1").arg(pictureId));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value(QStringLiteral("src")).toString(), QStringLiteral("images/mala.png"));
        const QString region = rows.at(0).value(QStringLiteral("region")).toString();
        const QString scaledBox = answerboxprogramToken({QStringLiteral("Answer"), QStringLiteral("20,20;20,70;120,70;120,20"),
                                                         QStringLiteral("Praha"), QStringLiteral("Image:1:2,0,0,") + yellow});
        QCOMPARE(region, QStringLiteral("own:1|") + scaledBox);
    }
};

ZT_TEST_MAIN(TestAnswerBoxProgram)
#include "tst_answerboxprogram.moc"
