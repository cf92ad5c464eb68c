// test-needs: xvfb
// The scene exercise in the running program, made as a teacher makes it with
// the configurator preferred: "Scéna..." opens "Konfigurátor scény" (its
// zoom-out button the main window's magnifier), a path of
// two points is drawn ("Nová cesta", a click, a drag with the right button
// that adds the second point), a picture from outside the document is placed
// on the path's first point and attached to it, OK and "Cvičení" in "Nové
// cvičení". "tmpl10_sample.xml" holds the sprite, its copied picture and its
// path. On the page the inserted scene plays: a click sends the ship to the
// path's end and "Skvěle!" shows. Saved and opened again: the "web" row of
// "…/tmpl10.html", the file as OK wrote it, and "Upravit cvičení..." showing
// the picture and the points where they were. The insertion needs the
// scene's player among the program's resources; without it the test stops
// after the file, skipped. A picture that cannot be copied into the
// document is told in one box, and OK writes nothing until it can be.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include "net/resources/playercatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const char sceneconfigTitle[] = "Konfigurátor scény";

} // namespace

class TestSceneConfigProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // Where the scene's origin lies on the screen (the scene is unscaled).
    QPoint origin;
    // The path's first point, where the first click put it.
    QPoint firstPoint;

    QPoint onScene(int sx, int sy) const { return origin + QPoint(sx, sy); }

    // The scene point the information label shows ("x, y"), once it shows one.
    QPoint shownPoint()
    {
        // After a new path's first point the label goes on with how to add more.
        const QRegularExpression pattern(QStringLiteral("^(-?\\d+), (-?\\d+)( – .*)?$"));
        for (int attempt = 0; attempt < 20; ++attempt) {
            for (const QString &line : waitForDescribedFront(describedPath, QStringLiteral("\x01"), 500)) {
                const QRegularExpressionMatch match = pattern.match(line);
                if (match.hasMatch())
                    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
            }
        }
        return QPoint(-1, -1);
    }

    // The scene's origin from a click with the new-path tool near the
    // view's top-left corner, which starts the path at (sx, sy).
    void findOrigin(const QRect &view, int sx, int sy)
    {
        const QPoint at = view.topLeft() + QPoint(sx + 2, sy + 2);
        QVERIFY(zt::xtest::clickOnScreen(x, at));
        const QPoint shown = shownPoint();
        QVERIFY2(shown.x() >= sx - 2 && shown.x() <= sx + 2 && shown.y() >= sy - 2 && shown.y() <= sy + 2,
                 qPrintable(QStringLiteral("%1, %2").arg(shown.x()).arg(shown.y())));
        origin = at - shown;
        firstPoint = shown;
    }

    // A 60 x 40 picture of one colour in a fresh folder outside the document.
    static QString shipPicture(const QString &folderName, const QColor &colour)
    {
        const QString file = TestEnv::freshDir(folderName) + QStringLiteral("/lod.png");
        QImage ship(60, 40, QImage::Format_RGB32);
        ship.fill(colour);
        return ship.save(file) ? file : QString();
    }

    QString pointText(int dx, int dy) const
    {
        return QStringLiteral("%1, %2").arg(firstPoint.x() + dx).arg(firstPoint.y() + dy);
    }

    // The information label's "x, y" once it reads so.
    void expectInfo(const QString &text)
    {
        const QStringList front = waitForDescribedFront(describedPath, text);
        QVERIFY2(front.contains(text), qPrintable(front.join(QLatin1Char('|'))));
    }

    // A new picture, not on a path, centred at the view's (200, 150).
    QPoint placeStaticPicture(const QRect &view, const QString &pictureFile)
    {
        const QPoint drop = view.topLeft() + QPoint(200, 150);
        [&] {
            QVERIFY2(clickNamed(x, QStringLiteral("newImgButton")), "no \"Nový obrázek\"");
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), pictureFile),
                     "no picture chooser");
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Zvol obrázek")));
            QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
            for (int step = 10; step >= 0; --step)
                QVERIFY(x.movePointer(drop.x() + 3 * step, drop.y() + 2 * step));
            QVERIFY(zt::xtest::clickOnScreen(x, drop));
            bool placed = false;
            for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
                for (const QString &line : waitForDescribedFront(describedPath, QStringLiteral("\x01"), 500))
                    placed = placed || line.endsWith(QLatin1String("; 60, 40"));
            }
            QVERIFY2(placed, "the placed picture is not 60 x 40");
        }();
        return drop;
    }

    void drawSceneAndPicture(const QString &pictureFile)
    {
        const QRect view = locateOnScreen(QStringLiteral("sceneView"));
        QVERIFY(!view.isEmpty());
        QVERIFY2(clickNamed(x, QStringLiteral("newPathButton")), "no \"Nová cesta\"");
        findOrigin(view, 100, 120);
        if (QTest::currentTestFailed())
            return;
        // A drag with the right button from the point adds the second point.
        const QPoint first = onScene(firstPoint.x(), firstPoint.y());
        QVERIFY(x.movePointer(first.x(), first.y()) && x.pressButton(true, 3));
        for (int step = 1; step <= 10; ++step)
            QVERIFY(x.movePointer(first.x() + 20 * step, first.y()));
        QVERIFY(x.pressButton(false, 3));
        expectInfo(pointText(200, 0));

        // The picture, chosen from outside the document, dropped on the first point.
        QVERIFY2(clickNamed(x, QStringLiteral("newImgButton")), "no \"Nový obrázek\"");
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), pictureFile), "no picture chooser");
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Zvol obrázek")));
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
        for (int step = 10; step >= 0; --step)
            QVERIFY(x.movePointer(first.x() + 3 * step, first.y() + 2 * step));
        QVERIFY(zt::xtest::clickOnScreen(x, first));
        const unsigned long attach = zt::xtest::waitForDialog(x, QStringLiteral("Přiřazení k cestě"));
        QVERIFY2(attach, "no question about attaching the picture");
        expectInfo(QStringLiteral("Přiřadit obrázek k cestě?"));
        keys.press(attach, XK_Return); // "Ano", the default
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Přiřazení k cestě")));
        expectInfo(pointText(-30, -20) + QStringLiteral("; 60, 40"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    void configuratorInsertionAndReopening()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("scena"));
        const QString path = folder + QStringLiteral("/scena.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Scéna"), QSize(1024, 768));
        const QString pictureFile = shipPicture(QStringLiteral("obrazky"), QColor(0xff, 0x00, 0x00));
        QVERIFY(!pictureFile.isEmpty() && keys.bindLetters(pictureFile));

        const QString title = QStringLiteral("Quorvane - scena.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        command("invoke on_actionInsTmpl10Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(sceneconfigTitle));
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
        // The zoom-out button shows the main window's magnifier, whose lens is light blue.
        const QRect zoomOut = locateOnScreen(QStringLiteral("butZoomMinus"));
        QVERIFY(!zoomOut.isEmpty());
        QVERIFY2(!zt::xtest::findColourIn(zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32),
                                          QColor(210, 230, 250), zoomOut)
                      .isEmpty(),
                 "the zoom-out button shows no magnifier lens");
        drawSceneAndPicture(pictureFile);
        if (QTest::currentTestFailed()) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-scene-configurator.png"));
            return;
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("scene-configurator.png"));
        QVERIFY(clickNamed(x, QStringLiteral("saveButton")));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(sceneconfigTitle)));

        // What OK wrote: the sprite with its copied picture and its path.
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QFile config(exercise + QStringLiteral("/tmpl10_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        const int fx = firstPoint.x();
        const int fy = firstPoint.y();
        const QRegularExpression sprite(
            QStringLiteral("<sprite src=\"(\\.\\./\\.\\./images/user_images/[^\"]+)\" left=\"%1\" top=\"%2\" width=\"60\" "
                           "height=\"40\" speed=\"normal\">\n<path>\n<point x=\"%1\" y=\"%2\" />\n<point x=\"%3\" "
                           "y=\"%2\" />\n</path>\n</sprite>\n")
                .arg(fx)
                .arg(fy)
                .arg(fx + 200));
        const QRegularExpressionMatch match = sprite.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("<image ")));
        QVERIFY(text.contains(QStringLiteral("mode=\"click2\" >")));
        const QImage copy(QDir(exercise).filePath(match.captured(1)));
        QCOMPARE(copy.size(), QSize(60, 40));

        if (zt::mapResourcePath(QStringLiteral("tmpl10")).isEmpty()) {
            // Without the scene's own player the page cannot be inserted.
            program.kill();
            program.waitForFinished(30000);
            QSKIP("no scene player in the program: inserting, saving and reopening need it");
        }

        newExercise(QStringLiteral("Lod"));
        if (QTest::currentTestFailed())
            return;

        // On the page the inserted scene plays: the ship centred on the
        // path's first point, a click ("Přesun kliknutím") sends it to the
        // second, the path's end, and the final message shows.
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        const QRect pageView = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!pageView.isEmpty());
        const QColor shipColour(0xff, 0x00, 0x00);
        const auto shipAt = [&](const QImage &s) { return zt::xtest::findColourIn(s, shipColour, pageView); };
        QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return !shipAt(s).isEmpty(); }, 30000);
        const QRect ship = shipAt(screen);
        QVERIFY2(!ship.isEmpty(), "the inserted scene shows no ship");
        const zt::xtest::PlayerPageOnScreen stage(ship, QRectF(fx - 30, fy - 20, 60, 40));
        QVERIFY2(std::abs(ship.height() - 40 * stage.scale) <= 3, qPrintable(zt::xtest::screenRectText(ship)));
        const auto arrived = [&](const QRect &found) {
            return !found.isEmpty() && std::abs(found.right() + 1 - stage.at(fx + 230, fy).x()) <= 3
                && std::abs(found.top() - stage.at(fx, fy - 20).y()) <= 3;
        };
        QVERIFY(zt::xtest::clickOnScreen(x, ship.center()));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return arrived(shipAt(s)) && zt::xtest::sceneFinalText(s, stage).contains(QStringLiteral("Skvěle"));
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("scene-played.png"));
        QVERIFY2(arrived(shipAt(screen)), qPrintable(zt::xtest::screenRectText(shipAt(screen))));
        const QString finalText = zt::xtest::sceneFinalText(screen, stage);
        QVERIFY2(finalText.contains(QStringLiteral("Skvěle!")), qPrintable(finalText));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-scene-close.png"));
            QFAIL("the program did not end after its window was closed");
        }

        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl10.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Lod"));
        // The playing changed nothing in the exercise's file.
        QFile played(exercise + QStringLiteral("/tmpl10_sample.xml"));
        QVERIFY(played.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(played.readAll()), text);
        // Opened again: "Upravit cvičení..." shows the picture and both points.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, QString::fromUtf8(sceneconfigTitle));
        QVERIFY(again);
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
        const QRect view = locateOnScreen(QStringLiteral("sceneView"));
        QVERIFY(!view.isEmpty());
        // The origin again from a path started on the empty scene and
        // deleted, then the picture away from its point, then the saved
        // path's second point.
        QVERIFY2(clickNamed(x, QStringLiteral("newPathButton")), "no \"Nová cesta\"");
        const QPoint saved = firstPoint;
        findOrigin(view, 500, 300);
        QVERIFY(clickNamed(x, QStringLiteral("delButton")));
        firstPoint = saved;
        QVERIFY(zt::xtest::clickOnScreen(x, onScene(fx - 10, fy + 15)));
        expectInfo(pointText(-30, -20) + QStringLiteral("; 60, 40"));
        QVERIFY(zt::xtest::clickOnScreen(x, onScene(fx + 200, fy)));
        expectInfo(pointText(200, 0));
        zt::xtest::saveScreenshot(x, QStringLiteral("scene-reopened.png"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(sceneconfigTitle)));
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // A picture that cannot be copied into the document (where its shared
    // pictures folder belongs lies a file): "OK" says so in one box naming
    // the file and the configurator stays open with nothing written; once
    // the folder can be made, "OK" writes the picture with its copy.
    void aPictureThatCannotBeCopiedIsToldOnce()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("scena-bez-obrazku"));
        const QString path = folder + QStringLiteral("/scena.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Scéna"), QSize(1024, 768));
        // The shared pictures lie two folders above the exercise's.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/swf/images")));
        const QString blocker = folder + QStringLiteral("/swf/images/user_images");
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString pictureFile = shipPicture(QStringLiteral("obrazky2"), QColor(0x00, 0x80, 0x00));
        QVERIFY(!pictureFile.isEmpty() && keys.bindLetters(pictureFile));

        const QString title = QStringLiteral("Quorvane - scena.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        command("invoke on_actionInsTmpl10Cfg_triggered");
        ++commandsSent;
        QVERIFY2(zt::xtest::waitForDialog(x, QString::fromUtf8(sceneconfigTitle)), "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
        const QRect view = locateOnScreen(QStringLiteral("sceneView"));
        QVERIFY(!view.isEmpty());
        placeStaticPicture(view, pictureFile);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(clickNamed(x, QStringLiteral("saveButton")));
        const unsigned long box = zt::xtest::waitForDialog(x, QStringLiteral("Chyba"));
        QVERIFY2(box, "no warning about the picture");
        // The box's text is described on one line.
        const QString told = QStringLiteral("Obrázky se nepodařilo uložit do dokumentu: ") + pictureFile;
        const QStringList front = waitForDescribedFront(describedPath, told);
        QVERIFY2(front.contains(told), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("scene-picture-not-copied.png"));
        keys.press(box, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        // No second box follows: the configurator is in front again and takes OK.
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
        const QString config = folder + QStringLiteral("/swf/user_swf/exc0001/tmpl10_sample.xml");
        QVERIFY(!QFile::exists(config));

        QVERIFY(QFile::remove(blocker));
        QVERIFY(clickNamed(x, QStringLiteral("saveButton")));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(sceneconfigTitle)));
        QFile written(config);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        const QRegularExpression image(QStringLiteral("<image src=\"(\\.\\./\\.\\./images/user_images/[^\"]+)\""));
        const QRegularExpressionMatch match = image.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QCOMPARE(QImage(QDir(folder + QStringLiteral("/swf/user_swf/exc0001")).filePath(match.captured(1))).size(),
                 QSize(60, 40));
        program.kill();
        program.waitForFinished(30000);
    }

    // A rotatable picture dragged with the right button turns about its
    // centre while the button is held and stands straight again when it is
    // let go; its menu opens after the release, not over the drag. OK writes
    // the picture as rotatable about its centre.
    void aRightDragTurnsARotatablePicture()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("scena-otaceni"));
        const QString path = folder + QStringLiteral("/scena.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Scéna"), QSize(1024, 768));
        const QColor colour(0x00, 0x00, 0xc0);
        const QString pictureFile = shipPicture(QStringLiteral("obrazky3"), colour);
        QVERIFY(!pictureFile.isEmpty() && keys.bindLetters(pictureFile));
        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, QStringLiteral("Quorvane - scena.zt"), describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        command("invoke on_actionInsTmpl10Cfg_triggered");
        ++commandsSent;
        QVERIFY2(zt::xtest::waitForDialog(x, QString::fromUtf8(sceneconfigTitle)), "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
        const QRect view = locateOnScreen(QStringLiteral("sceneView"));
        QVERIFY(!view.isEmpty());
        const QPoint centre = placeStaticPicture(view, pictureFile);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(chooseFromContextMenu(x, describedPath, centre, QStringLiteral("Umožnit otáčení")));
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());
        const auto shown = [&](const QImage &s) { return zt::xtest::findColourIn(s, colour, view); };
        // Pressed right of the centre and pulled upwards: the picture turns with the pointer.
        QVERIFY(x.movePointer(centre.x() + 20, centre.y()) && x.pressButton(true, 3));
        for (int step = 1; step <= 8; ++step)
            QVERIFY(x.movePointer(centre.x() + 20, centre.y() - 2 * step));
        QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return shown(s).height() > 55; });
        zt::xtest::saveScreenshot(x, QStringLiteral("scene-turning.png"));
        QVERIFY2(shown(screen).height() > 55, qPrintable(zt::xtest::screenRectText(shown(screen))));
        QVERIFY(x.pressButton(false, 3));
        const QStringList menu = waitForDescribedFront(describedPath, QStringLiteral("popup"));
        QVERIFY2(menu.value(0) == QLatin1String("popup") && menu.contains(QStringLiteral("Umožnit otáčení")),
                 qPrintable(menu.join(QLatin1Char('|'))));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return shown(s).size() == QSize(60, 40); });
        QCOMPARE(shown(screen).size(), QSize(60, 40));
        x.tapKey(XK_Escape);
        QVERIFY(!waitForDescribedFront(describedPath, QString::fromUtf8(sceneconfigTitle)).isEmpty());

        QVERIFY(clickNamed(x, QStringLiteral("saveButton")));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(sceneconfigTitle)));
        QFile written(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl10_sample.xml"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        QVERIFY2(text.contains(QStringLiteral("width=\"60\" height=\"40\" rot_dx=\"30\" rot_dy=\"20\"")), qPrintable(text));
        program.kill();
        program.waitForFinished(30000);
    }
};

ZT_TEST_MAIN(TestSceneConfigProgram)
#include "tst_sceneconfigprogram.moc"
