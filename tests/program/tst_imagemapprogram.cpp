// test-needs: xvfb
// The image map editor in the running program, driven like a user. A picture
// with three stored regions (one with a rectangle as its target, one reaching
// past the picture's right edge, one bringing a second picture into play):
// "Obrázková mapa..." of its menu opens the editor, a polygon is drawn with
// four clicks, a vertex of it dragged, the drag undone and redone with Ctrl+Z
// and Ctrl+Y, the polygon copied and pasted with Ctrl+C and Ctrl+V, one vertex
// of the copy deleted, a width typed into the numeric row and the row given
// up, OK. Saved and read again: five image_maps rows, the
// region past the edge clipped, the targets kept, the polygons as clicked.
// The region menu offers "Audio" over the region that brings a picture into
// play (it opens the item picker), not over the one whose only item is a
// rectangle. A second picture in the exercise form: a page rectangle
// whose height snaps to the page proportion and an answer box, OK; the
// picture's region text and the document's page preference hold them. Opened
// once more, a box moved with an arrow key and Escape answered "Ne": nothing
// changes. Opened again, "Správné odpovědi" lays a field over the box, "Praha"
// is typed into it, and its menu's "MathML o obrázky" opens "MathML a
// obrázky", where "Nové MathML" and its editor add a formula, rendered off
// screen (the zoom label then reads 50 %); saved, the box's answer holds
// "Praha" and then the formula, whose picture is an indexed PNG. Each OK
// that keeps the map shows the refusal of its upload (the page region lies
// across both halves). Zoomed in four steps, the editor shows the picture's
// whole width with only the vertical scroll bar. The editor's own undo on the
// first picture: a deleted vertex and a drawn polygon go and come again with
// Ctrl+Z and Ctrl+Y, seen in the screen's pixels, and the saved rows hold the
// result. A picture strip beside a picture, both with regions:
// Ctrl+Shift+M opens the editor on the selected strip's picture, where a
// polygon drawn is saved with the strip; with nothing selected it asks which
// picture, the strip among them, and opens the one chosen. "Smazat" clicked
// with the mouse gives the keyboard back to the picture, so an arrow key then
// moves the ring, and a width of 10 typed into the numeric edit makes it a
// rectangle 10 pixels wide.
#include "document/records/documentrecords.h"
#include "document/regions/answerimages.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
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

const QColor imagemapprogramGreen(0x20, 0xc0, 0x40);
// The marks the tests find the pictures by, inside the editor's view.
const QColor imagemapprogramMagenta(200, 30, 200);
const QColor imagemapprogramOrange(240, 140, 20);
const QRect imagemapprogramMark(10, 10, 40, 40);
// Where the pictures lie on the page.
const QRect imagemapprogramPlaceA(40, 40, 400, 300);
const QRect imagemapprogramPlaceB(460, 40, 320, 240);

// A picture of the size in a light colour, with the mark in the colour.
bool imagemapprogramPicture(const QString &file, const QSize &size, const QColor &mark)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 245, 225));
    QPainter painter(&image);
    painter.fillRect(imagemapprogramMark, mark);
    painter.end();
    return image.save(file, "PNG");
}

struct ImagemapprogramRow {
    QString region;
    QString actionId;
    int actionType = 0;
};

// The image_maps rows of the picture, in id order.
QList<ImagemapprogramRow> imagemapprogramRows(const QString &path, int imageId)
{
    QList<ImagemapprogramRow> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("imagemaprows"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select region, action_id, action_type from image_maps where image_id = ? "
                                     "order by id"));
            q.addBindValue(imageId);
            q.exec();
            while (q.next())
                rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("imagemaprows"));
    return rows;
}

// One value of the saved document: the first column of the first row.
QString imagemapprogramValue(const QString &path, const QString &sql, const QVariant &bound)
{
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("imagemapvalue"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(bound);
            if (q.exec() && q.next())
                value = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("imagemapvalue"));
    return value;
}

QString imagemapprogramRing(const QList<QPoint> &points)
{
    QStringList pieces;
    for (const QPoint &p : points)
        pieces << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return pieces.join(QLatin1Char(';'));
}

} // namespace

class TestImageMapProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    QString path;
    QString title;
    int imageA = -1;
    int imageB = -1;
    int target = -1;

    // OK of the exercise form hands the map to the web service, which refuses
    // this one: its page region lies across both halves of the double page.
    void answerMapRefusal()
    {
        const unsigned long refusal = describedWindow(x, describedPath, QStringLiteral("Chyba"));
        QVERIFY2(refusal, "no refusal of the map's upload");
        const QString text = QStringLiteral("Na server neodesláno protože region zasahuje obě poloviny dvoustránky.");
        const QStringList lines = waitForDescribedFront(describedPath, text);
        QVERIFY2(lines.contains(text), qPrintable(lines.join(QLatin1Char('|'))));
        keys.press(refusal, XK_Return);
    }

    // The editor's status line once it reads text ("x, y; width, height" of
    // the selection); whether it did.
    bool waitForStatus(const QString &text)
    {
        const QStringList lines = waitForDescribedFront(describedPath, text, 15000);
        if (!lines.contains(text))
            qWarning() << "the editor shows" << lines;
        return lines.contains(text);
    }

    // Whether something other than the picture's light ground is drawn within
    // two pixels of each screen point (lines = true) or of none of them.
    bool waitForLines(const QList<QPoint> &points, bool lines)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            const QImage screen = x.grabScreen();
            int drawn = 0;
            for (const QPoint &p : points) {
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy) {
                    for (int dx = -2; dx <= 2 && !found; ++dx) {
                        const QColor c = screen.pixelColor(p.x() + dx, p.y() + dy);
                        found = qAbs(c.red() - 250) + qAbs(c.green() - 245) + qAbs(c.blue() - 225) > 60;
                    }
                }
                drawn += found ? 1 : 0;
            }
            if (drawn == (lines ? points.size() : 0))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Whether an edge of a ring crosses the screen point: some pixel next to it
    // is not the picture's own colour. Waits until it reads as asked.
    bool waitForEdge(const QPoint &at, bool shown)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            const QImage screen = x.grabScreen().copy(QRect(at - QPoint(1, 1), QSize(3, 3)));
            bool differs = false;
            for (int j = 0; j < screen.height(); ++j)
                for (int i = 0; i < screen.width(); ++i) {
                    const QColor c = screen.pixelColor(i, j);
                    differs = differs || qAbs(c.red() - 250) + qAbs(c.green() - 245) + qAbs(c.blue() - 225) > 60;
                }
            if (differs == shown)
                return true;
            QThread::msleep(100);
        }
        qWarning() << "the edge at" << at << (shown ? "is not shown" : "is still shown");
        return false;
    }

    // Where picture pixel (0, 0) lies on the screen: the mark found within the
    // editor's view (the page behind shows the same picture).
    QPoint pictureOrigin(const QColor &mark)
    {
        const QRect view = locateOnScreen(QStringLiteral("imageMapView"));
        if (view.isEmpty())
            return QPoint();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            const QRect found = zt::xtest::findColour(x.grabScreen().copy(view), mark, 8);
            // At zoom 1 the mark shows at its own size.
            if (found.size() == imagemapprogramMark.size())
                return view.topLeft() + found.topLeft() - imagemapprogramMark.topLeft();
            QThread::msleep(100);
        }
        qWarning() << "no mark of the picture in the editor's view" << view;
        return QPoint();
    }

    // A click on the editor's status line, which opens its numeric row.
    bool clickOnStatusLine()
    {
        const QRect line = locateOnScreen(QStringLiteral("statusLine"));
        return !line.isEmpty() && zt::xtest::clickOnScreen(x, line.topLeft() + QPoint(20, line.height() / 2));
    }

    void start()
    {
        // Each run reads its own command file from the start and writes its own probe.
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QProcess *program = new QProcess(this);
        program->setObjectName(QStringLiteral("program"));
        QVERIFY(zt::xtest::startStaged(*program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QVERIFY2(x.waitForWindow(title, 20000), "no window with the document's title");
    }

    // The program started and the second picture's exercise form open: the
    // editor's window and where picture pixel (0, 0) lies on the screen.
    void openExerciseForm(unsigned long &editor, QPoint &origin)
    {
        start();
        if (QTest::currentTestFailed())
            return;
        // The exercise form has no menu entry; its slot is called by name.
        command(QStringLiteral("invoke-item %1 %2 editImageMapsExc")
                    .arg(imagemapprogramPlaceB.center().x())
                    .arg(imagemapprogramPlaceB.center().y())
                    .toUtf8());
        editor = describedWindow(x, describedPath, QStringLiteral("Mapa cvičení"));
        QVERIFY2(editor, "no exercise map editor");
        origin = pictureOrigin(imagemapprogramOrange);
        QVERIFY(!origin.isNull());
    }

    void saveAndQuit()
    {
        auto *program = findChild<QProcess *>(QStringLiteral("program"));
        QVERIFY(program);
        command("invoke on_actionSave_triggered");
        waitForProbe(QStringLiteral("title"), title);
        command("invoke on_actionQuit_triggered");
        QVERIFY2(program->waitForFinished(30000), "the program did not end");
        QCOMPARE(program->exitCode(), 0);
        delete program;
    }

private slots:
    // A failed step leaves no program behind for the next one.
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
        const QString folder = TestEnv::freshDir(QStringLiteral("mapa"));
        path = folder + QStringLiteral("/mapa.zt");
        title = QStringLiteral("Quorvane - mapa.zt");
        QDir().mkpath(folder + QStringLiteral("/images"));
        QVERIFY(imagemapprogramPicture(folder + QStringLiteral("/images/mapa.png"), QSize(400, 300),
                                       imagemapprogramMagenta));
        QVERIFY(imagemapprogramPicture(folder + QStringLiteral("/images/sesit.png"), QSize(480, 360),
                                       imagemapprogramOrange));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Mapa");
            zt::ScrivoFile document(path, record);
            QSqlDatabase db = QSqlDatabase::database();
            QString error;
            target = zt::xtest::addRectRow(db, document.actPageId(), QRect(40, 400, 60, 60),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error);
            QVERIFY2(target > 0, qPrintable(error));
            imageA = zt::xtest::addItemRow(db, document.actPageId(), QStringLiteral("image"),
                                           QStringLiteral("images/mapa.png"), imagemapprogramPlaceA, 65);
            imageB = zt::xtest::addItemRow(db, document.actPageId(), QStringLiteral("image"),
                                           QStringLiteral("images/sesit.png"), imagemapprogramPlaceB, 65);
            QVERIFY(imageA > 0 && imageB > 0);
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                             "action_group, ord) values(?, ?, ?, 0, ?, 0)")));
            q.addBindValue(imageA);
            q.addBindValue(QStringLiteral("250,50;350,50;350,120;250,120"));
            q.addBindValue(QString::number(target));
            q.addBindValue(QStringLiteral("0"));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            q.addBindValue(imageA);
            q.addBindValue(QStringLiteral("330,180;450,180;450,260;330,260"));
            q.addBindValue(QStringLiteral(""));
            q.addBindValue(QStringLiteral(""));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            // A region that brings the second picture into play, an item with a detail window.
            q.addBindValue(imageA);
            q.addBindValue(QStringLiteral("200,200;280,200;280,280;200,280"));
            q.addBindValue(QString::number(imageB));
            q.addBindValue(QStringLiteral("0"));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            document.commit();
        }
    }

    void pictureForm()
    {
        start();
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, imagemapprogramGreen, QRect(40, 400, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // Away from the stored regions, which take the menu of their own
        // targets in the page.
        QVERIFY(chooseFromContextMenu(x, describedPath, page.at(100, 280), QStringLiteral("Obrázková mapa...")));
        const unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(editor, "no image map editor");
        const QPoint origin = pictureOrigin(imagemapprogramMagenta);
        QVERIFY(!origin.isNull());
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-editor.png"));
        const auto at = [origin](int px, int py) { return origin + QPoint(px, py); };

        // A polygon of three clicks, closed on its first point.
        click(QStringLiteral("butAddRegionPoly"));
        const QList<QPoint> drawn{{60, 150}, {160, 150}, {110, 250}};
        for (const QPoint &p : drawn)
            QVERIFY(zt::xtest::clickOnScreen(x, at(p.x(), p.y())));
        QVERIFY(zt::xtest::clickOnScreen(x, at(drawn.first().x(), drawn.first().y())));
        // Its second vertex dragged: the status line gives the dragged ring's box.
        QVERIFY(x.drag(at(160, 150), zt::xtest::handPath(at(160, 150), at(180, 140))));
        const QString afterDrag = QStringLiteral("60, 140; 120, 110");
        const QString beforeDrag = QStringLiteral("60, 150; 100, 100");
        QVERIFY(waitForStatus(afterDrag));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-polygon.png"));
        keys.press(editor, XK_z, ControlMask);
        QVERIFY(waitForStatus(beforeDrag));
        keys.press(editor, XK_y, ControlMask);
        QVERIFY(waitForStatus(afterDrag));

        // The dragged vertex is selected: copied and pasted 10 pixels away.
        keys.press(editor, XK_c, ControlMask);
        keys.press(editor, XK_v, ControlMask);
        // The copy's last vertex clicked (its ring is selected then) and deleted.
        QVERIFY(zt::xtest::clickOnScreen(x, at(120, 260)));
        QVERIFY(waitForStatus(QStringLiteral("70, 150; 120, 110")));
        keys.press(editor, XK_Delete);
        QVERIFY(waitForStatus(QStringLiteral("70, 150; 120, 10")));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-copy.png"));
        // A click on the status line opens the numeric row; a width typed
        // digit by digit counts whole once entered: right = 70 + 400, beyond
        // the picture. The row is then given up, the ring stays.
        QVERIFY(clickOnStatusLine());
        retypeInto(editor, QStringLiteral("spinBoxW"), QStringLiteral("400"));
        keys.press(editor, XK_Return);
        const QStringList row = waitForDescribedFront(describedPath, QStringLiteral("spin:spinBoxR=470"));
        QVERIFY2(row.contains(QStringLiteral("spin:spinBoxW=400")) && row.contains(QStringLiteral("spin:spinBoxR=470")),
                 qPrintable(row.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-numeric.png"));
        click(QStringLiteral("statusLineButCancel"));
        QVERIFY(waitForStatus(QStringLiteral("70, 150; 120, 10")));

        // A vertex of the copy dragged with Ctrl to (70, 60) adds a vertex
        // there; undoing the drag leaves no line to where that vertex was.
        const QList<QPoint> edgesOfAdded{at(70, 110), at(130, 105)};
        QVERIFY(x.holdKey(XK_Control_L, true));
        const bool dragged = x.drag(at(70, 160), zt::xtest::handPath(at(70, 160), at(70, 60)));
        QVERIFY(x.holdKey(XK_Control_L, false));
        QVERIFY(dragged);
        QVERIFY2(waitForLines(edgesOfAdded, true), "no edges to the added vertex");
        keys.press(editor, XK_z, ControlMask);
        QVERIFY2(waitForLines(edgesOfAdded, false), "a line stays where the undone vertex was");
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-undone-vertex.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");
        saveAndQuit();

        const QList<ImagemapprogramRow> rows = imagemapprogramRows(path, imageA);
        QStringList texts;
        for (const ImagemapprogramRow &row : rows)
            texts << row.region + QLatin1Char('/') + row.actionId;
        QCOMPARE(rows.size(), 5);
        const QString ring = imagemapprogramRing({{60, 150}, {180, 140}, {110, 250}});
        const QString copy = imagemapprogramRing({{70, 160}, {190, 150}});
        QVERIFY2(texts.contains(QStringLiteral("250,50;350,50;350,120;250,120/%1").arg(target)),
                 qPrintable(texts.join(QLatin1Char(' '))));
        QVERIFY2(texts.contains(QStringLiteral("330,180;400,180;400,260;330,260/")),
                 qPrintable(texts.join(QLatin1Char(' '))));
        QVERIFY2(texts.contains(QStringLiteral("200,200;280,200;280,280;200,280/%1").arg(imageB)),
                 qPrintable(texts.join(QLatin1Char(' '))));
        QVERIFY2(texts.contains(ring + QLatin1Char('/')), qPrintable(texts.join(QLatin1Char(' '))));
        QVERIFY2(texts.contains(copy + QLatin1Char('/')), qPrintable(texts.join(QLatin1Char(' '))));
    }

    // The region menu of the editor: "Audio" is disabled over the region
    // whose one item, a rectangle, has no detail window, and enabled over the
    // one that brings a picture into play, where it opens the item picker.
    void regionMenuAudio()
    {
        start();
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, imagemapprogramGreen, QRect(40, 400, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(chooseFromContextMenu(x, describedPath, page.at(100, 280), QStringLiteral("Obrázková mapa...")));
        const unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(editor, "no image map editor");
        const QPoint origin = pictureOrigin(imagemapprogramMagenta);
        QVERIFY(!origin.isNull());
        const auto menuAt = [this](const QPoint &at) {
            if (!x.movePointer(at.x(), at.y()) || !x.pressButton(true, 3) || !x.pressButton(false, 3))
                return QStringList();
            return waitForDescribedFront(describedPath, QStringLiteral("popup"));
        };
        QStringList menu = menuAt(origin + QPoint(300, 85));
        QVERIFY2(menu.contains(QStringLiteral("Audio (disabled)")), qPrintable(menu.join(QLatin1Char('|'))));
        x.tapKey(XK_Escape);
        menu = waitForDescribedFront(describedPath, QStringLiteral("Obrázková mapa"));
        QCOMPARE(menu.value(0), QStringLiteral("Obrázková mapa"));
        menu = menuAt(origin + QPoint(240, 240));
        QVERIFY2(menu.contains(QStringLiteral("Audio")), qPrintable(menu.join(QLatin1Char('|'))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-regionmenu.png"));
        click(QStringLiteral("Audio"));
        const unsigned long picker = describedWindow(x, describedPath, QStringLiteral("Výběr položky"));
        QVERIFY2(picker, "\"Audio\" opened no item picker");
        keys.press(picker, XK_Escape);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr položky")), "the item picker stayed");
        click(QStringLiteral("butCancel"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");
        saveAndQuit();
        QCOMPARE(imagemapprogramRows(path, imageA).size(), 5);
    }

    void exerciseForm()
    {
        unsigned long editor = 0;
        QPoint origin;
        openExerciseForm(editor, origin);
        if (QTest::currentTestFailed())
            return;
        const auto at = [origin](int px, int py) { return origin + QPoint(px, py); };

        // A page 240 x 97 snaps to 240 x 100 on release.
        click(QStringLiteral("butAddPage"));
        QVERIFY(x.drag(at(100, 60), zt::xtest::handPath(at(100, 60), at(340, 157))));
        QVERIFY(waitForStatus(QStringLiteral("100, 60; 240, 100")));
        click(QStringLiteral("butAddBox"));
        QVERIFY(x.drag(at(150, 200), zt::xtest::handPath(at(150, 200), at(230, 240))));
        QVERIFY(waitForStatus(QStringLiteral("150, 200; 80, 40")));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-exercise.png"));
        click(QStringLiteral("butOK"));
        answerMapRefusal();
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Mapa cvičení")),
                 qPrintable(waitForDescribedFront(describedPath, QStringLiteral("-"), 0).join(QLatin1Char('|'))));
        saveAndQuit();

        const QString region =
            imagemapprogramValue(path, QStringLiteral("select region from items where id = ?"), imageB);
        QVERIFY2(region.contains(QLatin1String("ImageMap:\"Page\"")), qPrintable(region));
        QVERIFY2(region.contains(QLatin1String("ImageMap:\"Answer\"")), qPrintable(region));
        QCOMPARE(imagemapprogramValue(path, QStringLiteral("select val from preferences where key = ?"),
                                      QStringLiteral("ImageMapPages")),
                 QStringLiteral("100,60,340,160"));
        QCOMPARE(imagemapprogramRows(path, imageB).size(), 0);
    }

    void escapeWithoutSaving()
    {
        const QString region =
            imagemapprogramValue(path, QStringLiteral("select region from items where id = ?"), imageB);
        QVERIFY(!region.isEmpty());
        unsigned long editor = 0;
        QPoint origin;
        openExerciseForm(editor, origin);
        if (QTest::currentTestFailed())
            return;
        // The box's corner clicked, then moved by one pixel.
        QVERIFY(zt::xtest::clickOnScreen(x, origin + QPoint(230, 240)));
        QVERIFY(waitForStatus(QStringLiteral("150, 200; 80, 40")));
        keys.press(editor, XK_Right);
        QVERIFY(waitForStatus(QStringLiteral("151, 200; 80, 40")));
        keys.press(editor, XK_Escape);
        const unsigned long question = describedWindow(x, describedPath, QStringLiteral("Uložení"));
        QVERIFY2(question, "no question whether to save");
        keys.press(question, XK_n);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Mapa cvičení")), "the editor stayed");
        saveAndQuit();
        QCOMPARE(imagemapprogramValue(path, QStringLiteral("select region from items where id = ?"), imageB), region);
        QCOMPARE(imagemapprogramValue(path, QStringLiteral("select val from preferences where key = ?"),
                                      QStringLiteral("ImageMapPages")),
                 QStringLiteral("100,60,340,160"));
        QCOMPARE(imagemapprogramRows(path, imageA).size(), 5);
    }

    void boxAnswers()
    {
        unsigned long editor = 0;
        QPoint origin;
        openExerciseForm(editor, origin);
        if (QTest::currentTestFailed())
            return;
        // The box of exerciseForm: 150, 200; 80, 40.
        const QPoint field = origin + QPoint(190, 220);
        click(QStringLiteral("butCorrectAnswers"));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(zt::xtest::clickOnScreen(x, field));
        keys.type(editor, QStringLiteral("Praha"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-answerfield.png"));
        // The field's own menu over the editor: its entry is found in the open menu.
        QVERIFY(x.movePointer(field.x(), field.y()) && x.pressButton(true, 3) && x.pressButton(false, 3));
        click(QStringLiteral("MathML o obrázky"));
        QVERIFY2(describedWindow(x, describedPath, QStringLiteral("MathML a obrázky")), "no answer images dialog");
        click(QStringLiteral("butNewMathML"));
        QVERIFY2(describedWindow(x, describedPath, QStringLiteral("Editor MathML")), "no formula editor");
        click(QStringLiteral("butOK"));
        // Rendered: the new formula is current at its zoom of one half, and
        // "OK" is enabled again.
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Zoom: 50%"), 30000);
        QVERIFY2(front.contains(QStringLiteral("Zoom: 50%")), qPrintable(front.join(QLatin1Char('|'))));
        QCOMPARE(front.value(0), QStringLiteral("MathML a obrázky"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-answerimages.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("MathML a obrázky")), "the answer images dialog stayed");
        front = waitForDescribedFront(describedPath, QStringLiteral("Mapa cvičení"));
        QCOMPARE(front.value(0), QStringLiteral("Mapa cvičení"));
        click(QStringLiteral("butOK"));
        answerMapRefusal();
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Mapa cvičení")), "the editor stayed");
        saveAndQuit();

        zt::ImageMapTextList stored;
        stored.fromRegionText(
            imagemapprogramValue(path, QStringLiteral("select region from items where id = ?"), imageB));
        QStringList answers;
        for (const zt::ImageMapTextRegion &region : stored.regions) {
            if (region.kind == 3)
                answers = region.fields;
        }
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.at(0), QStringLiteral("Praha"));
        QVERIFY2(answers.at(1).startsWith(QLatin1String("MathML:")), qPrintable(answers.at(1).left(80)));
        QVERIFY2(answers.at(1).contains(QLatin1String(",1:2,")), qPrintable(answers.at(1).left(120)));
        const QByteArray png = QByteArray::fromBase64(answers.at(1).section(QLatin1Char(','), -1).toLatin1());
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        // IHDR: colour type 3, a palette.
        QCOMPARE(int(quint8(png.at(25))), 3);
        QString text;
        const QList<zt::AnswerImage> pictures = zt::parseAnswerImages(answers, &text);
        QCOMPARE(text, QStringLiteral("Praha"));
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().kind, int(zt::AnswerImage::MathML));
        QVERIFY(pictures.first().mathml.contains(QLatin1String("<mfrac>")));
    }

    // Zoomed in until the picture is taller than the view, the editor shows
    // the vertical bar only: the window's room beside the view takes the bar,
    // so the picture's whole width shows with no horizontal bar under it.
    void zoomedViewBars()
    {
        const int rowsBefore = imagemapprogramRows(path, imageA).size();
        start();
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, imagemapprogramGreen, QRect(40, 400, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(chooseFromContextMenu(x, describedPath, page.at(100, 280), QStringLiteral("Obrázková mapa...")));
        QVERIFY2(describedWindow(x, describedPath, QStringLiteral("Obrázková mapa")), "no image map editor");
        QVERIFY(!pictureOrigin(imagemapprogramMagenta).isNull());
        // Four steps give zoom 2: the mark shows twice as wide.
        for (int i = 0; i < 4; ++i)
            click(QStringLiteral("butZoomPlus"));
        const QRect view = locateOnScreen(QStringLiteral("imageMapView"));
        QVERIFY(!view.isEmpty());
        const QColor light(250, 245, 225);
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
        };
        // The share of a line of the view that shows the picture's colour.
        const auto lightShare = [&](const QImage &shot, const QPoint &from, const QPoint &step, int count) {
            int hits = 0;
            for (int i = 0; i < count; ++i)
                hits += near(shot.pixelColor(from + step * i), light) ? 1 : 0;
            return double(hits) / count;
        };
        QImage shot;
        QElapsedTimer timer;
        timer.start();
        bool settled = false;
        while (!settled && timer.elapsed() < 15000) {
            shot = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
            const QRect mark = zt::xtest::findColour(shot.copy(view), imagemapprogramMagenta, 8);
            // Scaled, the mark's edges blend into the picture by a pixel; the
            // view keeps its centre, so the mark's top may lie above it.
            settled = qAbs(mark.width() - 2 * imagemapprogramMark.width()) <= 2;
            if (!settled) {
                qWarning() << "the mark shows as" << mark << "in" << view;
                QThread::msleep(100);
            }
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-zoomed.png"));
        QVERIFY2(settled, "the editor's view did not zoom to 2");
        // The bottom line of the view (above its frame), left of the stored
        // regions: picture, not a scroll bar.
        QVERIFY2(lightShare(shot, QPoint(view.left() + 20, view.bottom() - 6), QPoint(1, 0), 500) > 0.95,
                 "a horizontal scroll bar under the zoomed picture");
        // The right edge of the view: the vertical bar, not picture.
        QVERIFY2(lightShare(shot, QPoint(view.right() - 6, view.top() + 150), QPoint(0, 1), 200) < 0.5,
                 "no vertical scroll bar beside the zoomed picture");
        click(QStringLiteral("butCancel"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");
        saveAndQuit();
        QCOMPARE(imagemapprogramRows(path, imageA).size(), rowsBefore);
    }

    // The editor's own undo, seen on the picture: a vertex of the stored ring
    // deleted takes its two edges away and Ctrl+Z brings them back; a
    // rectangle drawn as a polygon goes with Ctrl+Z and comes again with Ctrl+Y. Saved and
    // read again: the stored ring as it was and the rectangle.
    void undoOfDeletionAndCreation()
    {
        const QList<ImagemapprogramRow> before = imagemapprogramRows(path, imageA);
        start();
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, imagemapprogramGreen, QRect(40, 400, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(chooseFromContextMenu(x, describedPath, page.at(100, 280), QStringLiteral("Obrázková mapa...")));
        const unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(editor, "no image map editor");
        // Under a window manager the editor may still be placed: the picture is
        // looked for once the screen stands still.
        zt::xtest::waitForStillScreen(x);
        const QPoint origin = pictureOrigin(imagemapprogramMagenta);
        QVERIFY(!origin.isNull());
        const auto at = [origin](int px, int py) { return origin + QPoint(px, py); };

        // The stored ring 250,50;350,50;350,120;250,120: its right edge shows.
        QVERIFY(waitForEdge(at(350, 85), true));
        QVERIFY(zt::xtest::clickOnScreen(x, at(350, 120)));
        keys.press(editor, XK_Delete);
        QVERIFY(waitForEdge(at(350, 85), false));
        QVERIFY(waitForEdge(at(300, 120), false));
        keys.press(editor, XK_z, ControlMask);
        QVERIFY(waitForEdge(at(350, 85), true));
        QVERIFY(waitForEdge(at(300, 120), true));

        // A rectangle of four clicks, closed on its first point.
        click(QStringLiteral("butAddRegionPoly"));
        const QList<QPoint> drawn{{120, 20}, {220, 20}, {220, 100}, {120, 100}, {120, 20}};
        for (const QPoint &p : drawn)
            QVERIFY(zt::xtest::clickOnScreen(x, at(p.x(), p.y())));
        QVERIFY(waitForEdge(at(170, 20), true));
        keys.press(editor, XK_z, ControlMask);
        QVERIFY(waitForEdge(at(170, 20), false));
        QVERIFY(waitForEdge(at(220, 60), false));
        keys.press(editor, XK_y, ControlMask);
        QVERIFY(waitForEdge(at(170, 20), true));
        QVERIFY(waitForEdge(at(220, 60), true));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-undo.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");
        saveAndQuit();

        QStringList was;
        for (const ImagemapprogramRow &row : before)
            was << row.region;
        QStringList now;
        for (const ImagemapprogramRow &row : imagemapprogramRows(path, imageA))
            now << row.region;
        QVERIFY2(now.contains(QStringLiteral("250,50;350,50;350,120;250,120")), qPrintable(now.join(QLatin1Char(' '))));
        QCOMPARE(now.size(), was.size() + 1);
        // The stored region past the picture's right edge is saved clipped.
        was.replaceInStrings(QStringLiteral("330,180;450,180;450,260;330,260"),
                             QStringLiteral("330,180;400,180;400,260;330,260"));
        QStringList added = now;
        for (const QString &text : was)
            added.removeOne(text);
        QCOMPARE(added.size(), 1);
        QStringList corners = added.first().split(QLatin1Char(';'));
        corners.sort();
        QCOMPARE(corners, (QStringList{QStringLiteral("120,100"), QStringLiteral("120,20"), QStringLiteral("220,100"),
                                       QStringLiteral("220,20")}));
    }

    // "Smazat" clicked with the mouse hands the keyboard back to the picture:
    // the arrow key that follows moves the ring that keeps the selection. The
    // numeric edit then takes a width typed digit by digit. It runs after the
    // steps that find the stored ring at 250,50-350,120, which it changes.
    void deleteButtonThenArrow()
    {
        const int rowsBefore = imagemapprogramRows(path, imageA).size();
        start();
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, imagemapprogramGreen, QRect(40, 400, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(chooseFromContextMenu(x, describedPath, page.at(100, 280), QStringLiteral("Obrázková mapa...")));
        const unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(editor, "no image map editor");
        const QPoint origin = pictureOrigin(imagemapprogramMagenta);
        QVERIFY(!origin.isNull());
        // A corner of the stored rectangle clicked and deleted: the triangle
        // left has the rectangle's box, so the status line stays as it was.
        QVERIFY(zt::xtest::clickOnScreen(x, origin + QPoint(350, 120)));
        QVERIFY(waitForStatus(QStringLiteral("250, 50; 100, 70")));
        click(QStringLiteral("butDel"));
        keys.press(editor, XK_Right);
        QVERIFY(waitForStatus(QStringLiteral("251, 50; 100, 70")));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-delete-arrow.png"));
        // The status line opens the numeric edit, where a width of two digits
        // is typed: the ring becomes that rectangle.
        click(QStringLiteral("statusLine"));
        retypeInto(editor, QStringLiteral("spinBoxW"), QStringLiteral("10"));
        click(QStringLiteral("statusLineButOK"));
        QVERIFY(waitForStatus(QStringLiteral("251, 50; 10, 70")));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");
        saveAndQuit();

        QStringList texts;
        for (const ImagemapprogramRow &row : imagemapprogramRows(path, imageA))
            texts << row.region;
        QCOMPARE(texts.size(), rowsBefore);
        QStringList corners;
        for (const QString &text : texts) {
            QStringList points = text.split(QLatin1Char(';'));
            points.sort();
            corners << points.join(QLatin1Char(';'));
        }
        QVERIFY2(corners.contains(QStringLiteral("251,120;251,50;261,120;261,50")),
                 qPrintable(texts.join(QLatin1Char(' '))));
    }

    // A picture strip is a picture of the page for "Obrázková mapa..." too.
    void pictureStripByShortcut()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("pas"));
        path = folder + QStringLiteral("/pas.zt");
        title = QStringLiteral("Quorvane - pas.zt");
        const QRect stripPlace(40, 40, 300, 150);
        const QRect picturePlace(420, 40, 200, 150);
        int strip = -1;
        QDir().mkpath(folder + QStringLiteral("/images"));
        QVERIFY(imagemapprogramPicture(folder + QStringLiteral("/images/pas.png"), QSize(600, 150),
                                       imagemapprogramMagenta));
        QVERIFY(imagemapprogramPicture(folder + QStringLiteral("/images/foto.png"), QSize(200, 150),
                                       imagemapprogramOrange));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pas");
            zt::ScrivoFile document(path, record);
            QSqlDatabase db = QSqlDatabase::database();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, document.actPageId(), QRect(40, 400, 60, 60),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         > 0,
                     qPrintable(error));
            strip = zt::xtest::addItemRow(db, document.actPageId(), QStringLiteral("timeline"),
                                          QStringLiteral("images/pas.png"), stripPlace, 65,
                                          {{QStringLiteral("prev_img"), QStringLiteral("N")},
                                           {QStringLiteral("zoom"), QStringLiteral("1:1&v")}});
            QVERIFY(strip > 0);
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                             "action_group, ord) values(?, '400,20;500,20;500,120;400,120', '', 0, "
                                             "'', 0)")));
            q.addBindValue(strip);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            const int picture = zt::xtest::addItemRow(db, document.actPageId(), QStringLiteral("image"),
                                                      QStringLiteral("images/foto.png"), picturePlace, 65);
            QVERIFY(picture > 0);
            q.addBindValue(picture);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            document.commit();
        }
        start();
        auto *program = findChild<QProcess *>(QStringLiteral("program"));
        QVERIFY(program);
        const unsigned long window = x.waitForWindow(title, 20000);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, imagemapprogramGreen, QRect(40, 400, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The strip selected by a click on its picture: opened without a question.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(stripPlace.left() + 150, stripPlace.top() + 100)));
        zt::xtest::waitForStillScreen(x);
        keys.press(window, XK_m, ControlMask | ShiftMask);
        unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(editor, "no image map editor for the selected strip");
        QPoint origin = pictureOrigin(imagemapprogramMagenta);
        QVERIFY2(!origin.isNull(), "the strip's picture is not in the editor");
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-strip-selected.png"));
        const auto at = [&origin](int px, int py) { return origin + QPoint(px, py); };
        click(QStringLiteral("butAddRegionPoly"));
        const QList<QPoint> drawn{{60, 30}, {160, 30}, {110, 120}};
        for (const QPoint &p : drawn)
            QVERIFY(zt::xtest::clickOnScreen(x, at(p.x(), p.y())));
        QVERIFY(zt::xtest::clickOnScreen(x, at(drawn.first().x(), drawn.first().y())));
        // Its second vertex dragged: the status line gives the ring's box.
        QVERIFY(x.drag(at(160, 30), zt::xtest::handPath(at(160, 30), at(180, 20))));
        QVERIFY(waitForStatus(QStringLiteral("60, 20; 120, 100")));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");

        // Nothing selected: both pictures with regions are offered, the strip
        // first by its id, and the answer opens it.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(500, 500)));
        zt::xtest::waitForStillScreen(x);
        keys.press(window, XK_m, ControlMask | ShiftMask);
        const unsigned long question = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(question, "no question which picture");
        const QStringList asked = waitForDescribedFront(describedPath, QStringLiteral("Zvolte obrázek:"));
        QVERIFY2(asked.contains(QStringLiteral("Zvolte obrázek:")), qPrintable(asked.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-strip-question.png"));
        keys.press(question, XK_Return);
        origin = pictureOrigin(imagemapprogramMagenta);
        QVERIFY2(!origin.isNull(), "the strip's picture is not in the editor");
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-strip.png"));
        click(QStringLiteral("butCancel"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");
        saveAndQuit();

        QStringList texts;
        for (const ImagemapprogramRow &row : imagemapprogramRows(path, strip))
            texts << row.region;
        QCOMPARE(texts, (QStringList{QStringLiteral("400,20;500,20;500,120;400,120"),
                                     imagemapprogramRing({{60, 30}, {180, 20}, {110, 120}})}));
    }
};

ZT_TEST_MAIN(TestImageMapProgram)
#include "tst_imagemapprogram.moc"
