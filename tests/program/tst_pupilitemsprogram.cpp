// test-needs: xvfb
// A pupil works on a page of the staged program: a picture strip scrolled by
// the wheel (the page stays), zoomed with its button and drawn on, its stroke
// still there after turning to the next page and back; a handwriting pad
// written on, whose button performs the jump it is linked to; a radio question
// beside two texts answered; a locked picture question rolled out and the
// right picture chosen, its frame taking the correct colour; a click on the
// strip opening its detail window. A long strip (wider than the 6400 pixels a
// picture may have, within that many pixels) inserted with "Posuvný
// obrázek..." is saved; opened again, the file holds the inserted row at the
// page's width with the whole picture, the page shows it,
// and no stroke and no answer was stored. Strokes on the strip of one document
// do not show on the strip of another from the same folder opened after it.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <functional>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::PageOnScreen;
using zt::xtest::XClient;

namespace {

// The page's mark (where the page lies on the screen: long, so that its
// pixel edges give the scale closely) and the colours the test looks for.
const QRect pupilitemsprogramMarkPlace(20, 6, 600, 24);
const QColor pupilitemsprogramMark(32, 192, 64);
const QColor pupilitemsprogramInserted(200, 40, 160);
const QColor pupilitemsprogramCorrect(0, 255, 0);

// The fixture's places on the first page (page units).
const QRect pupilitemsprogramStrip(150, 40, 300, 150);
const QRect pupilitemsprogramPad(500, 40, 200, 140);
const QRect pupilitemsprogramQuestion(150, 420, 80, 80);
const int pupilitemsprogramAnswerLeft = 450;
const int pupilitemsprogramAnswerTop = 260;

struct PupilitemsprogramFixture {
    int strip = -1;
    int pad = -1;
    int radios = -1;
    int pictures = -1;
    int jump = -1;
};

QImage pupilitemsprogramBands(int w, int h, const QList<QColor> &colours)
{
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int band = h / colours.size();
    for (int i = 0; i < colours.size(); ++i)
        painter.fillRect(0, i * band, w, i == colours.size() - 1 ? h - i * band : band, colours.at(i));
    return picture;
}

int pupilitemsprogramInsert(QSqlDatabase &db, const QVariantMap &columns, QString *error)
{
    QStringList names;
    QStringList marks;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        names << it.key();
        marks << QLatin1Char(':') + it.key();
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(%1) values(%2)").arg(names.join(QLatin1Char(',')),
                                                                  marks.join(QLatin1Char(','))));
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) {
        *error = q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

// Three pages; on the first the mark, the strip, the pad linked to a jump to
// the third page, a radio question beside two texts and a locked picture
// question of two candidates, the second correct.
PupilitemsprogramFixture pupilitemsprogramWrite(const QString &path, QString *error)
{
    PupilitemsprogramFixture ids;
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder + QStringLiteral("/images"));
    pupilitemsprogramBands(260, 600, {QColor(250, 220, 120), QColor(120, 180, 250), QColor(250, 150, 150),
                                      QColor(180, 250, 180)})
        .save(folder + QStringLiteral("/images/pas.png"));
    pupilitemsprogramBands(40, 40, {QColor(0, 0, 200)}).save(folder + QStringLiteral("/images/modra.png"));
    pupilitemsprogramBands(40, 40, {QColor(240, 240, 0)}).save(folder + QStringLiteral("/images/zluta.png"));
    int firstPage = -1;
    {
        zt::DocumentRecord record;
        record.name = QStringLiteral("Žák");
        record.bgcol1 = QStringLiteral("#ffffffff");
        zt::ScrivoFile document(path, record);
        firstPage = document.actPageId();
        document.insertPageAfter(1);
        document.insertPageAfter(2);
        document.commit();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pupilfixture"));
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = db.lastError().text();
        return ids;
    }
    const QString owner = QStringLiteral("anonym");
    if (zt::xtest::addRectRow(db, firstPage, pupilitemsprogramMarkPlace, QStringLiteral("#ff20c040"),
                              QStringLiteral("#ff20c040"), error)
        > 0) {
        const auto place = [&](const QRect &r) {
            return QVariantMap{{QStringLiteral("pg_id"), firstPage}, {QStringLiteral("left"), r.left()},
                               {QStringLiteral("top"), r.top()},     {QStringLiteral("width"), r.width()},
                               {QStringLiteral("height"), r.height()}};
        };
        QVariantMap strip = place(pupilitemsprogramStrip);
        strip.insert({{QStringLiteral("type"), QStringLiteral("timeline")},
                      {QStringLiteral("src"), QStringLiteral("images/pas.png")},
                      {QStringLiteral("prev_img"), QStringLiteral("N")},
                      {QStringLiteral("zoom"), QStringLiteral("1:1&v")},
                      {QStringLiteral("layer"), 70},
                      {QStringLiteral("locked_by"), owner}});
        ids.strip = pupilitemsprogramInsert(db, strip, error);
        QVariantMap jump = place(QRect(800, 60, 80, 80));
        jump.insert({{QStringLiteral("type"), QStringLiteral("jump")},
                     {QStringLiteral("src"), QStringLiteral("3")},
                     {QStringLiteral("layer"), 60}});
        ids.jump = pupilitemsprogramInsert(db, jump, error);
        QVariantMap pad = place(pupilitemsprogramPad);
        pad.insert({{QStringLiteral("type"), QStringLiteral("ocr")},
                    {QStringLiteral("src"), QString::number(ids.jump)},
                    {QStringLiteral("brush_color"), QStringLiteral("#ffffffff")},
                    {QStringLiteral("pen_color"), QStringLiteral("#ff404040")},
                    {QStringLiteral("pen_width"), 2},
                    {QStringLiteral("layer"), 70},
                    {QStringLiteral("locked_by"), owner}});
        ids.pad = pupilitemsprogramInsert(db, pad, error);
        QList<int> texts;
        for (const QString &answer : {QStringLiteral("Praha"), QStringLiteral("Brno")}) {
            QVariantMap text = place(QRect(pupilitemsprogramAnswerLeft, pupilitemsprogramAnswerTop + 60 * texts.size(),
                                           200, 40));
            text.insert({{QStringLiteral("type"), QStringLiteral("text")},
                         {QStringLiteral("src"), QStringLiteral("<div>%1</div>").arg(answer)},
                         {QStringLiteral("layer"), 65}});
            texts << pupilitemsprogramInsert(db, text, error);
        }
        QVariantMap radios = place(QRect(0, 0, 10, 10));
        radios.insert({{QStringLiteral("type"), QStringLiteral("singlechoice")},
                       {QStringLiteral("script"), QStringLiteral("%1:Y#%2:N").arg(texts.value(0)).arg(texts.value(1))},
                       {QStringLiteral("layer"), 70},
                       {QStringLiteral("locked_by"), owner}});
        ids.radios = pupilitemsprogramInsert(db, radios, error);
        QVariantMap pictures = place(pupilitemsprogramQuestion);
        pictures.insert({{QStringLiteral("type"), QStringLiteral("singlechoice")},
                         {QStringLiteral("script"),
                          QStringLiteral("##IMAGES##images/modra.png:N#images/zluta.png:Y#rollout:right#markcol:Y#"
                                         "markcoldef:00ff00,ff0000#scripts:0,0#")},
                         {QStringLiteral("layer"), 112},
                         {QStringLiteral("locked_by"), owner}});
        ids.pictures = pupilitemsprogramInsert(db, pictures, error);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("pupilfixture"));
    return ids;
}

// The program and its command channel, each command waited for until the
// window counts it as run.
class PupilitemsprogramRun {
public:
    QString probePath;
    QString commandsPath;
    QProcess process;
    int sent = 0;

    bool start(const QString &document, const QString &name)
    {
        probePath = TestEnv::freshDir(name + QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(name + QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        sent = 0;
        return zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probePath, commandsPath)
               && zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")) == QLatin1String("1");
    }

    // Sends the command without waiting (one that opens a modal window).
    bool send(const QByteArray &line)
    {
        if (!zt::xtest::appendCommand(commandsPath, line))
            return false;
        ++sent;
        return true;
    }
    // The state once every command sent so far has run; empty when they did not.
    QMap<QString, QString> waitRun(int timeoutMs = 30000)
    {
        const QString count = QString::number(sent);
        const QMap<QString, QString> state =
            zt::xtest::waitForProbe(probePath, QStringLiteral("commandsRun"), count, timeoutMs);
        return state.value(QStringLiteral("commandsRun")) == count ? state : QMap<QString, QString>();
    }
    QMap<QString, QString> run(const QByteArray &line) { return send(line) ? waitRun() : QMap<QString, QString>(); }

    // The pupil items of the state, by name ("strip12") to their numbers.
    static QMap<QString, QStringList> pupilItems(const QMap<QString, QString> &state)
    {
        QMap<QString, QStringList> items;
        for (const QString &entry : state.value(QStringLiteral("pupilItems")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QStringList parts = entry.split(QLatin1Char('/'));
            const QString name = parts.takeFirst();
            items.insert(name, parts);
        }
        return items;
    }

    // Asks the window for its state until the test holds, at most timeoutMs;
    // the pupil items seen last.
    QMap<QString, QStringList> waitFor(const std::function<bool(const QMap<QString, QStringList> &,
                                                               const QMap<QString, QString> &)> &test,
                                       int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        QMap<QString, QStringList> items;
        do {
            const QMap<QString, QString> state = run("invoke slot_unsavedChangeChanged");
            items = pupilItems(state);
            if (!state.isEmpty() && test(items, state))
                return items;
            QThread::msleep(100);
        } while (timer.elapsed() < timeoutMs);
        return items;
    }
};

} // namespace

class TestPupilItemsProgram : public QObject {
    Q_OBJECT

private slots:
    void pupilWorksOnThePageAndNothingOfItIsStored()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/zak.zt");
        QString error;
        const PupilitemsprogramFixture ids = pupilitemsprogramWrite(path, &error);
        QVERIFY2(ids.pictures > 0, qPrintable(error));
        const QString inserted = TestEnv::freshDir(QStringLiteral("pictures")) + QStringLiteral("/vlozeny.png");
        QVERIFY(pupilitemsprogramBands(7000, 100, {pupilitemsprogramInserted}).save(inserted));
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(path);

        const QString stripKey = QStringLiteral("strip%1").arg(ids.strip);
        const QString padKey = QStringLiteral("pad%1").arg(ids.pad);
        const QString radiosKey = QStringLiteral("radio%1").arg(ids.radios);
        const QString picturesKey = QStringLiteral("pictures%1").arg(ids.pictures);
        const auto number = [](const QMap<QString, QStringList> &items, const QString &key, int index) {
            return items.value(key).value(index, QStringLiteral("-1")).toInt();
        };

        PupilitemsprogramRun program;
        QVERIFY2(program.start(path, QStringLiteral("first")), "the program did not start");
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - zak.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const PageOnScreen page = zt::xtest::findPageOnScreen(x, pupilitemsprogramMark, pupilitemsprogramMarkPlace);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The strip shows its picture, centred: its offset lies in the middle.
        QMap<QString, QStringList> items = program.waitFor([&](const auto &now, const auto &) {
            return number(now, stripKey, 4) == 1;
        });
        QVERIFY2(number(items, stripKey, 4) == 1, qPrintable(items.value(stripKey).join(QLatin1Char('/'))));
        const int firstOffsetY = number(items, stripKey, 1);
        // The pad's frame is part of its picture: the writing adds to it.
        const int padFrame = number(items, padKey, 0);
        QVERIFY2(padFrame >= 0, "no pad on the page");
        QVERIFY2(firstOffsetY > 0, "the tall strip is not scrolled to its middle");
        QCOMPARE(number(items, stripKey, 2), 1000);

        // The wheel over the strip scrolls it down; the page stays.
        const QPoint overStrip = page.at(pupilitemsprogramStrip.center().x(), pupilitemsprogramStrip.center().y());
        QVERIFY(x.movePointer(overStrip.x(), overStrip.y()));
        zt::xtest::saveScreenshot(x, QStringLiteral("pupilitems-first.png"));
        QVERIFY(x.pressButton(true, 5));
        QVERIFY(x.pressButton(false, 5));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, stripKey, 1) > firstOffsetY; });
        QVERIFY2(number(items, stripKey, 1) > firstOffsetY,
                 qPrintable(QStringLiteral("the wheel did not scroll the strip: %1 from %2, page %3")
                                .arg(items.value(stripKey).join(QLatin1Char('/')))
                                .arg(firstOffsetY)
                                .arg(zt::xtest::readProbe(program.probePath).value(QStringLiteral("pageOrd")))));
        QCOMPARE(zt::xtest::readProbe(program.probePath).value(QStringLiteral("pageOrd")), QStringLiteral("1"));

        // Its zoom-in button, shown while the mouse is over the strip.
        const QPoint zoomIn = page.at(number(items, stripKey, 5), number(items, stripKey, 6));
        QVERIFY(x.movePointer(zoomIn.x() - 5, zoomIn.y()));
        QVERIFY(zt::xtest::clickOnScreen(x, zoomIn));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, stripKey, 2) == 1189; });
        QCOMPARE(number(items, stripKey, 2), 1189);

        // A pen stroke across the strip goes into its drawing layer.
        QVERIFY(!program.run("invoke selectToolById 3").isEmpty());
        const QPoint strokeFrom = page.at(pupilitemsprogramStrip.left() + 40, pupilitemsprogramStrip.top() + 50);
        const QPoint strokeTo = page.at(pupilitemsprogramStrip.left() + 200, pupilitemsprogramStrip.top() + 80);
        QVERIFY(x.drag(strokeFrom, zt::xtest::handPath(strokeFrom, strokeTo, 20)));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, stripKey, 3) > 50; });
        const int inked = number(items, stripKey, 3);
        QVERIFY2(inked > 50, "the stroke is not in the strip's layer");

        // The next page and back: the stroke is still there.
        QVERIFY(!program.run("invoke selectToolById 0").isEmpty());
        QVERIFY(!program.run("invoke on_actionNextPage_triggered").isEmpty());
        items = program.waitFor([&](const auto &now, const auto &st) {
            return st.value(QStringLiteral("pageOrd")) == QLatin1String("2") && !now.contains(stripKey);
        });
        QVERIFY2(!items.contains(stripKey), "the second page was not shown");
        QVERIFY(!program.run("invoke on_actionPrevPage_triggered").isEmpty());
        items = program.waitFor([&](const auto &now, const auto &state) {
            return state.value(QStringLiteral("pageOrd")) == QLatin1String("1") && number(now, stripKey, 4) == 1;
        });
        QCOMPARE(number(items, stripKey, 3), inked);

        // Writing on the pad, then its button: the jump turns to the third page.
        QVERIFY(!program.run("invoke selectToolById 3").isEmpty());
        const QPoint writeFrom = page.at(pupilitemsprogramPad.left() + 40, pupilitemsprogramPad.top() + 90);
        const QPoint writeTo = page.at(pupilitemsprogramPad.left() + 140, pupilitemsprogramPad.top() + 100);
        QVERIFY(x.drag(writeFrom, zt::xtest::handPath(writeFrom, writeTo, 20)));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, padKey, 0) > padFrame + 50; });
        QVERIFY2(number(items, padKey, 0) > padFrame + 50, "the writing is not on the pad");
        QVERIFY(!program.run("invoke selectToolById 0").isEmpty());
        // The button keeps 24 screen pixels from its corner on the page.
        const QPoint padButton = page.at(number(items, padKey, 1), number(items, padKey, 2)) + QPoint(12, 12);
        QVERIFY(x.movePointer(padButton.x() - 20, padButton.y() + 20));
        QVERIFY(zt::xtest::clickOnScreen(x, padButton));
        QMap<QString, QString> state = zt::xtest::waitForProbe(program.probePath, QStringLiteral("pageOrd"),
                                                               QStringLiteral("3"));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("3"));

        // Back on the first page: the first answer's radio button checked.
        QVERIFY(!program.run("invoke on_actionPrevPage_triggered").isEmpty());
        QVERIFY(!program.run("invoke on_actionPrevPage_triggered").isEmpty());
        items = program.waitFor([&](const auto &now, const auto &st) {
            return st.value(QStringLiteral("pageOrd")) == QLatin1String("1") && now.contains(radiosKey);
        });
        QCOMPARE(items.value(radiosKey), QStringList{QStringLiteral("-")});
        // Both buttons show their circles before any is checked, left of
        // their answers (a light grey group frame alone stays above 220).
        {
            const QImage screen = x.grabScreen();
            for (int answer = 0; answer < 2; ++answer) {
                const int top = pupilitemsprogramAnswerTop + 60 * answer;
                const QRect left(page.at(pupilitemsprogramAnswerLeft - 26, top + 4),
                                 page.at(pupilitemsprogramAnswerLeft - 2, top + 32));
                int drawn = 0;
                for (int y = left.top(); y <= left.bottom(); ++y)
                    for (int x0 = left.left(); x0 <= left.right(); ++x0)
                        drawn += qGray(screen.pixel(x0, y)) < 215 ? 1 : 0;
                QVERIFY2(drawn >= 8, qPrintable(QStringLiteral("no button left of answer %1: %2 pixels drawn")
                                                    .arg(answer + 1)
                                                    .arg(drawn)));
            }
        }
        const QPoint radio = page.at(pupilitemsprogramAnswerLeft - 10, pupilitemsprogramAnswerTop + 19);
        QVERIFY(zt::xtest::clickOnScreen(x, radio));
        items = program.waitFor([&](const auto &now, const auto &) { return now.value(radiosKey) != QStringList{"-"}; });
        QCOMPARE(items.value(radiosKey), QStringList{QStringLiteral("Y")});

        // The picture question rolled out and the yellow picture chosen: the
        // box's frame turns green.
        const QRect boxOnScreen(page.at(pupilitemsprogramQuestion.left(), pupilitemsprogramQuestion.top()),
                                page.at(pupilitemsprogramQuestion.right(), pupilitemsprogramQuestion.bottom()));
        const QRect aroundBox = boxOnScreen.adjusted(-4, -4, 4, 4);
        const auto greenAroundBox = [&] {
            const QRect found = zt::xtest::findColour(x.grabScreen().copy(aroundBox), pupilitemsprogramCorrect);
            return found.isEmpty() ? found : found.translated(aroundBox.topLeft());
        };
        QVERIFY(greenAroundBox().isEmpty());
        const QPoint box = page.at(pupilitemsprogramQuestion.center().x(), pupilitemsprogramQuestion.center().y());
        QVERIFY(zt::xtest::clickOnScreen(x, box));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, picturesKey, 1) == 1; });
        QCOMPARE(items.value(picturesKey), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        const QPoint yellow = page.at(pupilitemsprogramQuestion.center().x() + 2 * pupilitemsprogramQuestion.width(),
                                      pupilitemsprogramQuestion.center().y());
        QVERIFY(zt::xtest::clickOnScreen(x, yellow));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, picturesKey, 1) == 0; });
        QCOMPARE(items.value(picturesKey), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
        QVERIFY(x.movePointer(0, 0));
        QElapsedTimer framing;
        framing.start();
        QRect frame = greenAroundBox();
        while (frame.width() < boxOnScreen.width() / 2 && framing.elapsed() < 10000) {
            QThread::msleep(100);
            frame = greenAroundBox();
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("pupilitems-answered.png"));
        // A frame round the box, inset by a few pixels.
        QVERIFY2(frame.width() > boxOnScreen.width() / 2 && frame.height() > boxOnScreen.height() / 2,
                 "the frame did not take the correct colour");

        // A click on the strip opens its detail window, closed again.
        const QPoint onStrip = page.at(pupilitemsprogramStrip.left() + 100, pupilitemsprogramStrip.top() + 60);
        QVERIFY(zt::xtest::clickOnScreen(x, onStrip));
        const unsigned long detail = x.waitForWindow(QStringLiteral("Detail položky"), 20000);
        QVERIFY2(detail, "no detail window");
        zt::xtest::saveScreenshot(x, QStringLiteral("pupilitems-stripdetail.png"));
        QVERIFY(x.requestClose(detail));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Detail položky")), "the detail window stayed");

        // "Vložit" > "Posuvný obrázek...": the file dialog answered with the picture.
        Keyboard keys;
        QVERIFY(program.send("invoke on_actionInsTimeLine_triggered"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), inserted), "no file dialog");
        QVERIFY(!program.waitRun().isEmpty());
        items = program.waitFor([&](const auto &now, const auto &) {
            int strips = 0;
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                strips += it.key().startsWith(QLatin1String("strip")) ? 1 : 0;
            return strips == 2;
        });
        QVERIFY(!program.run("invoke on_actionSave_triggered").isEmpty());
        state = zt::xtest::waitForProbe(program.probePath, QStringLiteral("title"), QStringLiteral("Quorvane - zak.zt"));
        QCOMPARE(state.value(QStringLiteral("title")), QStringLiteral("Quorvane - zak.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.process.exitCode(), 0);

        // The file: the fixture's rows as they were and one new strip; no
        // drawing and no answer.
        const QList<QVariantMap> rowsAfter = zt::xtest::readItemRows(path);
        QCOMPARE(rowsAfter.size(), rowsBefore.size() + 1);
        for (int i = 0; i < rowsBefore.size(); ++i) {
            for (const char *column : {"type", "src", "script", "zoom", "left", "top", "width", "height",
                                       "brush_color", "pen_color"})
                QCOMPARE(rowsAfter.at(i).value(QLatin1String(column)), rowsBefore.at(i).value(QLatin1String(column)));
        }
        const QVariantMap added = rowsAfter.last();
        QCOMPARE(added.value(QStringLiteral("type")).toString(), QStringLiteral("timeline"));
        QCOMPARE(added.value(QStringLiteral("prev_img")).toString(), QStringLiteral("N"));
        // Wider than the 800 x 600 page, not twice as high: the page's width,
        // its own height, and the picture kept whole.
        QCOMPARE(added.value(QStringLiteral("width")).toInt(), 800);
        QCOMPARE(added.value(QStringLiteral("height")).toInt(), 100);
        const QString addedSrc = added.value(QStringLiteral("src")).toString();
        QVERIFY2(addedSrc.startsWith(QLatin1String("images/user_images/")), qPrintable(addedSrc));
        QCOMPARE(QImage(QFileInfo(path).absolutePath() + QLatin1Char('/') + addedSrc).size(), QSize(7000, 100));
        for (const QVariantMap &row : rowsAfter)
            QVERIFY(row.value(QStringLiteral("type")).toString() != QLatin1String("freehand"));

        // Opened again: both strips show, without the stroke; the questions
        // start unanswered; the inserted strip is on the screen.
        PupilitemsprogramRun again;
        QVERIFY2(again.start(path, QStringLiteral("again")), "the program did not start again");
        const unsigned long reopened = x.waitForWindow(QStringLiteral("Quorvane - zak.zt"), 20000);
        QVERIFY(reopened);
        const QString addedKey = QStringLiteral("strip%1").arg(added.value(QStringLiteral("id")).toInt());
        items = again.waitFor([&](const auto &now, const auto &) {
            return number(now, stripKey, 4) == 1 && number(now, addedKey, 4) == 1;
        });
        QCOMPARE(number(items, stripKey, 4), 1);
        QCOMPARE(number(items, addedKey, 4), 1);
        QCOMPARE(number(items, stripKey, 3), 0);
        QCOMPARE(number(items, stripKey, 2), 1000);
        QCOMPARE(number(items, padKey, 0), padFrame);
        QCOMPARE(items.value(radiosKey), QStringList{QStringLiteral("-")});
        QCOMPARE(items.value(picturesKey), (QStringList{QStringLiteral("2"), QStringLiteral("0")}));
        QVERIFY2(!zt::xtest::waitForColourChange(x, pupilitemsprogramInserted, QRect(), 15000).isEmpty(),
                 "the inserted strip is not on the screen");
        zt::xtest::saveScreenshot(x, QStringLiteral("pupilitems-reopened.png"));
        QVERIFY(x.requestClose(reopened));
        QVERIFY2(again.process.waitForFinished(30000), "the program did not end");
    }

    // Strokes belong to their document: drawn on the strip of A, they do not
    // show on the strip of B, a document of the same folder whose strip has
    // the same id, opened after it in the same window.
    void strokesStayWithTheirDocument()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("twodocs"));
        const QString first = folder + QStringLiteral("/prvni.zt");
        const QString second = folder + QStringLiteral("/druhy.zt");
        QString error;
        const PupilitemsprogramFixture a = pupilitemsprogramWrite(first, &error);
        QVERIFY2(a.strip > 0, qPrintable(error));
        const PupilitemsprogramFixture b = pupilitemsprogramWrite(second, &error);
        QVERIFY2(b.strip > 0, qPrintable(error));
        QCOMPARE(b.strip, a.strip);
        const QString stripKey = QStringLiteral("strip%1").arg(a.strip);
        const auto number = [&stripKey](const QMap<QString, QStringList> &items, int index) {
            return items.value(stripKey).value(index, QStringLiteral("-1")).toInt();
        };

        PupilitemsprogramRun program;
        QVERIFY2(program.start(first, QStringLiteral("twodocs")), "the program did not start");
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - prvni.zt"), 20000);
        QVERIFY2(window, "no window with the first document");
        const PageOnScreen page = zt::xtest::findPageOnScreen(x, pupilitemsprogramMark, pupilitemsprogramMarkPlace);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QMap<QString, QStringList> items = program.waitFor([&](const auto &now, const auto &) { return number(now, 4) == 1; });
        QCOMPARE(number(items, 4), 1);

        // Zoomed in and drawn on, as the pupil draws.
        const QPoint overStrip = page.at(pupilitemsprogramStrip.center().x(), pupilitemsprogramStrip.center().y());
        QVERIFY(x.movePointer(overStrip.x(), overStrip.y()));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, 5) > 0; });
        const QPoint zoomIn = page.at(number(items, 5), number(items, 6));
        QVERIFY(x.movePointer(zoomIn.x() - 5, zoomIn.y()));
        QVERIFY(zt::xtest::clickOnScreen(x, zoomIn));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, 2) == 1189; });
        QCOMPARE(number(items, 2), 1189);
        QVERIFY(!program.run("invoke selectToolById 3").isEmpty());
        const QPoint strokeFrom = page.at(pupilitemsprogramStrip.left() + 40, pupilitemsprogramStrip.top() + 50);
        const QPoint strokeTo = page.at(pupilitemsprogramStrip.left() + 200, pupilitemsprogramStrip.top() + 80);
        QVERIFY(x.drag(strokeFrom, zt::xtest::handPath(strokeFrom, strokeTo, 20)));
        items = program.waitFor([&](const auto &now, const auto &) { return number(now, 3) > 50; });
        QVERIFY2(number(items, 3) > 50, "the stroke is not in the strip's layer");
        QVERIFY(!program.run("invoke selectToolById 0").isEmpty());

        // The second document, opened through "Otevřít".
        Keyboard keys;
        QVERIFY(program.send("invoke on_actionOpenFile_triggered"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Otevření souboru Quorvanu"), second),
                 "no file dialog");
        if (const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 2000))
            keys.press(question, XK_n);
        QVERIFY(!program.waitRun().isEmpty());
        QCOMPARE(zt::xtest::waitForProbe(program.probePath, QStringLiteral("document"), second)
                     .value(QStringLiteral("document")),
                 second);
        items = program.waitFor([&](const auto &now, const auto &state) {
            return state.value(QStringLiteral("document")) == second && number(now, 4) == 1;
        });
        QCOMPARE(number(items, 4), 1);
        QCOMPARE(number(items, 3), 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("pupilitems-second-document.png"));
        const unsigned long secondWindow = x.waitForWindow(QStringLiteral("Quorvane - druhy.zt"), 10000);
        QVERIFY(secondWindow);
        QVERIFY(x.requestClose(secondWindow));
        if (const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 2000))
            keys.press(question, XK_n);
        QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
    }
};

ZT_TEST_MAIN(TestPupilItemsProgram)
#include "tst_pupilitemsprogram.moc"
