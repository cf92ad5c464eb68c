// The "Stránky" tab: which pages it lists and their captions, the frame of the
// current page, thumbnails made and stored where none is stored (at once for
// one, one per tick under "Vytváření náhledů" for several, never for a
// read-only document), drawn small and still looking as the page drawn at
// full size, paused by input that comes while one is under way and finished
// from where it stopped once the user is quiet (made anew when it is the page
// on screen), the page scene's own thumbnail of a changed
// page, the click and the context menu.

#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/pages/bandrender.h"
#include "mainwindow/previews/pages/celldelegate.h"
#include "mainwindow/previews/pages/preview.h"
#include "mainwindow/previews/pages/previewmodel.h"
#include "mainwindow/previews/pages/progressdialog.h"
#include "mainwindow/previews/pages/tableview.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/freehand/freehandview.h"
#include "scene/scrivoscene.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabletEvent>
#include <QTest>
#include <QTouchEvent>
#include <QWheelEvent>
#include <functional>
#include <memory>

using zt::PagePreview;
using zt::PreviewDock;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

struct PagesFixture {
    bool doublePages = false;
    int startPage = 1;
    int masters = 4;
    // Sub-pages of the second master page, and a hidden fifth master page.
    int subsOfSecond = 2;
    bool hiddenPage = true;
    // Ords of master pages that get a stored thumbnail, blue unless named here.
    QList<int> stored;
    QMap<int, Qt::GlobalColor> storedColours;
    // The second page holds shapes, a picture, a long stroke and a text.
    bool drawnSecond = false;
};

QImage pagepreviewtestPicture(Qt::GlobalColor colour)
{
    QImage picture(212, 159, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A picture with detail in it, in the document's "images" folder.
void pagepreviewtestWritePicture(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("/images"));
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 480, 360);
    gradient.setColorAt(0, QColor(40, 160, 90));
    gradient.setColorAt(1, QColor(200, 60, 140));
    p.fillRect(image.rect(), gradient);
    QRandomGenerator rng(7);
    for (int k = 0; k < 150; ++k) {
        p.setPen(QColor::fromRgb(rng.generate()));
        p.drawEllipse(QPointF(rng.bounded(480), rng.bounded(360)), rng.bounded(40) + 2, rng.bounded(40) + 2);
    }
    p.end();
    QVERIFY(image.save(folder + QStringLiteral("/images/detail.png")));
}

void pagepreviewtestDrawPage(zt::ScrivoFile &document, int pageId)
{
    QStringList stroke;
    for (int i = 0; i < 120; ++i)
        stroke << QStringLiteral("%1,%2").arg(100 + 5 * i).arg(450 + (i % 2 ? 30 : 0) + i / 2);
    const QList<QVariantList> rows = {
        {"rect", 40, 30, 300, 200, QVariant(), QVariant(), "#ffcc3333", "#ff202020", 3},
        {"rect", 500, 300, 250, 250, QVariant(), QVariant(), "#ff3366cc", "#ff202020", 1},
        {"image", 420, 40, 240, 180, QVariant(), "images/detail.png", QVariant(), QVariant(), QVariant()},
        {"polyline", 100, 450, 600, 90, stroke.join(QLatin1Char(';')), QVariant(), QVariant(), "#ff008000", 4},
        {"text", 60, 260, 300, 60, QVariant(),
         QStringLiteral("<p style=\"font-size:18px\">Řeka Vltava pramení na Šumavě.</p>"), QVariant(), QVariant(),
         QVariant()},
    };
    QSqlQuery q(document.connection());
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, region, src, brush_color, "
                             "pen_color, pen_width, layer, keep_aspect_ratio) "
                             "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 65, 1)"));
    for (const QVariantList &row : rows) {
        q.addBindValue(pageId);
        for (const QVariant &value : row)
            q.addBindValue(value);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

QString buildPages(const QString &folderName, const PagesFixture &fixture)
{
    const QString folder = TestEnv::freshDir(folderName);
    const QString path = folder + QStringLiteral("/pages.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Pages");
    record.width = 800;
    record.height = 600;
    record.dblPg = fixture.doublePages;
    record.startPage = fixture.startPage;
    zt::ScrivoFile document(path, record);
    for (int i = 1; i < fixture.masters; ++i)
        document.insertPageAfter(i);
    if (fixture.hiddenPage) {
        const int hidden = document.insertPageAfter(fixture.masters);
        document.setPageHidden(hidden, true);
    }
    for (int i = 0; i < fixture.subsOfSecond; ++i)
        document.insertSubPage(document.pageIdByOrd(2));
    for (int ord : fixture.stored)
        document.setPagePreview(document.pageIdByOrd(ord),
                                pagepreviewtestPicture(fixture.storedColours.value(ord, Qt::blue)));
    if (fixture.drawnSecond) {
        pagepreviewtestWritePicture(folder);
        pagepreviewtestDrawPage(document, document.pageIdByOrd(2));
    }
    {
        QSqlQuery q(document.connection());
        q.exec(QStringLiteral("delete from chapters"));
        q.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                              "values(1, NULL, 'Obsah', 0, 0, NULL)"));
    }
    document.commit();
    return path;
}

// A page loaded on an off-screen scene of its own as the dock's run loads it,
// its web views loaded.
struct PagepreviewtestScene {
    zt::FreeHandView view;
    zt::ScrivoScene *scene;

    PagepreviewtestScene() : scene(new zt::ScrivoScene(&view, 1000, 800, nullptr, nullptr, 0, QString(), 50))
    {
        view.setScene(scene);
    }
    ~PagepreviewtestScene() { delete scene; }

    bool load(int pageId)
    {
        PagePreview::loadPageForThumbnail(scene, pageId);
        if (!scene->startWebViewsWait())
            return true;
        QSignalSpy done(scene, &zt::ScrivoScene::webViewsDone);
        return done.wait(60000);
    }
};

// Within the area: the share of pixels whose colour differs from the other
// picture's by more than the limit in a channel, and the mean of the largest
// channel difference.
void pagepreviewtestDifference(const QImage &a, const QImage &b, const QRect &area, int limit, double *share,
                               double *mean)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    int over = 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int column = area.left(); column <= area.right(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int d = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            sum += d;
            over += d > limit ? 1 : 0;
        }
    }
    const double count = double(area.width()) * area.height();
    *share = over / count;
    *mean = sum / count;
}

// page id -> the stored thumbnail's size, read from the file.
QMap<int, QSize> storedThumbnails(const QString &path)
{
    QMap<int, QSize> sizes;
    const QString name = QStringLiteral("pagepreviewtest-read");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select page_id from page_previews"));
            while (q.next())
                sizes.insert(q.value(0).toInt(), zt::ScrivoFile::pagePreview(q.value(0).toInt(), &db).size());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return sizes;
}

} // namespace

class TestPagePreview : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    QString path;

    zt::ScrivoFile *document() const { return zt::currentDocument(); }
    PagePreview *preview() const { return PreviewDock::instance() ? PreviewDock::instance()->pagePreview() : nullptr; }

    void open(const PagesFixture &fixture, int ord = 1, bool readOnly = false)
    {
        path = buildPages(QStringLiteral("pages"), fixture);
        QString opened = path;
        zt::OpenFileOptions options;
        options.page = ord;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), opened, options));
        if (readOnly)
            document()->readOnly = true;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PreviewDock::showPages(window.get());
        QVERIFY(preview());
        QTRY_VERIFY(preview()->isVisible());
    }

    QList<int> listedOrds() const
    {
        QList<int> ords;
        for (const zt::PagePreviewSID *entry : preview()->entries())
            ords << document()->pageOrd(entry->pageId);
        return ords;
    }

    QString caption(int k) const { return preview()->model()->index(5 * k + 4, 2).data().toString(); }
    QColor frame(int k) const { return preview()->model()->index(5 * k + 1, 1).data(Qt::BackgroundRole).value<QColor>(); }

    void waitForRun() { QTRY_VERIFY_WITH_TIMEOUT(!preview()->isRunning(), 20000); }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
    }

    void cleanup()
    {
        PagePreview::quietMs = 1000;
        delete PreviewDock::instance();
        window.reset();
    }

    // Visible master pages in page order; sub-page names join the caption of
    // their master page; the numbers follow the start page and double pages.
    void captions_data()
    {
        QTest::addColumn<bool>("doublePages");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("subCaption");
        QTest::newRow("single") << false << 1
                                << QStringList{"Strana 1", "Strana 2 - a, b", "Strana 3", "Strana 4"} << "Strana 2a";
        QTest::newRow("start page 5") << false << 5
                                      << QStringList{"Strana 5", "Strana 6 - a, b", "Strana 7", "Strana 8"}
                                      << "Strana 6a";
        QTest::newRow("double") << true << 1
                                << QStringList{"Strany 1, 2", "Strany 3, 4 - a, b", "Strany 5, 6", "Strany 7, 8"}
                                << "Strana 3,4a";
    }

    void captions()
    {
        QFETCH(bool, doublePages);
        QFETCH(int, startPage);
        QFETCH(QStringList, captions);
        QFETCH(QString, subCaption);
        PagesFixture fixture;
        fixture.doublePages = doublePages;
        fixture.startPage = startPage;
        fixture.stored = {1, 2, 3, 4};
        open(fixture);
        QCOMPARE(listedOrds(), QList<int>({1, 2, 3, 4}));
        QStringList shown;
        for (int k = 0; k < preview()->entries().size(); ++k)
            shown << caption(k);
        QCOMPARE(shown, captions);
        const QMap<QString, int> subs = document()->subPagesByName(document()->pageIdByOrd(2));
        QCOMPARE(zt::PagePreviewModel::caption(subs.value(QStringLiteral("a"))), subCaption);
        // The window's probe takes all captions in one pass: the same texts.
        QList<int> pageIds;
        for (const zt::PagePreviewSID *entry : preview()->entries())
            pageIds << entry->pageId;
        pageIds << subs.value(QStringLiteral("a")) << -1;
        QCOMPARE(zt::PagePreviewModel::captions(pageIds), shown + QStringList({subCaption, QString()}));
        // Rows: top margin, five per page, the hidden last one.
        QCOMPARE(preview()->model()->rowCount(), 5 * 4 + 2);
        QVERIFY(preview()->tableView()->isRowHidden(5 * 4 + 1));
    }

    // The frame marks the current page, yellow; a current sub-page marks its
    // master page. A click shows the page and leaves the list where it is; a
    // page change elsewhere centres the list on the page.
    void frameClickAndCentring()
    {
        PagesFixture fixture;
        fixture.masters = 8;
        fixture.stored = {1, 2, 3, 4, 5, 6, 7, 8};
        open(fixture);
        QCOMPARE(frame(0), QColor(255, 255, 119));
        QVERIFY(!frame(1).isValid());
        const int sub = document()->subPagesByName(document()->pageIdByOrd(2)).value(QStringLiteral("b"));
        document()->setActPage(sub);
        zt::test::showCurrentPage(window.get());
        QCOMPARE(preview()->markedPageId(), document()->pageIdByOrd(2));
        QVERIFY(!frame(0).isValid());
        QVERIFY(frame(1).isValid());

        QScrollBar *bar = preview()->tableView()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const int third = document()->pageIdByOrd(3);
        const QRect cell = preview()->thumbnailRect(third);
        QVERIFY(cell.isValid());
        const int before = bar->value();
        QTest::mouseClick(preview()->tableView()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTRY_COMPARE(document()->actPageId(), third);
        QCOMPARE(zt::test::pageScene(window.get())->shownPage(), third);
        QCOMPARE(preview()->markedPageId(), third);
        QCOMPARE(bar->value(), before);

        document()->setActPage(document()->pageIdByOrd(6));
        zt::test::showCurrentPage(window.get());
        QVERIFY(bar->value() > before);
        const QRect last = preview()->thumbnailRect(document()->pageIdByOrd(6));
        const int middle = preview()->tableView()->viewport()->height() / 2;
        QVERIFY(qAbs(last.center().y() - middle) < 5);
    }

    // Missing thumbnails: one is made at once, several under the progress
    // window, one per tick; each is stored 212 wide at the page's proportions
    // and counts as an unsaved change of previews only.
    void missingThumbnailsAreMadeAndStored_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<bool>("progress");
        QTest::newRow("one missing") << QList<int>{1, 2, 4} << false;
        QTest::newRow("all missing") << QList<int>{} << true;
    }

    void missingThumbnailsAreMadeAndStored()
    {
        QFETCH(QList<int>, stored);
        QFETCH(bool, progress);
        PagesFixture fixture;
        fixture.stored = stored;
        open(fixture);
        QCOMPARE(preview()->isRunning(), progress);
        QCOMPARE(preview()->progressDialog() != nullptr, progress);
        if (progress) {
            QCOMPARE(preview()->progressDialog()->windowTitle(), QStringLiteral("Vytváření náhledů"));
            QCOMPARE(preview()->progressDialog()->labelText(), QStringLiteral("Aktualizuje se strana 1"));
        }
        waitForRun();
        for (const zt::PagePreviewSID *entry : preview()->entries())
            QVERIFY(!entry->isMissing());
        QVERIFY(document()->hasUnsavedChanges());
        QVERIFY(document()->unsavedChangeState() < 0);
        QVERIFY(document()->save());
        const QMap<int, QSize> sizes = storedThumbnails(path);
        QCOMPARE(sizes.size(), 4);
        for (int ord = 1; ord <= 4; ++ord)
            QCOMPARE(sizes.value(document()->pageIdByOrd(ord)), QSize(212, 159));
    }

    // While the user is at work the run makes nothing; once the quiet time
    // has passed it goes on.
    void runWaitsForAQuietMoment()
    {
        PagePreview::quietMs = 3600000;
        PagesFixture fixture;
        open(fixture);
        QVERIFY(preview()->isRunning());
        QTest::keyClick(window.get(), Qt::Key_Shift);
        QTest::qWait(400);
        for (const zt::PagePreviewSID *entry : preview()->entries())
            QVERIFY(entry->isMissing());
        PagePreview::quietMs = 0;
        waitForRun();
        for (const zt::PagePreviewSID *entry : preview()->entries())
            QVERIFY(!entry->isMissing());
    }

    // A thumbnail is drawn at twice its width, in bands, and scaled smoothly:
    // the bands join without a seam, and it stays close to the page drawn at
    // full size and scaled down, its picture too.
    void thumbnailDrawnSmallLooksAsAtFullSize_data()
    {
        QTest::addColumn<int>("bandRows");
        QTest::newRow("bands of 48 rows") << 48;
        QTest::newRow("bands of 7 rows") << 7;
        QTest::newRow("a band per row") << 1;
    }

    void thumbnailDrawnSmallLooksAsAtFullSize()
    {
        QFETCH(int, bandRows);
        PagesFixture fixture;
        fixture.stored = {1, 2, 3, 4};
        fixture.drawnSecond = true;
        open(fixture);
        const int second = document()->pageIdByOrd(2);
        PagepreviewtestScene page;
        QVERIFY(page.load(second));
        const QImage full = zt::renderSceneToPixmap(page.scene).toImage();
        QCOMPARE(full.size(), QSize(800, 600));
        const QImage reference = full.scaled(212, 159, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        const int savedRows = zt::PagePreviewBandRender::bandRows;
        auto draw = [&](int rows, int *bands) {
            zt::PagePreviewBandRender::bandRows = rows;
            zt::PagePreviewBandRender render(page.scene, QSize(212, 159));
            bool early = false;
            for (*bands = 0; !render.isWhole(); ++*bands) {
                early = early || !render.thumbnail().isNull();
                render.renderBand();
            }
            zt::PagePreviewBandRender::bandRows = savedRows;
            const bool small = render.drawnSize() == QSize(424, 318);
            return early || !small ? QImage() : render.thumbnail().convertToFormat(QImage::Format_RGB32);
        };
        int bands = 0;
        const QImage thumbnail = draw(bandRows, &bands);
        QCOMPARE(bands, (318 + bandRows - 1) / bandRows);
        QCOMPARE(thumbnail.size(), QSize(212, 159));
        int oneBand = 0;
        QCOMPARE(thumbnail, draw(1000, &oneBand));
        QCOMPARE(oneBand, 1);

        double share = 0;
        double mean = 0;
        pagepreviewtestDifference(thumbnail, reference, thumbnail.rect(), 48, &share, &mean);
        QVERIFY2(share < 0.005 && mean < 2, qPrintable(QStringLiteral("%1 %2").arg(share).arg(mean)));
        pagepreviewtestDifference(thumbnail, reference, QRect(112, 12, 62, 45), 48, &share, &mean);
        QVERIFY2(mean < 4, qPrintable(QStringLiteral("picture %1").arg(mean)));
        // What the page holds is there: the red and the blue rectangle.
        QCOMPARE(thumbnail.pixelColor(40, 20), QColor(0xcc, 0x33, 0x33));
        QCOMPARE(thumbnail.pixelColor(165, 115), QColor(0x33, 0x66, 0xcc));
        // The dock stores what it draws.
        PagePreview::storeThumbnail(thumbnail, second);
        QCOMPARE(document()->pagePreview(second).convertToFormat(QImage::Format_RGB32), thumbnail);
    }

    // Input while a thumbnail of the run is under way (while its page's web
    // views load, or between its bands) pauses it: no step runs while input
    // keeps coming, and once the user is quiet the thumbnail goes on from the
    // step it stopped at (a load and a band per 48 rows and the store, no step
    // made twice), the same as one made without a break. When the page shown
    // is the one being made, the input may change it: the thumbnail is
    // dropped and made anew.
    void inputPausesTheThumbnailUnderWay_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("afterSteps");
        QTest::addColumn<bool>("kept");
        QTest::newRow("key between bands") << "key" << 3 << true;
        QTest::newRow("key while loading") << "key" << 1 << true;
        QTest::newRow("press") << "press" << 3 << true;
        QTest::newRow("wheel") << "wheel" << 3 << true;
        QTest::newRow("touch") << "touch" << 3 << true;
        QTest::newRow("pen") << "pen" << 3 << true;
        QTest::newRow("page shown") << "page" << 3 << true;
        QTest::newRow("the page being made shown") << "same page" << 3 << false;
    }

    void inputPausesTheThumbnailUnderWay()
    {
        QFETCH(QString, input);
        QFETCH(int, afterSteps);
        QFETCH(bool, kept);
        PagePreview::quietMs = 0;
        PagesFixture fixture;
        fixture.drawnSecond = true;
        open(fixture);
        QVERIFY(preview()->isRunning());
        const int second = document()->pageIdByOrd(2);
        QWidget *target = preview();
        std::unique_ptr<QTouchDevice> touchScreen = std::make_unique<QTouchDevice>();
        touchScreen->setType(QTouchDevice::TouchScreen);
        int shown = 0;
        const std::function<void()> send = [&] {
            const QPoint at(5, 5);
            if (input == QLatin1String("key")) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
                QApplication::sendEvent(window.get(), &key);
            } else if (input == QLatin1String("press")) {
                QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &press);
            } else if (input == QLatin1String("wheel")) {
                QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(target, &wheel);
            } else if (input == QLatin1String("touch")) {
                QTouchEvent::TouchPoint point(1);
                point.setPos(at);
                point.setState(Qt::TouchPointPressed);
                QTouchEvent touch(QEvent::TouchBegin, touchScreen.get(), Qt::NoModifier, Qt::TouchPointPressed,
                                  {point});
                QApplication::sendEvent(target, &touch);
            } else if (input == QLatin1String("pen")) {
                QTabletEvent pen(QEvent::TabletPress, at, target->mapToGlobal(at), QTabletEvent::Stylus,
                                 QTabletEvent::Pen, 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, 1, Qt::LeftButton,
                                 Qt::LeftButton);
                QApplication::sendEvent(target, &pen);
            } else if (input == QLatin1String("page")) {
                document()->setActPage(document()->pageIdByOrd(3 + shown++ % 2));
                zt::test::showCurrentPage(window.get());
            } else {
                document()->setActPage(second);
                zt::test::showCurrentPage(window.get());
            }
        };

        // The input comes right after a step of the second page's thumbnail.
        int stepsOfSecond = 0;
        bool secondDone = false;
        bool sent = false;
        const QMetaObject::Connection hook = connect(preview(), &PagePreview::thumbnailStepDone, this, [&] {
            // The steps of its thumbnail, the one that stores it the last.
            const bool finished = !secondDone && !preview()->entries().at(1)->isMissing();
            if (preview()->thumbnailPageInProgress() != second && !finished)
                return;
            secondDone = secondDone || finished;
            ++stepsOfSecond;
            if (sent || stepsOfSecond < afterSteps)
                return;
            PagePreview::quietMs = 3600000;
            sent = true;
            send();
        });
        QTRY_VERIFY_WITH_TIMEOUT(sent, 60000);
        QCOMPARE(preview()->thumbnailPageInProgress(), kept ? second : 0);
        QVERIFY(preview()->entries().at(0)->isMissing() == false);
        QVERIFY(preview()->entries().at(1)->isMissing());
        QVERIFY(preview()->isRunning());
        const int steps = preview()->thumbnailStepsRun();
        for (int k = 0; k < 5; ++k) {
            QTest::qWait(50);
            send();
        }
        QTest::qWait(100);
        QCOMPARE(preview()->thumbnailStepsRun(), steps);
        QVERIFY(preview()->entries().at(1)->isMissing());
        QVERIFY(document()->pagePreview(second).isNull());

        PagePreview::quietMs = 100;
        waitForRun();
        disconnect(hook);
        for (const zt::PagePreviewSID *entry : preview()->entries())
            QVERIFY(!entry->isMissing());
        PagepreviewtestScene page;
        QVERIFY(page.load(second));
        zt::PagePreviewBandRender whole(page.scene, QSize(212, 159));
        const int wholeSteps = 1 + whole.bandCount() + 1;
        whole.renderWhole();
        if (kept)
            QCOMPARE(stepsOfSecond, wholeSteps);
        else
            QCOMPARE(stepsOfSecond, afterSteps + wholeSteps);
        QCOMPARE(document()->pagePreview(second).convertToFormat(QImage::Format_RGB32),
                 whole.thumbnail().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(preview()->entries().at(1)->picture.toImage().convertToFormat(QImage::Format_RGB32),
                 whole.thumbnail().convertToFormat(QImage::Format_RGB32));
    }

    // "Zastavit" ends the run; the pages left show their chapter titles and
    // nothing more is made or stored.
    void stopEndsTheRun()
    {
        PagesFixture fixture;
        fixture.masters = 6;
        fixture.hiddenPage = false;
        open(fixture);
        QVERIFY(preview()->progressDialog());
        QTRY_VERIFY(!preview()->entries().at(0)->isMissing());
        QPushButton *stop = preview()->progressDialog()->findChild<QPushButton *>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("Zastavit"));
        stop->click();
        QVERIFY(!preview()->isRunning());
        int missing = 0;
        for (const zt::PagePreviewSID *entry : preview()->entries())
            missing += entry->isMissing() ? 1 : 0;
        QVERIFY(missing > 0);
        QTest::qWait(200);
        int stillMissing = 0;
        for (const zt::PagePreviewSID *entry : preview()->entries())
            stillMissing += entry->isMissing() ? 1 : 0;
        QCOMPARE(stillMissing, missing);
    }

    // Every listed page shows its own stored thumbnail in its cell; a page
    // without one shows no picture (read-only: none is made).
    void storedThumbnailsAreShownInTheirCells()
    {
        PagesFixture fixture;
        fixture.stored = {1, 2, 4};
        fixture.storedColours = {{1, Qt::red}, {2, Qt::green}, {4, Qt::blue}};
        open(fixture, 1, true);
        QCOMPARE(preview()->entries().size(), 4);
        QVERIFY(preview()->entries().at(2)->picture.isNull());
        QWidget *viewport = preview()->tableView()->viewport();
        const qreal ratio = viewport->devicePixelRatioF();
        const QList<QColor> expected = {Qt::red, Qt::green, Qt::white, Qt::blue};
        for (int k = 0; k < expected.size(); ++k) {
            preview()->scrollToPage(preview()->entries().at(k)->pageId);
            const QImage shown = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect cell = preview()->thumbnailRectAt(k);
            QVERIFY(viewport->rect().contains(cell));
            // Near the cell's corner, clear of the chapter title an empty cell shows.
            const QPoint at = (QPointF(cell.left() + 4, cell.top() + 4) * ratio).toPoint();
            QCOMPARE(QColor(shown.pixel(at)), expected.at(k));
            // Framed on the cell's edge pixels, the picture just inside them.
            const auto pixelAt = [&](int x, int y) { return QColor(shown.pixel((QPointF(x, y) * ratio).toPoint())); };
            for (const QPoint &edge : {QPoint(cell.left(), cell.top() + 4), QPoint(cell.right(), cell.top() + 4),
                                       QPoint(cell.left() + 4, cell.top()), QPoint(cell.left() + 4, cell.bottom())})
                QVERIFY2(qGray(pixelAt(edge.x(), edge.y()).rgb()) < 100, qPrintable(QString::number(k)));
            QCOMPARE(pixelAt(cell.right() - 1, cell.top() + 4), expected.at(k));
            QCOMPARE(pixelAt(cell.left() + 4, cell.bottom() - 1), expected.at(k));
            if (!preview()->entries().at(k)->picture.isNull())
                QCOMPARE(preview()->entries().at(k)->scaled.size(), cell.size() - QSize(2, 2));
        }
    }

    // A long title's stored thumbnails are read as their cells come into
    // view: the list holds no more of them than it keeps, each cell still
    // shows its own, and none counts as missing (none is made again).
    void storedThumbnailsAreReadAsTheirCellsAreShown()
    {
        const int pages = PagePreview::keptPictures + 12;
        PagesFixture fixture;
        fixture.masters = pages;
        fixture.subsOfSecond = 0;
        fixture.hiddenPage = false;
        const QList<Qt::GlobalColor> colours = {Qt::red, Qt::green, Qt::blue};
        for (int ord = 1; ord <= pages; ++ord) {
            fixture.stored << ord;
            fixture.storedColours.insert(ord, colours.at(ord % colours.size()));
        }
        open(fixture, 1, true);
        QCOMPARE(preview()->entries().size(), pages);
        QVERIFY(preview()->entries().last()->picture.isNull());
        QWidget *viewport = preview()->tableView()->viewport();
        const qreal ratio = viewport->devicePixelRatioF();
        for (int k : {0, pages / 2, pages - 1, 0}) {
            preview()->scrollToPage(preview()->entries().at(k)->pageId);
            const QImage shown = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect cell = preview()->thumbnailRectAt(k);
            QVERIFY(viewport->rect().contains(cell));
            const QPoint at = (QPointF(cell.left() + 4, cell.top() + 4) * ratio).toPoint();
            QCOMPARE(QColor(shown.pixel(at)), QColor(colours.at((k + 1) % colours.size())));
        }
        for (int k = 0; k < pages; ++k) {
            preview()->scrollToPage(preview()->entries().at(k)->pageId);
            viewport->repaint();
        }
        QVERIFY(preview()->heldPictureCount() <= PagePreview::keptPictures);
        int held = 0;
        for (const zt::PagePreviewSID *entry : preview()->entries()) {
            QVERIFY(!entry->isMissing());
            held += entry->picture.isNull() ? 0 : 1;
        }
        QVERIFY(held <= PagePreview::keptPictures);
        QVERIFY(!preview()->entries().last()->picture.isNull());
        QVERIFY(preview()->entries().first()->picture.isNull());
    }

    // A read-only document makes no thumbnails and writes nothing, also when
    // pages were imported.
    void readOnlyMakesNothing()
    {
        PagesFixture fixture;
        open(fixture, 1, true);
        QVERIFY(!preview()->isRunning());
        QVERIFY(!preview()->progressDialog());
        PreviewDock::pagesImported({document()->pageIdByOrd(1), document()->pageIdByOrd(2)});
        QVERIFY(!preview()->isRunning());
        for (const zt::PagePreviewSID *entry : preview()->entries())
            QVERIFY(entry->picture.isNull());
        QVERIFY(!document()->hasUnsavedChanges());
        QVERIFY(storedThumbnails(path).isEmpty());
    }

    // A changed page that is left stores a new thumbnail from the page scene,
    // and the dock takes it over; the undo history and the current page stay.
    void leavingAChangedPageRenewsItsThumbnail()
    {
        PagesFixture fixture;
        fixture.stored = {1, 2, 3, 4};
        open(fixture);
        const int first = document()->pageIdByOrd(1);
        // A stored thumbnail is read when its cell is drawn.
        preview()->tableView()->viewport()->repaint();
        const QPixmap before = preview()->entries().at(0)->picture;
        QCOMPARE(before.toImage().pixelColor(100, 80), QColor(Qt::blue));
        {
            // A red rectangle over the whole page, as the rectangle tool stores it.
            QSqlQuery q(document()->connection());
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                     "pen_color, pen_width) values(?, 'rect', 0, 0, 800, 600, 65, '#ffff0000', "
                                     "'#ffff0000', 0)"));
            q.addBindValue(first);
            QVERIFY(q.exec());
            document()->markActPageChanged();
        }
        zt::test::showCurrentPage(window.get());
        document()->setActPage(document()->pageIdByOrd(3));
        zt::test::showCurrentPage(window.get());
        const QImage stored = document()->pagePreview(first);
        QCOMPARE(stored.size(), QSize(212, 159));
        QCOMPARE(stored.pixelColor(100, 80), QColor(Qt::red));
        QCOMPARE(preview()->entries().at(0)->picture.toImage().pixelColor(100, 80), QColor(Qt::red));
        QCOMPARE(document()->actPageId(), document()->pageIdByOrd(3));
        // Back on the page nothing changed since: no new rendering.
        document()->setActPage(first);
        zt::test::showCurrentPage(window.get());
        QCOMPARE(document()->pageRecord(first)->previewState, -1);
    }

    // The context menu: "Odstranit" is disabled for a page with sub-pages and
    // when only one page is listed; "Přidat doplňkovou stránku" makes a
    // sub-page of that page and shows it.
    void contextMenu()
    {
        PagesFixture fixture;
        fixture.stored = {1, 2, 3, 4};
        open(fixture);
        auto rightClick = [this](int ord) {
            const QRect cell = preview()->thumbnailRect(document()->pageIdByOrd(ord));
            preview()->tableView()->scrollTo(preview()->model()->index(5 * (ord - 1) + 2, 2));
            const QRect shown = preview()->thumbnailRect(document()->pageIdByOrd(ord));
            Q_UNUSED(cell);
            QTest::mouseClick(preview()->tableView()->viewport(), Qt::RightButton, Qt::NoModifier, shown.center());
        };
        rightClick(2);
        QTRY_VERIFY(preview()->mainPageMenu()->isVisible());
        QList<QAction *> actions = preview()->mainPageMenu()->actions();
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Přidat doplňkovou stránku"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Odstranit"));
        QVERIFY(!actions.at(1)->isEnabled());
        preview()->mainPageMenu()->hide();
        rightClick(4);
        QTRY_VERIFY(preview()->mainPageMenu()->isVisible());
        QVERIFY(actions.at(1)->isEnabled());
        const int fourth = document()->pageIdByOrd(4);
        actions.at(0)->trigger();
        preview()->mainPageMenu()->hide();
        QTRY_VERIFY(document()->pageRecord(document()->actPageId())->masterId == fourth);
        QCOMPARE(zt::test::pageScene(window.get())->shownPage(), 0); // a sub-page is shown without its id
        QTRY_COMPARE(caption(3), QStringLiteral("Strana 4 - a"));
        QCOMPARE(preview()->markedPageId(), fourth);
    }

    // "Zduplikovat" on a listed page that names a master page makes a new
    // sub-page of that master page with the page's values and copies of its
    // items; the sub-page menu's entry on a plain master page does nothing.
    void duplicateSubPage()
    {
        PagesFixture fixture;
        fixture.stored = {1, 2, 3, 4};
        fixture.subsOfSecond = 1;
        path = buildPages(QStringLiteral("pages"), fixture);
        int third = 0;
        int master = 0;
        {
            zt::ScrivoFile file(path, false);
            master = file.pageIdByOrd(2);
            third = file.pageIdByOrd(3);
            QSqlQuery q(file.connection());
            q.prepare(QStringLiteral("update pages set master_id = ?, grid_type = 513, exc = 1 where id = ?"));
            q.addBindValue(master);
            q.addBindValue(third);
            QVERIFY(q.exec());
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer) "
                                     "values(?, 'rect', 10, 20, 30, 40, 65)"));
            q.addBindValue(third);
            QVERIFY(q.exec());
            file.commit();
        }
        QString opened = path;
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), opened, options));
        window->show();
        PreviewDock::showPages(window.get());
        QTRY_VERIFY(preview()->isVisible());

        // On a master page the entry does nothing.
        QTest::mouseClick(preview()->tableView()->viewport(), Qt::RightButton, Qt::NoModifier,
                          preview()->thumbnailRect(document()->pageIdByOrd(1)).center());
        QTRY_VERIFY(preview()->mainPageMenu()->isVisible());
        preview()->mainPageMenu()->hide();
        const int subsBefore = document()->subPagesByName(master).size();
        QMetaObject::invokeMethod(preview(), "slot_duplicateSub");
        QCOMPARE(document()->subPagesByName(master).size(), subsBefore);

        preview()->tableView()->scrollTo(preview()->model()->index(5 * 2 + 2, 2));
        QTest::mouseClick(preview()->tableView()->viewport(), Qt::RightButton, Qt::NoModifier,
                          preview()->thumbnailRect(third).center());
        QTRY_VERIFY(preview()->subPageMenu()->isVisible());
        QCOMPARE(preview()->subPageMenu()->actions().at(0)->text(), QStringLiteral("Zduplikovat"));
        preview()->subPageMenu()->actions().at(0)->trigger();
        preview()->subPageMenu()->hide();
        QTRY_COMPARE(document()->subPagesByName(master).size(), subsBefore + 1);
        const int copy = document()->subPagesByName(master).value(QStringLiteral("b"));
        QVERIFY(copy > 0);
        QCOMPARE(document()->actPageId(), copy);
        const zt::PageCacheRecord *page = document()->pageRecord(copy);
        QCOMPARE(page->gridType, 513);
        QVERIFY(page->exc);
        const QList<zt::FileItem> rows = zt::ScrivoFile::findItems(-1, copy, QString(), QString(), QString());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).type, QStringLiteral("rect"));
        QCOMPARE(QRect(rows.at(0).left, rows.at(0).top, rows.at(0).width, rows.at(0).height), QRect(10, 20, 30, 40));
    }
};

QTEST_MAIN(TestPagePreview)
#include "tst_pagepreview.moc"
