// test-needs: xvfb
// The staged program's detail windows, driven like a user. A click on a
// picture opens "Detail položky" with it; its zoom-in button enlarges it, a pen
// stroke drawn over it goes with Ctrl+Z, Escape closes it and the next click
// brings it back at the same place and size. A click on one of two numbered
// regions of a picture opens one window with an entry per region: the next
// button shows the second region's item and the sound button opens the
// region's sound in its player. The page-down command closes the window.
// "Vybraný výřez do okna" and a dragged rectangle show that area in "Detail
// oblasti" until Escape. A click on a group
// of a red and a blue rectangle and an orange picture strip opens "Detail
// skupiny" showing all three, the strip with the picture the page shows even
// after its file changed;
// its zoom-in button enlarges them; a pen stroke chosen on the main tool bar
// shows in the window and Ctrl+Z there takes it back; Escape closes it, and
// the next click brings it back at the same place and size; the page-down
// command closes it and shows the next page. Quitting with a detail window open
// ends the program with exit code 0, and the file holds the same rows and no
// drawing.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QProcess>
#include <tuple>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor detailprogramMark(32, 192, 64);
const QColor detailprogramRed(255, 0, 0);
const QColor detailprogramBlue(0, 0, 255);
const QColor detailprogramCyan(0, 200, 200);
const QColor detailprogramYellow(255, 255, 0);
const QColor detailprogramMagenta(255, 0, 255);
const QColor detailprogramOrange(255, 128, 0);

// A picture of one colour in the document's folder.
bool detailprogramPicture(const QString &folder, const QString &src, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(folder + QLatin1Char('/') + src).absolutePath());
    return image.save(folder + QLatin1Char('/') + src, "PNG");
}

// Half a second of silence as 8 kHz mono 8-bit PCM.
bool detailprogramSound(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const quint32 samples = 4000;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    wav.append(QByteArray(int(samples), char(0x80)));
    return f.write(wav) == wav.size();
}

int detailprogramInsert(const QSqlDatabase &db, int pageId, const QString &type, const QRect &place,
                        const QString &src, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name) "
                             "values(?, ?, ?, ?, ?, ?, 65, ?, ?)"));
    for (const QVariant &value : {QVariant(pageId), QVariant(type), QVariant(place.left()), QVariant(place.top()),
                                  QVariant(place.width()), QVariant(place.height()), QVariant(src), QVariant(name)})
        q.addBindValue(value);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// As a user clicks a button: the pointer comes to rest on it first.
bool detailprogramPointAndClick(XClient &x, const QPoint &point)
{
    if (!x.movePointer(point.x(), point.y()))
        return false;
    zt::xtest::waitForStillScreen(x, 5000);
    return x.pressButton(true) && x.pressButton(false);
}

// The window's rectangle on the screen.
QRect detailprogramRect(XClient &x, unsigned long window)
{
    return QRect(x.windowPosition(window), x.windowSize(window));
}

// Dark pixels inside the rectangle of the screen.
int detailprogramDark(const QImage &screen, const QRect &area)
{
    int dark = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(screen.pixel(x, y)) < 60)
                ++dark;
    return dark;
}

// Waits until the rectangle's dark pixel count passes the test.
int detailprogramWaitDark(XClient &x, const QRect &area, const std::function<bool(int)> &wanted, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    int dark = -1;
    do {
        dark = detailprogramDark(zt::xtest::waitForStillScreen(x, 5000), area);
        if (wanted(dark))
            return dark;
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return dark;
}

bool detailprogramWaitGone(XClient &x, const QString &title, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!x.findWindows(title).isEmpty() && timer.elapsed() < timeoutMs)
        QThread::msleep(100);
    return x.findWindows(title).isEmpty();
}

} // namespace

class TestDetailWindowsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString path;
    int groupId = 0;

    // The state once the command has run.
    int sent = 0;
    bool run(const QByteArray &line)
    {
        command(line);
        const QString count = QString::number(++sent);
        return waitForProbe(QStringLiteral("commandsRun"), count).value(QStringLiteral("commandsRun")) == count;
    }

    // A pen stroke across the band of the window shows, and Ctrl+Z there
    // takes it back.
    void strokeAndUndo(XClient &x, zt::xtest::Keyboard &keys, unsigned long window, const QRect &band)
    {
        QVERIFY(run("invoke selectToolById 3"));
        const int before = detailprogramDark(zt::xtest::waitForStillScreen(x), band);
        const QPoint from(band.left() + 10, band.center().y());
        const QPoint to(band.right() - 10, band.center().y());
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to, 20)));
        const int drawn = detailprogramWaitDark(x, band, [&](int dark) { return dark > before + 40; }, 10000);
        QVERIFY2(drawn > before + 40, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(drawn)));
        keys.press(window, XK_z, ControlMask);
        const int undone = detailprogramWaitDark(x, band, [&](int dark) { return dark <= before + 5; }, 10000);
        QVERIFY2(undone <= before + 5, qPrintable(QStringLiteral("%1 -> %2").arg(drawn).arg(undone)));
        QVERIFY(run("invoke selectToolById 0"));
    }

    // Escape closes the window; the next click brings it back where it was.
    void reopensInPlace(XClient &x, zt::xtest::Keyboard &keys, unsigned long *window, const QString &title,
                        const QPoint &click)
    {
        const QRect frame = detailprogramRect(x, *window);
        keys.press(*window, XK_Escape);
        QVERIFY2(detailprogramWaitGone(x, title, 10000), "Escape left the window");
        QVERIFY(zt::xtest::clickOnScreen(x, click));
        *window = x.waitForWindow(title, 20000);
        QVERIFY2(*window, "the detail window did not open again");
        QElapsedTimer timer;
        timer.start();
        while (detailprogramRect(x, *window) != frame && timer.elapsed() < 10000)
            QThread::msleep(100);
        QCOMPARE(detailprogramRect(x, *window), frame);
    }

    // Page Down closes the window and shows the next page; Page Up goes back.
    // On the first page Page Up does nothing.
    // Without a window manager the keyboard stays with the detail window, so
    // the page keys' commands come through the command file.
    void pageDownCloses(XClient &x, const QString &title)
    {
        // Page Up on the first page turns nothing and leaves the window open.
        QVERIFY(run("invoke on_actionPrevPage_triggered"));
        QVERIFY2(!x.findWindows(title).isEmpty(), "Page Up on the first page closed the window");
        QVERIFY(run("invoke on_actionNextPage_triggered"));
        QVERIFY2(detailprogramWaitGone(x, title, 10000), "Page Down left the window");
        QVERIFY2(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("2")).value(QStringLiteral("pageOrd"))
                     == QLatin1String("2"),
                 "the next page is not shown");
        QVERIFY(run("invoke on_actionPrevPage_triggered"));
        QVERIFY(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("1")).value(QStringLiteral("pageOrd"))
                == QLatin1String("1"));
    }

    // Quitting with the window open ends the program, and the file holds the
    // rows it held before and no drawing.
    void quitKeepsTheRows(XClient &x, QProcess &process, const QString &title, const QList<QVariantMap> &rowsBefore)
    {
        const unsigned long main = x.waitForWindow(QStringLiteral("Quorvane - detail.zt"), 20000);
        QVERIFY(main);
        QVERIFY(x.requestClose(main));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(x.findWindows(title).isEmpty());
        const QList<QVariantMap> rowsAfter = zt::xtest::readItemRows(path);
        QCOMPARE(rowsAfter.size(), rowsBefore.size());
        for (int i = 0; i < rowsAfter.size(); ++i)
            QCOMPARE(rowsAfter.at(i), rowsBefore.at(i));
        for (const QVariantMap &row : rowsAfter)
            QVERIFY(row.value(QStringLiteral("type")).toString() != QLatin1String("freehand"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/detail.zt");
        zt::DocumentRecord record;
        record.name = QStringLiteral("Detail");
        zt::ScrivoFile document(path, record);
        document.insertPageAfter(1);
        const int pageId = document.pageIdByOrd(1);
        QString error;
        QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(40, 40, 60, 60),
                                       QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                     != -1,
                 qPrintable(error));
        QSqlQuery q(document.connection());
        QVERIFY(q.exec(QStringLiteral("insert into item_groups(layer) values(65)")));
        groupId = q.lastInsertId().toInt();
        const int red = zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(200, 150, 120, 90),
                                              QStringLiteral("#ffff0000"), QStringLiteral("#ffff0000"), &error);
        const int blue = zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(340, 150, 120, 90),
                                               QStringLiteral("#ff0000ff"), QStringLiteral("#ff0000ff"), &error);
        QVERIFY2(red != -1 && blue != -1, qPrintable(error));
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(detailprogramPicture(folder, QStringLiteral("images/strip.png"), detailprogramOrange, QSize(260, 50)));
        const int strip = detailprogramInsert(QSqlDatabase::database(), pageId, QStringLiteral("timeline"),
                                              QRect(200, 260, 260, 50), QStringLiteral("images/strip.png"),
                                              QStringLiteral("Pás"));
        QVERIFY(strip > 0);
        QVERIFY(q.exec(QStringLiteral("update items set prev_img = 'N' where id = %1").arg(strip)));
        q.prepare(QStringLiteral("update items set group_id = ? where id in (?, ?, ?)"));
        q.addBindValue(groupId);
        q.addBindValue(red);
        q.addBindValue(blue);
        q.addBindValue(strip);
        QVERIFY(q.exec());

        // A picture, and a picture with two numbered regions: the first shows
        // a yellow picture, the second a magenta one and plays a sound.
        QVERIFY(detailprogramPicture(folder, QStringLiteral("images/obraz.png"), detailprogramCyan, QSize(160, 120)));
        QVERIFY(detailprogramPicture(folder, QStringLiteral("images/mapa.png"), QColor(200, 200, 200), QSize(300, 150)));
        QVERIFY(detailprogramPicture(folder, QStringLiteral("images/x.png"), detailprogramYellow, QSize(60, 45)));
        QVERIFY(detailprogramPicture(folder, QStringLiteral("images/y.png"), detailprogramMagenta, QSize(60, 45)));
        QVERIFY(detailprogramSound(folder + QStringLiteral("/audio/zvuk.wav")));
        const QSqlDatabase db = QSqlDatabase::database();
        const int picture = detailprogramInsert(db, pageId, QStringLiteral("image"), QRect(520, 40, 160, 120),
                                                QStringLiteral("images/obraz.png"), QStringLiteral("Obraz"));
        const int map = detailprogramInsert(db, pageId, QStringLiteral("image"), QRect(40, 330, 300, 150),
                                            QStringLiteral("images/mapa.png"), QStringLiteral("Mapa"));
        const int first = detailprogramInsert(db, pageId, QStringLiteral("image"), QRect(520, 300, 60, 45),
                                              QStringLiteral("images/x.png"), QStringLiteral("Prvni"));
        const int second = detailprogramInsert(db, pageId, QStringLiteral("image"), QRect(620, 300, 60, 45),
                                               QStringLiteral("images/y.png"), QStringLiteral("Druhy"));
        const int sound = detailprogramInsert(db, pageId, QStringLiteral("audio"), QRect(720, 40, 32, 32),
                                              QStringLiteral("audio/zvuk.wav"), QStringLiteral("Zvuk"));
        QVERIFY(picture > 0 && map > 0 && first > 0 && second > 0 && sound > 0);
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                 "values(?, ?, ?, ?, 0, ?)"));
        for (const auto &[region, ord, ids, groups] :
             {std::make_tuple(QStringLiteral("0,0;140,0;140,150;0,150"), 1, QString::number(first), QStringLiteral("0")),
              std::make_tuple(QStringLiteral("160,0;300,0;300,150;160,150"), 2,
                              QStringLiteral("%1,%2").arg(second).arg(sound), QStringLiteral("0,2"))}) {
            q.addBindValue(map);
            q.addBindValue(region);
            q.addBindValue(ord);
            q.addBindValue(ids);
            q.addBindValue(groups);
            QVERIFY(q.exec());
        }
        QVERIFY(document.commit());
    }

    void itemWindowDrivenLikeAUser()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(path);
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        sent = 0;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, detailprogramMark, QRect(40, 40, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        zt::xtest::Keyboard keys;
        // The pictures go where ZT_SCREENSHOT_DIR says, for a look at the run.
        const QString shots = qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR")
                                  ? TestEnv::freshDir(QStringLiteral("itemshots"))
                                  : qEnvironmentVariable("ZT_SCREENSHOT_DIR");

        // A click on the picture opens its detail, enlarged.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(600, 100)));
        unsigned long detail = x.waitForWindow(QStringLiteral("Detail položky"), 20000);
        QVERIFY2(detail, "no item detail window");
        QRect frame = detailprogramRect(x, detail);
        QRect cyan;
        QElapsedTimer timer;
        timer.start();
        do {
            frame = detailprogramRect(x, detail);
            cyan = zt::xtest::findColour(zt::xtest::waitForStillScreen(x).copy(frame), detailprogramCyan);
        } while (cyan.width() <= 160 * page.scale && timer.elapsed() < 10000);
        QVERIFY2(cyan.width() > 160 * page.scale, "the picture is not shown enlarged");
        x.grabScreen().save(shots + QStringLiteral("/item.png"));

        // The zoom-in button enlarges it.
        const QRect zoomIn = locateOnScreen(QStringLiteral("butZoomIn"));
        QVERIFY2(!zoomIn.isEmpty(), "no zoom-in button in front");
        QVERIFY(detailprogramPointAndClick(x, zoomIn.center()));
        QVERIFY(zt::xtest::clickOnScreen(x, zoomIn.center()));
        QRect zoomed;
        timer.restart();
        do {
            zoomed = zt::xtest::findColour(zt::xtest::waitForStillScreen(x).copy(frame), detailprogramCyan);
        } while (zoomed.height() <= cyan.height() && zoomed.width() <= cyan.width() && timer.elapsed() < 10000);
        QVERIFY2(zoomed.height() > cyan.height() || zoomed.width() > cyan.width(), "the zoom did not enlarge");

        // A pen stroke across the picture goes with Ctrl+Z; Escape closes the
        // window and the next click brings it back where it was.
        strokeAndUndo(x, keys, detail, QRect(frame.left() + 30, frame.top() + frame.height() / 3, frame.width() - 60, 30));
        if (QTest::currentTestFailed())
            return;
        reopensInPlace(x, keys, &detail, QStringLiteral("Detail položky"), page.at(600, 100));
        if (QTest::currentTestFailed())
            return;
        keys.press(detail, XK_Escape);
        QVERIFY(detailprogramWaitGone(x, QStringLiteral("Detail položky"), 10000));

        // The first numbered region: one window for both regions, at the first.
        zt::xtest::waitForStillScreen(x);
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(110, 405)));
        detail = x.waitForWindow(QStringLiteral("Detail položky Prvni"), 20000);
        QVERIFY2(detail, "no detail window for the first region");
        frame = detailprogramRect(x, detail);
        QVERIFY2(!zt::xtest::findColour(zt::xtest::waitForStillScreen(x).copy(frame), detailprogramYellow).isEmpty(),
                 "the first region's picture is not shown");
        const QRect next = locateOnScreen(QStringLiteral("butNext"));
        QVERIFY2(!next.isEmpty(), "no next button");
        QVERIFY(detailprogramPointAndClick(x, next.center()));
        QVERIFY2(x.waitForWindow(QStringLiteral("Detail položky Druhy"), 10000), "the second entry is not shown");
        timer.restart();
        QRect magenta;
        do {
            frame = detailprogramRect(x, detail);
            magenta = zt::xtest::findColour(zt::xtest::waitForStillScreen(x).copy(frame), detailprogramMagenta);
        } while (magenta.isEmpty() && timer.elapsed() < 10000);
        QVERIFY2(!magenta.isEmpty(), "the second region's picture is not shown");
        x.grabScreen().save(shots + QStringLiteral("/regions.png"));
        const QRect audio = locateOnScreen(QStringLiteral("butAudio"));
        QVERIFY2(!audio.isEmpty(), "no sound button for the second region");
        QVERIFY(detailprogramPointAndClick(x, audio.center()));
        const unsigned long player = x.waitForWindow(QStringLiteral("Přehrávač zvuku"), 20000);
        QVERIFY2(player, "the sound's player did not open");
        QVERIFY(x.requestClose(player));

        pageDownCloses(x, QStringLiteral("Detail položky"));
        if (QTest::currentTestFailed())
            return;

        // Quitting with an item window open ends the program.
        const QRect cyanOnPage = zt::xtest::waitForColourChange(x, detailprogramCyan, QRect(), 10000);
        QVERIFY2(cyanOnPage.contains(page.at(600, 100)), "the first page is not shown again");
        zt::xtest::waitForStillScreen(x);
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(600, 100)));
        QVERIFY(x.waitForWindow(QStringLiteral("Detail položky"), 20000));
        quitKeepsTheRows(x, process, QStringLiteral("Detail položky"), rowsBefore);
    }

    // "Vybraný výřez do okna" and a rectangle dragged on the page run "Detail
    // oblasti" with that area; Escape ends it and the page is as it was.
    void areaWindowDrivenLikeAUser()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(path);
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        sent = 0;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long main = x.waitForWindow(QStringLiteral("Quorvane - detail.zt"), 20000);
        QVERIFY(main);
        // The window takes the screen as it asks (no window manager does it
        // here), and the navigation panel shows its buttons.
        QVERIFY(x.fitToScreenAsAsked(main));
        // The panel button, once the panel shows it.
        QElapsedTimer timer;
        QRect found;
        auto panelButton = [&](const QString &name) {
            timer.restart();
            do {
                QVERIFY(run("invoke selectToolById 0"));
                for (const QString &entry : zt::xtest::readProbe(probePath)
                                                .value(QStringLiteral("navigButtons"))
                                                .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const QStringList numbers = entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
                    if (entry.section(QLatin1Char(':'), 0, 0) == name && numbers.size() == 4) {
                        found = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
                        return;
                    }
                }
            } while (timer.elapsed() < 20000);
        };
        panelButton(QStringLiteral("showZoomPanel"));
        QVERIFY2(!found.isEmpty(), "no zoom panel button on the panel");
        zt::xtest::waitForStillScreen(x);
        QVERIFY(detailprogramPointAndClick(x, found.center()));
        found = QRect();
        panelButton(QStringLiteral("zoom2Win"));
        const QRect zoom2Win = found;
        QVERIFY2(!zoom2Win.isEmpty(), "no zoom-to-window button on the panel");
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, detailprogramMark, QRect(40, 40, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(detailprogramPointAndClick(x, zoom2Win.center()));

        // A rectangle around the red and blue rectangles.
        const QPoint from = page.at(180, 130);
        const QPoint to = page.at(480, 260);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to, 12)));
        const unsigned long area = x.waitForWindow(QStringLiteral("Detail oblasti"), 20000);
        QVERIFY2(area, "no area detail window");
        const QRect frame = detailprogramRect(x, area);
        QImage screen;
        timer.restart();
        do {
            screen = zt::xtest::waitForStillScreen(x).copy(frame);
        } while ((zt::xtest::findColour(screen, detailprogramRed).isEmpty()
                  || zt::xtest::findColour(screen, detailprogramBlue).isEmpty())
                 && timer.elapsed() < 10000);
        QVERIFY2(!zt::xtest::findColour(screen, detailprogramRed).isEmpty(), "no red in the area window");
        QVERIFY2(!zt::xtest::findColour(screen, detailprogramBlue).isEmpty(), "no blue in the area window");
        QVERIFY2(zt::xtest::findColour(screen, detailprogramCyan).isEmpty(), "the area window shows more than the area");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/area.png"));
        zt::xtest::Keyboard keys;
        keys.press(area, XK_Escape);
        QVERIFY2(detailprogramWaitGone(x, QStringLiteral("Detail oblasti"), 10000), "Escape left the area window");

        QVERIFY(x.requestClose(main));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
        const QList<QVariantMap> rowsAfter = zt::xtest::readItemRows(path);
        QCOMPARE(rowsAfter.size(), rowsBefore.size());
        for (int i = 0; i < rowsAfter.size(); ++i)
            QCOMPARE(rowsAfter.at(i), rowsBefore.at(i));
    }

    void groupWindowDrivenLikeAUser()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(path);
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        sent = 0;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, detailprogramMark, QRect(40, 40, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        zt::xtest::Keyboard keys;

        // The strip shows its picture on the page; then its file changes.
        QVERIFY2(zt::xtest::waitForColourPresence(x, detailprogramOrange, true), "no strip on the page");
        QVERIFY(detailprogramPicture(QFileInfo(path).absolutePath(), QStringLiteral("images/strip.png"),
                                     detailprogramMagenta, QSize(260, 50)));

        // A click on the group opens its detail with its colours, the strip as
        // the page shows it.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(260, 195)));
        unsigned long detail = x.waitForWindow(QStringLiteral("Detail skupiny"), 20000);
        QVERIFY2(detail, "no group detail window");
        QRect frame = detailprogramRect(x, detail);
        QImage screen = zt::xtest::waitForStillScreen(x);
        QRect red = zt::xtest::findColour(screen.copy(frame), detailprogramRed);
        QVERIFY2(!red.isEmpty(), "no red in the window");
        QVERIFY2(!zt::xtest::findColour(screen.copy(frame), detailprogramBlue).isEmpty(), "no blue in the window");
        QVERIFY2(!zt::xtest::findColour(screen.copy(frame), detailprogramOrange).isEmpty(),
                 "the strip does not show the page's picture");
        QVERIFY2(zt::xtest::findColour(screen.copy(frame), detailprogramMagenta).isEmpty(),
                 "the strip shows the changed file");
        QVERIFY2(red.width() > 120 * page.scale, "the group is not shown enlarged");
        screen.save((qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR") ? TestEnv::freshDir(QStringLiteral("shots"))
                                                                      : qEnvironmentVariable("ZT_SCREENSHOT_DIR"))
                    + QStringLiteral("/group.png"));

        // The zoom-in button enlarges the items.
        const QRect zoomIn = locateOnScreen(QStringLiteral("butZoomIn"));
        QVERIFY2(!zoomIn.isEmpty(), "no zoom-in button in front");
        QVERIFY(zt::xtest::clickOnScreen(x, zoomIn.center()));
        const QRect bigger = zt::xtest::waitForColourChange(x, detailprogramRed, QRect(), 10000);
        QVERIFY(zt::xtest::clickOnScreen(x, zoomIn.center()));
        QElapsedTimer timer;
        timer.start();
        QRect zoomed;
        do {
            zoomed = zt::xtest::findColour(zt::xtest::waitForStillScreen(x).copy(frame), detailprogramRed);
        } while (zoomed.height() <= red.height() && timer.elapsed() < 10000);
        QVERIFY2(zoomed.height() > red.height() || bigger.height() > red.height(), "the zoom did not enlarge");

        // A pen stroke across the window goes with Ctrl+Z; Escape closes it and
        // the next click brings it back where it was.
        strokeAndUndo(x, keys, detail, QRect(frame.left() + 20, frame.top() + frame.height() / 3, frame.width() - 40, 30));
        if (QTest::currentTestFailed())
            return;
        reopensInPlace(x, keys, &detail, QStringLiteral("Detail skupiny"), page.at(260, 195));
        if (QTest::currentTestFailed())
            return;
        pageDownCloses(x, QStringLiteral("Detail skupiny"));
        if (QTest::currentTestFailed())
            return;

        // Quitting with a detail window open ends the program.
        const QRect redOnPage = zt::xtest::waitForColourChange(x, detailprogramRed, QRect(), 10000);
        QVERIFY2(redOnPage.contains(page.at(260, 195)), "the first page is not shown again");
        zt::xtest::waitForStillScreen(x);
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(260, 195)));
        QVERIFY(x.waitForWindow(QStringLiteral("Detail skupiny"), 20000));
        quitKeepsTheRows(x, process, QStringLiteral("Detail skupiny"), rowsBefore);
    }

    // A click on a text opens its detail: the text enlarged under the
    // window's zoom buttons; "Upravit" is not offered there.
    void textWindowShowsTheText()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString textPath = TestEnv::freshDir(QStringLiteral("textdoc")) + QStringLiteral("/text.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Text");
            zt::ScrivoFile document(textPath, record);
            const int pageId = document.pageIdByOrd(1);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(40, 40, 60, 60),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            QVERIFY(detailprogramInsert(document.connection(), pageId, QStringLiteral("text"), QRect(200, 200, 300, 80),
                                        QStringLiteral("<p style=\"font-size:28px\">Poznámka v detailu</p>"),
                                        QStringLiteral("Poznámka"))
                    > 0);
            QVERIFY(document.commit());
        }
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(textPath);
        probePath = TestEnv::freshDir(QStringLiteral("textprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("textcommands")) + QStringLiteral("/commands.txt");
        sent = 0;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), textPath}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, detailprogramMark, QRect(40, 40, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(350, 240)));
        const unsigned long detail = x.waitForWindow(QStringLiteral("Detail položky"), 20000);
        QVERIFY2(detail, "no item detail window");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("detail-text.png"));
        QVERIFY2(!locateOnScreen(QStringLiteral("butZoomIn")).isEmpty(), "no zoom buttons");
        QVERIFY2(locateOnScreen(QStringLiteral("butEdit"), 2000).isEmpty(), "\"Upravit\" is offered");
        QVERIFY(x.requestClose(x.waitForWindow(QStringLiteral("Quorvane - text.zt"), 5000)));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(zt::xtest::readItemRows(textPath), rowsBefore);
    }
};

QTEST_MAIN(TestDetailWindowsProgram)
#include "tst_detailwindowsprogram.moc"
