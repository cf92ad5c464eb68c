// test-needs: xvfb
// The staged program with three coloured pictures on a page: "Cyklické
// zobrazení" with their ids typed and a place, then Generate. Clicking the
// uppermost copy brings the next copy up, and after the last the first comes
// back. The solution switch, used twice, makes two pairs of buttons, and
// "Textové pole" takes the text-field tool. Saved and opened again, the copies
// lie at the place with their layers and the scripts that name the next copy,
// and each pair of buttons names its own ids.
// "Drop pole" is played as a pupil: the correct text dragged onto the box
// shows its green copy there, a wrong one its red copy for a moment; the same
// after the document was saved and opened again.
// "Náhodné odkrývání" over two hidden pictures: each click on the script
// item it puts on the page uncovers one more picture, a third click nothing
// more; saved and opened again, the pictures are hidden and the item plays
// again. "Přepínač" with two choices: the marked one green, the other grey;
// a click on the grey one turns it green and the first grey; saved and
// opened again, the same.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <memory>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor generatorsprogramBlue(40, 60, 220);
const QRect generatorsprogramReference(600, 400, 40, 40);
const QColor generatorsprogramColours[3] = {QColor(230, 20, 20), QColor(230, 0, 230), QColor(0, 200, 220)};

// A new document with a white page and the blue square the test finds the page by.
bool generatorsprogramDocument(const QString &path, const QString &name, std::unique_ptr<zt::ScrivoFile> &document)
{
    zt::DocumentRecord record;
    record.name = name;
    record.bgcol1 = QStringLiteral("#ffffffff");
    document.reset(new zt::ScrivoFile(path, record));
    QString error;
    if (zt::xtest::addRectRow(QSqlDatabase::database(), document->actPageId(), generatorsprogramReference,
                              QStringLiteral("#ff283cdc"), QStringLiteral("#ff283cdc"), &error)
        < 1) {
        qWarning() << error;
        return false;
    }
    return true;
}

bool generatorsprogramNear(QRgb pixel, const QColor &colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 10 && std::abs(qGreen(pixel) - colour.green()) <= 10
           && std::abs(qBlue(pixel) - colour.blue()) <= 10;
}

// Looks at the screen point until it shows the colour (true) or timeoutMs passed.
bool generatorsprogramWaitForColourAt(XClient &x, const QPoint &at, const QColor &colour, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QImage screen = x.grabScreen();
        if (screen.rect().contains(at) && generatorsprogramNear(screen.pixel(at), colour))
            return true;
        QThread::msleep(100);
    }
    return false;
}

const QColor generatorsprogramWhite(255, 255, 255);
const QColor generatorsprogramGreen(0, 255, 0);
const QColor generatorsprogramRed(255, 0, 0);
const QRect generatorsprogramRightText(60, 60, 200, 60);
const QRect generatorsprogramWrongText(60, 520, 200, 60);

QString generatorsprogramTextSource(const QString &word)
{
    return QStringLiteral("<html><body><p style=\"font-size:20pt; color:#202080\">%1</p></body></html>").arg(word);
}

// The drop box on the page part of the screen by its black frame (the texts
// are blue), once it is there; empty when it did not come.
QRect generatorsprogramFindBox(XClient &x, const QRect &pageOnScreen, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QRect found = zt::xtest::findColour(x.grabScreen().copy(pageOnScreen), QColor(0, 0, 0), 10);
        if (found.width() > 20 && found.height() > 20)
            return found.translated(pageOnScreen.topLeft());
        QThread::msleep(100);
    }
    return QRect();
}

// The image-map rows of a saved document: image id, action id, action type.
QList<QList<int>> generatorsprogramImageMaps(const QString &path)
{
    QList<QList<int>> rows;
    const QString name = QStringLiteral("generatorsprogram-maps");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select image_id, action_id, action_type from image_maps order by id"));
            while (q.next())
                rows << QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Whether the screen part shows the colour (more than a few pixels of it).
bool generatorsprogramShows(XClient &x, const QRect &part, const QColor &colour)
{
    const QRect found = zt::xtest::findColour(x.grabScreen().copy(part), colour, 10);
    return found.width() > 8 && found.height() > 8;
}

// Waits until the screen part shows exactly the wanted number of the colours.
bool generatorsprogramWaitForCount(XClient &x, const QRect &part, const QList<QColor> &colours, int wanted,
                                   int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        int shown = 0;
        for (const QColor &colour : colours)
            shown += generatorsprogramShows(x, part, colour) ? 1 : 0;
        if (shown == wanted)
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

class TestGeneratorsProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    // Drags the text at `from` onto the box and waits for the colour at the
    // box's centre; the text jumps back to where it was.
    void dropOnto(const QPoint &from, const QRect &box, const QColor &colour, const char *what)
    {
        zt::xtest::waitForStillScreen(x);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, box.center(), 16)));
        QVERIFY2(generatorsprogramWaitForColourAt(x, box.center(), colour, 15000), what);
    }

    void dropFieldPlayedAsPupil()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("dropdoc"));
        const QString path = folder + QStringLiteral("/drop.zt");
        int right = -1, wrong = -1;
        QRect pageRect;
        {
            std::unique_ptr<zt::ScrivoFile> document;
            QVERIFY(generatorsprogramDocument(path, QStringLiteral("Drop"), document));
            QSqlDatabase db = QSqlDatabase::database();
            const int pageId = document->actPageId();
            right = zt::xtest::addItemRow(db, pageId, QStringLiteral("text"),
                                          generatorsprogramTextSource(QStringLiteral("Praha")), generatorsprogramRightText,
                                          112);
            wrong = zt::xtest::addItemRow(db, pageId, QStringLiteral("text"),
                                          generatorsprogramTextSource(QStringLiteral("Brno")), generatorsprogramWrongText,
                                          112);
            QVERIFY(right > 0 && wrong > 0);
            pageRect = QRect(0, 0, document->actPageWidth(), document->actPageHeight());
            document->commit();
        }
        const QString title = QStringLiteral("Quorvane - drop.zt");
        for (int round = 0; round < 2; ++round) {
            // Each start reads a command file of its own from the beginning.
            probePath = TestEnv::freshDir(QStringLiteral("dropprobe%1").arg(round)) + QStringLiteral("/state.txt");
            commandsPath = TestEnv::freshDir(QStringLiteral("dropcommands%1").arg(round)) + QStringLiteral("/commands.txt");
            QProcess program;
            QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
            zt::xtest::waitForShownPage(probePath);
            const unsigned long window = x.waitForWindow(title, 20000);
            QVERIFY(window);
            zt::xtest::waitForStillScreen(x);
            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, generatorsprogramBlue, generatorsprogramReference);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            // The page's part of the screen, a little inside its edges.
            const QRect pageOnScreen = QRect(page.at(pageRect.left(), pageRect.top()),
                                             page.at(pageRect.right(), pageRect.bottom()))
                                           .adjusted(4, 4, -4, -4)
                                           .intersected(x.grabScreen().rect());
            int run = 0;
            if (round == 0) {
                command("invoke on_actionGenDropField_triggered");
                const unsigned long dialog = x.waitForWindow(QStringLiteral("Drop pole"), 20000);
                click(QStringLiteral("id1"));
                keys.type(dialog, QString::number(right));
                click(QStringLiteral("id2"));
                keys.type(dialog, QString::number(wrong));
                click(QStringLiteral("rb1"));
                click(QStringLiteral("butGen"));
                waitForProbe(QStringLiteral("commandsRun"), QString::number(++run));
                // Saved as the teacher made it; what the pupil does next is not.
                command("invoke on_actionSave_triggered");
                waitForProbe(QStringLiteral("commandsRun"), QString::number(++run));
            }
            const QRect box = generatorsprogramFindBox(x, pageOnScreen);
            QVERIFY2(!box.isEmpty(), "no drop box on the page");
            // The box lies apart from both texts.
            const QPoint rightAt = page.at(generatorsprogramRightText.center().x(), generatorsprogramRightText.center().y());
            const QPoint wrongAt = page.at(generatorsprogramWrongText.center().x(), generatorsprogramWrongText.center().y());
            QVERIFY(!box.contains(rightAt) && !box.contains(wrongAt));

            dropOnto(rightAt, box, generatorsprogramGreen, "the correct answer shows no green copy");
            zt::xtest::saveScreenshot(x, QStringLiteral("dropfield-right-%1.png").arg(round));
            dropOnto(wrongAt, box, generatorsprogramRed, "the wrong answer shows no red copy");
            // The red copy goes again after its moment; the box shows white then.
            QVERIFY2(generatorsprogramWaitForColourAt(x, box.center(), generatorsprogramWhite, 15000),
                     "the red copy stays");

            // Closed without keeping the pupil's moves.
            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_n));
            QVERIFY2(program.waitForFinished(30000), "the program did not end");
        }

        // Saved: the box under the answers with a drop region naming the hidden
        // script, the two hidden copies, and the answers where they were.
        QVariantMap box, script;
        QList<QVariantMap> copies;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            const int id = row.value(QStringLiteral("id")).toInt();
            const QString type = row.value(QStringLiteral("type")).toString();
            if (id == right || id == wrong) {
                const QRect place = id == right ? generatorsprogramRightText : generatorsprogramWrongText;
                QCOMPARE(QPoint(row.value(QStringLiteral("left")).toInt(), row.value(QStringLiteral("top")).toInt()),
                         place.topLeft());
            } else if (type == QLatin1String("image")) {
                box = row;
            } else if (type == QLatin1String("script")) {
                script = row;
            } else if (type == QLatin1String("text")) {
                copies.append(row);
            }
        }
        QCOMPARE(box.value(QStringLiteral("layer")).toInt(), 111);
        QCOMPARE(script.value(QStringLiteral("hidden")).toInt(), 1);
        QVERIFY(script.value(QStringLiteral("src")).toString().startsWith(
            QStringLiteral("if (q.isLastDropId(%1)) {").arg(right)));
        QCOMPARE(copies.size(), 2);
        for (const QVariantMap &copy : copies)
            QCOMPARE(copy.value(QStringLiteral("hidden")).toInt(), 1);
        QCOMPARE(generatorsprogramImageMaps(path),
                 (QList<QList<int>>{{box.value(QStringLiteral("id")).toInt(), script.value(QStringLiteral("id")).toInt(), 1}}));
    }

    void cyclicShowing()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/cyklus.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QList<int> ids;
        {
            std::unique_ptr<zt::ScrivoFile> holder;
            QVERIFY(generatorsprogramDocument(path, QStringLiteral("Cyklus"), holder));
            zt::ScrivoFile &document = *holder;
            QSqlDatabase db = QSqlDatabase::database();
            for (int k = 0; k < 3; ++k) {
                const QString name = QStringLiteral("barva%1.png").arg(k);
                QImage image(80, 80, QImage::Format_RGB32);
                image.fill(generatorsprogramColours[k]);
                QVERIFY(image.save(folder + QStringLiteral("/images/") + name));
                const int id = zt::xtest::addItemRow(db, document.actPageId(), QStringLiteral("image"),
                                                     QStringLiteral("images/") + name, QRect(100 + 150 * k, 100, 80, 80), 60);
                QVERIFY(id > 0);
                ids.append(id);
            }
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString title = QStringLiteral("Quorvane - cyklus.zt");
        QList<int> copies;
        {
            QProcess program;
            QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
            zt::xtest::waitForShownPage(probePath);
            const unsigned long window = x.waitForWindow(title, 20000);
            QVERIFY(window);
            zt::xtest::waitForStillScreen(x);
            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, generatorsprogramBlue, generatorsprogramReference);
            QVERIFY2(page.isValid(), "the page is not on the screen");

            command("invoke on_actionGenCyclicItems_triggered");
            click(QStringLiteral("idTextEdit"));
            const unsigned long dialog = x.waitForWindow(QStringLiteral("Generátor - cyklické zobrazení"), 20000);
            QVERIFY(dialog);
            for (int id : ids) {
                keys.type(dialog, QString::number(id));
                keys.press(dialog, XK_Return);
            }
            click(QStringLiteral("xSpinBox"));
            keys.press(dialog, XK_a, ControlMask);
            keys.type(dialog, QStringLiteral("300"));
            click(QStringLiteral("ySpinBox"));
            keys.press(dialog, XK_a, ControlMask);
            keys.type(dialog, QStringLiteral("250"));
            click(QStringLiteral("generateButton"));
            waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1"));

            // The first copy lies on top; each click raises the next one.
            const QPoint spot = page.at(340, 290);
            for (int click = 0; click < 4; ++click) {
                const QColor expected = generatorsprogramColours[click % 3];
                QVERIFY2(generatorsprogramWaitForColourAt(x, spot, expected, 15000),
                         qPrintable(QStringLiteral("click %1").arg(click)));
                zt::xtest::waitForStillScreen(x);
                QVERIFY(zt::xtest::clickOnScreen(x, spot));
            }
            QVERIFY(generatorsprogramWaitForColourAt(x, spot, generatorsprogramColours[1], 15000));

            // The solution switch twice: two pairs of buttons. "Textové pole"
            // selects the text-field tool.
            command("invoke on_actionGenSolSwitch_triggered");
            command("invoke on_actionGenSolSwitch_triggered");
            command("invoke on_actionInsTextField_triggered");
            QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("4")).value(QStringLiteral("tool")),
                     QStringLiteral("15"));

            command("invoke on_actionSave_triggered");
            waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("5"));
            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_Escape));
            QVERIFY2(program.waitForFinished(30000), "the program did not end");
        }

        // Reopened: three copies at the place, each naming the next in its script.
        QList<QVariantMap> rows;
        QList<QVariantMap> buttons;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            if (row.value(QStringLiteral("id")).toInt() <= ids.last())
                continue;
            if (row.value(QStringLiteral("type")).toString() == QLatin1String("script"))
                buttons.append(row);
            else
                rows.append(row);
        }
        // Two independent pairs: the show button visible, the hide button hidden,
        // each script naming its own pair only.
        QCOMPARE(buttons.size(), 4);
        for (int pair = 0; pair < 2; ++pair) {
            const QVariantMap &show = buttons.at(2 * pair);
            const QVariantMap &hide = buttons.at(2 * pair + 1);
            const QString a = show.value(QStringLiteral("id")).toString();
            const QString b = hide.value(QStringLiteral("id")).toString();
            QCOMPARE(show.value(QStringLiteral("hidden")).toInt(), 0);
            QCOMPARE(hide.value(QStringLiteral("hidden")).toInt(), 1);
            QCOMPARE(show.value(QStringLiteral("prev_img")).toString(), QStringLiteral(":/exc/resources/images/reseni2.png"));
            QCOMPARE(hide.value(QStringLiteral("prev_img")).toString(), QStringLiteral(":/exc/resources/images/skryt.png"));
            QCOMPARE(QRect(show.value(QStringLiteral("left")).toInt(), show.value(QStringLiteral("top")).toInt(),
                           show.value(QStringLiteral("width")).toInt(), show.value(QStringLiteral("height")).toInt()),
                     QRect(1420, 165, 148, 63));
            QCOMPARE(show.value(QStringLiteral("layer")).toInt(), 112);
            QCOMPARE(show.value(QStringLiteral("src")).toString(),
                     QStringLiteral("q.hideFreeHand();\nq.show(%1);\nq.hide(%2);\nq.showAnswers();\n").arg(b, a));
            QCOMPARE(hide.value(QStringLiteral("src")).toString(),
                     QStringLiteral("q.showFreeHand();\nq.show(%1);\nq.hide(%2);\nq.hideAnswers();\n").arg(a, b));
        }
        QCOMPARE(rows.size(), 3);
        for (int k = 0; k < 3; ++k) {
            const QVariantMap &row = rows.at(k);
            QCOMPARE(row.value(QStringLiteral("type")).toString(), QStringLiteral("image"));
            QCOMPARE(row.value(QStringLiteral("src")).toString(), QStringLiteral("images/barva%1.png").arg(k));
            QCOMPARE(row.value(QStringLiteral("left")).toInt(), 300);
            QCOMPARE(row.value(QStringLiteral("top")).toInt(), 250);
            const int next = rows.at((k + 1) % 3).value(QStringLiteral("id")).toInt();
            QCOMPARE(row.value(QStringLiteral("script")).toString(),
                     QStringLiteral("// Vygenerovano nastrojem Cyklicke zobrazeni.\n"
                                    "q.setLayer(q.id(), 0);\nq.setLayer(%1, 200);\n")
                         .arg(next));
        }
        // The clicks change layers on the page only: the stored layers are the run's.
        QCOMPARE(rows.at(0).value(QStringLiteral("layer")).toInt(), 200);
        QCOMPARE(rows.at(1).value(QStringLiteral("layer")).toInt(), 0);
        QCOMPARE(rows.at(2).value(QStringLiteral("layer")).toInt(), 0);
    }

    // Starts the staged program on the document (a command file of its own
    // per start) and finds the page on the screen.
    zt::xtest::PageOnScreen startOn(QProcess &program, const QString &path, const QString &title, const QString &tag,
                                    unsigned long *window)
    {
        probePath = TestEnv::freshDir(tag + QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(tag + QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        if (!zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return zt::xtest::PageOnScreen();
        zt::xtest::waitForShownPage(probePath);
        *window = x.waitForWindow(title, 20000);
        if (!*window)
            return zt::xtest::PageOnScreen();
        zt::xtest::waitForStillScreen(x);
        return zt::xtest::findPageOnScreen(x, generatorsprogramBlue, generatorsprogramReference);
    }

    // Closes the window without keeping what the pupil did.
    void closeWithoutSaving(QProcess &program, unsigned long window)
    {
        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_n));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
    }

    void randomUncovering()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("randomdoc"));
        const QString path = folder + QStringLiteral("/odkryvani.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        const QColor colours[2] = {generatorsprogramColours[0], generatorsprogramColours[2]};
        const QRect places[2] = {QRect(100, 100, 120, 120), QRect(350, 100, 120, 120)};
        QList<int> ids;
        QRect pageRect;
        {
            std::unique_ptr<zt::ScrivoFile> document;
            QVERIFY(generatorsprogramDocument(path, QStringLiteral("Odkryvani"), document));
            QSqlDatabase db = QSqlDatabase::database();
            for (int k = 0; k < 2; ++k) {
                const QString name = QStringLiteral("skryta%1.png").arg(k);
                QImage image(120, 120, QImage::Format_RGB32);
                image.fill(colours[k]);
                QVERIFY(image.save(folder + QStringLiteral("/images/") + name));
                const int id = zt::xtest::addItemRow(db, document->actPageId(), QStringLiteral("image"),
                                                     QStringLiteral("images/") + name, places[k], 60,
                                                     {{QStringLiteral("hidden"), 1}});
                QVERIFY(id > 0);
                ids.append(id);
            }
            pageRect = QRect(0, 0, document->actPageWidth(), document->actPageHeight());
            document->commit();
        }
        const QList<QColor> shown{colours[0], colours[1]};
        const QString title = QStringLiteral("Quorvane - odkryvani.zt");
        QVariantMap script;
        for (int round = 0; round < 2; ++round) {
            QProcess program;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page =
                startOn(program, path, title, QStringLiteral("random%1").arg(round), &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            const QRect pageOnScreen = QRect(page.at(pageRect.left(), pageRect.top()),
                                             page.at(pageRect.right(), pageRect.bottom()))
                                           .adjusted(4, 4, -4, -4)
                                           .intersected(x.grabScreen().rect());
            QVERIFY2(generatorsprogramWaitForCount(x, pageOnScreen, shown, 0), "a hidden picture shows at the start");
            if (round == 0) {
                command("invoke on_actionGenRandomVisible_triggered");
                const unsigned long dialog = x.waitForWindow(QStringLiteral("Generátor - náhodné odkrývání"), 20000);
                QVERIFY(dialog);
                click(QStringLiteral("idTextEdit"));
                keys.type(dialog, QString::number(ids.at(0)) + QLatin1Char(' ') + QString::number(ids.at(1)));
                click(QStringLiteral("generateButton"));
                waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1"));
                command("invoke on_actionSave_triggered");
                waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("2"));
                for (const QVariantMap &row : zt::xtest::readItemRows(path))
                    if (row.value(QStringLiteral("type")).toString() == QLatin1String("script"))
                        script = row;
                QVERIFY2(!script.isEmpty(), "no script item was saved");
                QCOMPARE(script.value(QStringLiteral("hidden")).toInt(), 0);
                QVERIFY(script.value(QStringLiteral("src")).toString().contains(
                    QStringLiteral("var idMap = new Array(%1, %2);").arg(ids.at(0)).arg(ids.at(1))));
            }
            // The pupil clicks the script item: one picture, then the other, then nothing more.
            const QPoint button = page.at(script.value(QStringLiteral("left")).toInt() + 16,
                                          script.value(QStringLiteral("top")).toInt() + 16);
            QElapsedTimer sinceClick;
            for (int click = 1; click <= 3; ++click) {
                zt::xtest::waitForStillScreen(x);
                // Clicks as a pupil's, one after another: a second press
                // within the double-click time is a double click, which
                // runs no script.
                while (sinceClick.isValid() && sinceClick.elapsed() < 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval())
                    QThread::msleep(50);
                QVERIFY(zt::xtest::clickOnScreen(x, button));
                sinceClick.start();
                QVERIFY2(generatorsprogramWaitForCount(x, pageOnScreen, shown, std::min(click, 2)),
                         qPrintable(QStringLiteral("round %1, click %2").arg(round).arg(click)));
            }
            zt::xtest::saveScreenshot(x, QStringLiteral("randomvisible-%1.png").arg(round));
            closeWithoutSaving(program, window);
            if (QTest::currentTestFailed())
                return;
        }
        // The pictures stay hidden in the file: the clicks were the pupil's.
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            if (ids.contains(row.value(QStringLiteral("id")).toInt()))
                QCOMPARE(row.value(QStringLiteral("hidden")).toInt(), 1);
    }

    void oneOfManySwitch()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("switchdoc"));
        const QString path = folder + QStringLiteral("/prepinac.zt");
        QRect pageRect;
        {
            std::unique_ptr<zt::ScrivoFile> document;
            QVERIFY(generatorsprogramDocument(path, QStringLiteral("Prepinac"), document));
            pageRect = QRect(0, 0, document->actPageWidth(), document->actPageHeight());
            document->commit();
        }
        const QColor grey(204, 204, 204);
        const QString title = QStringLiteral("Quorvane - prepinac.zt");
        QList<QVariantMap> items;
        for (int round = 0; round < 2; ++round) {
            QProcess program;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page =
                startOn(program, path, title, QStringLiteral("switch%1").arg(round), &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            const QRect pageOnScreen = QRect(page.at(pageRect.left(), pageRect.top()),
                                             page.at(pageRect.right(), pageRect.bottom()))
                                           .intersected(x.grabScreen().rect());
            if (round == 0) {
                command("invoke on_actionGenSelectOne_triggered");
                const unsigned long dialog = x.waitForWindow(QStringLiteral("Přepínač"), 20000);
                QVERIFY(dialog);
                click(QStringLiteral("choice1"));
                keys.type(dialog, QStringLiteral("ano"));
                click(QStringLiteral("choice2"));
                keys.type(dialog, QStringLiteral("ne"));
                click(QStringLiteral("generateButton"));
                waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1"));
                command("invoke on_actionSave_triggered");
                waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("2"));
                for (const QVariantMap &row : zt::xtest::readItemRows(path))
                    if (row.value(QStringLiteral("type")).toString() == QLatin1String("text"))
                        items.append(row);
                QCOMPARE(items.size(), 2);
                // The items name the application's font, not an empty family.
                static const QRegularExpression named(QStringLiteral("font-family: [^; ]+[^;]*; font-size: [1-9][0-9]*pt; "));
                for (const QVariantMap &row : items)
                    QVERIFY2(named.match(row.value(QStringLiteral("src")).toString()).hasMatch(),
                             qPrintable(row.value(QStringLiteral("src")).toString()));
            }
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("selectone-%1.png").arg(round));
            // The marked choice green, the other grey, each on its own item.
            // Each choice on its own item: the stored width, one step of the
            // placement one under another high.
            QRect rects[2];
            for (int k = 0; k < 2; ++k) {
                const int left = items.at(k).value(QStringLiteral("left")).toInt();
                const int top = items.at(k).value(QStringLiteral("top")).toInt();
                QCOMPARE(QPoint(left, top), QPoint(0, 20 * k));
                rects[k] = QRect(page.at(left, top), page.at(left + items.at(k).value(QStringLiteral("width")).toInt(), top + 20))
                               .intersected(pageOnScreen);
            }
            QVERIFY2(generatorsprogramShows(x, rects[0], generatorsprogramGreen), "the marked choice is not green");
            QVERIFY2(generatorsprogramShows(x, rects[1], grey), "the other choice is not grey");
            // The pupil clicks the grey one: it turns green and the first grey.
            QVERIFY(zt::xtest::clickCentre(x, rects[1]));
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 15000
                   && !(generatorsprogramShows(x, rects[1], generatorsprogramGreen)
                        && generatorsprogramShows(x, rects[0], grey)))
                QThread::msleep(100);
            zt::xtest::saveScreenshot(x, QStringLiteral("selectone-clicked-%1.png").arg(round));
            QVERIFY2(generatorsprogramShows(x, rects[1], generatorsprogramGreen), "the clicked choice is not green");
            QVERIFY2(generatorsprogramShows(x, rects[0], grey), "the first choice is not grey again");
            closeWithoutSaving(program, window);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

ZT_TEST_MAIN(TestGeneratorsProgram)
#include "tst_generatorsprogram.moc"
