// test-needs: xvfb
// The search game "Poznávačka" in the running program: a page with three
// pictures; "Vložit › Hru › Poznávačka..." takes the three through the page's
// object picker and gives each a value in "Editace položky"; OK puts the
// game's icon in the page's corner; the picker of "Zvuky › Vyber" is left
// with Escape. A pupil clicks the icon, reads the prompt and finds two
// pictures at once and the third after a wrong one; every right answer
// scores, the panel reads "Skóre: 3 z 3". Saved and opened again: the
// pictures carry distinct snap marks, the icon's row is 32 x 32 and not
// locked, and game2_config.xml names the marks and values. Opened again,
// "Upravit hru..." shows the three rows and makes it a pick game: the asked
// picture shows its yellow frame at once, the answer menu's rows hold their
// texts, and a pupil clicks it to the same score; "Vlastnosti..." opens on
// the icon.
#include "document/scrivofile.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

struct SearchgameprogramPicture {
    const char *name;
    const char *value;
    QRect place;
    QColor colour;
};

const SearchgameprogramPicture searchgameprogramPictures[] = {
    {"cervena", "jablko", QRect(60, 420, 140, 100), QColor(220, 40, 40)},
    {"zelena", "list", QRect(320, 420, 140, 100), QColor(40, 180, 60)},
    {"modra", "nebe", QRect(580, 420, 140, 100), QColor(40, 80, 220)},
};

// The game as the window describes it: where its icon lies on the screen and
// the words of its state.
struct SearchGameView {
    bool valid = false;
    QRect icon;
    QString state;
    int score = -1;
    QString answer;
    QString panel;
    QString prompt;
    // Pick mode: the asked value, and the menu's left, top and width in the
    // page with the height of its rows.
    QString asked;
    QRect menu;
    int menuRow = 0;
};

SearchGameView searchgameprogramParse(const QString &line)
{
    SearchGameView view;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 2 || !fields[1].startsWith(QLatin1String("state=")))
        return view;
    const QStringList n = fields[0].split(QLatin1Char(' '));
    if (n.size() == 4)
        view.icon = QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
    const QString text = fields[1];
    const int promptAt = text.indexOf(QLatin1String(" prompt="));
    for (const QString &word : text.left(promptAt).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = word.indexOf(QLatin1Char('='));
        const QString key = word.left(eq);
        const QString value = word.mid(eq + 1);
        if (key == QLatin1String("state"))
            view.state = value;
        else if (key == QLatin1String("score"))
            view.score = value.toInt();
        else if (key == QLatin1String("answer"))
            view.answer = value;
        else if (key == QLatin1String("panel"))
            view.panel = QString(value).replace(QLatin1Char('_'), QLatin1Char(' '));
        else if (key == QLatin1String("asked") && value != QLatin1String("-"))
            view.asked = QString(value).replace(QLatin1Char('_'), QLatin1Char(' '));
        else if (key == QLatin1String("menu") && value != QLatin1String("-")) {
            const QStringList m = value.split(QLatin1Char(','));
            if (m.size() == 4) {
                view.menu = QRect(m[0].toInt(), m[1].toInt(), m[2].toInt(), 0);
                view.menuRow = m[3].toInt();
            }
        }
    }
    if (promptAt >= 0)
        view.prompt = text.mid(promptAt + 8);
    view.valid = !view.state.isEmpty() && !view.icon.isEmpty();
    return view;
}

bool searchgameprogramFixture(const QString &path, QString *error)
{
    zt::DocumentRecord record;
    record.name = QStringLiteral("Poznavacka");
    record.bgcol1 = QStringLiteral("#ffffffff");
    zt::ScrivoFile document(path, record);
    QSqlDatabase db = QSqlDatabase::database();
    const int page = document.actPageId();
    const QString folder = QFileInfo(path).absolutePath();
    for (const SearchgameprogramPicture &picture : searchgameprogramPictures) {
        const QString src = QStringLiteral("images/%1.png").arg(QLatin1String(picture.name));
        QDir().mkpath(folder + QStringLiteral("/images"));
        QImage image(picture.place.size(), QImage::Format_RGB32);
        image.fill(picture.colour);
        if (!image.save(folder + QLatin1Char('/') + src)) {
            *error = QStringLiteral("picture not written");
            return false;
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, layer, snap_mark) "
                                 "values(:page, 'image', :src, :name, :left, :top, :width, :height, 60, 0)"));
        q.bindValue(QStringLiteral(":page"), page);
        q.bindValue(QStringLiteral(":src"), src);
        q.bindValue(QStringLiteral(":name"), QLatin1String(picture.name));
        q.bindValue(QStringLiteral(":left"), picture.place.left());
        q.bindValue(QStringLiteral(":top"), picture.place.top());
        q.bindValue(QStringLiteral(":width"), picture.place.width());
        q.bindValue(QStringLiteral(":height"), picture.place.height());
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    document.commit();
    return true;
}

// Whether the screen shows the blinking yellow frame round the picture (its
// screen rectangle): yellow just outside each of its four sides.
bool searchgameprogramFramed(const QImage &screen, const QRect &picture)
{
    const QColor yellow(255, 255, 0);
    const QRect bands[] = {
        QRect(picture.left(), picture.top() - 6, picture.width(), 6),
        QRect(picture.left(), picture.bottom() + 1, picture.width(), 6),
        QRect(picture.left() - 6, picture.top(), 6, picture.height()),
        QRect(picture.right() + 1, picture.top(), 6, picture.height()),
    };
    for (const QRect &band : bands) {
        int seen = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x) {
                const QColor c = screen.pixelColor(x, y);
                seen += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        if (seen < std::min(band.width(), band.height()) * 2)
            return false;
    }
    return true;
}

const SearchgameprogramPicture *searchgameprogramByValue(const QString &value)
{
    for (const SearchgameprogramPicture &picture : searchgameprogramPictures)
        if (value == QLatin1String(picture.value))
            return &picture;
    return nullptr;
}

} // namespace

class TestSearchGameProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    SearchGameView gameWhen(const std::function<bool(const SearchGameView &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(searchgameprogramParse, holds, timeoutMs);
    }

    // The screen point of a place of the page, from the icon at the page's
    // origin (32 page units wide).
    static QPoint onScreen(const SearchGameView &game, const QPoint &pagePoint)
    {
        const double scale = game.icon.width() / 32.0;
        return game.icon.topLeft() + QPoint(int(pagePoint.x() * scale), int(pagePoint.y() * scale));
    }

    // One picture taken through the picker (row r of its list) and its value
    // typed in the item editor of the configurator's row r.
    void addThroughPicker(int row, const QString &dialogTitle)
    {
        click(QStringLiteral("addItem"));
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Výběr položky")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Výběr položky")).isEmpty());
        click(QStringLiteral("rowButton%1_10").arg(row));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr položky")));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        click(QStringLiteral("rowAction%1").arg(row));
        const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Editace položky"));
        QVERIFY2(editor, "no item editor");
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Editace položky"));
        const QString name = describedValue(front, QStringLiteral("edit:name="));
        QString value;
        for (const SearchgameprogramPicture &picture : searchgameprogramPictures)
            if (name == QLatin1String(picture.name))
                value = QLatin1String(picture.value);
        QVERIFY2(!value.isEmpty(), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(retypeIntoNamed(x, keys, describedPath, editor, QStringLiteral("value"), value));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:value=") + value).isEmpty());
        click(QStringLiteral("done"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Editace položky")));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertPlayAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("poznavacka"));
        const QString path = folder + QStringLiteral("/poznavacka.zt");
        QString error;
        QVERIFY2(searchgameprogramFixture(path, &error), qPrintable(error));
        const QString title = QStringLiteral("Quorvane - poznavacka.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        const QString dialogTitle = QStringLiteral("Konfigurátor poznávačky");
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                        QStringLiteral("Poznávačka..."), dialogTitle);
        QVERIFY(dialog);
        // Empty, the list tells its range as "1-0 of 0".
        const QStringList empty = waitForDescribedFront(describedPath, QStringLiteral("Zobrazeno 1-0 z 0"));
        QVERIFY2(empty.contains(QStringLiteral("Zobrazeno 1-0 z 0")), qPrintable(empty.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-configurator-empty.png"));
        for (int row = 0; row < 3; ++row) {
            addThroughPicker(row, dialogTitle);
            if (QTest::currentTestFailed())
                return;
        }
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Zobrazeno 1-3 z 3"));
        QVERIFY2(front.contains(QStringLiteral("Zobrazeno 1-3 z 3")), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-configurator.png"));
        // "Zvuky" (the last of three tabs), "Vyber": the picker, left with
        // Escape as a user leaves a dialog; the configurator stays.
        {
            const QRect tabs = locateOnScreen(QStringLiteral("qt_tabwidget_tabbar"));
            QVERIFY(!tabs.isEmpty());
            QVERIFY(zt::xtest::clickOnScreen(x, QPoint(tabs.right() - 12, tabs.center().y())));
            click(QStringLiteral("soundRightSel"));
            QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Výběr položky")));
            QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Výběr položky")).isEmpty());
            zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-sound-picker.png"));
            QVERIFY(x.tapKey(XK_Escape));
            QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr položky")), "Escape left the picker open");
            front = waitForDescribedFront(describedPath, dialogTitle);
            QVERIFY2(front.contains(dialogTitle), qPrintable(front.join(QLatin1Char('|'))));
            QVERIFY(x.waitForWindow(dialogTitle, 1000));
        }
        click(QStringLiteral("done"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The icon in the page's corner, idle.
        SearchGameView game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("idle"); });
        QVERIFY2(game.valid, qPrintable(describedGame()));
        QVERIFY2(std::abs(game.icon.height() - game.icon.width()) <= 1, qPrintable(describedGame()));

        // The run: the prompt names a value; the right picture at once twice,
        // once after a wrong one.
        QVERIFY(zt::xtest::clickAsAHand(x, game.icon.center()));
        int right = 0;
        int wrong = 0;
        for (int question = 0; question < 3; ++question) {
            game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("asking"); });
            QVERIFY2(game.state == QLatin1String("asking"), qPrintable(describedGame()));
            const QString prefix = QStringLiteral("Najdi a kliknutím označ: ");
            QVERIFY2(game.prompt.startsWith(prefix), qPrintable(game.prompt));
            const SearchgameprogramPicture *asked = searchgameprogramByValue(game.prompt.mid(prefix.size()));
            QVERIFY2(asked, qPrintable(game.prompt));
            const bool answerWrong = question == 1;
            if (question == 0) {
                zt::xtest::waitForStillScreen(x);
                zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-asking.png"));
            }
            if (answerWrong) {
                // A wrong picture first: the question stays open.
                const SearchgameprogramPicture *other = asked == &searchgameprogramPictures[0]
                                                            ? &searchgameprogramPictures[1]
                                                            : &searchgameprogramPictures[0];
                QVERIFY(zt::xtest::clickAsAHand(x, onScreen(game, other->place.center())));
                game = gameWhen([](const SearchGameView &v) { return v.answer == QLatin1String("wrong"); });
                QVERIFY2(game.state == QLatin1String("asking"), qPrintable(describedGame()));
                QCOMPARE(game.score, right);
                ++wrong;
            }
            QVERIFY(zt::xtest::clickAsAHand(x, onScreen(game, asked->place.center())));
            game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("answered"); });
            QVERIFY2(game.state == QLatin1String("answered"), qPrintable(describedGame()));
            // The pupil's click answers; it selects nothing (no handles).
            QCOMPARE(stateNow().value(QStringLiteral("selectedItems")), QStringLiteral("0"));
            QCOMPARE(game.answer, QStringLiteral("right"));
            // Found after a wrong one, it scores as well.
            ++right;
            QCOMPARE(game.score, right);
            if (question == 0) {
                zt::xtest::waitForStillScreen(x);
                zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-right.png"));
            }
        }
        QCOMPARE(right, 3);
        QCOMPARE(wrong, 1);
        game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("idle") && !v.panel.isEmpty() && v.panel != QLatin1String("-"); });
        QCOMPARE(game.panel, QStringLiteral("Skóre: 3 z 3"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-score.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_n));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The rows and the file as saved.
        QMap<QString, int> marks;
        QVariantMap gameRow;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            if (row.value(QStringLiteral("type")).toString() == QLatin1String("image"))
                marks.insert(row.value(QStringLiteral("name")).toString(), row.value(QStringLiteral("snap_mark")).toInt());
            else if (row.value(QStringLiteral("type")).toString() == QLatin1String("game"))
                gameRow = row;
        }
        QCOMPARE(marks.size(), 3);
        QSet<int> distinct;
        for (const int mark : marks) {
            QVERIFY(mark > 0);
            distinct.insert(mark);
        }
        QCOMPARE(distinct.size(), 3);
        QCOMPARE(gameRow.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(gameRow.value(QStringLiteral("top")).toInt(), 0);
        QCOMPARE(gameRow.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(gameRow.value(QStringLiteral("height")).toInt(), 32);
        QVERIFY(gameRow.value(QStringLiteral("locked_by")).toString().isEmpty());
        const QString src = gameRow.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game2_config.xml")), qPrintable(src));
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        for (const SearchgameprogramPicture &picture : searchgameprogramPictures) {
            const QString line = QStringLiteral("<item snap_mark=\"%1\" value=\"%2\" move_layer=\"false\" />")
                                     .arg(marks.value(QLatin1String(picture.name)))
                                     .arg(QLatin1String(picture.value));
            QVERIFY2(text.contains(line), qPrintable(line + QLatin1Char('\n') + text));
        }

        // Opened again: the icon is there and idle.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("idle"); });
        QVERIFY2(game.valid, qPrintable(describedGame()));

        zt::xtest::waitForStillScreen(x);
        // "Upravit hru..." on the icon shows the three saved rows; the game
        // is made a pick game there. The icon is looked up again once the
        // screen is still: the window may have been fitted after the first
        // look. A press that still came before the icon had settled gets the
        // page's menu, which is closed and the press made once more.
        bool editChosen = false;
        for (int attempt = 0; attempt < 2 && !editChosen; ++attempt) {
            game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("idle"); });
            editChosen = chooseFromContextMenu(x, describedPath, game.icon.center(), QStringLiteral("Upravit hru..."));
            if (!editChosen) {
                x.tapKey(XK_Escape);
                zt::xtest::waitForStillScreen(x);
            }
        }
        QVERIFY2(editChosen, "no \"Upravit hru...\" on the icon");
        QVERIFY(zt::xtest::waitForDialog(x, dialogTitle));
        front = waitForDescribedFront(describedPath, QStringLiteral("Zobrazeno 1-3 z 3"));
        QVERIFY2(front.contains(QStringLiteral("Zobrazeno 1-3 z 3")), qPrintable(front.join(QLatin1Char('|'))));
        // The middle tab of three, "Typ hry".
        const QRect tabs = locateOnScreen(QStringLiteral("qt_tabwidget_tabbar"));
        QVERIFY(!tabs.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, tabs.center()));
        front = waitForDescribedFront(describedPath, QStringLiteral("Menu"));
        QVERIFY2(front.contains(QStringLiteral("Menu")), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(clickIndicator(x, QStringLiteral("typeMenu")));
        zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-type.png"));
        click(QStringLiteral("done"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The pick run: the asked picture is marked, the values stand in the
        // menu in the file's order; a wrong row first, then the right ones.
        QStringList menuOrder;
        int menuFontSize = 0;
        {
            QFile saved(folder + QLatin1Char('/') + src);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QString pickText = QString::fromUtf8(saved.readAll());
            QVERIFY2(pickText.contains(QStringLiteral("type=\"pick\"")), qPrintable(pickText));
            QMap<int, QString> byPlace;
            for (const SearchgameprogramPicture &picture : searchgameprogramPictures)
                byPlace.insert(pickText.indexOf(QStringLiteral("value=\"%1\"").arg(QLatin1String(picture.value))),
                               QLatin1String(picture.value));
            menuOrder = byPlace.values();
            const QRegularExpressionMatch size =
                QRegularExpression(QStringLiteral("<menu [^>]*font_size=\"(\\d+)\"")).match(pickText);
            QVERIFY2(size.hasMatch(), qPrintable(pickText));
            menuFontSize = size.captured(1).toInt();
        }
        game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("idle"); });
        // The menu's rows are small: the page's place on the screen is taken
        // from the first picture, not from the icon.
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, searchgameprogramPictures[0].colour, searchgameprogramPictures[0].place);
        QVERIFY(page.isValid());
        QVERIFY(zt::xtest::clickAsAHand(x, game.icon.center()));
        right = 0;
        for (int question = 0; question < 3; ++question) {
            game = gameWhen([](const SearchGameView &v) {
                return v.state == QLatin1String("asking") && !v.asked.isEmpty() && v.menuRow > 0;
            });
            QVERIFY2(game.state == QLatin1String("asking") && game.menuRow > 0, qPrintable(describedGame()));
            // The rows, clicked by their height below, are at least 1.2 times
            // the menu's font size high.
            QVERIFY2(game.menuRow >= int(menuFontSize * 1.2), qPrintable(describedGame()));
            const int row = menuOrder.indexOf(game.asked);
            QVERIFY2(row >= 0, qPrintable(describedGame()));
            // The asked picture framed in yellow on the screen at once (the
            // frame blinks), with nothing else done on the page.
            {
                const SearchgameprogramPicture *asked = searchgameprogramByValue(game.asked);
                QVERIFY(asked);
                const QRect onPage(page.at(asked->place.left(), asked->place.top()),
                                   page.at(asked->place.left() + asked->place.width(),
                                           asked->place.top() + asked->place.height()) - QPoint(1, 1));
                QElapsedTimer since;
                since.start();
                QImage screen;
                bool framed = false;
                while (!framed && since.elapsed() < 1000) {
                    screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
                    framed = searchgameprogramFramed(screen, onPage);
                }
                if (!framed)
                    screen.save(QDir::currentPath() + QStringLiteral("/searchgame-unframed.png"));
                QVERIFY2(framed, qPrintable(QStringLiteral("question %1: no yellow frame round %2,%3 %4 x %5 "
                                                           "within a second")
                                                .arg(question)
                                                .arg(onPage.x())
                                                .arg(onPage.y())
                                                .arg(onPage.width())
                                                .arg(onPage.height())));
            }
            const auto rowPoint = [&game, &page](int r) {
                return page.at(game.menu.left() + game.menu.width() / 2.0,
                               game.menu.top() + (r + 0.5) * game.menuRow);
            };
            if (question == 0) {
                zt::xtest::waitForStillScreen(x);
                zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-pick.png"));
                QVERIFY(zt::xtest::clickAsAHand(x, rowPoint((row + 1) % 3)));
                game = gameWhen([](const SearchGameView &v) { return v.answer == QLatin1String("wrong"); });
                QVERIFY2(game.state == QLatin1String("asking"), qPrintable(describedGame()));
                QCOMPARE(game.score, 0);
            }
            ++right;
            QVERIFY(zt::xtest::clickAsAHand(x, rowPoint(row)));
            game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("answered"); });
            QVERIFY2(game.state == QLatin1String("answered"), qPrintable(describedGame()));
            QCOMPARE(game.answer, QStringLiteral("right"));
            QCOMPARE(game.score, right);
        }
        game = gameWhen([](const SearchGameView &v) { return v.state == QLatin1String("idle") && !v.panel.isEmpty() && v.panel != QLatin1String("-"); });
        QCOMPARE(game.panel, QStringLiteral("Skóre: 3 z 3"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-pick-score.png"));

        // "Vlastnosti..." of the icon: its name and size; cancelled.
        QVERIFY2(chooseFromContextMenu(x, describedPath, game.icon.center(), QStringLiteral("Vlastnosti...")),
                 "no \"Vlastnosti...\" on the icon");
        const unsigned long properties = zt::xtest::waitForDialog(x, QStringLiteral("Vlastnosti položky"));
        QVERIFY2(properties, "no \"Vlastnosti položky\"");
        front = waitForDescribedFront(describedPath, QStringLiteral("Vlastnosti položky"));
        zt::xtest::saveScreenshot(x, QStringLiteral("searchgame-properties.png"));
        keys.press(properties, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Vlastnosti položky")));

        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_n));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestSearchGameProgram)
#include "tst_searchgameprogram.moc"
