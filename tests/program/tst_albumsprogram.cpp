// test-needs: xvfb
// The staged program with its album tab, driven like a user: "Zobrazit alba"
// shows the empty list; "Nové..." makes the album "Výlet"; opened, "Přidat..."
// and "Obrázky" add two picture files typed into "Zvol obrázky"; their
// captions are renamed "2#Hrad" and "1#Most", which puts "Most" first;
// "Přidat..." and "Video" offer the page's video in "Výběr videa", and
// "Vybrat" joins it to the album; a click
// on "Most" starts the slide show, Page Down shows "Hrad", Escape ends it and
// brings the list back; opened again, "Hrad" is removed through "Smazat
// označené"; back in the list "Vložit do stránky" puts the album icon on the
// current page. The saved file, opened again, holds the album, the hidden
// picture "1#Most" in it with its file, no "Hrad", the video in the album
// and the album icon. Two members sharing an index change places at every
// sort of the preview.

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

#include <cstdlib>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// One '|'-separated entry of a probe line. The rectangle is used as a click target on the screen;
// the words are what follows the four numbers, and their meaning depends on the probe key. In
// "albumMembers" word 0 is the item id and the name starts at word 2, in "albumRows" the words
// form the album's name, and in "albumCaptions" the word "editing" marks an open editor.
struct AlbumsprogramCell {
    QRect rect;
    QStringList words;
};

// "x y w h words...|..." of a probe line.
QList<AlbumsprogramCell> albumsprogramCells(const QString &line)
{
    // "10 20 200 150 7 200 2#Hrad|" gives one cell: QRect(10, 20, 200, 150) with the words "7",
    // "200", "2#Hrad". The empty part after the last '|' is skipped, so an empty line gives an
    // empty list.
    QList<AlbumsprogramCell> cells;
    for (const QString &entry : line.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Empty parts are kept here, unlike in the split at '|': a name with two blanks in a row
        // yields an empty word, and joining the words with blanks restores the name exactly.
        const QStringList parts = entry.split(QLatin1Char(' '));
        // Entries without a full rectangle are dropped; one with exactly four parts becomes a cell
        // without words, which is why callers read words through value() or mid() when they may be
        // absent.
        if (parts.size() < 4)
            continue;
        cells.append({QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()), parts.mid(4)});
    }
    return cells;
}

// The button's screen rectangle from "albumButtons=" while it is enabled.
QRect albumsprogramButton(const QString &line, const QString &name)
{
    // An entry has exactly six parts, for example "butNew 1 5 40 80 24": name, enabled flag, then
    // x, y, width and height.
    for (const QString &entry : line.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        if (parts.size() == 6 && parts[0] == name && parts[1] == QLatin1String("1"))
            return QRect(parts[2].toInt(), parts[3].toInt(), parts[4].toInt(), parts[5].toInt());
    }
    // A disabled button and one that is not listed both end here. The null rectangle answers true
    // to isEmpty(), which the callers use as "cannot be clicked now".
    return QRect();
}

// Sends the text one character after the other, with the quote, the blank and '#' pressed by their
// X key symbols. It does not clear the field first; a caller that must replace existing text
// presses Ctrl+A before it.
void albumsprogramType(Keyboard &keys, unsigned long window, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            keys.press(window, XK_quotedbl);
        else if (c == QLatin1Char(' '))
            keys.press(window, XK_space);
        else if (c == QLatin1Char('#'))
            keys.press(window, XK_numbersign);
        else
            keys.type(window, QString(c));
    }
}

// The member names in list order.
QStringList albumsprogramNames(const QMap<QString, QString> &probe)
{
    // The first two words of a member are skipped and the rest joined again, so a name containing
    // blanks comes back whole: "7", "200", "Old", "bridge" gives "Old bridge".
    QStringList names;
    for (const AlbumsprogramCell &cell : albumsprogramCells(probe.value(QStringLiteral("albumMembers"))))
        names << cell.words.mid(2).join(QLatin1Char(' '));
    return names;
}

} // namespace

// Each test slot writes its own document file, drives the program by real pointer and key input,
// reads the result from the probe, and after the program has ended checks the saved file through
// SQL. Input goes through x and keys, while command() calls slots of the program directly; both
// are observed through state() and stateWhen().
class TestAlbumsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    Keyboard keys;
    // Number of commands sent to the program now running. It has to match the "commandsRun" the
    // program reports, so a direct command() must be followed by ++sent. After start() it is 0;
    // showing the albums makes it 1, and the next state() waits for "2".
    int sent = 0;

    // Sends one more command and waits until the program has counted it. The returned probe is
    // therefore newer than the commands sent before, and never a leftover written before the last
    // action.
    QMap<QString, QString> state()
    {
        command("invoke slot_unsavedChangeChanged");
        return waitForProbe(QStringLiteral("commandsRun"), QString::number(++sent));
    }

    // Polls state() until the condition holds. On timeout it returns the last probe just the same,
    // so the caller has to check the result again. The probe is read at least once, and since the
    // time is looked at between reads, a slow read can run past timeoutMs.
    QMap<QString, QString> stateWhen(const std::function<bool(const QMap<QString, QString> &)> &holds,
                                     int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        QMap<QString, QString> last;
        do {
            last = state();
            if (holds(last))
                break;
        } while (timer.elapsed() < timeoutMs);
        return last;
    }

    // Waits until the button is enabled and returns its rectangle, or an empty one when the time
    // runs out. Since some buttons belong to the list and others to the open album, it also serves
    // to wait for a change between the two.
    QRect buttonWhenEnabled(const QString &name)
    {
        const QMap<QString, QString> probe = stateWhen([&name](const QMap<QString, QString> &s) {
            return !albumsprogramButton(s.value(QStringLiteral("albumButtons")), name).isEmpty();
        });
        return albumsprogramButton(probe.value(QStringLiteral("albumButtons")), name);
    }

    // The staged program on the document, with probe and commands of the run;
    // its window once the start is done, or 0.
    unsigned long start(QProcess &program, const QString &path, const QString &title, const QString &run)
    {
        // The run number gives each start its own folders, so a probe file or commands of an
        // earlier run cannot be taken for those of this one. Both paths must be set before the
        // program is started with them.
        probePath = TestEnv::freshDir(QStringLiteral("probe") + run) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands") + run) + QStringLiteral("/commands.txt");
        // A newly started program counts its commands from the beginning.
        sent = 0;
        // The second condition is evaluated just when the start succeeded, so a failed start
        // returns 0 at once and does not wait a minute for "startDone".
        if (!zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath)
            || waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000).value(QStringLiteral("startDone"))
                   != QLatin1String("1"))
            return 0;
        return x.waitForWindow(title, 20000);
    }

private slots:
    // Qt Test runs this once before the test slots; when it fails, they are not run.
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        // The album name "Výlet" is typed through the keyboard and needs this letter.
        QVERIFY(keys.bindLetters(QStringLiteral("ý")));
    }

    void anAlbumIsMadeFilledShownAndPlaced()
    {
        // Kept outside the block that writes the document, because the id is compared with the
        // album's third member and again after the removal.
        int videoId = 0;
        const QString folder = TestEnv::freshDir(QStringLiteral("alba"));
        const QString path = folder + QStringLiteral("/alba.zt");
        {
            // The block ends the life of the document and its query before the program opens the
            // same file.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Alba");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            // Two insertions give pages 2 and 3. The video lies on page 3 while the album icon
            // will go to page 1, so the page ids checked at the end tell the two apart.
            document.insertPageAfter(1);
            document.insertPageAfter(2);
            QSqlQuery q(document.connection());
            // The video is only a row in the table; no video file is written, as the test needs
            // the item to be listed and joined, not played.
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, "
                                             "layer) values(?, 'video', 'video/v.mp4', 'vylet', 10, 10, 32, 32, 65)")));
            q.addBindValue(document.pageIdByOrd(3));
            QVERIFY(q.exec());
            videoId = q.lastInsertId().toInt();
            QVERIFY(document.commit());
        }
        // Item sources such as "video/v.mp4" are relative to the document's folder, so these two
        // folders lie beside the file.
        for (const char *name : {"images", "video"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        // The pictures come from a folder apart from the document's. A file found later under
        // "images/" beside the document must therefore have been put there by the program.
        const QString pictures = TestEnv::freshDir(QStringLiteral("fotky"));
        QString typed;
        for (const char *name : {"most.png", "hrad.png"}) {
            QImage image(200, 150, QImage::Format_RGB32);
            image.fill(QLatin1String(name) == QLatin1String("most.png") ? QColor(200, 40, 40) : QColor(40, 60, 200));
            QVERIFY(image.save(pictures + QLatin1Char('/') + QLatin1String(name)));
            // Builds one line of quoted paths separated by blanks, the form in which the file
            // dialog takes several files. The blank after the last path is trimmed before typing.
            typed += QStringLiteral("\"%1/%2\" ").arg(pictures, QLatin1String(name));
        }

        QVERIFY(videoId > 0);
        const QString title = QStringLiteral("Quorvane - alba.zt");
        QProcess program;
        const unsigned long window = start(program, path, title, QStringLiteral("1"));
        QVERIFY2(window, "no window with the document's title");
        // Taken from commandsPath and therefore valid only after start() has set it, and only for
        // this run.
        const QString described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/front.txt");
        QVERIFY(x.fitToScreenAsAsked(window));

        // "Zobrazit alba": an empty list in the album tab.
        command("invoke on_actionShowAlbums_triggered");
        // Counts the command above; without this the next state() would wait for a number that is
        // one too low.
        ++sent;
        const QRect newButton = buttonWhenEnabled(QStringLiteral("butNew"));
        QVERIFY2(!newButton.isEmpty(), "no \"Nové...\"");
        QMap<QString, QString> probe = state();
        QVERIFY(probe.value(QStringLiteral("previewDock")).startsWith(QLatin1String("2 1 ")));
        QCOMPARE(probe.value(QStringLiteral("albumRows")), QString());

        QVERIFY(zt::xtest::clickOnScreen(x, newButton.center()));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Nové album"), QStringLiteral("Výlet")),
                 "no \"Nové album\"");
        // The dialog has been answered, but the row appears some time later, so the probe is
        // polled for exactly one row with the full name.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            const QList<AlbumsprogramCell> rows = albumsprogramCells(s.value(QStringLiteral("albumRows")));
            return rows.size() == 1 && rows.first().words.join(QLatin1Char(' ')) == QLatin1String("Výlet");
        });
        // Parsed and checked once more because stateWhen() also returns when its condition never
        // held.
        QList<AlbumsprogramCell> rows = albumsprogramCells(probe.value(QStringLiteral("albumRows")));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().words.join(QLatin1Char(' ')), QStringLiteral("Výlet"));

        // Opened, "Přidat...", "Obrázky" and the two files.
        QVERIFY(zt::xtest::clickOnScreen(x, rows.first().rect.center()));
        // The button belongs to the open album, so its being enabled shows that the click on the
        // row has opened it.
        const QRect add = buttonWhenEnabled(QStringLiteral("preview.butAdd"));
        QVERIFY2(!add.isEmpty(), "no \"Přidat...\"");
        QVERIFY(zt::xtest::clickOnScreen(x, add.center()));
        const QRect images = locateOnScreen(QStringLiteral("Obrázky"));
        QVERIFY2(!images.isEmpty(), "no \"Obrázky\" in the menu");
        QVERIFY(zt::xtest::clickOnScreen(x, images.center()));
        unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Zvol obrázky"));
        QVERIFY2(dialog, "no file dialog");
        // Selects whatever the name field already holds, so that the typed paths replace it.
        keys.press(dialog, XK_a, ControlMask);
        albumsprogramType(keys, dialog, typed.trimmed());
        keys.press(dialog, XK_Return);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Zvol obrázky")), "the file dialog stayed");
        // Two members alone are not enough: the test goes on when both also report 200 as their
        // second word, the width of the pictures written above.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            const QList<AlbumsprogramCell> members = albumsprogramCells(s.value(QStringLiteral("albumMembers")));
            return members.size() == 2 && members.at(0).words.value(1) == QLatin1String("200")
                   && members.at(1).words.value(1) == QLatin1String("200");
        });
        QCOMPARE(albumsprogramCells(probe.value(QStringLiteral("albumMembers"))).size(), 2);

        // The captions renamed in place: the index orders them.
        for (const char *caption : {"2#Hrad", "1#Most"}) {
            // Position of the caption to rename: "2#Hrad" goes to the first member, "1#Most" to
            // the second. The list starts in the opposite order to the indexes, so the final check
            // can pass only if the program has sorted it.
            const int k = QLatin1String(caption) == QLatin1String("2#Hrad") ? 0 : 1;
            // Taken from the latest probe, since a rename may move the cells. A position without a
            // cell gives an empty rectangle through value(k), which the next check catches.
            const QRect cell = albumsprogramCells(probe.value(QStringLiteral("albumCaptions"))).value(k).rect;
            QVERIFY(!cell.isEmpty());
            QVERIFY(x.movePointer(cell.center().x(), cell.center().y()));
            // Two press and release pairs at one spot make the double click that opens the caption
            // for editing.
            QVERIFY(x.pressButton(true) && x.pressButton(false) && x.pressButton(true) && x.pressButton(false));
            probe = stateWhen([k](const QMap<QString, QString> &s) {
                return albumsprogramCells(s.value(QStringLiteral("albumCaptions"))).value(k).words.contains(
                    QStringLiteral("editing"));
            });
            // Checked before typing: without an open editor the keys would go to the window as
            // ordinary key presses.
            QVERIFY2(albumsprogramCells(probe.value(QStringLiteral("albumCaptions"))).value(k).words.contains(
                         QStringLiteral("editing")),
                     "the caption did not open for editing");
            albumsprogramType(keys, window, QString::fromLatin1(caption));
            keys.press(window, XK_Return);
            probe = stateWhen([caption](const QMap<QString, QString> &s) {
                return albumsprogramNames(s).contains(QString::fromLatin1(caption));
            });
            QVERIFY2(albumsprogramNames(probe).contains(QString::fromLatin1(caption)), caption);
        }
        // "1#Most" was named last and still comes first, so the number before '#' decides the
        // order.
        QCOMPARE(albumsprogramNames(probe), (QStringList{QStringLiteral("1#Most"), QStringLiteral("2#Hrad")}));
        zt::xtest::saveScreenshot(x, QStringLiteral("albums-preview.png"));
        QList<AlbumsprogramCell> members = albumsprogramCells(probe.value(QStringLiteral("albumMembers")));
        // Ids are taken after the sorting and identify the two pictures from here on, in the slide
        // show and after the removal.
        const QString mostId = members.at(0).words.value(0);
        const QString hradId = members.at(1).words.value(0);

        // "Přidat...", "Video": the picker lists the video of page 3; "Vybrat".
        QVERIFY(zt::xtest::clickOnScreen(x, buttonWhenEnabled(QStringLiteral("preview.butAdd")).center()));
        const QRect videos = locateOnScreen(QStringLiteral("Video"));
        QVERIFY2(!videos.isEmpty(), "no \"Video\" in the menu");
        QVERIFY(zt::xtest::clickOnScreen(x, videos.center()));
        const QStringList picker = waitForDescribedFront(described, QStringLiteral("Výběr videa"));
        // The first entry is the title of the front window; on failure the whole description is
        // printed.
        QVERIFY2(picker.value(0) == QStringLiteral("Výběr videa"), qPrintable(picker.join(QLatin1Char('/'))));
        // Asks for a new description, since the window's title can be described before its rows
        // are there.
        QVERIFY2(waitForDescribedFront(described, QStringLiteral("vylet")).contains(QStringLiteral("vylet")),
                 "the picker does not list the video");
        QVERIFY(picker.contains(QStringLiteral("Vybrat")));
        const QRect choose = locateOnScreen(QStringLiteral("rowButton0_10"));
        QVERIFY2(!choose.isEmpty(), "no \"Vybrat\"");
        QVERIFY(zt::xtest::clickOnScreen(x, choose.center()));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr videa")), "the picker stayed");
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramCells(s.value(QStringLiteral("albumMembers"))).size() == 3;
        });
        members = albumsprogramCells(probe.value(QStringLiteral("albumMembers")));
        QCOMPARE(members.size(), 3);
        // "vylet" carries no number before a '#' and stands after the two indexed pictures. The id
        // shows that the existing item of page 3 joined the album and no copy was made.
        QCOMPARE(members.at(2).words.value(0), QString::number(videoId));

        // The slide show: "Most", Page Down "Hrad", Escape back to the list.
        QVERIFY(zt::xtest::clickOnScreen(x, members.at(0).rect.center()));
        // "slideShow" holds the id of the item being shown, so it is compared with the member's id
        // and not with its position.
        probe = stateWhen([&mostId](const QMap<QString, QString> &s) { return s.value(QStringLiteral("slideShow")) == mostId; });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), mostId);
        // XK_Next is X's name for the Page Down key.
        keys.press(window, XK_Next, 0);
        probe = stateWhen([&hradId](const QMap<QString, QString> &s) { return s.value(QStringLiteral("slideShow")) == hradId; });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), hradId);
        keys.press(window, XK_Escape, 0);
        // The button "butNew" is enabled in the list, so this waits until Escape has led out of
        // the album too.
        QVERIFY2(!buttonWhenEnabled(QStringLiteral("butNew")).isEmpty(), "the list did not come back");
        probe = state();
        // With no slide show running the probe reads "-2" in place of an item id.
        QCOMPARE(probe.value(QStringLiteral("slideShow")), QStringLiteral("-2"));

        // Opened again: "Hrad" chosen and removed.
        rows = albumsprogramCells(probe.value(QStringLiteral("albumRows")));
        QVERIFY(zt::xtest::clickOnScreen(x, rows.first().rect.center()));
        // Waits for the members and for an enabled button of the album together, so that the next
        // click meets an open album and not the list.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramCells(s.value(QStringLiteral("albumMembers"))).size() == 3
                   && !albumsprogramButton(s.value(QStringLiteral("albumButtons")), QStringLiteral("preview.butAdd")).isEmpty();
        });
        members = albumsprogramCells(probe.value(QStringLiteral("albumMembers")));
        QCOMPARE(members.size(), 3);
        QCOMPARE(members.at(1).words.value(0), hradId);
        QVERIFY(zt::xtest::clickOnScreen(x, members.at(1).rect.center()));
        // The button becomes enabled after the click on the member. Its rectangle is kept and used
        // again after the first question has been dismissed.
        const QRect remove = buttonWhenEnabled(QStringLiteral("preview.butDel"));
        QVERIFY2(!remove.isEmpty(), "\"Smazat označené\" stayed disabled");
        // Del with the album in front asks about the photo, not about the
        // page; answered No, all three stay.
        keys.press(window, XK_Delete, 0);
        const unsigned long asked = zt::xtest::waitForDialog(x, QStringLiteral("Výmaz"));
        QVERIFY2(asked, "Del on the album tab did not ask \"Výmaz\"");
        zt::xtest::saveScreenshot(x, QStringLiteral("albums-del-asked.png"));
        keys.press(asked, XK_Escape, 0);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Výmaz")));
        // A plain read is enough here: nothing is expected to change, so there is no condition to
        // wait for, and state() already guarantees a probe newer than the key press.
        probe = state();
        QCOMPARE(albumsprogramCells(probe.value(QStringLiteral("albumMembers"))).size(), 3);
        QVERIFY(zt::xtest::clickOnScreen(x, remove.center()));
        // Answered without typing any text; this time the removal goes through, as the wait for
        // two members shows.
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Výmaz"), QString()), "no \"Výmaz\"");
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramCells(s.value(QStringLiteral("albumMembers"))).size() == 2;
        });
        members = albumsprogramCells(probe.value(QStringLiteral("albumMembers")));
        QCOMPARE(members.size(), 2);
        // The remaining members are compared by id, which proves that "Hrad" was the one removed
        // and that the others kept their order.
        QCOMPARE(members.at(0).words.value(0), mostId);
        QCOMPARE(members.at(1).words.value(0), QString::number(videoId));

        // "Zobrazit alba" with the album open shows the list again; a click
        // on its row opens the album once more.
        command("invoke on_actionShowAlbums_triggered");
        ++sent;
        QVERIFY2(!buttonWhenEnabled(QStringLiteral("butNew")).isEmpty(), "\"Zobrazit alba\" left the album open");
        probe = state();
        QVERIFY(probe.value(QStringLiteral("previewDock")).startsWith(QLatin1String("2 1 ")));
        // The album's own back button must no longer be usable. Together with the enabled "butNew"
        // this tells the list from an open album.
        QVERIFY(albumsprogramButton(probe.value(QStringLiteral("albumButtons")), QStringLiteral("preview.butBack")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("albums-list-again.png"));
        rows = albumsprogramCells(probe.value(QStringLiteral("albumRows")));
        QVERIFY(zt::xtest::clickOnScreen(x, rows.first().rect.center()));
        QVERIFY2(!buttonWhenEnabled(QStringLiteral("preview.butBack")).isEmpty(), "the album did not open again");

        // Back in the list, "Vložit do stránky" on the current page.
        const QRect back = buttonWhenEnabled(QStringLiteral("preview.butBack"));
        QVERIFY(zt::xtest::clickOnScreen(x, back.center()));
        QVERIFY2(!buttonWhenEnabled(QStringLiteral("butNew")).isEmpty(), "the list did not come back");
        probe = state();
        QVERIFY(probe.value(QStringLiteral("previewDock")).startsWith(QLatin1String("2 1 ")));
        // The row's rectangle is read again, because the dock has changed between list and album
        // since the last probe of the rows.
        rows = albumsprogramCells(probe.value(QStringLiteral("albumRows")));
        QVERIFY(chooseFromContextMenu(x, described, rows.first().rect.center(), QStringLiteral("Vložit do stránky")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Quorvane - Vložení na stránku"), QString()),
                 "no insert-into-page dialog");
        // Two effects are awaited: the '*' at the end of the title, which marks the unsaved
        // change, and a page shown for the album.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("title")).endsWith(QLatin1Char('*')) && !s.value(QStringLiteral("albumPages")).isEmpty();
        });
        QVERIFY2(!probe.value(QStringLiteral("albumPages")).isEmpty(), "\"Strany\" stayed empty");
        zt::xtest::saveScreenshot(x, QStringLiteral("albums-placed.png"));
        command("invoke on_actionSave_triggered");
        ++sent;
        probe = state();
        // The title without '*' shows that the save is done. state() sends its command after the
        // save, so the probe cannot be older than it.
        QCOMPARE(probe.value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        // The process must have ended before the file is opened again below, so that the checks
        // read what it finally left behind.
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        QString pageText;
        {
            zt::ScrivoFile reopened(path, true);
            // The text of page 1 as the document gives it; the second run compares it with what
            // the album list shows.
            pageText = reopened.pageNumberText(1);
            QSqlQuery q(reopened.connection());
            QVERIFY(q.exec(QStringLiteral("select id, name from photo_albums")));
            QVERIFY(q.next());
            const int album = q.value(0).toInt();
            QCOMPARE(q.value(1).toString(), QStringLiteral("Výlet"));
            // A second next() that fails proves there is exactly one album. The same pattern
            // closes the queries below.
            QVERIFY(!q.next());
            // No filter on the name: the single image row is "1#Most", so the row of "Hrad" is
            // gone from the table and not merely out of the album.
            QVERIFY(q.exec(QStringLiteral("select name, album_id, hidden, src, pg_id from items where type = 'image'")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("1#Most"));
            QCOMPARE(q.value(1).toInt(), album);
            QVERIFY(q.value(2).toInt() != 0);
            QVERIFY(q.value(3).toString().startsWith(QLatin1String("images/")));
            // The stored source is relative, so the document's folder is put before it.
            QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + q.value(3).toString()));
            QCOMPARE(q.value(4).toInt(), reopened.pageIdByOrd(1));
            QVERIFY(!q.next());
            // Joining the album has set album_id, while the video still belongs to page 3.
            QVERIFY(q.exec(QStringLiteral("select album_id, pg_id from items where type = 'video'")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), album);
            QCOMPARE(q.value(1).toInt(), reopened.pageIdByOrd(3));
            QVERIFY(!q.next());
            // One icon from the one insertion, on page 1 and tied to the album by the same id.
            QVERIFY(q.exec(QStringLiteral("select width, height, layer, album_id, pg_id from items where type = 'album'")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 32);
            QCOMPARE(q.value(1).toInt(), 32);
            QCOMPARE(q.value(2).toInt(), 112);
            QCOMPARE(q.value(3).toInt(), album);
            QCOMPARE(q.value(4).toInt(), reopened.pageIdByOrd(1));
            QVERIFY(!q.next());
        }

        // Started again on the saved file, "Zobrazit alba" lists "Výlet" on page 1.
        QProcess again;
        // start() switches probePath and commandsPath to the folders of run "2" and sets sent back
        // to 0, so the counting begins anew.
        const unsigned long reopenedWindow = start(again, path, title, QStringLiteral("2"));
        QVERIFY2(reopenedWindow, "no window after reopening");
        command("invoke on_actionShowAlbums_triggered");
        ++sent;
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramCells(s.value(QStringLiteral("albumRows"))).size() == 1
                   && !s.value(QStringLiteral("albumPages")).isEmpty();
        });
        rows = albumsprogramCells(probe.value(QStringLiteral("albumRows")));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().words.join(QLatin1Char(' ')), QStringLiteral("Výlet"));
        QCOMPARE(probe.value(QStringLiteral("albumPages")), pageText);

        // The right click of a second "Vložit do stránky" chooses the album
        // without opening it; "Smazat označené" asks, then the album goes with
        // its picture and its icons on page 1, and the video stays without
        // album.
        const QString front = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/front.txt");
        QVERIFY(chooseFromContextMenu(x, front, rows.first().rect.center(), QStringLiteral("Vložit do stránky")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Quorvane - Vložení na stránku"), QString()),
                 "no insert-into-page dialog");
        // "butDel" is the list's button for albums; the open album has its own, "preview.butDel",
        // for members.
        const QRect del = buttonWhenEnabled(QStringLiteral("butDel"));
        QVERIFY2(!del.isEmpty(), "\"Smazat označené\" stayed disabled");
        QVERIFY(zt::xtest::clickOnScreen(x, del.center()));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Odstranění alba"), QString()), "no \"Odstranění alba\"");
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramCells(s.value(QStringLiteral("albumRows"))).isEmpty();
        });
        QCOMPARE(probe.value(QStringLiteral("albumRows")), QString());
        command("invoke on_actionSave_triggered");
        ++sent;
        probe = state();
        QCOMPARE(probe.value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(reopenedWindow));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(again.exitCode(), 0);
        {
            zt::ScrivoFile reopened(path, true);
            QSqlQuery q(reopened.connection());
            QVERIFY(q.exec(QStringLiteral("select count(*) from photo_albums")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            // No filter on the type: the single row left is the video, so the picture, the icon
            // saved in the first run and the one just inserted are all gone. Its album_id must be
            // NULL, not the id of the deleted album.
            QVERIFY(q.exec(QStringLiteral("select type, album_id from items order by type")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("video"));
            QVERIFY(q.value(1).isNull());
            QVERIFY(!q.next());
        }
    }

    // Two members sharing the index 5 change places whenever the preview
    // sorts: renaming "Most" in place shows "5#B" before "5#A" turn into
    // "5#A" before "5#B". The saved file holds the new name.
    void membersSharingAnIndexChangePlaces()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("dvojice"));
        const QString path = folder + QStringLiteral("/dvojice.zt");
        // A picture's position in this list is also its order of insertion and the number that
        // shownPictures reports. The colours differ by at least 240 in the sum of their channels,
        // so they can be told apart on the screen.
        const QList<QPair<QString, QColor>> pictures{{QStringLiteral("1#Most"), QColor(200, 40, 40)},
                                                     {QStringLiteral("5#A"), QColor(40, 160, 60)},
                                                     {QStringLiteral("5#B"), QColor(40, 60, 200)}};
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Dvojice");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            // The album is written straight into the tables, so the test starts from a known order
            // without going through the dialogs.
            QVERIFY(q.exec(QStringLiteral("insert into photo_albums(name) values('Dvojice')")));
            const int album = q.lastInsertId().toInt();
            for (int i = 0; i < pictures.size(); ++i) {
                const QString file = QStringLiteral("images/p%1.png").arg(i);
                QImage image(200, 150, QImage::Format_RGB32);
                image.fill(pictures.at(i).second);
                QVERIFY(image.save(folder + QLatin1Char('/') + file));
                // Hidden and with an album_id, the way the program itself saves a picture of an
                // album, as the other test checks. The values are bound in the order of the
                // question marks: page, source, name, album.
                QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, "
                                                 "layer, hidden, album_id) values(?, 'image', ?, ?, 0, 0, 200, 150, "
                                                 "112, 1, ?)")));
                q.addBindValue(document.pageIdByOrd(1));
                q.addBindValue(file);
                q.addBindValue(pictures.at(i).first);
                q.addBindValue(album);
                QVERIFY(q.exec());
            }
            QVERIFY(document.commit());
        }
        const QString title = QStringLiteral("Quorvane - dvojice.zt");
        QProcess program;
        // Run "3" keeps the folders apart from runs "1" and "2" of the other test.
        const unsigned long window = start(program, path, title, QStringLiteral("3"));
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        command("invoke on_actionShowAlbums_triggered");
        ++sent;
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramCells(s.value(QStringLiteral("albumRows"))).size() == 1;
        });
        const QList<AlbumsprogramCell> rows = albumsprogramCells(probe.value(QStringLiteral("albumRows")));
        QCOMPARE(rows.size(), 1);
        QVERIFY(zt::xtest::clickOnScreen(x, rows.first().rect.center()));

        // Which picture the user sees in each member's cell, in list order: the
        // one whose colour is nearest to the cell's centre.
        const auto shownPictures = [this, &pictures](const QMap<QString, QString> &state) {
            // Waits until the screen no longer changes, so that no half-painted cell is measured.
            // The cells' rectangles are screen coordinates and can be used in this image directly.
            const QImage screen = zt::xtest::waitForStillScreen(x, 10000).convertToFormat(QImage::Format_RGB32);
            QList<int> shown;
            for (const AlbumsprogramCell &cell : albumsprogramCells(state.value(QStringLiteral("albumMembers")))) {
                const QRgb p = screen.pixel(cell.rect.center());
                int nearest = -1;
                // More than the greatest possible distance, 3 * 255 = 765, so the first candidate
                // is always below it.
                int best = 3 * 256;
                for (int i = 0; i < pictures.size(); ++i) {
                    const QColor c = pictures.at(i).second;
                    const int d = std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green())
                                  + std::abs(qBlue(p) - c.blue());
                    // The limit of 60 allows for small changes from scaling. A pixel of (45, 150,
                    // 70) is 5 + 10 + 10 = 25 away from "5#A" and matches it; a grey background of
                    // (240, 240, 240) is far from all three and leaves -1.
                    if (d < best && d < 60) {
                        best = d;
                        nearest = i;
                    }
                }
                shown << nearest;
            }
            return shown;
        };
        // Names and colours are read once each of the three members reports the width 200.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            const QList<AlbumsprogramCell> members = albumsprogramCells(s.value(QStringLiteral("albumMembers")));
            return members.size() == 3 && members.at(0).words.value(1) == QLatin1String("200")
                   && members.at(1).words.value(1) == QLatin1String("200")
                   && members.at(2).words.value(1) == QLatin1String("200");
        });
        // "5#A" was inserted before "5#B", yet the opened album shows them the other way round:
        // the sort on opening has already exchanged them once.
        QCOMPARE(albumsprogramNames(probe),
                 (QStringList{QStringLiteral("1#Most"), QStringLiteral("5#B"), QStringLiteral("5#A")}));
        // Red, blue, green: the pictures have moved together with their names.
        QCOMPARE(shownPictures(probe), (QList<int>{0, 2, 1}));

        const QRect caption = albumsprogramCells(probe.value(QStringLiteral("albumCaptions"))).value(0).rect;
        QVERIFY(!caption.isEmpty());
        QVERIFY(x.movePointer(caption.center().x(), caption.center().y()));
        QVERIFY(x.pressButton(true) && x.pressButton(false) && x.pressButton(true) && x.pressButton(false));
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramCells(s.value(QStringLiteral("albumCaptions"))).value(0).words.contains(
                QStringLiteral("editing"));
        });
        QVERIFY2(albumsprogramCells(probe.value(QStringLiteral("albumCaptions"))).value(0).words.contains(
                     QStringLiteral("editing")),
                 "the caption did not open for editing");
        // The old caption is selected first, so the typed name replaces it and is not added to it.
        keys.press(window, XK_a, ControlMask);
        // The index 1 stays, so this member remains in front, and a change in the order of the
        // other two comes from the sort alone.
        albumsprogramType(keys, window, QStringLiteral("1#Mostek"));
        keys.press(window, XK_Return);
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return albumsprogramNames(s).contains(QStringLiteral("1#Mostek"));
        });
        QCOMPARE(albumsprogramNames(probe),
                 (QStringList{QStringLiteral("1#Mostek"), QStringLiteral("5#A"), QStringLiteral("5#B")}));
        // Now in the order of insertion again, for the pictures as well as for the names.
        QCOMPARE(shownPictures(probe), (QList<int>{0, 1, 2}));
        zt::xtest::saveScreenshot(x, QStringLiteral("albums-equal-index.png"));

        command("invoke on_actionSave_triggered");
        ++sent;
        probe = stateWhen([&title](const QMap<QString, QString> &s) { return s.value(QStringLiteral("title")) == title; });
        QCOMPARE(probe.value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);
        zt::ScrivoFile reopened(path, true);
        QSqlQuery q(reopened.connection());
        // Ordered by id, the rows come in the order of insertion whatever the preview showed last;
        // the renamed picture is still the first row and the other two names are unchanged.
        QVERIFY(q.exec(QStringLiteral("select name from items where type = 'image' order by id")));
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        QCOMPARE(names, (QStringList{QStringLiteral("1#Mostek"), QStringLiteral("5#A"), QStringLiteral("5#B")}));
    }
};

// Supplies main() with the application object and runs the private slots. The .moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestAlbumsProgram)
#include "tst_albumsprogram.moc"
