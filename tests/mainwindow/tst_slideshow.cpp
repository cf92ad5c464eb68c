// The slide show over the main view: it takes the view from the page and gives
// it back as it was, steps through the media tab with the page keys and the
// timer, lays out pictures, icons and captions, keeps a drawing per file that
// never reaches the document, and follows renamed items and pages.

#include "common/paths/itemmediafiles.h"
#include "common/pictures/imagehelpers.h"
#include "common/webviews/openfiles.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mediafixture.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/media/tableview.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/previews/slideshow/instance.h"
#include "mainwindow/previews/slideshow/slidescene.h"
#include "mainwindow/setup/startvalues.h"
#include "net/media/netutils.h"
#include "net/media/netutilshost.h"
#include "platform/elevation.h"
#include "scene/items/media/model3ditem.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QPointer>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QMainWindow>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>
#include <QtMath>
#include <memory>

using zt::ScrivoFile;
using zt::MediaPreview;
using zt::SlideShowInstance;
using zt::test::TestEnv;

namespace {

void slideshowMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A stroke across the view as a user draws it.
void slideshowStroke(QWidget *viewport, const QPoint &from, const QPoint &to)
{
    slideshowMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step)
        slideshowMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 8, Qt::LeftButton);
    slideshowMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

class TestSlideShow : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // The slide show steps through the media tab of the window's dock.
    QPointer<zt::PreviewDock> dock;
    MediaPreview *media = nullptr;

    zt::ScrivoView *view() const { return qobject_cast<zt::ScrivoView *>(zt::test::panels(window.get()).view()); }
    SlideShowInstance *show() const { return SlideShowInstance::instance(); }

    void openFixture(const QString &folder)
    {
        QString path = mediafixture::build(folder);
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        zt::PreviewDock::showMedia(window.get());
        dock = zt::PreviewDock::instance();
        QVERIFY(dock);
        media = dock->mediaPreview();
        QVERIFY(media);
        media->resize(300, 600);
        media->refresh(false);
        QVERIFY(media->items().size() >= 4);
    }

    // The slide's items by kind: pictures (no caption) and the caption.
    QList<QGraphicsPixmapItem *> pictures() const
    {
        QList<QGraphicsPixmapItem *> found;
        for (QGraphicsItem *item : show()->scene()->items())
            if (auto *picture = dynamic_cast<QGraphicsPixmapItem *>(item))
                found << picture;
        return found;
    }
    QGraphicsTextItem *caption() const
    {
        for (QGraphicsItem *item : show()->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
                return text;
        return nullptr;
    }

    // Dark pixels of the slide in the rectangle (the drawing shows there).
    int darkPixels(const QRect &area) const
    {
        QImage image(area.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            show()->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(area.size())), QRectF(area));
        }
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++dark;
        return dark;
    }

    zt::MediaPreviewData entry(const QString &type, const QString &src, const QString &name) const
    {
        zt::MediaPreviewData data;
        data.id = 9000;
        data.type = type;
        data.src = src;
        data.name = name;
        return data;
    }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        zt::closeSlideShow();
        delete dock.data();
        media = nullptr;
        window.reset();
        zt::setSystemUrlHandlerForTest({});
    }

    void takesTheViewAndGivesItBack()
    {
        openFixture(QStringLiteral("view"));
        view()->setUniformScale(1.5);
        view()->horizontalScrollBar()->setValue(40);
        const QTransform pageTransform = view()->transform();
        const int scroll = view()->horizontalScrollBar()->value();

        // A click on a media row opens its slide.
        QTRY_VERIFY(media->tableView()->isVisible());
        zt::MediaPreviewTV *table = media->tableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(1, 1)).center());
        QTRY_VERIFY(show());
        QCOMPARE(show()->currentId(), media->itemAt(0)->id);
        QCOMPARE(view()->scene(), static_cast<QGraphicsScene *>(show()->scene()));
        QVERIFY(view()->transform().isIdentity());
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("nextSlideBtn"))->isVisible());

        // The page keys step and wrap around; they turn no page.
        const int page = zt::currentDocument()->actPageId();
        QTest::keyClick(window.get(), Qt::Key_PageDown);
        QCOMPARE(show()->currentId(), media->itemAt(1)->id);
        QTest::keyClick(window.get(), Qt::Key_PageUp);
        QTest::keyClick(window.get(), Qt::Key_PageUp);
        QCOMPARE(show()->currentId(), media->items().last()->id);
        QTest::keyClick(window.get(), Qt::Key_PageDown);
        QCOMPARE(show()->currentId(), media->itemAt(0)->id);
        QCoreApplication::processEvents();
        QCOMPARE(zt::currentDocument()->actPageId(), page);

        // A page refresh asked for meanwhile waits for the page view.
        const int shownItems = zt::test::pageScene(window.get())->items().size();
        zt::FileItem rect;
        rect.type = QStringLiteral("rect");
        rect.width = rect.height = 40;
        rect.layer = 65;
        rect.visible = true;
        QVERIFY(zt::currentDocument()->insertItem(rect, page) > 0);
        zt::test::refreshCurrentPageIfShown(window.get());
        QCOMPARE(view()->scene(), static_cast<QGraphicsScene *>(show()->scene()));
        QCOMPARE(zt::test::pageScene(window.get())->items().size(), shownItems);

        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!zt::SlideShowInstance::exists());
        QCOMPARE(view()->scene(), static_cast<QGraphicsScene *>(zt::test::pageScene(window.get())));
        QCOMPARE(view()->transform(), pageTransform);
        QCOMPARE(view()->horizontalScrollBar()->value(), scroll);
        QVERIFY(zt::test::pageScene(window.get())->items().size() > shownItems);
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("undoBtn"))->isVisible());
    }

    // The slide show never outlives the window it shows in.
    void endsWithTheWindow()
    {
        openFixture(QStringLiteral("end"));
        // The dock and its media tab go with the window: the entry is copied.
        const zt::MediaPreviewData entry = *media->itemAt(0);
        zt::openMediaSlideShow(&entry);
        zt::test::releaseResources(window.get());
        QVERIFY(!zt::SlideShowInstance::exists());
        window = zt::test::makeWindow();
        zt::openMediaSlideShow(&entry);
        QVERIFY(zt::SlideShowInstance::exists());
        window.reset();
        QVERIFY(!zt::SlideShowInstance::exists());
    }

    // The page's fit in force leaves the slide alone and follows a new view
    // size once the page is back.
    void theFitWaitsForThePage()
    {
        openFixture(QStringLiteral("fit"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFitToView_triggered"));
        const double before = view()->viewScale();
        zt::openMediaSlideShow(media->itemAt(0));
        window->resize(700, 500);
        QTRY_VERIFY(view()->viewport()->width() < 700);
        QCoreApplication::processEvents();
        QVERIFY(view()->transform().isIdentity());
        zt::closeSlideShow();
        QTRY_VERIFY(view()->viewScale() < before);
        const double followed = view()->viewScale();
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFitToView_triggered"));
        QCOMPARE(view()->viewScale(), followed);
    }

    void playAdvancesOnTheTimer()
    {
        openFixture(QStringLiteral("play"));
        // Play without a slide show starts at the first entry.
        zt::slideShowPlay(3000);
        QVERIFY(zt::slideShowIsPlaying());
        QCOMPARE(show()->currentId(), media->itemAt(0)->id);
        show()->play(10);
        QTRY_COMPARE(show()->currentId(), media->itemAt(1)->id);
        zt::slideShowStop();
        QVERIFY(!zt::slideShowIsPlaying());
    }

    void enlargementLimits_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("small picture, three times") << QSize(100, 80) << 3 << QSize(300, 240);
        QTest::newRow("wide picture fills the width") << QSize(1000, 500) << 3 << QSize(900, 450);
        QTest::newRow("tall picture fills the height") << QSize(200, 400) << 3 << QSize(300, 600);
        QTest::newRow("icons keep their size") << QSize(64, 64) << 1 << QSize(64, 64);
    }

    void enlargementLimits()
    {
        QFETCH(QSize, picture);
        QFETCH(int, factor);
        QFETCH(QSize, shown);
        QCOMPARE(SlideShowInstance::slidePictureSize(picture, factor, 900, 600), shown);
    }

    void playerPagesKeepTheirAspect_data()
    {
        QTest::addColumn<QSize>("player");
        QTest::addColumn<QRect>("place");
        QTest::newRow("wide player: full width") << QSize(640, 360) << QRect(0, 75, 800, 450);
        QTest::newRow("tall player: full height") << QSize(300, 600) << QRect(250, 0, 300, 600);
        QTest::newRow("halves round away from zero") << QSize(3, 2) << QRect(0, 33, 800, 533);
    }

    void playerPagesKeepTheirAspect()
    {
        QFETCH(QSize, player);
        QFETCH(QRect, place);
        QCOMPARE(SlideShowInstance::fitPlayerRect(800, 600, player.width(), player.height()), place);
    }

    void slideLayout()
    {
        openFixture(QStringLiteral("layout"));
        const int areaWidth = view()->viewport()->width();
        const int areaHeight = view()->viewport()->height();

        // A small picture is enlarged three times, its caption stands below.
        zt::openMediaSlideShow(media->itemAt(media->items().indexOf(media->nextItem(media->itemAt(0)->id))));
        QCOMPARE(show()->currentType(), QStringLiteral("timeline"));
        // A strip's slide shows its picture, enlarged as a picture is.
        QCOMPARE(pictures().size(), 1);
        QCOMPARE(pictures().first()->pixmap().size(), QSize(300, 240));
        // (Another id than i1's: the page's live item would answer with its own picture.)
        zt::MediaPreviewData picture = *media->itemAt(0);
        picture.id = 9001;
        picture.src = QStringLiteral("images/small.png");
        zt::openMediaSlideShow(&picture);
        QCOMPARE(pictures().size(), 1);
        const QRectF shown = pictures().first()->sceneBoundingRect();
        QCOMPARE(shown.size(), QSizeF(300, 240));
        QVERIFY(caption());
        QCOMPARE(caption()->toPlainText(), QStringLiteral("i1"));
        QVERIFY(caption()->pos().y() >= shown.bottom());
        // Centred in the view, to the half pixel an odd width leaves.
        QVERIFY(qAbs(shown.center().x() - areaWidth / 2.0) <= 0.5);

        // The page's live picture item answers for its id, whatever the entry names.
        zt::MediaPreviewData live = *media->itemAt(0);
        live.src = QStringLiteral("images/small.png");
        zt::openMediaSlideShow(&live);
        // The slide shows the live item's 2:1 picture (big.png), enlarged
        // within the view, not the 5:4 file the entry names.
        const QSize livePicture = pictures().first()->pixmap().size();
        QVERIFY2(qAbs(livePicture.width() - 2 * livePicture.height()) <= 1 && livePicture.width() > 300
                     && livePicture.width() <= areaWidth && livePicture.height() <= areaHeight,
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4").arg(livePicture.width()).arg(livePicture.height())
                                .arg(areaWidth).arg(areaHeight)));

        // An album member's caption loses its index.
        zt::openMediaSlideShow(media->itemAt(media->items().size() - 2));
        QCOMPARE(caption()->toPlainText(), QStringLiteral("Lev"));
        // Its Windows path in another letter case finds the file.
        QCOMPARE(pictures().size(), 1);
        QCOMPARE(pictures().first()->pixmap().size(), QSize(300, 240));

        // Icons are never enlarged.
        zt::MediaPreviewData sound = entry(QStringLiteral("audio"), QStringLiteral("audio/none.mp3"), QStringLiteral("zvuk"));
        zt::openMediaSlideShow(&sound);
        QCOMPARE(pictures().size(), 1);
        QCOMPARE(pictures().first()->pixmap().size(), zt::audioIconPixmap()->size());
        QVERIFY(show()->audioPlayer());

        // A jump without a target page: the video icon and no caption.
        zt::MediaPreviewData jump = entry(QStringLiteral("jump"), QStringLiteral("x"), QStringLiteral("skok"));
        zt::openMediaSlideShow(&jump);
        QCOMPARE(pictures().size(), 1);
        QCOMPARE(pictures().first()->pixmap().size(), zt::videoIconPixmap()->size());
        QCOMPARE(caption()->toPlainText(), QString());

        // A missing picture shows the hatching over the content area.
        zt::openMediaSlideShow(media->items().last());
        QCOMPARE(pictures().size(), 1);
        const QImage hatching = pictures().first()->pixmap().toImage();
        QCOMPARE(hatching.width(), areaWidth);
        QVERIFY(hatching.height() < areaHeight);
        QCOMPARE(hatching, zt::checkerboardPixmap(hatching.width(), hatching.height()).toImage());

        // A view too small for the caption shows only the caption.
        window->resize(1000, 10);
        QCoreApplication::processEvents();
        view()->setFixedHeight(20);
        zt::openMediaSlideShow(&picture);
        QVERIFY(caption());
        QCOMPARE(pictures().size(), 0);
    }

    // A 3D model's slide shows the model, fitted into the area above the
    // caption with the entry's proportions.
    void modelSlidesShowTheModel()
    {
        openFixture(QStringLiteral("model"));
        zt::MediaPreviewData model = entry(QStringLiteral("model3d"), QStringLiteral("models/krychle.obj"),
                                           QStringLiteral("Krychle"));
        model.width = 400;
        model.height = 200;
        zt::openMediaSlideShow(&model);
        zt::Model3DItem *item = nullptr;
        for (QGraphicsItem *shown : show()->scene()->items())
            if (auto *found = dynamic_cast<zt::Model3DItem *>(shown))
                item = found;
        QVERIFY(item);
        QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(show()->scene()));
        QCOMPARE(caption()->toPlainText(), QStringLiteral("Krychle"));
        const int areaWidth = view()->viewport()->width();
        const int contentHeight = qCeil(caption()->pos().y());
        QCOMPARE(item->width, areaWidth);
        QCOMPARE(item->height, (areaWidth * 200 + 200) / 400);
        QVERIFY(item->height <= contentHeight);
        QCOMPARE(item->id, 9000);
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        // A view of the row: the slide's model leaves the stored preview alone.
        QVERIFY(item->isOutsidePage());
    }

    // A slide hatched for a file still on its way shows the picture once the
    // download reports it.
    void arrivedFilesReachTheSlide()
    {
        openFixture(QStringLiteral("arrived"));
        zt::MediaPreviewData late = entry(QStringLiteral("image"), QStringLiteral("images/prichozi.png"),
                                          QStringLiteral("Přichozí"));
        late.id = 9002;
        zt::openMediaSlideShow(&late);
        QCOMPARE(pictures().size(), 1);
        const QImage hatching = pictures().first()->pixmap().toImage();
        QCOMPARE(hatching, zt::checkerboardPixmap(hatching.width(), hatching.height()).toImage());

        QImage arrived(120, 80, QImage::Format_RGB32);
        arrived.fill(QColor(200, 40, 40));
        QVERIFY(arrived.save(zt::itemMediaFilePath(false, late.src)));
        zt::test::netUtils(window.get())->host()->mediaDownloaded(late.id, false);
        QCOMPARE(pictures().size(), 1);
        QCOMPARE(pictures().first()->pixmap().size(), QSize(360, 240));
        QCOMPARE(pictures().first()->pixmap().toImage().pixelColor(100, 100), QColor(200, 40, 40));
    }

    void jumpSlidesNameTheirPage()
    {
        openFixture(QStringLiteral("jump"));
        ScrivoFile *document = zt::currentDocument();
        zt::MediaPreviewData jump = entry(QStringLiteral("jump"), QStringLiteral("6"), QStringLiteral("skok"));
        document->setPageName(document->pageIdByOrd(6), QStringLiteral("Lvi"));
        zt::openMediaSlideShow(&jump);
        QCOMPARE(caption()->toPlainText(), QStringLiteral("Lvi"));
        document->setPageName(document->pageIdByOrd(6), QStringLiteral("Tygři"));
        QCOMPARE(caption()->toPlainText(), QStringLiteral("Tygři"));
    }

    void renamedItemsReachTheSlide()
    {
        openFixture(QStringLiteral("rename"));
        zt::openMediaSlideShow(media->itemAt(0));
        zt::currentDocument()->setItemName(media->itemAt(0)->id, QStringLiteral("nový"));
        QCOMPARE(caption()->toPlainText(), QStringLiteral("nový"));
    }

    // Addresses of "video2" entries open through the system handler, which
    // hands over only the safe schemes at once.
    void webVideosOpenInTheSystemHandler()
    {
        openFixture(QStringLiteral("video2"));
        QList<QUrl> opened;
        zt::setSystemUrlHandlerForTest([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        zt::MediaPreviewData video = entry(QStringLiteral("video2"), QStringLiteral("https://example.org/v"),
                                           QStringLiteral("video"));
        zt::openMediaSlideShow(&video);
        QCOMPARE(pictures().size(), 1);
        QCOMPARE(pictures().first()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view()->mapFromScene(pictures().first()->sceneBoundingRect().center()));
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/v"))});
    }

    void drawingStaysWithTheFileAndOffTheDocument()
    {
        openFixture(QStringLiteral("draw"));
        ScrivoFile *document = zt::currentDocument();
        QVERIFY(document->commit());
        QVERIFY(!document->hasUnsavedChanges());
        zt::MediaPreviewData picture = entry(QStringLiteral("image"), QStringLiteral("images/small.png"),
                                             QStringLiteral("obrázek"));
        zt::MediaPreviewData sound = entry(QStringLiteral("audio"), QStringLiteral("audio/none.mp3"),
                                           QStringLiteral("zvuk"));
        zt::openMediaSlideShow(&picture);
        QWidget *viewport = view()->viewport();
        const QRect corner(0, 0, 120, 60);
        QCOMPARE(darkPixels(corner), 0);

        zt::test::selectToolById(window.get(), 3);
        slideshowStroke(viewport, QPoint(10, 30), QPoint(110, 30));
        QVERIFY(darkPixels(corner) > 0);
        // Undo takes the stroke back, not a step of the document.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QCOMPARE(darkPixels(corner), 0);

        slideshowStroke(viewport, QPoint(10, 30), QPoint(110, 30));
        const int drawn = darkPixels(corner);
        QVERIFY(drawn > 0);
        // Another file has its own drawing; the same file shows this one again,
        // also through another entry (the timeline shows the same file).
        zt::openMediaSlideShow(&sound);
        QCOMPARE(show()->layerKeys().size(), 2);
        QCOMPARE(darkPixels(corner), 0);
        zt::openMediaSlideShow(media->itemAt(1));
        QCOMPARE(media->itemAt(1)->name, QStringLiteral("t1"));
        QCOMPARE(show()->layerKeys().size(), 2);
        QCOMPARE(darkPixels(corner), drawn);

        // The tool bar's eraser works on the slide.
        zt::test::selectToolById(window.get(), 9);
        slideshowStroke(viewport, QPoint(5, 30), QPoint(115, 30));
        QVERIFY(darkPixels(corner) < drawn);

        zt::closeSlideShow();
        QVERIFY(!document->hasUnsavedChanges());
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("select count(*) from items where type = 'freehand'")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
};

QTEST_MAIN(TestSlideShow)
#include "tst_slideshow.moc"
