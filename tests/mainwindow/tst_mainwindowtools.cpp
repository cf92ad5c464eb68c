// The window's commands that open tools on the document: which picture the
// image map editor opens for (recording items stand in for the editor), the
// search through installed recording list windows, the style sheet editor
// on the document's sheet, and the macro tool bar.

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "dialogs/roulette/roulette.h"
#include "scripting/macro/macrorec.h"
#include "scene/items/action/scriptitem.h"
#include "config/scrivosettings.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/imagemapchoice.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/view/viewhost.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/items/text/textitem.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QInputDialog>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <memory>

using zt::ImageMapCandidate;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// A picture whose image map editor only counts how often it was opened.
class RecordingPicture : public zt::ImageItem {
    Q_OBJECT
public:
    RecordingPicture(QGraphicsView *view, const zt::FileItem &row) : zt::ImageItem(view, row) {}
    // The count is a running total over one test and is not reset between steps, so later checks
    // compare with the sum so far.
    int opened = 0;

public slots:
    // Declared again as a slot, so a call by name through the meta-object, which looks in the most
    // derived class first, ends here and no editor is shown.
    void editImageMaps() { ++opened; }
};

// A picture strip that counts the same way.
class RecordingStrip : public zt::TimeLineItem {
    Q_OBJECT
public:
    RecordingStrip(QGraphicsView *view, const zt::FileItem &row) : zt::TimeLineItem(view, row) {}
    int opened = 0;

public slots:
    // A strip with this slot can be told to open any number of times without a dialog appearing.
    // The tests that need the strip's real dialogs use zt::TimeLineItem itself.
    void editImageMaps() { ++opened; }
};

namespace {

// Builds a row in memory only; nothing is written to the document's database. The id is given by
// the caller because the candidate questions show it and sort by it. Page 1 is also the page of
// the rows that other tests insert with SQL.
zt::FileItem toolsRow(int id, const QString &type, const QString &src, const QRect &place)
{
    zt::FileItem row = zt::FileItem::newRow(type, place, src);
    row.setId(id);
    row.pgId = 1;
    return row;
}

} // namespace

// Each test gets its own window and its own empty document from init(), so items, selection and
// undo steps do not carry over from one test to the next. The tests reach the window's commands by
// slot name or by triggering the form's actions, then look at the scene, the database or the open
// dialogs.
class TestMainWindowTools : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Kept after opening, so that a test can save the document and open the same file again.
    QString path;

    // Writes an empty document into a fresh folder and opens it in the window, which must already
    // exist. A failed check leaves only this helper, but Qt Test then records the failure during
    // init() and does not run the test itself.
    void openDocument()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("nastroje"));
        path = folder + QStringLiteral("/nastroje.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Nástroje"), QSize(800, 600));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get()));
    }

    // Puts a picture on the current page and returns it for inspection; the scene owns it. The
    // place follows from the id: id 3 lies at 30,20 and id 5 at 50,20, both 50×40, and these
    // numbers come back in the labels of the question.
    RecordingPicture *addPicture(int id, const QString &src, bool withMaps)
    {
        auto *picture = new RecordingPicture(zt::test::pageScene(window.get())->view(),
                                             toolsRow(id, QStringLiteral("image"), src, QRect(10 * id, 20, 50, 40)));
        // A default region is enough: what matters for the choice is that the list is not empty.
        if (withMaps)
            picture->imageMaps << zt::Region();
        zt::test::pageScene(window.get())->addItem(picture);
        return picture;
    }

private slots:
    // Runs once, before the first init() makes a window, so the override holds for every test
    // here.
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    // The order matters: start values are reset before the window is made, and the window is shown
    // before the document is opened in it. Without show() the tool bar's isVisible() would stay
    // false, because a child widget is visible only when its parents are.
    void init()
    {
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
        openDocument();
    }

    // The old window goes before the next init(). Left to the assignment there, it would still
    // exist while the new one was being made, and two windows would overlap.
    void cleanup()
    {
        window.reset();
    }

    // The accepted names have a base that ends in "_page_" and a number, with an optional stamp
    // after a dash.
    void pagePictureNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("scanned");
        QTest::newRow("page") << "images/book_page_12.jpg" << true;
        // A stamp of eight digits is accepted, while the three digits of "-123" in the "short
        // stamp" row are not, so not just any number may follow the dash.
        QTest::newRow("page with stamp") << "images/book_page_3-20230101.png" << true;
        QTest::newRow("windows path") << "images\\scan\\kniha_page_7.jpg" << true;
        // The base is "a_page_7". Cut at the last dot it would be "a_page_7.hi", which does not
        // end in a number, and the picture would be refused.
        QTest::newRow("first dot ends the base") << "images/a_page_7.hi.jpg" << true;
        QTest::newRow("short stamp") << "images/book_page_3-123.png" << false;
        QTest::newRow("no number") << "images/book_page_.jpg" << false;
        QTest::newRow("other name") << "images/photo.jpg" << false;
        QTest::newRow("upper case") << "images/book_PAGE_2.jpg" << false;
        // Only the file name counts: a folder that looks like a page does not make the picture in
        // it one.
        QTest::newRow("folder only") << "images/x_page_2/photo.jpg" << false;
    }

    void pagePictureNames()
    {
        QFETCH(QString, file);
        QFETCH(bool, scanned);
        QCOMPARE(zt::isScannedPagePicture(file), scanned);
    }

    // The candidate rules: one candidate among the selected is opened at
    // once; otherwise the pictures with maps, else the scanned pages, and a
    // question when several remain, labelled and in id order.
    void imageMapChoice()
    {
        // The pictures are added in the id order 7, 5, 3, 9, so the sorted question further down
        // cannot come from the order of adding.
        RecordingPicture *mapped = addPicture(7, QStringLiteral("images/photo.png"), true);
        RecordingPicture *pageA = addPicture(5, QStringLiteral("images/kniha_page_2.jpg"), false);
        RecordingPicture *pageB = addPicture(3, QStringLiteral("images/kniha_page_1.jpg"), false);
        RecordingPicture *plain = addPicture(9, QStringLiteral("images/photo2.png"), false);
        // A web item with a transformation is no candidate, even with maps.
        zt::FileItem webRow = toolsRow(11, QStringLiteral("web"), QStringLiteral("a.html"), QRect(0, 0, 100, 100));
        webRow.setScript(QStringLiteral("x.js"));
        auto *web = new zt::WebItem(nullptr, zt::test::pageScene(window.get())->view(), webRow, false, false, 0, false);
        web->setImageMapRows({zt::Region()});
        zt::test::pageScene(window.get())->addItem(web);
        ImageMapCandidate candidate;
        QVERIFY(!zt::imageMapCandidateOf(web, candidate));
        QVERIFY(zt::imageMapCandidateOf(plain, candidate));
        QCOMPARE(candidate.id, 9);

        // Selected: the plain picture, without a question.
        plain->setSelected(true);
        // Two items are selected but only one of them is a candidate, so the command must count
        // candidates and not selected items.
        web->setSelected(true);
        {
            // Stands ready to click a button should a question appear. Its zero count at the end
            // proves that none did, and a wrong question fails the test without hanging it.
            ModalAnswerer none(zt::test::clickButton(0));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditImageMaps_triggered"));
            // The slot returns before the editor opens. The call arrives only once the event loop
            // runs, which the waiting check below makes happen.
            QCOMPARE(plain->opened, 0); // queued
            QTRY_COMPARE(plain->opened, 1);
            QCOMPARE(none.answered(), 0);
        }

        // Two selected: the page decides; the one with maps wins over pages.
        pageA->setSelected(true);
        // Plain and pageA are now both selected candidates, so the selection no longer decides.
        // The mapped picture opens although it is not selected, and the selected plain one keeps
        // its count of 1.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditImageMaps_triggered"));
        QTRY_COMPARE(mapped->opened, 1);
        QCOMPARE(plain->opened, 1);

        // Without maps on the page, the two scanned pages are offered.
        mapped->imageMaps.clear();
        QStringList offered;
        QString label;
        {
        // The inner block ends this answerer before the cancelling one is made, so the two never
        // wait for the same dialog.
        ModalAnswerer choose([&](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            QVERIFY(input);
            offered = input->comboBoxItems();
            label = input->labelText();
            QVERIFY(!input->isComboBoxEditable());
            // Picks the second line, id 5. With value() a list that is too short gives an empty
            // text here and the comparison of the list below reports it, where an index out of
            // range would stop the program.
            input->setTextValue(offered.value(1));
            QMetaObject::invokeMethod(input, "accept");
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditImageMaps_triggered"));
        QCOMPARE(label, QStringLiteral("Zvolte obrázek:"));
        QCOMPARE(choose.titles(), QStringList(QStringLiteral("Obrázková mapa")));
        QCOMPARE(offered, (QStringList{
                              QStringLiteral("Pozice: 30,20  Velikost: 50×40  Id: 3  Zdroj: images/kniha_page_1.jpg"),
                              QStringLiteral("Pozice: 50,20  Velikost: 50×40  Id: 5  Zdroj: images/kniha_page_2.jpg")}));
        QTRY_COMPARE(pageA->opened, 1);
        // The second line of the sorted list opened pageA, so the chosen line is matched to its
        // own picture and not to the order in which the pictures were added.
        QCOMPARE(pageB->opened, 0);
        }

        // Cancelled: nothing opens; a name joins the label.
        pageB->name = QStringLiteral("Titul");
        QString named;
        ModalAnswerer cancel([&](QWidget *modal) {
            named = qobject_cast<QInputDialog *>(modal)->comboBoxItems().value(0);
            QMetaObject::invokeMethod(modal, "reject");
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditImageMaps_triggered"));
        QVERIFY(named.endsWith(QStringLiteral("  Název: Titul")));
        // Gives a wrongly queued opening the chance to run. Checked at once, the counts would look
        // right even if cancelling had opened an editor.
        QCoreApplication::processEvents();
        // The sum of 1 is the opening of pageA from the previous step; cancelling adds nothing.
        QCOMPARE(pageA->opened + pageB->opened, 1);

        // The editor is there, so the command is offered.
        QVERIFY(zt::test::form(window.get())->actionEditImageMaps->isEnabled());
    }

    // "Zpět" after the fill tool on a picture strip shows the strip's picture
    // as it was.
    void undoOfAFillOnAPictureStrip()
    {
        const QString media = zt::currentDocumentDir();
        QVERIFY(QDir().mkpath(media + QStringLiteral("/images")));
        QImage white(30, 10, QImage::Format_ARGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(media + QStringLiteral("/images/osa.png")));
        auto *strip = new zt::TimeLineItem(zt::test::pageScene(window.get())->view(),
                                           toolsRow(13, QStringLiteral("timeline"), QStringLiteral("images/osa.png"),
                                                    QRect(200, 200, 300, 100)));
        zt::test::pageScene(window.get())->addItem(strip);
        // The picture may arrive only after the item is on the page, so the test waits before it
        // reads pixels.
        QTRY_VERIFY(strip->showsPicture() && !strip->picture().isNull());
        const QPointF at = strip->boundingRect().center();
        // The strip is 300×100 and its picture 30×10, so a point of the item is no pixel of the
        // picture. The fill takes the item's point, while the pixel checks need the converted one.
        const QPoint pixel = strip->picturePoint(at);
        QCOMPARE(strip->picture().pixelColor(pixel), QColor(Qt::white));
        strip->fillAt(at.x(), at.y(), QColor(Qt::red));
        QCOMPARE(strip->picture().pixelColor(pixel), QColor(Qt::red));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        // After the undo the picture may be missing for a moment, so the test waits for one before
        // it reads the colour.
        QTRY_VERIFY(!strip->picture().isNull());
        QCOMPARE(strip->picture().pixelColor(pixel), QColor(Qt::white));
    }

    // "Upravit obrázek..." and "Obrázková mapa..." of a picture strip run as
    // the strip's own dialog: what closes the strip's dialog (a script hiding
    // the strip) closes them, and the picture stays as it was.
    void stripEditorsAreTheStripsDialogs()
    {
        const QString media = zt::currentDocumentDir();
        QVERIFY(QDir().mkpath(media + QStringLiteral("/images")));
        QImage white(30, 10, QImage::Format_ARGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(media + QStringLiteral("/images/pas.png")));
        auto *strip = new zt::TimeLineItem(zt::test::pageScene(window.get())->view(),
                                           toolsRow(14, QStringLiteral("timeline"), QStringLiteral("images/pas.png"),
                                                    QRect(200, 200, 300, 100)));
        zt::test::pageScene(window.get())->addItem(strip);
        QTRY_VERIFY(strip->showsPicture() && !strip->picture().isNull());
        QStringList closedByStrip;
        ModalAnswerer answers([&](QWidget *modal) {
            // The class name tells the two editors from other modal windows, which are left alone.
            const QString kind = QString::fromLatin1(modal->metaObject()->className());
            if (kind != QLatin1String("zt::EditImage") && kind != QLatin1String("zt::ImageMapDialog"))
                return;
            // Asks the strip to close its dialog, as hiding it would. If the modal is then gone,
            // the strip knew it as its own and its kind is noted.
            strip->rejectOpenDialog();
            if (!modal->isVisible())
                closedByStrip << kind;
            else if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        // One answerer serves both editors, which open one after the other; each call below
        // returns once its dialog is closed.
        answers.setRepeat(true);
        strip->edit();
        strip->editImageMaps();
        QCOMPARE(closedByStrip, (QStringList{QStringLiteral("zt::EditImage"), QStringLiteral("zt::ImageMapDialog")}));
        QCOMPARE(strip->picture().pixelColor(5, 5), QColor(Qt::white));
    }

    // The fill tool pressed on a picture of the page colours the area under
    // the pointer on the page; "Zpět" shows the picture as it was; filled
    // again and saved, the document opened again shows the filled picture.
    void fillToolOnAPicture()
    {
        // Set before the first press. No answerer waits in this test, so a warning dialog would
        // block it.
        zt::prefs().setFlag(zt::PrefSuppressWarningToolFill, true);
        const QString media = zt::currentDocumentDir();
        QVERIFY(QDir().mkpath(media + QStringLiteral("/images")));
        // Two areas: the fill must stop at the blue half.
        QImage halves(40, 30, QImage::Format_ARGB32);
        // Columns 0 to 19 stay white and 20 to 39 become blue, so the border lies in the middle of
        // the picture.
        halves.fill(Qt::white);
        for (int y = 0; y < halves.height(); ++y)
            for (int x = 20; x < halves.width(); ++x)
                halves.setPixelColor(x, y, QColor(Qt::blue));
        QVERIFY(halves.save(media + QStringLiteral("/images/pulky.png")));
        QSqlQuery q(zt::currentDocument()->connection());
        // The picture is stored as a row of the document and not just added to the scene, so it is
        // still there when the file is saved and opened again. The page has to be shown anew
        // before an item for the row appears.
        QVERIFY(q.exec(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) "
                                      "values(21, 1, 'image', 'images/pulky.png', 100, 100, 80, 60, 112)")));
        zt::test::showCurrentPage(window.get());

        // Where the user looks: the page's pixels at the picture's left and
        // right quarters (the picture is shown at twice its size).
        zt::ImageItem *picture = nullptr;
        // Both points are set by pageShows and read by fillLeft, so a successful pageShows must
        // come before each fill.
        QPoint left, right;
        const auto pageShows = [&](const QColor &leftColour, const QColor &rightColour) {
            // The item is looked up by its id on every call, because an undo or opening the file
            // again may replace it and leave an older pointer dangling. While it is missing or has
            // no picture yet the answer is false, and the waiting check tries again.
            picture = dynamic_cast<zt::ImageItem *>(zt::test::findItem(window.get(), 21));
            if (!picture || picture->displayState() != zt::GraphicsFileProxyImageItem::ShowsPicture)
                return false;
            QGraphicsView *view = zt::test::pageScene(window.get())->view();
            // For the picture at 100,100 with size 80×60 the points are 120,130 and 160,130 in the
            // scene. They match columns 10 and 30 of the file, one on each side of the border at
            // 20.
            const QRectF box = picture->mapRectToScene(picture->boundingRect());
            left = view->mapFromScene(QPointF(box.left() + box.width() / 4, box.center().y()));
            right = view->mapFromScene(QPointF(box.right() - box.width() / 4, box.center().y()));
            // Reads the colours from what the view has painted, in the same viewport coordinates
            // as the mouse events.
            const QImage shown = view->viewport()->grab().toImage();
            return shown.pixelColor(left) == leftColour && shown.pixelColor(right) == rightColour;
        };
        const auto fillLeft = [&] {
            zt::test::selectToolById(window.get(), 7);
            zt::sceneHost()->setPenColor(QColor(Qt::red));
            QWidget *viewport = zt::test::pageScene(window.get())->view()->viewport();
            // A real press and release on the viewport, so the whole way from the tool through the
            // view to the picture is tested, not only the fill itself.
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, left);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, left);
        };
        QTRY_VERIFY(pageShows(Qt::white, Qt::blue));

        fillLeft();
        QTRY_VERIFY(pageShows(Qt::red, Qt::blue));
        QVERIFY(zt::currentDocument()->hasUnsavedChanges());

        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QTRY_VERIFY(pageShows(Qt::white, Qt::blue));

        fillLeft();
        QTRY_VERIFY(pageShows(Qt::red, Qt::blue));
        QVERIFY(zt::currentDocument()->save());
        // Opening the saved file again builds the page from the document, so red on the left can
        // no longer come from the earlier item.
        QVERIFY(zt::test::openFile(window.get(), path));
        zt::test::showCurrentPage(window.get());
        QTRY_VERIFY(pageShows(Qt::red, Qt::blue));
    }

    // The fill tool on an icon item's picture: the shown pixmap takes the
    // colour in the area under the point only; "Zpět" shows it as it was.
    void fillOnAnIconPicture()
    {
        const QString media = zt::currentDocumentDir();
        QVERIFY(QDir().mkpath(media + QStringLiteral("/images")));
        QImage halves(20, 10, QImage::Format_ARGB32);
        halves.fill(Qt::white);
        for (int y = 0; y < halves.height(); ++y)
            for (int x = 10; x < halves.width(); ++x)
                halves.setPixelColor(x, y, QColor(Qt::blue));
        QVERIFY(halves.save(media + QStringLiteral("/images/ikona.png")));
        zt::FileItem row = toolsRow(22, QStringLiteral("audio"), QStringLiteral("audio/zvuk.mp3"), QRect(300, 100, 80, 40));
        // The row's source is a sound file; the picture shown for it comes from prevImg.
        row.prevImg = QStringLiteral("images/ikona.png");
        auto *icon = new zt::GraphicsFilePixmapItem(zt::test::pageScene(window.get())->view(), row);
        zt::test::pageScene(window.get())->addItem(icon);
        icon->adaptToZoom();
        const QRectF box = icon->boundingRect();
        const QPointF left(box.left() + box.width() / 4, box.center().y());
        const QPointF right(box.right() - box.width() / 4, box.center().y());
        // Points of the item are used directly as pixels of the shown pixmap, unlike the strip,
        // whose points are converted first. A pixmap that has not arrived yet gives false, so the
        // check can be repeated.
        const auto shows = [&](const QColor &leftColour, const QColor &rightColour) {
            const QImage shown = icon->pixmap().toImage();
            return !shown.isNull() && shown.pixelColor(left.toPoint()) == leftColour
                   && shown.pixelColor(right.toPoint()) == rightColour;
        };
        QTRY_VERIFY(shows(Qt::white, Qt::blue));
        icon->fillAt(left.x(), left.y(), QColor(Qt::red));
        QTRY_VERIFY(shows(Qt::red, Qt::blue));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QTRY_VERIFY(shows(Qt::white, Qt::blue));
    }

    // A picture strip is a candidate too: selected alone it opens at once,
    // and with maps it is offered beside the other mapped pictures.
    void pictureStripIsAnImageMapCandidate()
    {
        // This mapped picture is never selected. It must stay unopened while the strip is
        // selected, and later serves as the other line of the question.
        RecordingPicture *mapped = addPicture(5, QStringLiteral("images/photo.png"), true);
        auto *strip = new RecordingStrip(zt::test::pageScene(window.get())->view(),
                                         toolsRow(13, QStringLiteral("timeline"), QStringLiteral("images/osa.png"),
                                                  QRect(200, 200, 300, 80)));
        zt::test::pageScene(window.get())->addItem(strip);
        ImageMapCandidate candidate;
        QVERIFY(zt::imageMapCandidateOf(strip, candidate));
        QCOMPARE(candidate.id, 13);
        QCOMPARE(candidate.imageFile, QStringLiteral("images/osa.png"));

        strip->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditImageMaps_triggered"));
        QTRY_COMPARE(strip->opened, 1);
        QCOMPARE(mapped->opened, 0);

        // With nothing selected the page decides, and the strip now has a map like the picture, so
        // two candidates remain and a question must appear.
        strip->setSelected(false);
        strip->imageMaps << zt::Region();
        QStringList offered;
        ModalAnswerer choose([&](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            QVERIFY(input);
            offered = input->comboBoxItems();
            // Ids 5 and 13 are offered in this order, so the second line is the strip.
            input->setTextValue(offered.value(1));
            QMetaObject::invokeMethod(input, "accept");
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditImageMaps_triggered"));
        QCOMPARE(offered.size(), 2);
        QVERIFY(offered.value(1).contains(QStringLiteral("Id: 13  Zdroj: images/osa.png")));
        // One opening from the selection and one from the question make 2.
        QTRY_COMPARE(strip->opened, 2);
        QCOMPARE(mapped->opened, 0);
    }

    // "Styly odstavců...": the editor on the document's sheet; a saved sheet
    // is in the document and the page shows it; Cancel changes nothing.
    void styleSheetCommand()
    {
        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) values(1, "
                                      "'text', '<p class=\"modra\">Text</p>', 10, 10, 200, 50, 112)")));
        zt::test::showCurrentPage(window.get());
        const QString before = zt::currentDocument()->titleStyles();

        {
            ModalAnswerer cancel([](QWidget *modal) {
                // Further modal windows may follow the editor, so the text is set only where there
                // is a text field, while each modal is rejected.
                if (auto *edit = modal->findChild<QPlainTextEdit *>())
                    edit->setPlainText(QStringLiteral(".modra { color: blue; }"));
                QMetaObject::invokeMethod(modal, "reject");
            });
            cancel.setRepeat(true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditCssStyles_triggered"));
            QVERIFY(cancel.titles().contains(QStringLiteral("Editor kódu")));
            QCOMPARE(zt::currentDocument()->titleStyles(), before);
        }

        ModalAnswerer save([](QWidget *modal) {
            if (auto *edit = modal->findChild<QPlainTextEdit *>()) {
                edit->setPlainText(QStringLiteral(".modra {\n    color:   rgb(0, 0, 255);\n}"));
                // The click is queued, so it reaches the button only after this handler has
                // returned.
                QMetaObject::invokeMethod(modal->findChild<QPushButton *>(QStringLiteral("butOK")), "click",
                                          Qt::QueuedConnection);
            }
        });
        save.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditCssStyles_triggered"));
        // The stored sheet is tidied: the indent before "color" is gone and the three spaces after
        // the colon have become one, while the line breaks stay.
        QVERIFY(zt::currentDocument()->titleStyles().contains(QStringLiteral(".modra {\ncolor: rgb(0, 0, 255);\n}")));
        zt::TextItem *text = nullptr;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if ((text = dynamic_cast<zt::TextItem *>(item)))
                break;
        QVERIFY(text);
        // The computed style is the colour the page really uses for the element, so this proves
        // that the new rule applies and not merely that the sheet was stored.
        QTRY_COMPARE(text->page()
                         ->mainFrame()
                         ->findFirstElement(QStringLiteral(".modra"))
                         .styleProperty(QStringLiteral("color"), QWebElement::ComputedStyle),
                     QStringLiteral("rgb(0, 0, 255)"));
    }

    // The macro tool bar: made once, "Zavřít" hides it, shown again by the
    // next command; a stop without a start changes nothing.
    void macroToolBar()
    {
        QVERIFY(!zt::test::views(window.get()).macroRecToolBar());
        // Comes before the first start, when there is no tool bar yet, so the stop has to cope
        // without one.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionStopMacroRec_triggered"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionStartMacroRec_triggered"));
        QToolBar *bar = zt::test::views(window.get()).macroRecToolBar();
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("MacroRecToolBar"));
        QVERIFY(bar->isVisible());
        QCOMPARE(zt::test::dockToolBar(window.get(), QStringLiteral("MacroRecToolBar")), bar);
        auto *button = bar->findChild<QToolButton *>(QStringLiteral("macroRecButton"));
        QVERIFY(button);
        QCOMPARE(button->defaultAction(), zt::test::form(window.get())->actionStartMacroRec2);
        QVERIFY(button->isEnabled());
        QCOMPARE(bar->findChild<QCheckBox *>()->text(), QStringLiteral("Kurzor"));

        // Closing only hides the bar. The pointers to it and to its button stay valid and are used
        // again below.
        bar->findChild<QPushButton *>(QStringLiteral("macroRecClose"))->click();
        QVERIFY(!bar->isVisible());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionStopMacroRec_triggered"));
        QCOMPARE(button->defaultAction(), zt::test::form(window.get())->actionStartMacroRec2);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionStartMacroRec_triggered"));
        QCOMPARE(zt::test::views(window.get()).macroRecToolBar(), bar);
        QVERIFY(bar->isVisible());
        // A second start must not leave another bar of the same name in the window.
        QCOMPARE(window->findChildren<QToolBar *>(QStringLiteral("MacroRecToolBar")).size(), 1);
    }

    // "Zahájit nahrávání" starts a new recorder and puts the stop action on
    // the button; the stop stores the script in a new script item of the
    // page. A recording that saw nothing stores nothing and says so. The
    // window does not offer the recorder ("Makrorekordér" and its stop are
    // disabled and hidden); its slots work.
    void macroRecording()
    {
        for (QAction *action : {zt::test::form(window.get())->actionStartMacroRec,
                                zt::test::form(window.get())->actionStopMacroRec})
            QVERIFY(!action->isEnabled() && !action->isVisible());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionStartMacroRec_triggered"));
        auto *button =
            zt::test::views(window.get()).macroRecToolBar()->findChild<QToolButton *>(QStringLiteral("macroRecButton"));
        zt::test::form(window.get())->actionStartMacroRec2->trigger();
        // A guarded pointer, because the next start deletes this recorder and the test has to
        // notice it.
        QPointer<zt::MacroRec> first = window->findChild<zt::MacroRec *>();
        QVERIFY(first && first->isRecording());
        QCOMPARE(button->defaultAction(), zt::test::form(window.get())->actionStopMacroRec);
        // Gives the recorder something to see. The event may come in later, so the stop must wait
        // until the list is not empty; stopped too early, the script would lack the call.
        zt::test::pageScene(window.get())->showRulerAt(200, 150, 10, 1.0f, 400);
        QTRY_VERIFY(!first->events().isEmpty());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionStopMacroRec_triggered"));
        QCOMPARE(button->defaultAction(), zt::test::form(window.get())->actionStartMacroRec2);
        QVERIFY(!first->isRecording());
        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("select src, left, top, width, height, pg_id from items where type = 'script'")));
        QVERIFY(q.next());
        // The call is expected inside time_0(), which the script calls first, and the factor 1.0
        // is written as plain 1. Only the beginning is compared, so what follows the call is left
        // open.
        QVERIFY2(q.value(0).toString().startsWith(QStringLiteral("time_0();\n\nfunction time_0()\n{\nq.showRuler(200, 150, 10, 1, 400);\n")),
                 qPrintable(q.value(0).toString()));
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        // The new item is 32 wide and centred in the view, so its left edge lies 16 before the
        // centre.
        QCOMPARE(q.value(1).toInt(), int(centre.x() - 16));
        QCOMPARE(q.value(3).toInt(), 32);
        QCOMPARE(q.value(5).toInt(), zt::currentDocument()->actPageId());
        QVERIFY(!q.next());
        int shown = 0;
        // Each cast that succeeds adds 1. The row in the database and the item on the page are
        // separate results of the stop, so both are counted.
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            shown += dynamic_cast<zt::ScriptItem *>(item) != nullptr;
        QCOMPARE(shown, 1);

        // The next start deletes the previous recorder; nothing seen: a script
        // item with an empty script, and no question.
        zt::test::form(window.get())->actionStartMacroRec2->trigger();
        // The old recorder may go only when the event loop runs, so its end is waited for before
        // the recorders are counted.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(window->findChildren<zt::MacroRec *>().size(), 1);
        ModalAnswerer told([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionStopMacroRec_triggered"));
        QCOMPARE(told.answered(), 0);
        // Sorted by id, the first row is the earlier recording and the second the new, empty one.
        QVERIFY(q.exec(QStringLiteral("select src from items where type = 'script' order by id")));
        QVERIFY(q.next());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString());
        QVERIFY(!q.next());
    }

    // Both roulette commands and the page script's dice open a new window each.
    void rouletteWindows()
    {
        zt::test::form(window.get())->actionShowRoulette->trigger();
        zt::test::form(window.get())->actionShowRoulette2->trigger();
        QPoint at(120, 80);
        // The dice ask for 12 fields and a place of their own, which makes this window
        // recognisable among the three.
        zt::test::showRoulette(window.get(), 12, window.get(), &at);
        QList<zt::Roulette *> open;
        // The windows are looked for among all top-level widgets of the program; hidden ones do
        // not count as open.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *roulette = qobject_cast<zt::Roulette *>(widget); roulette && roulette->isVisible())
                open << roulette;
        QCOMPARE(open.size(), 3);
        QList<int> fields;
        for (zt::Roulette *roulette : open)
            fields << roulette->fieldCount();
        // Qt promises no order for top-level widgets, so the field counts are sorted before they
        // are compared.
        std::sort(fields.begin(), fields.end());
        QCOMPARE(fields, (QList<int>{6, 6, 12}));
        QVERIFY(zt::test::classroomToolsProbe(window.get()).startsWith(QStringLiteral("roulettes=")));
        for (zt::Roulette *roulette : open)
            if (roulette->fieldCount() == 12)
                QCOMPARE(roulette->pos(), at);
        // Closed here so that no roulette is still open when cleanup() destroys the main window.
        for (zt::Roulette *roulette : open)
            roulette->close();
    }
};

// The generated moc source is included after this because classes with Q_OBJECT are declared in a
// .cpp file and not in a header.
ZT_TEST_MAIN(TestMainWindowTools)
#include "tst_mainwindowtools.moc"
