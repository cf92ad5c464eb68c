// The media tab as a widget of its own: what it lists for each scope, type and
// icon choice, its captions and their editing through the store, its
// thumbnails (made one per tick, reused, waiting for a download), stepping for
// the slide show, the drag data and the context menu's choice of items.

#include "common/paths/itemmediafiles.h"
#include "common/pictures/imagehelpers.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/previews/albumindex.h"
#include "mainwindow/previews/editablewidget.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/media/previewmodel.h"
#include "document/records/embeddedsource.h"
#include "mainwindow/previews/media/progressdialogs.h"
#include "mainwindow/previews/media/tableview.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/mediafixture.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QMainWindow>
#include "scene/scrivoscene.h"
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using zt::MediaPreview;
using zt::test::TestEnv;

// Qt Test runs init() before a test and cleanup() after it, data rows included, so a case starts
// with cleared settings, a new window and no media hooks. Tests call openFixture() first, which
// fills dock and preview, and then work on the real widgets through the small lookups below. Those
// lookups share one index: item i in preview->items() is also item i for itemAt(), for
// captionWidget() and for the table rows that start at 3 * i.
class TestMediaPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Holds the dock's singleton, taken over in openFixture(). It is declared after window, so it
    // is destroyed first even without cleanup(); a QObject that goes before its parent takes
    // itself off the parent's child list, so nothing is deleted twice.
    std::unique_ptr<QWidget> dock;
    // Borrowed from the dock and valid as long as that lives; cleanup() sets it back to null.
    MediaPreview *preview = nullptr;
    // Tests that remove or add picture files derive the images folder from this path.
    QString documentPath;

    // Builds the named fixture, opens it at the page with order number ord (counted from 1) and
    // leaves the dock exposed on screen, so that geometry and mouse events are real.
    void openFixture(const QString &folder, int ord = 1)
    {
        // openFile() gets a variable of its own below, so documentPath stays the built path
        // whatever happens to that variable.
        documentPath = mediafixture::build(folder);
        QString opened = documentPath;
        zt::OpenFileOptions options;
        options.page = ord;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), opened, options));
        // The media tab of the window's preview dock, as the program has it;
        // the dock floats beside the window here, and is shown at its size.
        zt::PreviewDock::showMedia(window.get());
        // From here on the unique_ptr owns the dock, and cleanup() deletes it between tests so
        // that no list or setting state crosses over.
        dock.reset(zt::PreviewDock::instance());
        preview = zt::PreviewDock::instance()->mediaPreview();
        preview->tableView()->setFrameShape(QFrame::NoFrame);
        // The sizes checked in the thumbnail tests rest on this frameless width of 300: it gives a
        // thumbnail width of 252. Changing it means new numbers in those tests.
        preview->tableView()->setFixedWidth(300);
        zt::PreviewDock::instance()->setFloating(true);
        dock->resize(320, 760);
        window->show();
        // Cells have usable rectangles and can be clicked once the window system has exposed the
        // dock.
        QVERIFY(QTest::qWaitForWindowExposed(dock.get()));
    }

    // Names come as stored, with the album index still in front, so the order and the strings can
    // be compared with the fixture directly.
    QStringList listedNames() const
    {
        QStringList names;
        for (const zt::MediaPreviewData *item : preview->items())
            names << item->name;
        return names;
    }

    // An item takes three table rows: a spacer at 3 * i, the picture at 3 * i + 1 and the caption
    // at 3 * i + 2. Item 1 thus has its picture in row 4. Column 1 is the middle one, between two
    // margins. The result is null when that cell holds no label.
    QLabel *pictureLabel(int i) const
    {
        auto *model = qobject_cast<QAbstractItemModel *>(preview->tableView()->model());
        return qobject_cast<QLabel *>(preview->tableView()->indexWidget(model->index(3 * i + 1, 1)));
    }

    // Gives null when the table has no model of the media kind, which can be the case for an empty
    // list.
    zt::EditableWidget *caption(int i) const
    {
        auto *model = qobject_cast<zt::MediaPreviewModel *>(preview->tableView()->model());
        return model ? model->captionWidget(i) : nullptr;
    }

    // Gives -1 for a name that is not listed; callers that depend on the item check for that or
    // use a name the fixture is known to list.
    int indexOfName(const QString &name) const { return listedNames().indexOf(name); }

    // The settings change rebuilds the list once its dialog has shown.
    void changeSettings(const std::function<void()> &change)
    {
        // The change is applied first and the wait follows, with events running, until no progress
        // dialog is left under the preview or under the dock. Several controls changed in one call
        // share a single wait.
        change();
        QTRY_VERIFY(!preview->findChild<zt::MediaPreviewPDChng *>() && !dock->findChild<zt::MediaPreviewPDChng *>());
    }

private slots:
    void init()
    {
        // The order matters here: the stored settings are cleared before load(), so the
        // preferences take their defaults, and both are done before the window is made.
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        // The fixture's media lie in its folder or nowhere: nothing is fetched
        // (the test of a queued download installs its own answers).
        zt::setItemMediaHooks(zt::ItemMediaHooks());
    }

    void cleanup()
    {
        // The dock goes before the window, while the window it was shown for still exists, and the
        // borrowed preview pointer is dropped with it.
        dock.reset();
        preview = nullptr;
        window.reset();
        // The download test installs a hook that refers to a counter on its own stack, so the hook
        // must not stay installed for the next test.
        zt::setItemMediaHooks(zt::ItemMediaHooks());
    }

    void captionsLoseTheirAlbumIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("index") << "3#Lev" << "Lev";
        // A leading tag does not hide the index: the digits and the # go, and the tag around them
        // stays.
        QTest::newRow("index in markup") << "<b>3#Lev</b>" << "<b>Lev</b>";
        // The # alone counts as an index without digits and is removed as well.
        QTest::newRow("empty index") << "#Lev" << "Lev";
        QTest::newRow("no index") << "Lev" << "Lev";
        QTest::newRow("markup inside the index") << "<b>3</b>#Lev" << "<b>3</b>#Lev";
    }

    void captionsLoseTheirAlbumIndex()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QCOMPARE(zt::labelWithoutIndex(text), caption);
    }

    // ---- what is listed ----

    void listsByScopeTypeAndIcons_data()
    {
        QTest::addColumn<int>("ord");
        QTest::addColumn<QString>("scope");
        // The position in the cbType box. The rows use 0 for pictures, 1 for 3D models, 2 for
        // audio and 4 for everything.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("icons");
        QTest::addColumn<QStringList>("names");
        // Page 1 also brings page 6 through its jump.
        QTest::newRow("page, pictures, icons") << 1 << "rbPage" << 0 << true
                                               << QStringList{"i1", "t1", "3#Lev", "cizi"};
        // The second list differs from the first by i2 alone, which the icon filter drops.
        QTest::newRow("page, pictures, all") << 1 << "rbPage" << 0 << false
                                             << QStringList{"i1", "i2", "t1", "3#Lev", "cizi"};
        QTest::newRow("page, everything: by type, then stored order")
            << 1 << "rbPage" << 4 << true << QStringList{"i1", "t1", "a1", "v1", "3#Lev", "cizi"};
        // The icon box is hidden for 3D models, and then filters nothing.
        QTest::newRow("page, 3D models") << 1 << "rbPage" << 1 << true << QStringList{"m1"};
        // The icon choice is set here too, yet a1 must be listed.
        QTest::newRow("audio lifts the icon filter") << 1 << "rbPage" << 2 << true << QStringList{"a1"};
        QTest::newRow("page 2 holds nothing") << 2 << "rbPage" << 4 << false << QStringList{};
        // Pages 3 and 5 each hold a left and a right item. The chapter starts at R3, so L3 is out,
        // and ends before the right half of page 5, so L5 is in and R5 is out.
        QTest::newRow("chapter from the right half of 3 to the right half of 5")
            << 4 << "rbChap" << 0 << true << QStringList{"R3", "P4", "L5"};
        // The expected names are the same as in the document row below, which is what falling back
        // to the whole document means.
        QTest::newRow("page 1 lies in no chapter: the whole document")
            << 1 << "rbChap" << 0 << true << QStringList{"i1", "t1", "L3", "R3", "P4", "L5", "R5", "3#Lev", "cizi"};
        QTest::newRow("document") << 3 << "rbAll" << 0 << true
                                  << QStringList{"i1", "t1", "L3", "R3", "P4", "L5", "R5", "3#Lev", "cizi"};
    }

    void listsByScopeTypeAndIcons()
    {
        QFETCH(int, ord);
        QFETCH(QString, scope);
        QFETCH(int, type);
        QFETCH(bool, icons);
        QFETCH(QStringList, names);
        openFixture(QStringLiteral("list"), ord);
        auto *button = preview->findChild<QRadioButton *>(scope);
        auto *types = preview->findChild<QComboBox *>(QStringLiteral("cbType"));
        auto *iconsOnly = preview->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"));
        QVERIFY(button && types && iconsOnly);
        // Cleared settings leave the icon filter on; the rows with icons set to true therefore
        // test the default.
        QVERIFY(iconsOnly->isChecked());
        // All three controls change inside one call, so the list is compared once it has settled
        // and not between two of the changes.
        changeSettings([&] {
            button->setChecked(true);
            types->setCurrentIndex(type);
            iconsOnly->setChecked(icons);
        });
        // The box is offered for pictures and for everything; for the other types in the data it
        // is hidden, although its check state is still set above.
        QCOMPARE(iconsOnly->isVisible(), type == 0 || type == 4);
        QCOMPARE(listedNames(), names);
        // Three rows for each item and one closing spacer: four names give 13 rows. An empty list
        // may have no model at all and then counts as the single row that the formula gives for
        // zero items.
        QCOMPARE(preview->tableView()->model() ? preview->tableView()->model()->rowCount() : 1,
                 3 * names.size() + 1);
        // Only the page scope has to be listed again when the shown page changes.
        QCOMPARE(preview->dependsOnActPage(), scope == QLatin1String("rbPage"));
        // With nothing listed there is no item to wrap around to, so stepping gives null.
        if (names.isEmpty())
            QCOMPARE(preview->nextItem(1), nullptr);
    }

    // ---- captions ----

    void captionsAndTheirEditing()
    {
        openFixture(QStringLiteral("captions"));
        // Both items come from the same page scope, but the first may be renamed in place and the
        // second may not.
        const int lev = indexOfName(QStringLiteral("3#Lev"));
        const int other = indexOfName(QStringLiteral("cizi"));
        QVERIFY(lev >= 0 && other >= 0);
        zt::EditableWidget *levCaption = caption(lev);
        // The label drops the index "3#", while the item's name in the list keeps it.
        QCOMPARE(levCaption->text(), QStringLiteral("Lev"));
        QVERIFY(levCaption->isEditingEnabled());
        QVERIFY(!caption(other)->isEditingEnabled());
        QCOMPARE(caption(other)->text(), QStringLiteral("cizi"));

        // Edited in place as a user does: double click, type, Return.
        QTest::mouseDClick(levCaption->label(), Qt::LeftButton);
        // Editing may start a little after the double click, so the line edit is not touched
        // before this holds.
        QTRY_VERIFY(levCaption->isEditing());
        // The user edits the text without the index. The index is put back when the name is
        // stored: "Tygr" is typed and "3#Tygr" is looked up below.
        QCOMPARE(levCaption->lineEdit()->text(), QStringLiteral("Lev"));
        levCaption->lineEdit()->selectAll();
        QTest::keyClicks(levCaption->lineEdit(), QStringLiteral("Tygr"));
        QTest::keyClick(levCaption->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(!levCaption->isEditing());
        // The lookup by stored name gives -1 when there is none, so a positive id shows that the
        // edit reached the document and not just the label.
        const int id = mediafixture::itemId(QStringLiteral("3#Tygr"));
        QVERIFY(id > 0);
        // The document's callback brings the new name into the list.
        QTRY_COMPARE(preview->itemAt(lev)->name, QStringLiteral("3#Tygr"));
        QCOMPARE(caption(lev)->text(), QStringLiteral("Tygr"));

        // An empty name shows the placeholder.
        preview->itemNameChanged(id, QString());
        // itemNameChanged() is called directly here and below, which changes the list's name for
        // the item without another edit.
        QCOMPARE(caption(lev)->text(), QStringLiteral("Bez popisku"));

        // A name with markup that names a picture of the home folder shows
        // the name, and no pixel of the picture.
        const QString secret = TestEnv::freshDir(QStringLiteral("home")) + QStringLiteral("/secret.png");
        // Pure magenta marks the picture: any pixel of exactly this colour in the rendered caption
        // would have come from the file.
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        QVERIFY(picture.save(secret));
        preview->itemNameChanged(id, QStringLiteral("3#<img src=\"%1\"><b>Tygr</b>").arg(secret));
        QTRY_VERIFY(caption(lev)->text().contains(QLatin1String("Tygr")));
        // The path must be gone from the label's text as well, so a later repaint has nothing to
        // load.
        QVERIFY(!caption(lev)->label()->text().contains(secret));
        // The label is rendered to an image and counted pixel by pixel, because the text check
        // alone would not show what is drawn.
        const QImage shown = caption(lev)->label()->grab().toImage();
        int secretPixels = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                secretPixels += shown.pixelColor(x, y) == QColor(255, 0, 255) ? 1 : 0;
        }
        QCOMPARE(secretPixels, 0);
    }

    // Escape has to reach the caption's line edit and drop the typed text: no item named i1x may
    // exist afterwards, and i1 must still be there.
    void escapeEndsCaptionEditingFirst()
    {
        openFixture(QStringLiteral("escape"));
        zt::EditableWidget *first = caption(0);
        QTest::mouseDClick(first->label(), Qt::LeftButton);
        QTRY_VERIFY(first->isEditing());
        QTest::keyClicks(first->lineEdit(), QStringLiteral("x"));
        QTest::keyClick(first->lineEdit(), Qt::Key_Escape);
        QTRY_VERIFY(!first->isEditing());
        QCOMPARE(mediafixture::itemId(QStringLiteral("i1x")), -1);
        QCOMPARE(mediafixture::itemId(QStringLiteral("i1")) > 0, true);
    }

    // ---- thumbnails ----

    void thumbnailsAreMadeOnePerTickAndReused()
    {
        openFixture(QStringLiteral("thumbs"));
        // The table width of 300 gives 252, and 200 gives 162 further down; both equal nine tenths
        // of the width less 20. The picture column is two pixels wider, 254, for a border of one
        // pixel on each side.
        QCOMPARE(preview->thumbnailWidth(), 252);
        QCOMPARE(preview->tableView()->columnWidth(0), 14);
        QCOMPARE(preview->tableView()->columnWidth(1), 254);
        QCOMPARE(preview->tableView()->columnWidth(2), 14);
        // Opening the document has only started the work; the thumbnails follow while events run,
        // which the next line waits for.
        QVERIFY(preview->isMakingThumbnails());
        QTRY_VERIFY(!preview->isMakingThumbnails());
        // The label is looked up on each call, since a refresh may put new labels into the cells.
        const auto size = [this](const QString &name) { return pictureLabel(indexOfName(name))->pixmap(Qt::ReturnByValue).size(); };
        // The large picture is scaled to the full width: 252 by 126, and with the border 254 by
        // 128.
        QCOMPARE(size(QStringLiteral("i1")), QSize(254, 128));
        QCOMPARE(size(QStringLiteral("t1")), QSize(102, 82));
        // A Windows path in another letter case finds its file.
        QCOMPARE(size(QStringLiteral("3#Lev")), QSize(102, 82));
        // A file that is not there and cannot be fetched ends as the blank square.
        QCOMPARE(size(QStringLiteral("cizi")), QSize(254, 254));

        // The same width reuses what was made, without reading the files again.
        QVERIFY(QFile::remove(QFileInfo(documentPath).absolutePath() + QStringLiteral("/images/big.png")));
        preview->refresh(true);
        // At most one thumbnail may be left to make; a larger maximum would mean that finished
        // ones are made again.
        QVERIFY(!preview->isMakingThumbnails() || preview->thumbnailProgress()->maximum() == 1);
        QCOMPARE(size(QStringLiteral("i1")), QSize(254, 128));
        // A new width makes them all again: the removed file now gives the blank.
        preview->tableView()->setFixedWidth(200);
        preview->refresh(true);
        QCOMPARE(preview->thumbnailWidth(), 162);
        QTRY_VERIFY(!preview->isMakingThumbnails());
        // The blank square follows the new width, 162 plus the border of 2. The small picture in
        // the next check fits into both widths and keeps its size, so thumbnails are not enlarged.
        QCOMPARE(size(QStringLiteral("i1")), QSize(164, 164));
        QCOMPARE(size(QStringLiteral("t1")), QSize(102, 82));
    }

    void modelShowsItsStoredPreview()
    {
        openFixture(QStringLiteral("modelpreview"));
        auto *types = preview->findChild<QComboBox *>(QStringLiteral("cbType"));
        QVERIFY(types);
        changeSettings([&] { types->setCurrentIndex(1); });
        QTRY_VERIFY(!preview->isMakingThumbnails());
        QVERIFY(indexOfName(QStringLiteral("m1")) >= 0);
        // Looked up by name at each use, because the refresh below may replace the label.
        const auto label = [this] { return pictureLabel(indexOfName(QStringLiteral("m1")))->pixmap(Qt::ReturnByValue); };
        // Without a preview the blank box.
        QCOMPARE(label().size(), QSize(254, 66));
        // The picture is narrower than the thumbnail width, so it is shown unscaled: 96 by 64
        // becomes 98 by 66 with the border.
        QImage picture(96, 64, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        QString source = zt::pngEmbeddedSource(png);
        // The preview is stored in the document, not in a file; the refresh that follows makes the
        // list read it.
        QVERIFY(zt::currentDocument()->setItemPrevImg(mediafixture::itemId(QStringLiteral("m1")), false, source));
        preview->refresh(true);
        QTRY_VERIFY(!preview->isMakingThumbnails());
        const QImage shown = label().toImage();
        QCOMPARE(shown.size(), QSize(98, 66));
        // (49, 33) is the middle of 98 by 66, well inside the border.
        QCOMPARE(QColor(shown.pixel(49, 33)), QColor(Qt::blue));
        // The type choice is remembered: the pictures again for the tests after this one.
        changeSettings([&] { types->setCurrentIndex(0); });
    }

    void stoppedThumbnailsAreMadeOnClick()
    {
        openFixture(QStringLiteral("stop"));
        QVERIFY(preview->isMakingThumbnails());
        zt::MediaPreviewPD *progress = preview->thumbnailProgress();
        QCOMPARE(progress->windowTitle(), QStringLiteral("Vytváření náhledů"));
        QCOMPARE(progress->findChild<QPushButton *>()->text(), QStringLiteral("Zastavit"));
        // i1 is first in the list, so its file is the one named before any tick has run.
        QCOMPARE(progress->labelText(), QStringLiteral("Zobrazuje se images/big.png"));
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(!preview->isMakingThumbnails());
        const int i1 = indexOfName(QStringLiteral("i1"));
        // A thumbnail that was stopped leaves a full square of 252 plus the border, and the item
        // stays pending, so it can still be made on request.
        QCOMPARE(pictureLabel(i1)->pixmap(Qt::ReturnByValue).size(), QSize(254, 254));
        QVERIFY(preview->itemAt(i1)->isPending());
        QVERIFY(preview->makeThumbnail(i1));
        QCOMPARE(pictureLabel(i1)->pixmap(Qt::ReturnByValue).size(), QSize(254, 128));
        // The first call made the thumbnail and returned true; now nothing is pending and the call
        // returns false.
        QVERIFY(!preview->makeThumbnail(i1));
    }

    void aQueuedDownloadShowsTheCheckerboardUntilItArrives()
    {
        int asked = 0;
        zt::ItemMediaHooks hooks;
        // Only the missing picture's asks count: the page's 3D model asks for
        // its own missing file too.
        hooks.ensureDocFile = [&asked](const QString &path, const QString &, unsigned, int, const QList<int> &) {
            if (path.contains(QLatin1String("missing")))
                ++asked;
            // Every missing file is reported as being downloaded, so its item waits instead of
            // ending as a blank.
            return int(zt::ItemFileDownloadStarted);
        };
        // Installed before the document is opened, because making the thumbnails asks for the
        // missing files.
        zt::setItemMediaHooks(hooks);
        openFixture(QStringLiteral("download"));
        QTRY_VERIFY(!preview->isMakingThumbnails());
        const int missing = indexOfName(QStringLiteral("cizi"));
        zt::MediaPreviewData *item = preview->itemAt(missing);
        QVERIFY(item->waitingForDownload);
        // One request is enough: an item that already waits must not ask again.
        QCOMPARE(asked, 1);
        const QImage shown = pictureLabel(missing)->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(254, 254));
        QCOMPARE(shown, zt::checkerboardPixmap(254, 254).toImage());
        QSet<int> awaited;
        preview->addAwaitedItemIds(awaited);
        // The page's 3D model also lacks its file, but it is not in the picture list, so its id is
        // not among the awaited ones.
        QCOMPARE(awaited, QSet<int>{item->id});
        // The window counts it as shown, though its page is not the one shown:
        // its download comes first.
        QVERIFY(zt::test::visibleItemIds(window.get()).contains(item->id));

        QImage arrived(50, 40, QImage::Format_RGB32);
        arrived.fill(Qt::blue);
        QVERIFY(arrived.save(QFileInfo(documentPath).absolutePath() + QStringLiteral("/images/missing.png")));
        // The file has to be in place before the item is reported. The thumbnail is then made
        // within the call, with no tick to wait for: 50 by 40 plus the border.
        preview->itemDownloaded(item->id);
        QVERIFY(!item->waitingForDownload);
        QCOMPARE(pictureLabel(missing)->pixmap(Qt::ReturnByValue).size(), QSize(52, 42));
    }

    // ---- stepping, drag data, context menu ----

    void stepsWrapAround()
    {
        openFixture(QStringLiteral("steps"));
        const QList<zt::MediaPreviewData *> &items = preview->items();
        QVERIFY(items.size() > 2);
        QCOMPARE(preview->nextItem(items.last()->id), items.first());
        QCOMPARE(preview->prevItem(items.first()->id), items.last());
        QCOMPARE(preview->nextItem(items.first()->id), items.at(1));
        QCOMPARE(preview->prevItem(items.at(1)->id), items.first());
        // An id that is not listed starts at the ends: the next item is the first one and the
        // previous is the last.
        QCOMPARE(preview->nextItem(-5), items.first());
        QCOMPARE(preview->prevItem(-5), items.last());
        QCOMPARE(zt::PreviewDock::nextMediaItem(items.first()->id), items.at(1));

        // Marking an entry scrolls its picture into the middle of the table.
        QScrollBar *bar = preview->tableView()->verticalScrollBar();
        // The table is made too low for the whole list, so there is something to scroll; the
        // scroll bar learns its range when events run.
        preview->tableView()->setFixedHeight(150);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        zt::PreviewDock::selectMediaItem(items.last()->id);
        QVERIFY(bar->value() > 0);
        const QRect cell = preview->tableView()->visualRect(preview->tableView()->model()->index(3 * (items.size() - 1) + 1, 1));
        // The cell's middle lies within two pixels of the viewport's middle, or the bar is at its
        // end, where the last picture cannot be moved up any further.
        QVERIFY(qAbs(cell.center().y() - preview->tableView()->viewport()->height() / 2) < 3 || bar->value() == bar->maximum());

        auto *types = preview->findChild<QComboBox *>(QStringLiteral("cbType"));
        changeSettings([&] { types->setCurrentIndex(2); });
        // The audio type leaves a single item, which is its own next and previous.
        QCOMPARE(preview->items().size(), 1);
        QCOMPARE(preview->nextItem(preview->items().first()->id), preview->items().first());
        QCOMPARE(preview->prevItem(preview->items().first()->id), preview->items().first());
    }

    void dragDataNamesEachItemOnce()
    {
        openFixture(QStringLiteral("drag"));
        QAbstractItemModel *model = preview->tableView()->model();
        // Neither the spacer row above an item nor the margin column can start a drag; the picture
        // and the caption can.
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsDragEnabled));
        QVERIFY(!(model->flags(model->index(1, 0)) & Qt::ItemIsDragEnabled));
        QVERIFY(model->flags(model->index(1, 1)) & Qt::ItemIsDragEnabled);
        QVERIFY(model->flags(model->index(2, 1)) & Qt::ItemIsDragEnabled);
        const QString format = QStringLiteral("application/Quorvane.objects");
        QCOMPARE(model->mimeTypes(), QStringList{format});
        // Rows 1 and 2 are the picture and the caption of item 0, so both indexes give one entry,
        // "i" and the id. The caller owns the returned data.
        std::unique_ptr<QMimeData> one(model->mimeData({model->index(1, 1), model->index(2, 1)}));
        QCOMPARE(one->data(format), QByteArray("i") + QByteArray::number(preview->itemAt(0)->id));
        // Row 5 is the caption of item 1 and row 1 the picture of item 0: two items, two entries
        // separated by a semicolon.
        std::unique_ptr<QMimeData> two(model->mimeData({model->index(5, 1), model->index(1, 1)}));
        QCOMPARE(QString::fromLatin1(two->data(format)).split(QLatin1Char(';')).size(), 2);

        // Dropped on the page, the rows put copies there.
        const auto count = [] {
            QSqlQuery q(QSqlDatabase::database());
            return q.exec(QStringLiteral("select count(*) from items")) && q.next() ? q.value(0).toInt() : -1;
        };
        const int before = count();
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        // The event borrows the data, so the unique_ptr has to keep it alive until the drop has
        // been handled.
        drop.setMimeData(two.get());
        drop.setSource(preview->tableView());
        drop.setScenePos(QPointF(300, 200));
        drop.setProposedAction(Qt::CopyAction);
        QApplication::sendEvent(zt::test::pageScene(window.get()), &drop);
        // One new row in the items table for each entry in the drag data.
        QCOMPARE(count(), before + 2);
    }

    void contextMenuChoosesItems()
    {
        openFixture(QStringLiteral("menu"));
        zt::MediaPreviewTV *table = preview->tableView();
        QAbstractItemModel *model = table->model();
        // Gives the middle of a cell in viewport coordinates, the position at which the menu is
        // asked for.
        const auto at = [table, model](int row, int column) { return table->visualRect(model->index(row, column)).center(); };
        QVERIFY(table->insertAction()->isEnabled());
        QCOMPARE(table->insertAction()->text(), QStringLiteral("Vložit do stránky"));
        // Nothing selected: the item under a picture or caption cell alone.
        QCOMPARE(table->menuItemsAt(at(4, 1)), QList<int>{1});
        QCOMPARE(table->menuItemsAt(at(5, 1)), QList<int>{1});
        QCOMPARE(table->menuItemsAt(at(4, 0)), QList<int>{});
        // A selection offers the menu for all of it, only on one of its cells.
        table->selectionModel()->select(model->index(8, 1), QItemSelectionModel::Select);
        table->selectionModel()->select(model->index(1, 1), QItemSelectionModel::Select);
        table->selectionModel()->select(model->index(5, 1), QItemSelectionModel::Select);
        // Rows 8, 1 and 5 belong to items 2, 0 and 1. They were selected in that order and come
        // back sorted by position in the list.
        QCOMPARE(table->menuItemsAt(at(5, 1)), (QList<int>{0, 1, 2}));
        // Row 10 is the picture of item 3, which is not selected, so no menu is offered there
        // although other items are.
        QCOMPARE(table->menuItemsAt(at(10, 1)), QList<int>{});
    }
};

// The test class is declared in this source file, so its generated moc code has to be included
// after the class.
QTEST_MAIN(TestMediaPreview)
#include "tst_mediapreview.moc"
