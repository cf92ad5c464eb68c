// test-needs: xvfb
// The answers of an exercise map in the running program, driven like a user.
// A picture whose exercise map holds one answer box: its exercise form opened,
// "Správné odpovědi" lays a field over the box, "Praha" is typed into it; a
// right click offers "MathML o obrázky", whose dialog "MathML a obrázky" gets a
// new formula from "Nové MathML" and its editor, rendered off screen (the
// dialog's zoom label then reads 50 %). "OK", "OK", saved and read again: the
// box's answer holds "Praha" first and then the formula, whose picture is an
// indexed PNG.
#include "document/regions/answerimages.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest/QtTest>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The mark the test finds the picture by inside the editor's view.
const QColor answerimagesprogramOrange(240, 140, 20);
// In picture pixels, near the top left corner and clear of the answer box, which starts at x 150
// and y 200, so nothing laid over the box hides the mark.
const QRect answerimagesprogramMark(10, 10, 40, 40);
// Where the picture lies on the page, in page units. The 480 x 360 picture is shrunk to two thirds
// here, so page distances must not be mixed with the picture pixels that the mark and the box are
// given in.
const QRect answerimagesprogramPlace(460, 40, 320, 240);
// The answer box, in picture pixels.
const QRect answerimagesprogramBox(150, 200, 120, 40);

// Presses and releases at a screen point. The && chain stops at the first step that fails, so no
// button goes down when the pointer could not be moved.
bool answerimagesprogramClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

// Draws a pale picture with the orange mark on it and gives false when it cannot be written. The
// folder must exist already, as QImage::save creates none.
bool answerimagesprogramPicture(const QString &file, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 245, 225));
    QPainter painter(&image);
    painter.fillRect(answerimagesprogramMark, answerimagesprogramOrange);
    // The painter has to let go of the image before it is saved.
    painter.end();
    return image.save(file, "PNG");
}

// Builds the text for the item's region column: one closed cycle through the corners of the box.
// QRect's right and bottom are the last pixels inside, so 150, 200, 120 x 40 gives corners from
// (150, 200) to (269, 239).
QString answerimagesprogramRegionText()
{
    const QRect &box = answerimagesprogramBox;
    zt::ImageMapTextRegion region;
    region.kind = 3;
    region.cycles = {zt::Cycle(-1, 0, {box.topLeft(), QPoint(box.right(), box.top()), box.bottomRight(),
                                       QPoint(box.left(), box.bottom())})};
    // One answer that is empty, not a list without answers. The typed word takes this place, which
    // is why the formula is later expected second.
    region.fields = QStringList{QString()};
    return zt::imageMapText(region);
}

} // namespace

// initTestCase writes the document and fills path, title and image; the test drives the program on
// that file and compares the saved row with them. The paths of the probe and commands files are
// members of the base class, set before the program starts.
class TestAnswerImagesProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    Keyboard keys;
    QString describedPath;
    QString path;
    QString title;
    // Row id of the inserted picture, -1 until initTestCase has stored it.
    int image = -1;

    // Clicks the middle of whatever is found under the name, an object name or a visible text. A
    // failed check leaves just this helper, so the calling test goes on to its own next check.
    void clickLocated(const QString &name)
    {
        const QRect rect = locateOnScreen(name);
        QVERIFY2(!rect.isEmpty(), qPrintable(name));
        QVERIFY(answerimagesprogramClick(x, rect.center()));
    }

    // Where picture pixel (0, 0) lies on the screen, by the mark in the view.
    QPoint pictureOrigin()
    {
        // In screen coordinates; empty when the view is not found, which ends the search at once
        // with a null point.
        const QRect view = locateOnScreen(QStringLiteral("imageMapView"));
        if (view.isEmpty())
            return QPoint();
        QElapsedTimer timer;
        timer.start();
        // The view may be on the screen before its picture is painted, so the search repeats about
        // every 100 ms for up to 15 seconds.
        while (timer.elapsed() < 15000) {
            // Only the view is searched, so the result counts from the view's corner. With the
            // view at (300, 200) and the mark found at (60, 50), the origin is (300 + 60 - 10, 200
            // + 50 - 10) = (350, 240).
            const QRect found = zt::xtest::findColour(x.grabScreen().copy(view), answerimagesprogramOrange, 8);
            // The exact size shows that the mark is fully painted and drawn one to one. Callers
            // rely on this when they add picture pixels to the origin without scaling.
            if (found.size() == answerimagesprogramMark.size())
                return view.topLeft() + found.topLeft() - answerimagesprogramMark.topLeft();
            QThread::msleep(100);
        }
        qWarning() << "no mark of the picture in the editor's view" << view;
        return QPoint();
    }

private slots:
    // Qt Test runs this after a test function even when a check made it return early. The program
    // is then still a child of this object and is found by its name; after a full run it has been
    // deleted and nothing is found.
    void cleanup()
    {
        if (auto *program = findChild<QProcess *>(QStringLiteral("program"))) {
            program->kill();
            program->waitForFinished(10000);
            delete program;
        }
    }

    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString folder = TestEnv::freshDir(QStringLiteral("odpovedi"));
        path = folder + QStringLiteral("/odpovedi.zt");
        title = QStringLiteral("Quorvane - odpovedi.zt");
        QDir().mkpath(folder + QStringLiteral("/images"));
        // The file has to lie beside the document under the same relative path as the src value
        // inserted below.
        QVERIFY(answerimagesprogramPicture(folder + QStringLiteral("/images/sesit.png"), QSize(480, 360)));
        zt::DocumentRecord record;
        record.name = QStringLiteral("Odpovedi");
        zt::ScrivoFile document(path, record);
        // The query uses Qt's default database connection, which is not opened here directly, so
        // the document object has to be created first.
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, region) "
                                 "values(:page, 'image', 'images/sesit.png', :left, :top, :width, :height, 65, "
                                 ":region)"));
        q.bindValue(QStringLiteral(":page"), document.actPageId());
        q.bindValue(QStringLiteral(":left"), answerimagesprogramPlace.left());
        q.bindValue(QStringLiteral(":top"), answerimagesprogramPlace.top());
        q.bindValue(QStringLiteral(":width"), answerimagesprogramPlace.width());
        q.bindValue(QStringLiteral(":height"), answerimagesprogramPlace.height());
        q.bindValue(QStringLiteral(":region"), answerimagesprogramRegionText());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        image = q.lastInsertId().toInt();
        // The program reads the file from another process, so the row must be committed before it
        // starts.
        document.commit();
    }

    void typedAndFormulaAnswers()
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        auto *program = new QProcess(this);
        // cleanup looks the process up by this name.
        program->setObjectName(QStringLiteral("program"));
        QVERIFY(zt::xtest::startStaged(*program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QVERIFY2(x.waitForWindow(title, 20000), "no window with the document's title");

        // The item is addressed by a point inside it, in page units: the centre works out as (619,
        // 159).
        command(QStringLiteral("invoke-item %1 %2 editImageMapsExc")
                    .arg(answerimagesprogramPlace.center().x())
                    .arg(answerimagesprogramPlace.center().y())
                    .toUtf8());
        const unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Mapa cvičení"));
        QVERIFY2(editor, "no exercise map editor");
        const QPoint origin = pictureOrigin();
        QVERIFY(!origin.isNull());
        // The middle of the box is (209, 219) in picture pixels, added unscaled to the origin.
        const QPoint field = origin + answerimagesprogramBox.center();

        clickLocated(QStringLiteral("butCorrectAnswers"));
        // The field has to be in place before the click, or the click would land on the bare
        // picture.
        zt::xtest::waitForStillScreen(x);
        QVERIFY(answerimagesprogramClick(x, field));
        keys.type(editor, QStringLiteral("Praha"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("answerimages-field.png"));
        // The field's own menu, over the editor: its entry is found in the open menu.
        QVERIFY(x.movePointer(field.x(), field.y()) && x.pressButton(true, 3) && x.pressButton(false, 3));
        clickLocated(QStringLiteral("MathML o obrázky"));
        QVERIFY2(describedWindow(x, describedPath, QStringLiteral("MathML a obrázky")), "no answer images dialog");
        clickLocated(QStringLiteral("butNewMathML"));
        QVERIFY2(describedWindow(x, describedPath, QStringLiteral("Editor MathML")), "no formula editor");
        // "butOK" is clicked in three windows in turn: formula editor, images dialog, map editor.
        // Before the next one is clicked, the window meant has to be in front.
        clickLocated(QStringLiteral("butOK"));
        // Rendered: the new formula is current at its zoom of one half, and
        // "OK" is enabled again.
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Zoom: 50%"), 30000);
        QVERIFY2(front.contains(QStringLiteral("Zoom: 50%")), qPrintable(front.join(QLatin1Char('|'))));
        QCOMPARE(front.value(0), QStringLiteral("MathML a obrázky"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("answerimages.png"));
        clickLocated(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("MathML a obrázky")), "the answer images dialog stayed");
        front = waitForDescribedFront(describedPath, QStringLiteral("Mapa cvičení"));
        QCOMPARE(front.value(0), QStringLiteral("Mapa cvičení"));
        zt::xtest::saveScreenshot(x, QStringLiteral("answerimages-editor.png"));
        clickLocated(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Mapa cvičení")), "the editor stayed");
        command("invoke on_actionSave_triggered");
        // Waits on the probe between saving and quitting, so the two commands are not sent back to
        // back.
        waitForProbe(QStringLiteral("title"), title);
        command("invoke on_actionQuit_triggered");
        QVERIFY2(program->waitForFinished(30000), "the program did not end");
        QCOMPARE(program->exitCode(), 0);
        delete program;

        const QList<QVariantMap> rows =
            zt::xtest::readRows(path, QStringLiteral("select id, region from items where type = 'image'"));
        QCOMPARE(rows.size(), 1);
        // The same id shows that the row was changed in place, not replaced.
        QCOMPARE(rows.first().value(QStringLiteral("id")).toInt(), image);
        zt::ImageMapTextList stored;
        stored.fromRegionText(rows.first().value(QStringLiteral("region")).toString());
        QCOMPARE(stored.regions.size(), 1);
        const QStringList answers = stored.regions.first().fields;
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.at(0), QStringLiteral("Praha"));
        QVERIFY2(answers.at(1).startsWith(QLatin1String("MathML:")), qPrintable(answers.at(1).left(80)));
        // The zoom of one half, stored as a ratio.
        QVERIFY2(answers.at(1).contains(QLatin1String(",1:2,")), qPrintable(answers.at(1).left(120)));
        // Base64 has no comma, so the part after the last comma is the whole picture.
        const QByteArray png =
            QByteArray::fromBase64(answers.at(1).section(QLatin1Char(','), -1).toLatin1());
        // The signature takes 8 bytes; chunk length, chunk name, width and height take 4 each and
        // the bit depth 1, which puts the colour type at byte 25.
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        // IHDR: colour type 3, a palette.
        QCOMPARE(int(quint8(png.at(25))), 3);
        QString text;
        // Reads the answers back with the program's own parser: the plain one comes out as text,
        // the formula as a picture that still carries its MathML source.
        const QList<zt::AnswerImage> pictures = zt::parseAnswerImages(answers, &text);
        QCOMPARE(text, QStringLiteral("Praha"));
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().kind, int(zt::AnswerImage::MathML));
        QVERIFY(pictures.first().mathml.contains(QLatin1String("<mfrac>")));
    }
};

ZT_TEST_MAIN(TestAnswerImagesProgram)
#include "tst_answerimagesprogram.moc"
