// "Detail položky" with the main window: entries from items, values and image
// map regions, their keys, stepping, pictures fitted with their caption and
// loaded reduced first, notes and texts in a web view that reaches nothing,
// the document's item changes, the edit overlay, the place remembered per set
// of items, and drawing that never reaches the document.

#include "common/paths/itemmediafiles.h"
#include "config/prefs.h"
#include "dialogs/htmledit/htmledit.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/detail/detailhost.h"
#include "mainwindow/previews/detail/gvoverridecursor.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "mainwindow/previews/detail/itemdetailcontent.h"
#include "mainwindow/previews/detail/itemdetailentry.h"
#include "mainwindow/previews/detail/itemdetailform.h"
#include "mainwindow/previews/detail/itemdetailgroup.h"
#include "mainwindow/previews/detail/itemdetailscene.h"
#include "mainwindow/previews/detail/itemdetailwebitem.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "platform/elevation.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/items/media/codeqritem.h"
#include "scene/items/text/svgtextconversion.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/text/svgtextlabels.h"
#include "scene/scrivoscene.h"
#include "scene/shapes/rectitem.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <memory>

using zt::test::TestEnv;

namespace {

// Drives detail windows over a small document that is built on disk, opened in a real main window
// and read back row by row. openFixture writes the pictures and rows and stores each row's
// database id under a short key, so it has to run before openValues or a lookup in ids. A test
// then makes a detail window, shows it through showAndWait and waits with QTRY macros for the
// scene item, because drawing is finished from the event loop. The checks read the window's
// internal members as well as its buttons and pixels. init and cleanup give each test its own main
// window, while the loopback server lives for the whole run.
struct ItemdetailRow {
    const char *key;
    const char *type;
    const char *name;
    int width;
    int height;
    const char *src;
    const char *highres;
    const char *author;
};

// The note asks for a local file and for a loopback server (port filled in),
// runs a script of its own and holds a wavy span inside an underline.
const char *const itemdetailNoteHtml =
    "<html><body><p id='p'>Poznámka <u>pod<span style='-webkit-text-decoration-style: wavy'>vlnka</span></u></p>"
    "<img src='file://%1/images/pic.png'><img src='http://127.0.0.1:%2/leak.png'>"
    "<script>document.getElementById('p').setAttribute('title','ran');</script></body></html>";

// Builds a plain one-colour picture. RGB32 has no alpha, so a pixel read back later can be
// compared directly with an opaque colour such as QColor(Qt::red).
QImage itemdetailPicture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Delivers one mouse event synchronously, so the handlers have run when it returns. A move carries
// no causing button; a press or release is always the left one. The caller passes the buttons held
// after the event: LeftButton for a press or a drag, NoButton for a release or a plain hover.
void itemdetailMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts pixels with a grey value under 60, which tells pen strokes from the fixture's colours.
// Black gives 0 and is counted; pure red gives 255 * 11 / 32 = 87 and yellow 215, so neither is.
// Pure blue gives 39 and would count, so strokes have to be measured over the red picture or the
// yellow rectangles.
int itemdetailDark(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 60)
                ++count;
    return count;
}

} // namespace

namespace zt {

// One object of this class runs all the tests, so its fields outlive a single test. The window and
// ids are renewed for each test by init; folder is replaced by each openFixture; the server keeps
// its port, which the note's text refers to.
class TestItemDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Database id of each fixture row under its short key, such as "pic" or "rect1". A key that is
    // not there yields 0, which is no stored row, so a misspelt key shows up as an empty result
    // and not as a lookup error.
    QHash<QString, int> ids;
    QString folder;
    QTcpServer server;
    // Connections accepted by the loopback server. A test that wants to prove that nothing was
    // fetched sets it to 0 first and compares afterwards.
    int serverConnections = 0;

    // One page of 800 x 600 with pictures (own, foreign, large, with a
    // high-resolution file, missing, still to come), a note, a text, two
    // rectangles and a sound.
    void openFixture(const QString &name)
    {
        // The folder name comes from the test, and the document and its images directory both live
        // below it. Tests write further pictures there later, which is why the path is kept in a
        // field.
        folder = TestEnv::freshDir(name);
        QString path = folder + QStringLiteral("/detail.zt");
        // QImage::save does not create directories, so without this step the pictures below would
        // not be written.
        QDir(folder).mkpath(QStringLiteral("images"));
        // The sizes matter to the tests: 400 x 300 is loaded whole, while 2400 x 1800 is over the
        // reduced size and is first loaded as 1600 x 1200. No file is written for the rows
        // "missing" and "later", nor for the sound.
        itemdetailPicture(400, 300, Qt::red).save(folder + QStringLiteral("/images/pic.png"));
        itemdetailPicture(2400, 1800, Qt::darkGreen).save(folder + QStringLiteral("/images/big.png"));
        itemdetailPicture(200, 150, Qt::blue).save(folder + QStringLiteral("/images/low.png"));
        itemdetailPicture(2400, 1800, Qt::blue).save(folder + QStringLiteral("/images/high.png"));
        DocumentRecord record;
        record.name = QStringLiteral("Detail");
        record.width = 800;
        record.height = 600;
        // The rule is read back as a computed style in webContentReachesNothing, so the colour
        // here and the one expected there have to change together.
        record.styles = QStringLiteral("p { color: rgb(0, 128, 0); }");
        // Puts the folder into %1 and the port into %2. The server must already be listening,
        // since serverPort() is 0 otherwise and the note would point at no server of ours.
        const QString note = QString::fromUtf8(itemdetailNoteHtml).arg(folder).arg(server.serverPort());
        {
            // The extra block ends this document object after the commit and before the main
            // window opens the same path below.
            ScrivoFile document(path, record);
            const ItemdetailRow rows[] = {
                {"pic", "image", "Obrázek", 200, 150, "images/pic.png", "", ""},
                {"big", "image", "Velký", 240, 180, "images/big.png", "", ""},
                {"hr", "image", "Vysoké", 200, 150, "images/low.png", "images/high.png", ""},
                {"foreign", "image", "Cizí", 200, 150, "images/pic.png", "", "jinak"},
                {"missing", "image", "Chybí", 100, 100, "images/missing.png", "", ""},
                {"later", "image", "Později", 100, 100, "images/later.png", "", ""},
                {"note", "note", "Poznámka", 32, 32, "", "", ""},
                {"text", "text", "Text", 300, 100, "<p>Text na stránce</p>", "", ""},
                {"rect1", "rect", "", 150, 100, "", "", ""},
                {"rect2", "rect", "", 150, 100, "", "", ""},
                {"audio", "audio", "Zvuk", 32, 32, "audio/a.mp3", "", ""},
                {"answers", "image", "Mapa", 200, 150, "images/pic.png", "", ""},
                {"qr", "qr", "Kód", 120, 120, "https://example.org/", "", ""},
                {"formula", "mathml", "Zlomek", 40, 60, "<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>", "", ""},
                {"strip", "timeline", "Pás", 200, 150, "images/low.png", "", ""},
            };
            QSqlQuery q(document.connection());
            int left = 10;
            // The row order is part of the fixture: ids grow with it, and entriesFromRegions
            // expects pic before rect1, rect1 before rect2 and rect2 before audio. New rows may go
            // anywhere as long as that order holds.
            for (const ItemdetailRow &row : rows) {
                q.prepare(QStringLiteral("insert into items(pg_id, type, name, left, top, width, height, layer, src, "
                                         "highres_img, created_by, brush_color, pen_color, pen_width) "
                                         "values(?, ?, ?, ?, 10, ?, ?, 65, ?, ?, ?, '#ffff00', '#000000', 1)"));
                // Nine values are bound in the order of the question marks: page, type, name,
                // left, width, height, source, high-resolution file, author. The top, the layer,
                // the colours and the pen width are literals in the statement and take no binding.
                q.addBindValue(document.pageIdByOrd(1));
                q.addBindValue(QString::fromLatin1(row.type));
                q.addBindValue(QString::fromUtf8(row.name));
                q.addBindValue(left);
                q.addBindValue(row.width);
                q.addBindValue(row.height);
                // The note's source is text that depends on the folder and the port, both known at
                // run time only, so it cannot stand in the table and replaces the empty string
                // there.
                q.addBindValue(QString::fromLatin1(row.key) == QLatin1String("note") ? note
                                                                                      : QString::fromUtf8(row.src));
                q.addBindValue(QString::fromLatin1(row.highres));
                q.addBindValue(QString::fromLatin1(row.author));
                QVERIFY(q.exec());
                ids.insert(QString::fromLatin1(row.key), q.lastInsertId().toInt());
                // Rows start 40 apart, at 10, 50, 90 and so on, and so overlap. rect1 is the ninth
                // row and starts at 330, rect2 at 370; being 150 wide and level with each other,
                // they form a group about 190 wide and 100 high.
                left += 40;
            }
            // Gives the "answers" picture one map area holding the text "Lev". The area spans
            // 10,20 to 110,60 and so lies inside the 200 x 150 item. It is the one answer that
            // answersAndSound counts.
            q.prepare(QStringLiteral("update items set region = ? where id = ?"));
            q.addBindValue(QStringLiteral("ImageMap:\"Answer\",\"10,20;10,60;110,60;110,20\",\"Lev\""));
            q.addBindValue(ids.value(QStringLiteral("answers")));
            QVERIFY(q.exec());
            document.commit();
        }
        // Opens the page by its ordinal, the same first page the rows were inserted on, so that
        // the items are in the page scene when the window is ready.
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
    }

    // Makes a detail window from copied row values, not from a scene item or a region list. The
    // row is read through a static function, so the fixture must be open. The test deletes or
    // closes the window; one that is left over is deleted by cleanup.
    ShowItemDetail *openValues(const QString &key)
    {
        const FileItem row = ScrivoFile::selectItemsById(ids.value(key));
        ItemDetailValues values;
        values.type = row.type;
        values.id = row.id;
        values.src = row.src;
        values.highresImg = row.highresImg;
        values.createdBy = row.createdBy;
        values.prevImg = row.prevImg;
        values.albumId = row.albumId;
        values.name = row.name;
        values.brushColor = row.brushColor;
        values.penColor = row.penColor;
        values.home = row.home;
        values.region = row.region;
        return new ShowItemDetail(values);
    }

    // Shows the window and reports whether it got onto the screen. It returns a bool because
    // QVERIFY leaves just the function it stands in: the caller wraps this call in its own
    // QVERIFY, and a failure then ends the test itself.
    static bool showAndWait(ShowItemDetail *detail)
    {
        detail->show();
        if (!QTest::qWaitForWindowExposed(detail))
            return false;
        // Two rounds, because work done in the first one can post more events, and those should be
        // handled before the test looks at the window.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    }

    // The content of the entry now shown. The tests use it where that entry is a single picture,
    // text or formula; for groups they go through the entry's group and scene.
    static ItemDetailContent *content(ShowItemDetail *detail) { return detail->m_currentEntry->content; }
    static Ui_ShowItemDetail *form(ShowItemDetail *detail) { return detail->m_form; }

private slots:
    void initTestCase()
    {
        // No port is given, so the system picks a free one and parallel runs do not collide.
        // Loopback keeps the server out of reach of other machines.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            ++serverConnections;
            // The connection is dropped as soon as it is counted. nextPendingConnection hands over
            // a socket, and deleting it also keeps the pending queue from filling up.
            delete server.nextPendingConnection();
        });
    }

    void init()
    {
        // Process-wide state is reset before the window exists. The settings have to be cleared
        // before prefs() loads them, or values stored by an earlier test would be read back in.
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        TestEnv::clearSettings();
        prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Ids of the previous test's document mean nothing in the next one; with an empty table a
        // test that forgets openFixture gets 0 and not a stale id.
        ids.clear();
    }

    void cleanup()
    {
        // The detail windows go first, while the main window that lists them still exists.
        // window.reset() therefore has to stay the last step.
        for (ShowItemDetail *detail : zt::test::itemDetailWindows(window.get()))
            delete detail;
        // A window that was closed may be waiting for its deferred deletion. Those events are
        // handled by a running event loop, and there is none between two tests, so they are sent
        // explicitly while the main window is still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // missingAndArrivingPictures installs a hook that refers to a local list. If that test
        // stops early, this keeps the hook from outliving the list.
        setItemMediaHooks(ItemMediaHooks());
        prefs().setFlag(PrefTabletOpt, false);
        window.reset();
    }

    // What a content loads, by type.
    void contentsLoadByType()
    {
        openFixture(QStringLiteral("contents"));
        ItemDetailContent pic(ScrivoFile::selectItemsById(ids.value(QStringLiteral("pic"))));
        QVERIFY(pic.valid);
        QCOMPARE(pic.kind, 'i');
        QCOMPARE(QSize(pic.naturalWidth, pic.naturalHeight), QSize(400, 300));
        // -1 means that nothing better is left to load; 0, as for the large picture below, means
        // that a reduced version is held and the full file can still follow.
        QCOMPARE(int(pic.resolutionState), -1);

        // Larger than the reduced size: scaled down first, then the full file.
        ItemDetailContent big(ScrivoFile::selectItemsById(ids.value(QStringLiteral("big"))));
        QCOMPARE(QSize(big.naturalWidth, big.naturalHeight), QSize(1600, 1200));
        QCOMPARE(int(big.resolutionState), 0);
        // Setting 1 asks the next load() for the full file. The picture goes from 1600 x 1200 to
        // 2400 x 1800 and the state ends at -1. fullResolutionLoadedOnce checks that the window
        // takes the same steps on its own.
        big.resolutionState = 1;
        big.load();
        QCOMPARE(QSize(big.naturalWidth, big.naturalHeight), QSize(2400, 1800));
        QCOMPARE(int(big.resolutionState), -1);

        // A note with an id shows its stored text, without one its own.
        const int noteId = ids.value(QStringLiteral("note"));
        ItemDetailContent stored(QStringLiteral("note"), noteId, QStringLiteral("<p>jiný</p>"), QString(), QString(),
                                 QString(), 0, QStringLiteral("N"), QString(), QString(), false);
        QCOMPARE(stored.kind, 't');
        QVERIFY(stored.html.contains(QStringLiteral("Poznámka")));
        // A note gets the fixed width 400 although its row is 32 wide, the size of its icon on the
        // page. A text takes the width of its row, hence 300 below.
        QCOMPARE(stored.preferredPageWidth, 400);
        ItemDetailContent own(QStringLiteral("note"), 0, QStringLiteral("<p>vlastní</p>"), QString(), QString(),
                              QString(), 0, QStringLiteral("N"), QString(), QString(), false);
        QCOMPARE(own.html, QStringLiteral("<p>vlastní</p>"));

        ItemDetailContent text(ScrivoFile::selectItemsById(ids.value(QStringLiteral("text"))));
        QCOMPARE(text.kind, 't');
        QCOMPARE(text.preferredPageWidth, 300);
        // A text has no picture to measure, so its natural size is just 1 x 1; its layout goes by
        // preferredPageWidth.
        QCOMPARE(QSize(text.naturalWidth, text.naturalHeight), QSize(1, 1));

        // A missing file that nobody fetches (no download manager), and a type
        // without a picture.
        setItemMediaHooks(ItemMediaHooks());
        ItemDetailContent missing(ScrivoFile::selectItemsById(ids.value(QStringLiteral("missing"))));
        QVERIFY(!missing.valid);
        ItemDetailContent rect(ScrivoFile::selectItemsById(ids.value(QStringLiteral("rect1"))));
        QVERIFY(!rect.valid);

        // An album member's caption loses its index.
        ItemDetailContent member(QStringLiteral("image"), 0, QStringLiteral("images/pic.png"), QString(), QString(),
                                 QString(), 4, QStringLiteral("3#Lev"), QString(), QString(), false);
        QCOMPARE(member.label(), QStringLiteral("Lev"));
    }

    // A strip shows its picture and its pencil opens "Malování" on it, then
    // the window closes.
    void stripShowsAndEditsItsPicture()
    {
        openFixture(QStringLiteral("strip"));
        ItemDetailContent strip(ScrivoFile::selectItemsById(ids.value(QStringLiteral("strip"))));
        QVERIFY(strip.valid);
        QCOMPARE(strip.kind, 'i');
        QCOMPARE(QSize(strip.naturalWidth, strip.naturalHeight), QSize(200, 150));
        // The middle pixel is blue as in low.png, which shows that the file itself was loaded and
        // not a placeholder of the right size.
        QCOMPARE(QColor(strip.picture.toImage().pixel(100, 75)), QColor(Qt::blue));

        // The window deletes itself after editing, so the test holds a QPointer, which turns null
        // then, and can wait for that.
        QPointer<ShowItemDetail> detail = openValues(QStringLiteral("strip"));
        QVERIFY(showAndWait(detail));
        QTRY_VERIFY(content(detail)->sceneItem);
        QVERIFY(form(detail)->butEditPencil->isVisible());
        QString title;
        // Has to be in place before the click: the slot runs the dialog modally and returns after
        // it was answered. The title is copied while the dialog still exists.
        test::ModalAnswerer answer([&title](QWidget *modal) {
            title = modal->windowTitle();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        detail->on_butEditPencil_clicked();
        QTRY_VERIFY(!detail);
        QVERIFY(answer.answered() >= 1);
        QVERIFY2(title.contains(QStringLiteral("Malování")), qPrintable(title));
    }

    void entriesFromRegions_data()
    {
        QTest::addColumn<QStringList>("regions"); // per region: keys, "~key" for the region's sound
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<bool>("groups");

        // Shows the format of the key: "#" separates entries, "," the items of an entry, and the
        // number after ":" is 2 for a sound and 0 for anything else.
        QTest::newRow("one picture is a content") << QStringList{QStringLiteral("pic")} << 0
                                                  << QStringLiteral("pic:0") << 0 << false;
        QTest::newRow("the same picture among two regions is a group")
            << QStringList{QStringLiteral("pic"), QStringLiteral("rect1 rect2 ~audio")} << 1
            << QStringLiteral("pic:0#rect1:0,rect2:0,audio:2") << 1 << true;
        // The first region is dropped, so two entries remain from three regions and the start
        // index 0 lands on rect1. The last region is written as "rect2 pic" but gives pic first,
        // because its id is lower.
        QTest::newRow("a region of only a sound gives no entry")
            << QStringList{QStringLiteral("~audio"), QStringLiteral("rect1"), QStringLiteral("rect2 pic")} << 0
            << QStringLiteral("rect1:0#pic:0,rect2:0") << 0 << true;
        // rect1 is named twice in the last region and appears once in the key. The start index 1
        // is neither first nor last, so this row has both step buttons enabled.
        QTest::newRow("starting at the second of three")
            << QStringList{QStringLiteral("rect1"), QStringLiteral("rect2"), QStringLiteral("pic rect1 rect1")} << 1
            << QStringLiteral("rect1:0#rect2:0#pic:0,rect1:0") << 1 << true;
    }

    // One entry per region with items, its ids once and ascending, its sound,
    // the clicked region first; stepping with the buttons and the arrows.
    void entriesFromRegions()
    {
        QFETCH(QStringList, regions);
        QFETCH(int, start);
        QFETCH(QString, keyText);
        QFETCH(int, currentIndex);
        QFETCH(bool, groups);
        openFixture(QStringLiteral("regions"));
        // Ids in the fixture grow in row order, so the expected keys can name
        // the rows by key and keep the order.
        QString expected = keyText;
        // The hash has no fixed order, and none is needed: word boundaries keep a key from
        // matching inside a longer word, and an inserted number cannot match another key, as no
        // key is a bare number. If pic had id 1 and rect1 id 9, "pic:0#rect1:0" would become
        // "1:0#9:0".
        for (auto it = ids.constBegin(); it != ids.constEnd(); ++it)
            expected.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.key())), QString::number(it.value()));
        QList<ItemDetailDescription> descriptions;
        for (const QString &region : regions) {
            ItemDetailDescription description;
            for (const QString &part : region.split(QLatin1Char(' '))) {
                const bool sound = part.startsWith(QLatin1Char('~'));
                // A leading "~" is cut off and turned into the mark 2; other parts get 0. "~audio"
                // thus becomes the pair of audio's id and 2.
                description << qMakePair(ids.value(sound ? part.mid(1) : part), sound ? 2 : 0);
            }
            descriptions << description;
        }
        auto *detail = new ShowItemDetail(descriptions, start);
        QCOMPARE(detail->keyText(), expected);
        QCOMPARE(detail->m_currentIndex, currentIndex);
        // One region with one item gives a plain content. With several regions even a region of a
        // single picture becomes a group, as the second data row expects.
        QCOMPARE(detail->m_currentEntry->group != nullptr, groups);
        // The window is listed from its construction on, before it is shown.
        QVERIFY(zt::test::itemDetailWindows(window.get()).contains(detail));
        QVERIFY(showAndWait(detail));
        const bool several = detail->m_entries.size() > 1;
        QCOMPARE(form(detail)->butPrev->isVisible(), several);
        QCOMPARE(form(detail)->butNext->isVisible(), several);
        if (several) {
            const int last = detail->m_entries.size() - 1;
            QCOMPARE(form(detail)->butPrev->isEnabled(), currentIndex > 0);
            QCOMPARE(form(detail)->butNext->isEnabled(), currentIndex < last);
            // Groups fit without a horizontal scroll range: the arrows step.
            QTest::keyClick(detail, Qt::Key_Right);
            // Stepping stops at the ends and does not wrap. Starting at 1 of three entries, Right
            // leads to 2 and Left back to 1; starting at 1 of two, Right stays at 1 and Left leads
            // to 0.
            QTRY_COMPARE(detail->m_currentIndex, std::min(currentIndex + 1, last));
            QTest::keyClick(detail, Qt::Key_Left);
            QTRY_COMPARE(detail->m_currentIndex, std::max(0, std::min(currentIndex + 1, last) - 1));
            form(detail)->butNext->click();
            QCOMPARE(detail->currentEntryKey(), detail->m_entries.at(detail->m_currentIndex)->key());
        }
        delete detail;
        QVERIFY(!zt::test::itemDetailWindows(window.get()).contains(detail));
    }

    // A picture that cannot be shown leaves no window; one still to come is
    // the checkerboard, keeps the size open and is drawn when it arrives.
    void missingAndArrivingPictures()
    {
        ItemMediaHooks hooks;
        QStringList requests;
        // Stands in for the download manager: "later" counts as being fetched, any other path as
        // not available. That answer alone decides between a placeholder and no window at all,
        // since neither file exists yet.
        hooks.ensureDocFile = [&requests](const QString &path, const QString &, unsigned, int, const QList<int> &) {
            requests << path;
            return int(path == QLatin1String("images/later.png") ? ItemFileDownloadStarted : ItemFileNotAvailable);
        };
        setItemMediaHooks(hooks);
        openFixture(QStringLiteral("missing"));
        QPointer<ShowItemDetail> missing = openValues(QStringLiteral("missing"));
        QVERIFY(missing->isEmpty());
        // The empty window removes itself from the event loop, not inside its constructor, so the
        // test can still ask isEmpty() before waiting for the pointer to turn null.
        QTRY_VERIFY(!missing);
        QVERIFY(zt::test::itemDetailWindows(window.get()).isEmpty());

        ShowItemDetail *later = openValues(QStringLiteral("later"));
        QVERIFY(!later->isEmpty());
        QVERIFY(requests.contains(QStringLiteral("images/later.png")));
        ItemDetailContent *c = content(later);
        QVERIFY(c->missing);
        // The placeholder has its own size, 240 x 160, and does not take the 100 x 100 of the
        // item's row.
        QCOMPARE(QSize(c->naturalWidth, c->naturalHeight), QSize(240, 160));
        QVERIFY(showAndWait(later));
        QVERIFY(!later->m_sizeSettled);

        // The file has to be on disk before the window is told about it. The hook is removed as
        // well, so the picture can come from the file and not from another "download started"
        // answer.
        itemdetailPicture(300, 200, Qt::magenta).save(folder + QStringLiteral("/images/later.png"));
        setItemMediaHooks(ItemMediaHooks());
        later->itemFilesArrived(c->id);
        QTRY_VERIFY(later->m_sizeSettled);
        // The same content object is filled in place: c stays valid and changes from 240 x 160 to
        // the real 300 x 200.
        QCOMPARE(QSize(c->naturalWidth, c->naturalHeight), QSize(300, 200));
        QVERIFY(!c->missing);
    }

    // First drawn at most one and a half times its size, the window fitted to
    // it and the caption below at its narrowest width.
    void pictureFittedWithCaption()
    {
        openFixture(QStringLiteral("fit"));
        QGraphicsItem *pageItem = zt::test::pageScene(window.get())->itemById(ids.value(QStringLiteral("pic")));
        QVERIFY(pageItem);
        // Built from the item on the page this time, so the window knows where its picture came
        // from; a window without such a place would report farAwayRect().
        auto *detail = new ShowItemDetail(pageItem);
        QVERIFY(detail->sourceRect() != DetailDialog::farAwayRect());
        QVERIFY(showAndWait(detail));
        ItemDetailContent *c = content(detail);
        QTRY_VERIFY(c->sceneItem);
        QVERIFY(detail->m_sizeSettled);
        QCOMPARE(detail->windowTitle(), QStringLiteral("Detail položky Obrázek"));
        auto *item = static_cast<QGraphicsPixmapItem *>(c->sceneItem);
        const QSize total = item->pixmap().size();
        QCOMPARE(QSizeF(total), c->shownSize);
        // The picture is 400 x 300, so one and a half times gives at most 600 x 450. The caption
        // adds to the height only, which is why the bound below is 450 plus its height.
        QVERIFY2(total.width() <= 600, qPrintable(QString::number(total.width())));
        const int captionHeight = ShowItemDetail::labelHeightForWidth(QStringLiteral("Obrázek"),
                                                                      ShowItemDetail::captionLayout(
                                                                          QStringLiteral("Obrázek"), 1, 600, 200)
                                                                          .pixelSize,
                                                                      600);
        QVERIFY(total.height() > captionHeight);
        QVERIFY(total.height() <= 450 + captionHeight);
        // The picture is red on top, the caption below on white.
        const QImage drawn = item->pixmap().toImage();
        QCOMPARE(QColor(drawn.pixel(total.width() / 2, 2)), QColor(Qt::red));
        QCOMPARE(QColor(drawn.pixel(1, total.height() - 1)), QColor(Qt::white));
        // The view holds the picture with its margin on each side.
        const QRect contents = c->sceneItem->scene()->views().first()->contentsRect();
        // The margin is a sixteenth of the shorter side but at most 6. A view 480 high would give
        // 30 and so gets 6; the cap stops mattering below 96 pixels. The same formula is checked
        // for groups in groupsFitRebuildAndClose.
        const int m = std::min(std::min(contents.width(), contents.height()) / 16, 6);
        QCOMPARE(contents.size(), total + QSize(2 * m, 2 * m));
        // The button bar shows what a single own picture needs.
        QVERIFY(!form(detail)->butPrev->isVisible());
        QVERIFY(!form(detail)->butAudio->isVisible());
        QVERIFY(!form(detail)->butShowAnswers->isVisible());
        QVERIFY(!form(detail)->butEdit->isVisible());
        QVERIFY(form(detail)->butEditPencil->isVisible());
    }

    void captionLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<bool>("shown");

        QTest::newRow("one line") << QStringLiteral("Lev") << 400 << 200 << true;
        QTest::newRow("two lines") << QStringLiteral("Lev africký a jeho mládě na savaně u řeky") << 250 << 200
                                   << true;
        QTest::newRow("no room") << QStringLiteral("Lev") << 400 << 4 << false;
        QTest::newRow("cannot fit at the smallest size")
            << QStringLiteral("Velmi dlouhý popisek obrázku, který se nevejde nikam") << 40 << 8 << false;
        QTest::newRow("empty") << QString() << 400 << 200 << false;
    }

    // The narrowest width that keeps the number of lines, or no caption.
    void captionLayout()
    {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(int, maxHeight);
        QFETCH(bool, shown);
        const ShowItemDetail::CaptionLayout layout = ShowItemDetail::captionLayout(text, 1, maxWidth, maxHeight);
        if (!shown) {
            // A default QSize, which is -1 x -1 and not 0 x 0, is the sign for "no caption". The
            // remaining checks make no sense without a size.
            QCOMPARE(layout.size, QSize());
            return;
        }
        const QSize size = layout.size;
        QVERIFY(size.width() >= 1 && size.width() <= maxWidth);
        QVERIFY(size.height() <= maxHeight);
        // The height at the full allowed width stands for the smallest number of lines. The layout
        // may narrow the caption but must keep this height, which the next two checks verify for
        // the returned size and by measuring again.
        const int atFull = ShowItemDetail::labelHeightForWidth(text, layout.pixelSize, maxWidth);
        QCOMPARE(size.height(), atFull);
        QCOMPARE(ShowItemDetail::labelHeightForWidth(text, layout.pixelSize, size.width()), atFull);
        // One pixel less must cost another line, unless the text already fits at its natural
        // width. At width 1 there is nothing narrower to try.
        if (size.width() > 1)
            QVERIFY(ShowItemDetail::labelHeightForWidth(text, layout.pixelSize, size.width() - 1) > atFull
                    || ShowItemDetail::labelNaturalSize(text, layout.pixelSize).width() <= size.width());
    }

    // A reduced picture shown larger than it is loads its full resolution
    // once; a second rendering does not ask again.
    void fullResolutionLoadedOnce()
    {
        openFixture(QStringLiteral("highres"));
        ShowItemDetail *detail = openValues(QStringLiteral("hr"));
        ItemDetailContent *c = content(detail);
        // The item's own file is just 200 x 150, so 1600 x 1200 shows that the window starts from
        // the high-resolution file, scaled down, and not from the small one.
        QCOMPARE(QSize(c->naturalWidth, c->naturalHeight), QSize(1600, 1200));
        QCOMPARE(int(c->resolutionState), 0);
        QVERIFY(showAndWait(detail));
        QTRY_VERIFY(c->sceneItem);
        // The window has no room for more than the reduced picture.
        QCOMPARE(int(c->resolutionState), 0);
        // Eight times the fitted size asks for more pixels than the reduced picture has, which
        // triggers the full load. It arrives through the event loop, hence the waiting comparison.
        detail->setZoom(8, false);
        QTRY_COMPARE(QSize(c->naturalWidth, c->naturalHeight), QSize(2400, 1800));
        QCOMPARE(int(c->resolutionState), -1);
        detail->setZoom(4, false);
        // A zoomState() of 0 means that no zoom step is pending, so the rendering at the new zoom
        // is done before the state is looked at again.
        QTRY_COMPARE(detail->zoomState(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(int(c->resolutionState), -1);
        QCOMPARE(QSize(c->naturalWidth, c->naturalHeight), QSize(2400, 1800));
    }

    // Notes and texts in the web item at their width, with the document's
    // style sheet and our two fix-ups; nothing is fetched, the text's script
    // does not run and links go to the main window.
    void webContentReachesNothing()
    {
        // Without a listening server a count of 0 connections would prove nothing.
        QVERIFY(server.isListening());
        openFixture(QStringLiteral("web"));
        // Reset after the document is open, so that only what happens from here on is counted.
        serverConnections = 0;
        ShowItemDetail *detail = openValues(QStringLiteral("note"));
        // The web item exists before the window is shown, which lets its settings be checked ahead
        // of any display; further down the very same item has to turn up in the scene.
        QVERIFY(detail->m_preparedWebItem);
        ShowItemDetailWVI *web = detail->m_preparedWebItem;
        QWebPage *page = web->page();
        QCOMPARE(page->preferredContentsSize().width(), 400);
        QVERIFY(page->settings()->userStyleSheetUrl().toString().startsWith(
            QLatin1String("data:text/css;charset=utf-8;base64,")));
        QCOMPARE(page->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
        QVERIFY(!page->settings()->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(!page->settings()->testAttribute(QWebSettings::PluginsEnabled));
        QVERIFY(showAndWait(detail));
        QTRY_VERIFY(content(detail)->sceneItem == web);
        // That something does not happen cannot be waited for with a QTRY macro, so the page gets
        // a fixed time in which its image requests could reach the server.
        QTest::qWait(300);
        QCOMPARE(serverConnections, 0);
        // The text's own script did not run; the wavy span became an underline.
        QWebFrame *frame = page->mainFrame();
        QVERIFY(frame->toPlainText().contains(QStringLiteral("Poznámka")));
        // The document's style sheet applies.
        QCOMPARE(frame->findFirstElement(QStringLiteral("#p")).styleProperty(QStringLiteral("color"),
                                                                            QWebElement::ComputedStyle),
                 QStringLiteral("rgb(0, 128, 0)"));
        // The note's script would set title="ran" on the paragraph; the attribute's absence from
        // the page's markup is the proof that it did not run.
        QVERIFY(!frame->toHtml().contains(QLatin1String("title=\"ran\"")));
        QVERIFY(frame->findFirstElement(QStringLiteral("u span"))
                    .styleProperty(QStringLiteral("text-decoration"), QWebElement::InlineStyle)
                    .contains(QLatin1String("underline")));
        // A bare web item, with no window and no base address, accepts the markup too, and
        // scripting is still off after the content was set.
        ShowItemDetailWVI probe;
        QVERIFY(probe.setContentHtml(QStringLiteral("<u>a<span style='-webkit-text-decoration-style: wavy'>b</span></u>"),
                                     QUrl()));
        QVERIFY(!probe.page()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
        // Any network request fails at once.
        QNetworkReply *reply = page->networkAccessManager()->get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(server.serverPort()))));
        // The failure is reported through the reply, so the test waits for it to finish. The reply
        // of get() belongs to the caller, who has to delete it.
        QTRY_VERIFY(reply->isFinished());
        QVERIFY(reply->error() != QNetworkReply::NoError);
        delete reply;
        QTest::qWait(100);
        QCOMPARE(serverConnections, 0);

        ShowItemDetail *text = openValues(QStringLiteral("text"));
        QCOMPARE(text->m_preparedWebItem->page()->preferredContentsSize().width(), 300);
        delete text;
    }

    // "Upravit" on a shown note opens the rich-text editor on the note's stored
    // text; on a picture it opens nothing.
    void editButtonOpensTheTextEditor()
    {
        openFixture(QStringLiteral("web"));
        std::unique_ptr<ShowItemDetail> note(openValues(QStringLiteral("note")));
        QVERIFY(showAndWait(note.get()));
        QTRY_VERIFY(content(note.get())->sceneItem);
        QString editorText;
        bool isEditor = false;
        // Notes what kind of dialog came up and its text while it is open, then rejects it, so
        // that the stored note stays as it was.
        test::ModalAnswerer answer([&](QWidget *modal) {
            if (auto *editor = qobject_cast<HtmlEdit *>(modal)) {
                isEditor = true;
                editorText = editor->plainText();
            }
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        form(note.get())->butEdit->click();
        QTRY_COMPARE(answer.answered(), 1);
        QVERIFY(isEditor);
        QVERIFY(editorText.contains(QStringLiteral("Poznámka")));
        // The first window goes before openFixture replaces the document and refills ids with the
        // rows of the new one.
        note.reset();

        openFixture(QStringLiteral("contents"));
        std::unique_ptr<ShowItemDetail> picture(openValues(QStringLiteral("pic")));
        QVERIFY(showAndWait(picture.get()));
        // The editors run modally inside the click, so nothing opened when it
        // returns without an answer.
        test::ModalAnswerer none([](QWidget *modal) { modal->close(); });
        form(picture.get())->butEdit->click();
        QCOMPARE(none.answered(), 0);
    }

    void notifications_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("redrawn");
        QTest::addColumn<bool>("excluded");

        // The changes are step names separated by spaces and applied in order. A rename redraws
        // because the caption is part of the drawn pixmap, not a separate label.
        QTest::newRow("rename") << QStringLiteral("name") << QStringLiteral("Detail položky Nový") << true << false;
        QTest::newRow("pen colour of a picture") << QStringLiteral("pen") << QStringLiteral("Detail položky Obrázek")
                                                 << false << false;
        QTest::newRow("source") << QStringLiteral("src") << QStringLiteral("Detail položky Obrázek") << true
                                << false;
        QTest::newRow("deleted") << QStringLiteral("delete") << QStringLiteral("Detail položky Obrázek") << false
                                 << true;
        // Deletions are counted: two deletions and one undelete leave one, so the picture stays
        // excluded.
        QTest::newRow("deleted twice, undeleted once") << QStringLiteral("delete delete undelete")
                                                       << QStringLiteral("Detail položky Obrázek") << false << true;
        QTest::newRow("deleted and undeleted") << QStringLiteral("delete undelete")
                                               << QStringLiteral("Detail položky Obrázek") << false << false;
        // An undelete without a deletion must not push the count below zero, or the next real
        // deletion would go unnoticed.
        QTest::newRow("undeleted while present") << QStringLiteral("undelete")
                                                 << QStringLiteral("Detail položky Obrázek") << false << false;
        QTest::newRow("insertion undone, then deleted") << QStringLiteral("removed delete")
                                                        << QStringLiteral("Detail položky Obrázek") << false << true;
        // A restored row clears everything that came before it, including the deletion made while
        // the row was gone.
        QTest::newRow("insertion undone and redone") << QStringLiteral("removed delete restored")
                                                     << QStringLiteral("Detail položky Obrázek") << false << false;
        // While the picture is excluded a new name is not shown: the title stays the old one and
        // nothing is redrawn.
        QTest::newRow("deleted, then renamed") << QStringLiteral("delete name")
                                               << QStringLiteral("Detail položky Obrázek") << false << true;
        QTest::newRow("row rewritten by undo") << QStringLiteral("row") << QStringLiteral("Detail položky Starý")
                                               << true << false;
        QTest::newRow("another item") << QStringLiteral("other") << QStringLiteral("Detail položky Obrázek") << false
                                      << false;
    }

    // The document's changes reach the window; none of them closes it.
    void notifications()
    {
        QFETCH(QString, change);
        QFETCH(QString, title);
        QFETCH(bool, redrawn);
        QFETCH(bool, excluded);
        openFixture(QStringLiteral("notify"));
        itemdetailPicture(400, 300, Qt::green).save(folder + QStringLiteral("/images/other.png"));
        QPointer<ShowItemDetail> detail = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(detail));
        ItemDetailContent *c = content(detail);
        QTRY_VERIFY(c->sceneItem);
        const int id = c->id;
        // A redraw puts a new scene item in place of the old one, so a mark on the old item is
        // enough to detect it: if "before" is gone after the steps, the picture was drawn again.
        c->sceneItem->setData(0, QStringLiteral("before"));
        for (const QString &step : change.split(QLatin1Char(' '))) {
            if (step == QLatin1String("name"))
                detail->itemNameChanged(id, QStringLiteral("Nový"));
            else if (step == QLatin1String("pen"))
                detail->itemPenColorChanged(id, QStringLiteral("#ff0000"));
            else if (step == QLatin1String("src"))
                detail->itemSourceChanged(id, false, QStringLiteral("images/other.png"), QString());
            else if (step == QLatin1String("delete"))
                detail->itemDeleted(id);
            else if (step == QLatin1String("undelete"))
                detail->itemUndeleted(id);
            else if (step == QLatin1String("removed"))
                detail->itemRowRemoved(id);
            else if (step == QLatin1String("restored"))
                detail->itemRowRestored(id);
            else if (step == QLatin1String("row")) {
                // The change is made to a copy of the row and handed over directly; the database
                // keeps the old name. The window must therefore take the name from the row it is
                // given.
                FileItem row = ScrivoFile::selectItemsById(id);
                row.name = QStringLiteral("Starý");
                detail->itemRowChanged(row);
            } else if (step == QLatin1String("other"))
                detail->itemNameChanged(ids.value(QStringLiteral("big")), QStringLiteral("Jiný"));
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(detail);
        QVERIFY(detail->isVisible());
        QCOMPARE(detail->windowTitle(), title);
        // A new item has no data under key 0, which reads as an empty string and thus differs from
        // the mark.
        QCOMPARE(c->sceneItem->data(0).toString() != QLatin1String("before"), redrawn);
        QCOMPARE(!detail->hasNoExcludedContent(), excluded);
        // An excluded picture also loses its pencil and is missing from the collected ids, while
        // the window itself stays open.
        QCOMPARE(form(detail)->butEditPencil->isVisible(), !excluded);
        QSet<int> shown;
        detail->collectShownItemIds(shown);
        QCOMPARE(shown.contains(id), !excluded);
    }

    // The edit overlay: shown for an own picture, taken away by the eraser;
    // a foreign picture has neither overlay nor pencil; a press opens the
    // raster editor and closes the window.
    void editOverlay()
    {
        openFixture(QStringLiteral("overlay"));
        QPointer<ShowItemDetail> foreign = openValues(QStringLiteral("foreign"));
        QVERIFY(showAndWait(foreign));
        QTRY_VERIFY(content(foreign)->sceneItem);
        QVERIFY(!foreign->m_editOverlay);
        QVERIFY(!form(foreign)->butEditPencil->isVisible());
        // The button is hidden, so the slot is called directly: it has to refuse a foreign picture
        // by itself and leave the window open.
        foreign->on_butEditPencil_clicked();
        QVERIFY(foreign->isVisible());
        delete foreign;

        QPointer<ShowItemDetail> own = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(own));
        QTRY_VERIFY(own->m_editOverlay);
        // Right after opening the overlay is pinned, that is, shown without the mouse being near
        // it. The test clears the flag below, after which the mouse position decides.
        QVERIFY(own->m_overlayPinned);
        zt::test::selectToolById(window.get(), 9);
        QVERIFY(!own->m_editOverlay);
        zt::test::selectToolById(window.get(), 0);
        own->m_overlayPinned = false;
        GVOverrideCursor *view = own->m_currentEntry->view;
        // Ten pixels in from the top right, where the overlay sits. The opposite corner, at the
        // bottom left, is used to make it go away again.
        const QPoint corner(view->viewport()->width() - 10, 10);
        itemdetailMouse(view->viewport(), QEvent::MouseMove, corner, Qt::NoButton);
        QVERIFY(own->m_editOverlay);
        itemdetailMouse(view->viewport(), QEvent::MouseMove, QPoint(10, view->viewport()->height() - 10),
                        Qt::NoButton);
        QVERIFY(!own->m_editOverlay);
        itemdetailMouse(view->viewport(), QEvent::MouseMove, corner, Qt::NoButton);
        QVERIFY(own->m_editOverlay);

        // The press opens "Malování"; the test closes it unchanged.
        test::ModalAnswerer answer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        // More than one modal window may follow the press, and each of them needs an answer, or
        // the test would hang.
        answer.setRepeat(true);
        itemdetailMouse(view->viewport(), QEvent::MouseButtonPress, corner, Qt::LeftButton);
        itemdetailMouse(view->viewport(), QEvent::MouseButtonRelease, corner, Qt::NoButton);
        QTRY_VERIFY(!own);
        QVERIFY(answer.answered() >= 1);
        QVERIFY(zt::test::itemDetailWindows(window.get()).isEmpty());
    }

    // The place is remembered per set of ids and comes back; a place that no
    // longer fits is shrunk; one that cannot be restored is ignored.
    void geometryRemembered()
    {
        openFixture(QStringLiteral("geometry"));
        ShowItemDetail *first = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(first));
        // Moves and grows the window by small odd amounts, so that its stored place differs from
        // the one it would get by fitting alone.
        const QSize grown = first->size() + QSize(40, 30);
        const QPoint moved = first->pos() + QPoint(15, 12);
        first->resize(grown);
        first->move(moved);
        // Resizing and moving pass through the window system, so both are waited for before the
        // geometry is read for the later comparison.
        QTRY_COMPARE(first->size(), grown);
        QTRY_COMPARE(first->pos(), moved);
        const QRect placed = first->geometry();
        first->close();
        // Closing schedules the deletion; sending the event here makes sure the first window is
        // gone before the same picture is opened again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScrivoFile *document = currentDocument();
        QCOMPARE(document->detailGeometries.size(), 1);
        QCOMPARE(document->detailGeometries.first().itemIds, QList<int>{ids.value(QStringLiteral("pic"))});

        ShowItemDetail *again = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(again));
        // Back with its size; at its place unless that left the free area.
        QCOMPARE(again->size(), placed.size());
        if (again->placementRect().contains(placed))
            QCOMPARE(again->geometry(), placed);
        else
            QVERIFY(again->placementRect().contains(again->frameGeometry()));
        // A restored place counts as settled at once, so no later fitting to the picture may
        // change it.
        QVERIFY(again->m_sizeSettled);
        again->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing the window for the same ids again replaces its entry and does not add a second
        // one.
        QCOMPARE(document->detailGeometries.size(), 1);

        // Larger than the screen now: shrunk into the placement rectangle.
        const QRect screen = zt::test::details(window.get()).detailScreenRect();
        {
            // A hidden widget produces geometry data in Qt's own format, 300 pixels larger than
            // the screen each way, which then takes the place of the stored entry.
            QWidget probe;
            probe.setGeometry(screen.x(), screen.y(), screen.width() + 300, screen.height() + 300);
            document->detailGeometries.last().geometry = probe.saveGeometry();
        }
        ShowItemDetail *shrunk = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(shrunk));
        QVERIFY(shrunk->frameGeometry().height() <= screen.height());
        QVERIFY(shrunk->frameGeometry().width() <= screen.width());
        shrunk->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Not valid geometry data, so restoring fails and the window has to fall back to fitting
        // itself to the picture.
        document->detailGeometries.last().geometry = QByteArray("kaputt");
        ShowItemDetail *fresh = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(fresh));
        QTRY_VERIFY(fresh->m_sizeSettled);
        QVERIFY(fresh->width() > 100);
    }

    // Each entry keeps its zoom; smoothing is off while zooming; strokes stay
    // in the window and the document is not changed.
    void zoomAndDrawing()
    {
        openFixture(QStringLiteral("zoom"));
        ScrivoFile *document = currentDocument();
        // Commits first so that the document starts without unsaved changes; the check at the end
        // of the test then speaks for the detail window alone.
        QVERIFY(document->commit());
        QVERIFY(!document->hasUnsavedChanges());
        const QList<ItemDetailDescription> regions = {
            {qMakePair(ids.value(QStringLiteral("rect1")), 0)},
            {qMakePair(ids.value(QStringLiteral("rect2")), 0), qMakePair(ids.value(QStringLiteral("pic")), 0)}};
        auto *detail = new ShowItemDetail(regions, 0);
        QVERIFY(showAndWait(detail));
        detail->zoomIn();
        QVERIFY(detail->m_currentEntry->zoomed);
        const double zoomed = detail->zoom();
        QVERIFY(zoomed > 1);
        form(detail)->butNext->click();
        // The second entry still has its own zoom of 1, and the first one gets its value back when
        // the user returns to it.
        QCOMPARE(detail->zoom(), 1.0);
        QVERIFY(!detail->m_currentEntry->zoomed);
        form(detail)->butPrev->click();
        QCOMPARE(detail->zoom(), zoomed);
        // The view's scale is the product of the scale that fits the group and the entry's zoom: a
        // fit of 2 with a zoom of 1.25 would give 2.5.
        QCOMPARE(detail->m_currentEntry->view->transform().m11(), detail->m_currentEntry->baseScale * zoomed);
        QTRY_COMPARE(detail->zoomState(), 0);
        delete detail;

        ShowItemDetail *picture = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(picture));
        QTRY_VERIFY(content(picture)->sceneItem);
        // The second argument says that zooming is still going on, which turns smoothing off; the
        // call with false ends it, and smoothing returns from the event loop.
        picture->setZoom(1.5, true);
        QVERIFY(!picture->m_smooth);
        picture->setZoom(1.6, false);
        QTRY_VERIFY(picture->m_smooth);
        QTRY_COMPARE(picture->zoomState(), 0);
        const QSizeF base = content(picture)->zoomBaseSize;
        // The size follows from the base size, not from the previous zoom: 1.6 times the base, not
        // 1.6 times 1.5. Two pixels are allowed for rounding to whole pixels.
        QVERIFY(qAbs(content(picture)->shownSize.width() - base.width() * 1.6) < 2);

        // A stroke with the pen, taken back by Ctrl+Z.
        zt::test::selectToolById(window.get(), 3);
        QWidget *viewport = picture->m_currentEntry->view->viewport();
        const auto grab = [&] { return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const int before = itemdetailDark(grab());
        // A third of the way down lies on the red picture, clear of the dark caption text below
        // it.
        const QPoint from(20, viewport->height() / 3);
        const QPoint to(viewport->width() - 20, viewport->height() / 3);
        itemdetailMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 8; ++step)
            itemdetailMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 8, Qt::LeftButton);
        itemdetailMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
        QVERIFY(itemdetailDark(grab()) > before + 50);
        QTest::keyClick(picture, Qt::Key_Z, Qt::ControlModifier);
        // Exactly the count from before the stroke: undoing has to remove all of it, leaving no
        // remains at its edges.
        QCOMPARE(itemdetailDark(grab()), before);
        picture->close();
        QVERIFY(!document->hasUnsavedChanges());
    }

    // In tablet mode the hand is the tool while the window is open.
    void tabletModeTakesTheHand()
    {
        openFixture(QStringLiteral("tablet"));
        // Set before the window is made, because the larger buttons are expected even before it is
        // shown. cleanup turns the flag off again.
        prefs().setFlag(PrefTabletOpt, true);
        zt::test::selectToolById(window.get(), 3);
        ShowItemDetail *detail = openValues(QStringLiteral("pic"));
        QCOMPARE(form(detail)->butZoomIn->minimumSize(), QSize(48, 48));
        QVERIFY(showAndWait(detail));
        // The pen (3) chosen above gives way to the hand (6) while the window is shown, and
        // closing brings the pen back. Picking the pen first is what makes the return visible.
        QCOMPARE(zt::test::details(window.get()).graphicsTools()->currentTool(), 6);
        QVERIFY(zt::test::details(window.get()).graphicsTools()->detailWindows().contains(detail));
        detail->close();
        QCOMPARE(zt::test::details(window.get()).graphicsTools()->currentTool(), 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!zt::test::details(window.get()).graphicsTools()->detailWindows().contains(detail));
    }
    // Answers shown and hidden over a picture with answer maps, the region's
    // sound in the entry's own player; without answers the button does nothing.
    void answersAndSound()
    {
        openFixture(QStringLiteral("answers"));
        test::ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        answer.setRepeat(true);
        // One picture with a sound becomes a group, unlike a lone picture, since the sound belongs
        // to the region as a whole.
        const QList<ItemDetailDescription> regions = {
            {qMakePair(ids.value(QStringLiteral("answers")), 0), qMakePair(ids.value(QStringLiteral("audio")), 2)}};
        auto *detail = new ShowItemDetail(regions, 0);
        ItemDetailEntry *entry = detail->m_currentEntry;
        QVERIFY(entry->group);
        // 2 stands for a group whose items are built; 0, seen in groupsFitRebuildAndClose, for one
        // that has to be built again when it is next shown.
        QCOMPARE(int(entry->group->buildState), 2);
        QCOMPARE(entry->group->label, QStringLiteral("Mapa"));
        QVERIFY(showAndWait(detail));
        QPushButton *answers = form(detail)->butShowAnswers;
        QVERIFY(answers->isVisible());
        QCOMPARE(answers->text(), QStringLiteral("Zobrazit výsledky"));
        answers->click();
        QVERIFY(entry->scene->answerOverlay());
        QCOMPARE(entry->scene->answerOverlay()->textAnswers().size(), 1);
        QCOMPARE(answers->text(), QStringLiteral("Skrýt výsledky"));
        answers->click();
        QVERIFY(!entry->scene->answerOverlay());
        QCOMPARE(answers->text(), QStringLiteral("Zobrazit výsledky"));

        QVERIFY(form(detail)->butAudio->isVisible());
        // The player is made at the first click and reused at the second, so opening the window
        // alone creates none. The fixture has no sound file; what is checked is the player object,
        // not playback.
        QVERIFY(!entry->audioPlayer);
        form(detail)->butAudio->click();
        QVERIFY(entry->audioPlayer);
        AbstractAudioPlayer *player = entry->audioPlayer;
        form(detail)->butAudio->click();
        QCOMPARE(entry->audioPlayer, player);
        delete detail;

        // Rectangles hold no answers: nothing is shown.
        auto *plain = new ShowItemDetail(QList<ItemDetailDescription>{{qMakePair(ids.value(QStringLiteral("rect1")), 0)},
                                                                      {qMakePair(ids.value(QStringLiteral("rect2")), 0)}},
                                         0);
        QVERIFY(showAndWait(plain));
        QVERIFY(!form(plain)->butShowAnswers->isVisible());
        QVERIFY(!form(plain)->butAudio->isVisible());
        // Called directly because the button is hidden. With no answers in the scene it must
        // neither create an overlay nor change the button's text.
        plain->on_butShowAnswers_clicked();
        QVERIFY(!plain->m_currentEntry->scene->answerOverlay());
        QCOMPARE(form(plain)->butShowAnswers->text(), QStringLiteral("Zobrazit výsledky"));
        delete plain;
    }

    // A group is fitted with its margin and its items are rebuilt when its
    // files arrive and the scene lacks one; a QR code that is done closes the
    // window.
    void groupsFitRebuildAndClose()
    {
        openFixture(QStringLiteral("groups"));
        const int rect1 = ids.value(QStringLiteral("rect1"));
        const int rect2 = ids.value(QStringLiteral("rect2"));
        auto *detail = new ShowItemDetail(QList<ItemDetailDescription>{{qMakePair(rect1, 0), qMakePair(rect2, 0)}}, 0);
        QVERIFY(showAndWait(detail));
        ItemDetailEntry *entry = detail->m_currentEntry;
        QTRY_VERIFY(entry->group->drawn);
        const QRect contents = entry->view->contentsRect();
        const int m = std::min(std::min(contents.width(), contents.height()) / 16, 6);
        const QRect shown = entry->view->mapFromScene(entry->scene->itemsBoundingRect()).boundingRect();
        // The group has to stay inside the margin on all four sides, give or take a pixel from
        // mapping scene coordinates to whole view pixels.
        QVERIFY2(shown.left() >= m - 1 && shown.top() >= m - 1 && shown.right() <= contents.width() - m + 1
                     && shown.bottom() <= contents.height() - m + 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(contents.width()).arg(contents.height())));
        // The counterpart of the check above: at least one direction must reach the margin within
        // 3 pixels, or the group would be drawn smaller than it could be.
        QVERIFY2(shown.left() <= m + 3 || shown.top() <= m + 3, qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6 m %7").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(contents.width()).arg(contents.height()).arg(m)));
        // Inert rectangles at their stored places.
        int rects = 0;
        for (QGraphicsItem *item : entry->scene->items()) {
            if (auto *rect = dynamic_cast<RectItem *>(item)) {
                ++rects;
                // An item that accepts no mouse buttons lets presses through, so drawing and
                // dragging in the window work on top of it.
                QCOMPARE(rect->acceptedMouseButtons(), Qt::NoButton);
            }
        }
        QCOMPARE(rects, 2);

        // Deleting a graphics item also takes it out of its scene, which imitates an item that
        // could not be built for lack of its file.
        delete entry->scene->itemById(rect2);
        QVERIFY(!entry->scene->itemById(rect2));
        detail->itemFilesArrived(rect2);
        // The shown group is rebuilt during the call itself, so no waiting is needed; a hidden one
        // is treated differently below.
        QVERIFY(entry->scene->itemById(rect2));
        QVERIFY(entry->scene->itemById(rect1));
        QSet<int> shownIds;
        detail->collectShownItemIds(shownIds);
        QCOMPARE(shownIds, (QSet<int>{rect1, rect2}));
        delete detail;

        // A group rebuilt while another entry is shown takes pen strokes again
        // once it is shown.
        auto *regions = new ShowItemDetail(
            QList<ItemDetailDescription>{{qMakePair(rect1, 0)}, {qMakePair(rect2, 0)}}, 0);
        QVERIFY(showAndWait(regions));
        ItemDetailEntry *first = regions->m_currentEntry;
        QTRY_VERIFY(first->group->drawn);
        form(regions)->butNext->click();
        delete first->scene->itemById(rect1);
        regions->itemFilesArrived(rect1);
        // The entry is not shown now, so the call just marks its group as not built. The rebuild
        // happens when the user steps back to it, and rect1 is in the scene again right after that
        // click.
        QCOMPARE(int(first->group->buildState), 0);
        form(regions)->butPrev->click();
        QCOMPARE(regions->m_currentEntry, first);
        QVERIFY(first->scene->itemById(rect1));
        QCoreApplication::processEvents();
        zt::test::selectToolById(window.get(), 3);
        QWidget *viewport = first->view->viewport();
        const auto grab = [&] { return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const int before = itemdetailDark(grab());
        const QPoint from(20, viewport->height() / 3);
        const QPoint to(viewport->width() - 20, viewport->height() / 3);
        itemdetailMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 8; ++step)
            itemdetailMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 8, Qt::LeftButton);
        itemdetailMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
        QVERIFY2(itemdetailDark(grab()) > before + 50, "the rebuilt group takes no stroke");
        zt::test::selectToolById(window.get(), 0);
        delete regions;

        QPointer<ShowItemDetail> qr = openValues(QStringLiteral("qr"));
        // A QR code is shown as a group even when it is alone, because it needs a live scene item
        // and not a drawn picture.
        QVERIFY(qr->m_currentEntry->group);
        QVERIFY(showAndWait(qr));
        CodeQRItem *code = nullptr;
        for (QGraphicsItem *item : qr->m_currentEntry->scene->items())
            if (auto *found = dynamic_cast<CodeQRItem *>(item))
                code = found;
        QVERIFY(code);
        // Emitted by hand in place of the code's own finish. The window then closes and deletes
        // itself, which the QPointer shows.
        emit code->done();
        QTRY_VERIFY(!qr);
    }

    // A new source: a web content loses its zoom, a picture keeps its own.
    void sourceChangeAndZoom()
    {
        openFixture(QStringLiteral("source"));
        ShowItemDetail *note = openValues(QStringLiteral("note"));
        QVERIFY(showAndWait(note));
        QTRY_VERIFY(content(note)->sceneItem);
        note->zoomIn();
        QTRY_COMPARE(note->zoomState(), 0);
        QVERIFY(note->m_currentEntry->zoomed);
        // The zoom is back at 1 as soon as the call returns, while the new text's scene item
        // arrives later and is waited for.
        note->itemSourceChanged(content(note)->id, false, QStringLiteral("<p>nový</p>"), QString());
        QCOMPARE(note->zoom(), 1.0);
        QVERIFY(!note->m_currentEntry->zoomed);
        QTRY_VERIFY(content(note)->sceneItem);
        delete note;

        ShowItemDetail *picture = openValues(QStringLiteral("pic"));
        QVERIFY(showAndWait(picture));
        QTRY_VERIFY(content(picture)->sceneItem);
        picture->zoomIn();
        const double zoomed = picture->zoom();
        QTRY_COMPARE(picture->zoomState(), 0);
        // The new picture is six times larger in each direction than the old one, yet the zoom
        // factor stays, since it is relative to the fitted size and not to the file's pixels.
        picture->itemSourceChanged(content(picture)->id, false, QStringLiteral("images/big.png"), QString());
        QCoreApplication::processEvents();
        QCOMPARE(picture->zoom(), zoomed);
        QVERIFY(picture->m_currentEntry->zoomed);
        delete picture;
    }
    // Ctrl+C copies the glyph texts of the shown scene; Ctrl+Shift+C does not.
    void copiesGlyphTexts()
    {
        openFixture(QStringLiteral("copy"));
        // Two glyphs that carry their character codes, 0041 for A and 0042 for B, with a space
        // comment between them. The shapes are plain squares, so the copied "A B" can only come
        // from the codes and the comment.
        const QByteArray page =
            "<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100px\" height=\"40px\" "
            "viewBox=\"0 0 100 40\"><defs>"
            "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\">"
            "</path></symbol>"
            "<symbol id=\"b\" data-unicode=\"0042\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\">"
            "</path></symbol>"
            "</defs><g style=\"fill:rgb(0,0,255)\"><use xlink:href=\"#a\" x=\"5\" y=\"5\"></use><!--space-->"
            "<use xlink:href=\"#b\" x=\"30\" y=\"5\"></use></g></svg></body></html>";
        QString error;
        QByteArray symbols;
        QCOMPARE(buildSvgText(error, symbols, nullptr, page, false, nullptr, QString()), 0);
        // Two regions are used to get a group, whose scene can take the extra text item added
        // below.
        auto *detail = new ShowItemDetail(QList<ItemDetailDescription>{{qMakePair(ids.value(QStringLiteral("rect1")), 0)},
                                                                       {qMakePair(ids.value(QStringLiteral("rect2")), 0)}},
                                          0);
        QVERIFY(showAndWait(detail));
        FileItem row;
        // Id 0 marks an item that is not stored in the document. The scene takes ownership of it
        // in addItem, so it goes away with the window.
        row.id = 0;
        row.type = QStringLiteral("web");
        row.width = 100;
        row.height = 40;
        row.zoom = QStringLiteral("1:1");
        detail->currentScene()->addItem(new SvgTextItem(detail->m_currentEntry->view, row, symbols, 1));
        QCOMPARE(collectSvgTextByPosition(detail->currentScene()), QStringLiteral("A B"));
        // A known text on the clipboard makes "nothing copied" visible. The combination with Shift
        // is tried first, while that text is still there.
        QApplication::clipboard()->setText(QStringLiteral("před"));
        QTest::keyClick(detail, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("před"));
        QTest::keyClick(detail, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A B"));
        delete detail;
    }
    // A colour change redraws a formula (in the new colour), not a picture.
    void formulaFollowsItsColours()
    {
        openFixture(QStringLiteral("formula"));
        ShowItemDetail *detail = openValues(QStringLiteral("formula"));
        ItemDetailContent *c = content(detail);
        QCOMPARE(c->kind, 'm');
        QVERIFY(c->valid);
        QVERIFY(showAndWait(detail));
        QTRY_VERIFY(c->sceneItem);
        c->sceneItem->setData(0, QStringLiteral("before"));
        detail->itemPenColorChanged(c->id, QStringLiteral("#ff0000"));
        QCOMPARE(c->penColor, QStringLiteral("#ff0000"));
        // The old item may be gone before the new one exists, so the condition tests the pointer
        // first and keeps waiting while it is null.
        QTRY_VERIFY(c->sceneItem && c->sceneItem->data(0).toString() != QLatin1String("before"));
        // The item was replaced by the first redraw, so the new one needs its own mark before the
        // brush colour is tested.
        c->sceneItem->setData(0, QStringLiteral("before"));
        detail->itemBrushColorChanged(c->id, QStringLiteral("#00ff00"));
        QTRY_VERIFY(c->sceneItem && c->sceneItem->data(0).toString() != QLatin1String("before"));
        QSet<int> shown;
        detail->collectShownItemIds(shown);
        // Unlike a picture, a formula is not reported among the shown item ids, even while it is
        // on the screen.
        QVERIFY(shown.isEmpty());
        delete detail;
    }
};

} // namespace zt

// Q_OBJECT is used in a source file here, so the generated moc code has to be included after the
// class, as the next line does.
QTEST_MAIN(zt::TestItemDetail)
#include "tst_itemdetail.moc"
