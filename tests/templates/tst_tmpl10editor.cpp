// The scene editor of the scene exercise, in its configurator and its wizard:
// deleting points and pictures, the arrow steps, the grips, the z-values and
// the rotation mark, zoom, the pictures' sizes and their copies in the
// document, the configurator's zoom and hand icons, the mode message, and the
// wizard's page flow, header and background.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "templates/scene/tmpl10dialog.h"
#include "templates/scene/tmpl10editor.h"
#include "templates/scene/tmpl10wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Saves a plain red picture of the given size and returns its path. The file format follows from
// the suffix of the name, and a second call with the same folder and name overwrites the first
// picture.
QString tmpl10editorImage(const QString &folder, const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path);
    return path;
}

} // namespace

// The members hold the folders of the running test and are set anew by init(), so nothing saved by
// one test is found by the next. Editors and dialogs are local to each test.
class TestTmpl10Editor : public QObject {
    Q_OBJECT

    QString m_document;
    // The exercise's own folder. The dialogs get the same place as the relative path
    // "swf/user_swf/exc0001", so a test can prepare or inspect their files here.
    QString m_folder;
    // Pictures made here lie outside the exercise's folder, so saving has to copy them into the
    // document.
    QString m_pictures;

    // Makes a picture and hands it over to the editor. The width and height are a box to fit into,
    // not a promised size, and the last argument, the src, is left empty so that fillConfig() has
    // to store the file and fill it in.
    zt::Tmpl10Img *picture(zt::Tmpl10SceneEditor &editor, const QString &file, bool upscale = false, int w = 100,
                           int h = 100)
    {
        auto *img = new zt::Tmpl10Img(&editor, file, upscale, w, h, false, 0, 0, false, false, QString());
        editor.addPicture(img);
        return img;
    }

private slots:
    // The main window registers its icons in the program; here the test does.
    void initTestCase() { Q_INIT_RESOURCE(mainwindowicons); }

    // Qt Test calls this before each test and again for every data row, so rows cannot see each
    // other's files either.
    void init()
    {
        m_document = TestEnv::freshDir(QStringLiteral("doc10"));
        zt::setCurrentDocumentDir(m_document, 0);
        // Asked for only after the current document is set, so that the folder belongs to this
        // test's document.
        m_folder = zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
        m_pictures = TestEnv::freshDir(QStringLiteral("pictures10"));
    }

    void deletesPoints()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        zt::Tmpl10Path *path = editor.createPath(0, 0);
        editor.appendPathPoint(path, 10, 0);           // inner, deleted below
        zt::Tmpl10Point *last = editor.appendPathPoint(path, 20, 0); // as near as the oldest: the newer wins
        // Points are linked through older and newer. With points at 0, 10 and 20, the one before
        // the newest is the point at 10.
        zt::Tmpl10Point *inner = path->newest->older;
        zt::Tmpl10Img *sprite = picture(editor, tmpl10editorImage(m_pictures, "s.png", 40, 20));
        inner->attachPicture(sprite);
        editor.selectPoint(inner);
        editor.deleteSelected();
        QCOMPARE(editor.selectedPoint(), last);
        // The sprite is not lost with its point. It passes to the neighbour that becomes selected,
        // and its centre moves there.
        QCOMPARE(last->picture, sprite);
        QCOMPARE(sprite->centre(), QPointF(20, 0));
        QCOMPARE(last->older, path->oldest());
        QCOMPARE(path->oldest()->newer, last);
        // Both neighbours must hold the very same line item. Equal but separate lines would leave
        // one behind when a point moves.
        QVERIFY(last->lineToOlder == path->oldest()->lineToNewer);
        QCOMPARE(last->lineToOlder->line(), QLineF(0, 0, 20, 0));

        // The nearer neighbour when the distances differ.
        zt::Tmpl10Path *other = editor.createPath(100, 100);
        editor.appendPathPoint(other, 103, 100);
        editor.appendPathPoint(other, 110, 100);
        // The middle point is 3 away from the oldest and 7 from the newest, so the selection goes
        // to the oldest this time.
        editor.selectPoint(other->newest->older);
        editor.deleteSelected();
        QCOMPARE(editor.selectedPoint(), other->oldest());

        // The only point of a sprite's path takes the path and its sprite along.
        editor.selectPoint(last);
        // Deleting one of the two points left hands the sprite to the other, so the path now
        // consists of a single point.
        editor.deleteSelected();
        QCOMPARE(path->newest, path->oldest());
        QCOMPARE(path->newest->picture, sprite);
        editor.selectPoint(path->newest);
        editor.deleteSelected();
        // The one left is the second path. The first path and its sprite are no longer in the
        // editor, so the checks from here on ask the editor and do not touch the old pointers.
        QCOMPARE(editor.paths().size(), 1);
        QVERIFY(editor.pictures().isEmpty());
        QVERIFY(!editor.selectedPoint());
    }

    void aPressWithTheNewPathToolStartsAPath()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        editor.setFitOnFirstShow(true);
        editor.view()->resize(600, 400);
        editor.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.view()));
        // The wizard's view opens on the whole scene, as large as it fits.
        QTRY_VERIFY(editor.zoom() < 0.6);
        QVERIFY(editor.zoom() > 0.45);
        QVERIFY(editor.view()->viewport()->rect().contains(editor.view()->mapFromScene(QPointF(1, 1))));
        // The fit may come only after further events, so the far corner is waited for instead of
        // being checked once.
        QTRY_VERIFY(editor.view()->viewport()->rect().contains(editor.view()->mapFromScene(QPointF(1023, 767))));
        // The new path tool says what a click does, and then how the path goes on.
        editor.newPath();
        QVERIFY(editor.infoLabel()->fullText().contains(QStringLiteral("Klikněte")));
        // The view works in whole pixels. At a zoom near one half, a pixel covers about two scene
        // units, hence the tolerance of 3 below.
        const QPoint click = editor.view()->mapFromScene(QPointF(100, 120));
        QTest::mouseClick(editor.view()->viewport(), Qt::LeftButton, Qt::NoModifier, click);
        QCOMPARE(editor.paths().size(), 1);
        const QPointF at = editor.paths().at(0)->newest->pos();
        QVERIFY2(std::abs(at.x() - 100) < 3 && std::abs(at.y() - 120) < 3,
                 qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
        // The label starts with the point's real position, not the aimed one, so the expected text
        // is built from the point itself.
        QVERIFY2(editor.infoLabel()->fullText().startsWith(QStringLiteral("%1, %2 ").arg(at.x()).arg(at.y()))
                     && editor.infoLabel()->fullText().contains(QStringLiteral("pravým tlačítkem")),
                 qPrintable(editor.infoLabel()->fullText()));
        // The tool serves for one click and is then put away. Zero means that no tool is chosen.
        QCOMPARE(editor.tool(), char(0));
    }

    void theConfiguratorOpensAtItsPathsUnscaled()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        // The path lies near the bottom right corner, outside what a view of 400 by 300 shows at
        // the scene's origin. Seeing both points proves that the view scrolled to them.
        zt::Tmpl10Path *path = editor.createPath(850, 650);
        editor.appendPathPoint(path, 900, 700);
        editor.view()->resize(400, 300);
        editor.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.view()));
        QTRY_VERIFY(editor.view()->viewport()->rect().contains(editor.view()->mapFromScene(QPointF(900, 700))));
        QVERIFY(editor.view()->viewport()->rect().contains(editor.view()->mapFromScene(QPointF(850, 650))));
        // setFitOnFirstShow() was not called, so the scene keeps its natural size although it does
        // not fit.
        QCOMPARE(editor.zoom(), 1.0);
    }

    void aRightDragInsertsOnePoint_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("towards the newest") << 0;
        QTest::newRow("towards the oldest") << 1;
    }
    void aRightDragInsertsOnePoint()
    {
        QFETCH(int, direction);
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        zt::Tmpl10Path *path = editor.createPath(0, 0);
        zt::Tmpl10Point *middle = editor.appendPathPoint(path, 100, 0);
        editor.appendPathPoint(path, 200, 0);
        // The direction changes how the path is travelled, not the links between its points: 0
        // runs from the oldest to the newest, 1 the other way.
        path->direction = direction;
        editor.selectPoint(middle);
        // The events are built by hand and given straight to the editor, so no view has to be
        // shown. Only the difference between pos and lastPos matters: (0, 30) creates a point at
        // (100, 30), and (5, 5) then moves it to (105, 35).
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButtons(Qt::RightButton);
        move.setPos(QPointF(0, 30));
        move.setLastPos(QPointF(0, 0));
        editor.pointDragged(&move);
        move.setPos(QPointF(5, 35));
        move.setLastPos(QPointF(0, 30));
        editor.pointDragged(&move); // moves the new point, adds none
        QList<QPointF> order;
        for (zt::Tmpl10Point *p : path->travelOrder())
            order << p->pos();
        // The new point follows the dragged one in the order of travel. It therefore lands on the
        // newer side for direction 0 and on the older side for direction 1.
        const QList<QPointF> expected = direction == 0 ? QList<QPointF>{{0, 0}, {100, 0}, {105, 35}, {200, 0}}
                                                       : QList<QPointF>{{200, 0}, {100, 0}, {105, 35}, {0, 0}};
        QCOMPARE(order, expected);
        zt::Tmpl10Point *created = editor.selectedPoint();
        QCOMPARE(created->pos(), QPointF(105, 35));
        // Every line joins its two points.
        for (zt::Tmpl10Point *p = path->newest; p->older; p = p->older) {
            QVERIFY(p->lineToOlder == p->older->lineToNewer);
            QCOMPARE(p->lineToOlder->line(), QLineF(p->older->pos(), p->pos()));
        }
        // The background, eight grips, four points and three lines. A line that was replaced but
        // left in the scene would raise the count.
        QCOMPARE(editor.scene()->items().size(), 1 + 8 + 4 + 3);
    }

    void deletingASpriteKeepsItsPath()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        zt::Tmpl10Path *path = editor.createPath(50, 50);
        zt::Tmpl10Img *sprite = picture(editor, tmpl10editorImage(m_pictures, "s.png", 40, 20));
        path->newest->attachPicture(sprite);
        editor.selectImage(sprite);
        editor.deleteSelected();
        // Deleting a point can take the sprite along, but deleting the sprite leaves the path and
        // its points alone.
        QCOMPARE(editor.paths().size(), 1);
        QVERIFY(!path->newest->picture);
        QVERIFY(editor.pictures().isEmpty());
        zt::Tmpl10Config c;
        editor.fillConfig(c, m_folder + QLatin1Char('/'), nullptr);
        // The path that lost its sprite is saved like one that never had any, with empty picture
        // attributes.
        QVERIFY(zt::buildTmpl10Xml(c, zt::Tmpl10Writer::Dialog)
                    .contains(QStringLiteral("<sprite src=\"\" left=\"\" top=\"\" width=\"\" height=\"\"")));
    }

    void arrowSteps_data()
    {
        // The modifiers travel through the table as a plain int and are turned back into flags for
        // the key event.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("plain") << int(Qt::NoModifier) << 1;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << 5;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << 10;
        QTest::newRow("both") << int(Qt::ControlModifier | Qt::ShiftModifier) << 20;
    }
    void arrowSteps()
    {
        QFETCH(int, modifiers);
        QFETCH(int, step);
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::KeyboardModifiers(modifiers));
        // A false result means the editor did not use the key. The view may then scroll with it.
        QVERIFY(!editor.viewKeyPressed(&right)); // nothing selected: the view's own keys
        zt::Tmpl10Path *path = editor.createPath(100, 100);
        editor.selectPoint(path->newest);
        QVERIFY(editor.viewKeyPressed(&right));
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::KeyboardModifiers(modifiers));
        QVERIFY(editor.viewKeyPressed(&up));
        // Scene y grows downwards, so the up key subtracts. With Ctrl and Shift together the point
        // goes from (100, 100) to (120, 80).
        QCOMPARE(path->newest->pos(), QPointF(100 + step, 100 - step));
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // Even with a point selected, keys other than the arrows are not used up.
        QVERIFY(!editor.viewKeyPressed(&letter));
    }

    void gripsAndLayers()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        zt::Tmpl10Img *img = picture(editor, tmpl10editorImage(m_pictures, "g.png", 61, 41), false, 61, 41);
        img->setPos(100.5, 200);
        editor.selectImage(img);
        // top middle, top-left, top-right, bottom middle, bottom-left, bottom-right, left middle, right middle
        const QList<QPointF> expected{{129, 195},      {95.5, 195},     {161.5, 195}, {129, 241},
                                      {95.5, 241},     {161.5, 241},    {95.5, 218.5}, {161.5, 218.5}};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(editor.grip(i)->pos(), expected.at(i));
            QCOMPARE(editor.grip(i)->zValue(), 9.0);
            QVERIFY(editor.grip(i)->isVisible());
        }
        QCOMPARE(img->zValue(), 1.0);
        zt::Tmpl10Path *path = editor.createPath(1, 1);
        zt::Tmpl10Point *second = editor.appendPathPoint(path, 5, 5);
        QCOMPARE(second->zValue(), 5.0);
        QCOMPARE(second->lineToOlder->zValue(), 4.0);
        QCOMPARE(editor.backgroundItem()->zValue(), 0.0);
        img->setRotationCentre(30, 20, img->pixmap().size());
        QVERIFY(img->rotMark());
        QCOMPARE(img->rotMark()->zValue(), 3.0);
        QSvgRenderer svg(zt::Tmpl10RotMark::svgText().toUtf8());
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), QSize(41, 41));
        // The mark is 41 wide and high, so its corner lies 20 before the rotation centre. A centre
        // at (30, 20) puts it 10 to the right of the picture's corner and level with its top.
        QCOMPARE(img->rotMark()->pos(), img->pos() + QPointF(30 - 20, 20 - 20));
        editor.deselectAll();
        // The mark belongs to the selection and goes with it, while the picture stays rotatable.
        QVERIFY(!img->rotMark());
        QVERIFY(img->isRotatable());
        QVERIFY(!editor.grip(0)->isVisible());
    }

    // A right-button drag on a rotatable picture turns it while the button
    // is held and lets it stand straight again at the release; the picture's
    // menu comes after the release, never over the drag.
    void aRightDragTurnsThePictureBeforeItsMenu()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        zt::Tmpl10Img *img = picture(editor, tmpl10editorImage(m_pictures, "t.png", 60, 40), false, 60, 40);
        img->setPos(100, 100);
        // Sets the middle of the 60 by 40 picture as the centre, which also makes it rotatable.
        // Without this a right drag would have nothing to turn.
        img->setRotationCentre(30, 20, img->pixmap().size());
        editor.view()->resize(400, 300);
        editor.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.view()));
        QWindow *window = editor.view()->window()->windowHandle();
        // The mouse events go to the native window, so a scene position is mapped to the viewport
        // and then on to the window's coordinates.
        const auto at = [&](double x, double y) {
            return editor.view()->viewport()->mapTo(editor.view()->window(), editor.view()->mapFromScene(QPointF(x, y)));
        };
        // Each menu that opens is noted with the picture's turn at that moment, and closed.
        QList<double> menus;
        QTimer closer;
        // A menu may run its own event loop and hold up the test. The timer still fires there, so
        // the menu is noted and closed and the test goes on.
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menus.append(img->rotation());
                popup->close();
            }
        });
        closer.start(10);
        // The press is inside the picture, 20 to the right of its centre at (130, 120). The moves
        // lead 15 down, about 37 degrees as seen from the centre, so the demand for more than 10
        // has a wide margin.
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at(150, 120));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(window, at(150, 120 + 3 * step));
        QVERIFY2(menus.isEmpty(), "the menu opened over the drag");
        QVERIFY2(std::fabs(img->rotation()) > 10, qPrintable(QString::number(img->rotation())));
        QVERIFY(!editor.grip(0)->isVisible());
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at(150, 135));
        QCOMPARE(img->rotation(), 0.0);
        QVERIFY(editor.grip(0)->isVisible());
        // The list must hold exactly one entry: one menu, opened when the picture stood straight
        // again. It is waited for because the menu may open only after the release has been
        // handled.
        QTRY_COMPARE(menus, QList<double>{0.0});
    }

    void resizesWithinTheSource()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        zt::Tmpl10Img *img = picture(editor, tmpl10editorImage(m_pictures, "r.png", 200, 100), false, 100, 100);
        // The source is twice as wide as high, so the box of 100 by 100 gives 100 by 50.
        QCOMPARE(img->pixmap().size(), QSize(100, 50));
        editor.selectImage(img);
        // The right edge outwards by 500: never beyond the source.
        editor.resizeByGrip(7, 500, 0, 10, 0);
        QCOMPARE(img->pixmap().size(), QSize(200, 100));
        // Inwards by the whole width: the smallest width whose height is not 0.
        editor.resizeByGrip(7, -300, 0, -10, 0);
        // With the ratio of two to one, a width of 1 would leave half a pixel of height, so the
        // shrinking stops at 2.
        QCOMPARE(img->pixmap().size(), QSize(2, 1));
        // The right middle grip keeps the left edge and the middle height.
        QCOMPARE(img->pos(), QPointF(0, 25));
    }

    void zoom()
    {
        QPushButton zoomOut;
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        // Only the zoom-out button is given. The editor has to work with the other controls null.
        editor.setControls(nullptr, nullptr, &zoomOut, false);
        editor.view()->resize(700, 300);
        zt::Tmpl10Path *path = editor.createPath(1, 1);
        editor.on_butZoomMinus_clicked();
        // One click changes the zoom by the fourth root of two, so four clicks halve it.
        QVERIFY(std::fabs(editor.zoom() - std::pow(2.0, -0.25)) < 1e-9);
        // The point's square grows in the scene as the zoom shrinks, which keeps it 6 pixels wide
        // on the screen.
        QCOMPARE(path->newest->rect(), QRectF(-3 / editor.zoom(), -3 / editor.zoom(), 6 / editor.zoom(), 6 / editor.zoom()));
        int steps = 0;
        // The step limit only keeps the test from hanging if the button were never disabled. From
        // zoom 1 it takes 39 clicks until 768 units shrink to one pixel, far below 200.
        while (zoomOut.isEnabled() && steps < 200) {
            editor.on_butZoomMinus_clicked();
            ++steps;
        }
        QVERIFY(!zoomOut.isEnabled());
        QVERIFY(768 * editor.zoom() <= 1);
        // One step back the scene is still more than a pixel high, so the button went off at the
        // first step that reached the limit and not earlier.
        QVERIFY(768 * editor.zoom() * std::pow(2.0, 0.25) > 1);
        const double low = editor.zoom();
        editor.on_butZoomMinus_clicked(); // refused while disabled
        QCOMPARE(editor.zoom(), low);
        editor.on_butZoomPlus_clicked();
        QVERIFY(zoomOut.isEnabled());
        QCOMPARE(path->newest->rect().width(), 6 / editor.zoom());
    }

    void pictureSizes_data()
    {
        QTest::addColumn<QSize>("file");
        QTest::addColumn<bool>("upscale");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("kept");
        // The photograph is shown in the small box, but the size kept is 1024 by 768, so it can
        // later be enlarged on the scene without loss.
        QTest::newRow("photograph") << QSize(2000, 1500) << false << QSize(100, 100) << QSize(100, 75) << QSize(1024, 768);
        // Without the upscale flag the box only limits: a picture smaller than the box stays at
        // its own 60 by 40.
        QTest::newRow("small") << QSize(60, 40) << false << QSize(100, 100) << QSize(60, 40) << QSize(60, 40);
        QTest::newRow("upscaled") << QSize(60, 40) << true << QSize(120, 80) << QSize(120, 80) << QSize(120, 80);
        // The huge width does no harm, because the ratio is kept and the height of 80 decides: 60
        // by 40 doubled is 120 by 80.
        QTest::newRow("beyond the limit") << QSize(60, 40) << true << QSize(100000, 80) << QSize(120, 80)
                                          << QSize(120, 80);
    }
    void pictureSizes()
    {
        QFETCH(QSize, file);
        QFETCH(bool, upscale);
        QFETCH(QSize, asked);
        QFETCH(QSize, shown);
        QFETCH(QSize, kept);
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        zt::Tmpl10Img *img = picture(editor, tmpl10editorImage(m_pictures, "p.png", file.width(), file.height()),
                                     upscale, asked.width(), asked.height());
        QCOMPARE(img->pixmap().size(), shown);
        QCOMPARE(img->keptSize(), kept);
    }

    void storesPicturesOnce()
    {
        zt::Tmpl10SceneEditor editor(nullptr, QDir(m_folder), nullptr);
        const QString file = tmpl10editorImage(m_pictures, "loď.png", 30, 30);
        zt::Tmpl10Img *first = picture(editor, file);
        // The same file is added as two separate pictures. Saving must give both one stored copy,
        // and the name with a Czech letter has to survive it.
        zt::Tmpl10Img *second = picture(editor, file);
        zt::Tmpl10Config c;
        QStringList failed;
        editor.fillConfig(c, m_folder + QLatin1Char('/'), &failed);
        QVERIFY(failed.isEmpty());
        QVERIFY(first->src.startsWith(QStringLiteral("../../images/user_images/")));
        QVERIFY(!first->src.contains(m_folder));
        QCOMPARE(second->src, first->src);
        // The stored src is relative to the exercise's folder, so joining the two must lead to the
        // copy.
        QVERIFY(QFile::exists(m_folder + QLatin1Char('/') + first->src));
        QCOMPARE(c.pictures.at(1).src, first->src);
    }

    void anUnwritableFolderIsReported()
    {
        // A file where the shared pictures folder should be: the folder cannot be made.
        const QString document = TestEnv::freshDir(QStringLiteral("blocked10"));
        // The two levels matter: the shared pictures are looked for two folders above the
        // exercise, which from a/b is the document itself, where the blocking file stands.
        QVERIFY(QDir().mkpath(document + QStringLiteral("/a/b")));
        QFile blocker(document + QStringLiteral("/images"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        zt::Tmpl10SceneEditor editor(nullptr, QDir(document + QStringLiteral("/a/b")), nullptr);
        zt::Tmpl10Img *img = picture(editor, tmpl10editorImage(m_pictures, "x.png", 30, 30));
        zt::Tmpl10Config c;
        QStringList failed;
        editor.fillConfig(c, document + QStringLiteral("/a/b/"), &failed);
        QCOMPARE(failed.size(), 1);
        // A failed copy leaves the src empty, so the picture does not point to a file that is not
        // there.
        QVERIFY(img->src.isEmpty());
    }

    // OK with a picture that cannot be copied into the document: one warning
    // names its file, nothing is written and the configurator stays open. A
    // picture whose file gave no image has nothing to copy and does not stop
    // OK: it is written without a file, and reading the exercise skips it.
    void okWithPicturesThatCannotBeCopied()
    {
        const QString config = m_folder + QStringLiteral("/tmpl10_sample.xml");
        // The shared pictures lie two folders above the exercise's.
        const QString shared = zt::mediaBaseDir(false) + QStringLiteral("swf/images/user_images");
        QVERIFY(QDir().mkpath(zt::mediaBaseDir(false) + QStringLiteral("swf/images")));
        // An ordinary file takes the name of the shared folder. The folder cannot be made and
        // every copy into it fails until the file is removed.
        QFile blocker(shared);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString ship = tmpl10editorImage(m_pictures, "ship.png", 30, 30);
        const QString notAPicture = m_pictures + QStringLiteral("/note.png");
        {
            QFile file(notAPicture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        zt::Tmpl10Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
        dialog.show();
        zt::Tmpl10Img *unreadable = picture(*dialog.editor(), notAPicture);
        QVERIFY(unreadable->pixmap().isNull());
        picture(*dialog.editor(), ship);
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("saveButton"));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            // Keeps answering after the first window, so that a second warning would be recorded
            // and not block the test. The lists below then show that there was just one.
            answer.setRepeat(true);
            ok->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
            // Only the ship is named. The file that gave no image is not counted as a failed copy.
            QCOMPARE(answer.texts(),
                     QStringList{QStringLiteral("Obrázky se nepodařilo uložit do dokumentu:\n") + ship});
        }
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(config));

        // With the obstacle gone, the same dialog and the same scene can be saved by a second
        // click.
        QVERIFY(QFile::remove(shared));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            ok->click();
            QVERIFY(answer.texts().isEmpty());
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QFile file(config);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The unreadable picture is in the file with an empty src. That is why the dialog opened
        // below reads two image elements but shows one picture.
        QVERIFY(text.contains(QStringLiteral("<image src=\"\"")));
        QVERIFY(text.contains(QStringLiteral("src=\"../../images/user_images/ship.png\"")));
        zt::Tmpl10Dialog again(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
        QCOMPARE(again.editor()->pictures().size(), 1);
        QCOMPARE(again.editor()->pictures().at(0)->src, QStringLiteral("../../images/user_images/ship.png"));
    }

    void theDialogWritesAndReadsItsScene()
    {
        // This picture already lies in the exercise's folder, so its src is just the file name and
        // no copy in the shared folder is needed.
        const QString sprite = tmpl10editorImage(m_folder, "ship.png", 101, 40);
        {
            zt::Tmpl10Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor scény"));
            // A new exercise starts with index 2, the same number the reader uses for "click2".
            QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("mode"))->currentIndex(), 2);
            QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("delButton"))->isEnabled());
            zt::Tmpl10SceneEditor *editor = dialog.editor();
            zt::Tmpl10Path *path = editor->createPath(300, 200);
            editor->appendPathPoint(path, 600, 200);
            auto *img = new zt::Tmpl10Img(editor, sprite, false, 101, 40, false, 0, 0, false, false,
                                          zt::relativeImagePath(sprite, QDir(m_folder)));
            editor->addPicture(img);
            // Attaching puts the picture's centre on the path's first point, which is why the file
            // gets 300 and 200 and not the corner.
            path->oldest()->attachPicture(img);
            QString text;
            QVERIFY(dialog.buildConfigXml(text));
            QVERIFY(text.contains(QStringLiteral("<sprite src=\"ship.png\" left=\"300\" top=\"200\" width=\"101\"")));
            QVERIFY(dialog.writeConfigFile());
        }
        zt::Tmpl10Dialog again(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
        const QList<zt::Tmpl10Img *> pictures = again.editor()->pictures();
        QCOMPARE(pictures.size(), 1);
        // Reading turns the stored centre back into a corner with whole halves: 300 - 50 = 250 and
        // 200 - 20 = 180.
        QCOMPARE(pictures.at(0)->pos(), QPointF(250, 180));
        QCOMPARE(again.editor()->paths().size(), 1);
        QCOMPARE(again.editor()->paths().at(0)->travelOrder().size(), 2);
    }

    // "OK" keeps what the teacher made: a file cut off inside a sprite is
    // written over only after "Přepsat konfiguraci?", and a file that cannot
    // be written keeps the configurator open after its warning.
    void okKeepsTheSceneWhenTheFileIsNotWhole()
    {
        const QString config = m_folder + QStringLiteral("/tmpl10_sample.xml");
        const QByteArray cut = "<template><workspace mode=\"click\"><header>Kept</header><todo></todo>\n"
                               "<sprite src=\"\" speed=\"fast\"><path><point x=\"10\" y=\"20\" />";
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(cut);
        }
        std::unique_ptr<zt::Tmpl10Dialog> dialog;
        {
            // The answerer has to exist before the dialog is made, because the constructor itself
            // reads the file and shows the warning.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            dialog.reset(new zt::Tmpl10Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html")));
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nenalezen tag /sprite.")});
        }
        QCOMPARE(dialog->editor()->paths().size(), 1);
        // The sprite is marked fast, but it was cut off, so its path has the speed 1.
        QCOMPARE(dialog->editor()->paths().at(0)->speed, 1);
        dialog->show();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            ok->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
        }
        QVERIFY(dialog->isVisible());
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // After "No" the file must be the same byte for byte, including its missing end.
            QCOMPARE(file.readAll(), cut);
        }
        // The file's name taken by a folder: it cannot be written.
        QVERIFY(QFile::remove(config));
        // The cut file is replaced by a folder of the same name, yet the question comes again: the
        // dialog goes by what it read at the start.
        QVERIFY(QDir().mkdir(config));
        {
            // "Ano" to the question, then "OK" to the warning.
            ModalAnswerer answer([](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                // The warning has no Yes button, so button() returns null there and OK is clicked.
                // One answerer thus serves both windows.
                QAbstractButton *button = box->button(QMessageBox::Yes);
                (button ? button : box->button(QMessageBox::Ok))->click();
            });
            answer.setRepeat(true);
            ok->click();
            QCOMPARE(answer.titles(), (QStringList{QStringLiteral("Konfigurátor scény"), QStringLiteral("Zápis konf. souboru")}));
            // value() gives an empty string if the second window never came, so the check fails
            // cleanly where at() would stop the program.
            QVERIFY(answer.texts().value(1).startsWith(QStringLiteral("Nemohu zapsat soubor ") + config + QStringLiteral(":\n")));
        }
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->result() != QDialog::Accepted);
        QCOMPARE(dialog->editor()->paths().size(), 1);
    }

    // The configurator's zoom and hand buttons show the main window's zoom and
    // hand icons.
    void theZoomAndHandButtonsShowTheirIcons()
    {
        zt::Tmpl10Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
        const std::pair<const char *, const char *> buttons[] = {
            {"butZoomMinus", ":/panel/resources/images/zoom_out.png"},
            {"butZoomPlus", ":/panel/resources/images/zoom_in.png"},
            {"butHand", ":/graphicstoolbox/resources/images/hand.png"},
        };
        for (const auto &button : buttons) {
            auto *shown = dialog.findChild<QPushButton *>(QLatin1String(button.first));
            QVERIFY(shown);
            QCOMPARE(shown->iconSize(), QSize(21, 21));
            const QImage expected = QIcon(QLatin1String(button.second)).pixmap(21, 21).toImage();
            // Two null images compare equal, so a mistyped resource path would pass the comparison
            // below without this check.
            QVERIFY2(!expected.isNull(), button.second);
            QCOMPARE(shown->icon().pixmap(21, 21).toImage(), expected);
        }
        // The wizard's scene page shows the picture editor's zoom icons and the hand.
        zt::Tmpl10Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
        const std::pair<const char *, const char *> pageButtons[] = {
            {"butZoomMinus", ":/editimage/resources/images/zoom_out.png"},
            {"butZoomPlus", ":/editimage/resources/images/zoom_in.png"},
            {"btnHand", ":/graphicstoolbox/resources/images/hand.png"},
        };
        for (const auto &button : pageButtons) {
            // Searched for within the scene page only, so a button of the same name on another
            // page cannot be taken by mistake.
            auto *shown = wizard.scenePage()->findChild<QPushButton *>(QLatin1String(button.first));
            QVERIFY2(shown, button.first);
            QCOMPARE(shown->size(), QSize(25, 25));
            QCOMPARE(shown->iconSize(), QSize(21, 21));
            QVERIFY(shown->isFlat());
            const QImage expected = QIcon(QLatin1String(button.second)).pixmap(21, 21).toImage();
            QVERIFY2(!expected.isNull(), button.second);
            QCOMPARE(shown->icon().pixmap(21, 21).toImage(), expected);
        }
    }

    void theMoveModeMessage()
    {
        zt::Tmpl10Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
        // Seven flagged paths call for the message form with digits. The combo box starts at 2, so
        // choosing 0 is a real change and brings up the message.
        for (int i = 0; i < 7; ++i)
            dialog.editor()->createPath(10 * i, 10)->startAll = true;
        // Created before the mode is changed, because the message opens during setCurrentIndex()
        // and waits there for an answer.
        ModalAnswerer answerer([](QWidget *modal) { modal->close(); });
        dialog.findChild<QComboBox *>(QStringLiteral("mode"))->setCurrentIndex(0);
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Cesta v režimu Ruční přesun")});
        QVERIFY(answerer.texts().value(0).contains(QStringLiteral("\n\n7 cest má nastaven příznak")));
        QString text;
        QVERIFY(dialog.buildConfigXml(text));
        QVERIFY(!text.contains(QStringLiteral("startall")));
        // The flags are gone from the scene too, not just left out of the text.
        QCOMPARE(dialog.editor()->flaggedPaths(), 0);
    }

    void theWizard()
    {
        QImage big(1600, 1200, QImage::Format_RGB32);
        big.fill(Qt::blue);
        // The picture is larger than the scene by 576 and 432, and half of each gives the corner
        // (288, 216). The single red pixel marks it.
        big.setPixel(288, 216, qRgb(255, 0, 0)); // the top-left corner of the middle part
        // Saved before the wizard is made. The test names this file nowhere else, yet it becomes
        // the scene's background.
        big.save(m_folder + QStringLiteral("/bg1.png"));
        zt::Tmpl10Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl10.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce scénou"));
        wizard.show();
        wizard.next();
        QCOMPARE(wizard.currentId(), 1);
        wizard.next();
        // The next page after 1 is 3, so page 2 is left out on this way through the wizard.
        QCOMPARE(wizard.currentId(), 3);
        const QImage shown = wizard.scenePage()->editor()->backgroundItem()->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(1024, 768));
        QCOMPARE(shown.pixel(0, 0), qRgb(255, 0, 0));
        // A blue neighbour beside the red pixel shows that the middle was cut out at full size.
        // Scaling the whole picture down would not put the red pixel in the corner.
        QCOMPARE(shown.pixel(1, 1), qRgb(0, 0, 255));
        QString text;
        QVERIFY(wizard.buildConfigXml(text));
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\" mode=\"click2\"")));
    }
};

QTEST_MAIN(TestTmpl10Editor)
#include "tst_tmpl10editor.moc"
