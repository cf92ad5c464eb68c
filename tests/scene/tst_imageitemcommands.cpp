// The commands of an image item's menu: transparency kept in the window's
// store of edited bitmaps (refused on another author's picture), the base size
// after painting a high-resolution picture, image maps moved along with the
// painted picture, the conversions to text, timeline and back with their
// refusals, the symbol switch, and albums.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/selection/overstrikemarks.h"
#include "support/recordingscenehost.h"

#include <QGraphicsSceneHoverEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace zt;
using scenefixture::Page;

namespace {

// A window with the store of edited bitmaps and a painter that the test plays.
class PictureHost : public test::RecordingSceneHost {
public:
    // One call of recordFillUndo, kept by value so a test can check it after the item has moved
    // on. recordFillUndo fills it by position, so the order of the fields has to match the braces
    // there.
    struct Fill {
        QImage image;
        QSize natural;
        int itemId;
        QString path;
    };
    QList<Fill> fills;
    bool painter = true;
    // Counted on entry to editImage, before paint is asked. A test can so tell a painter that was
    // not opened (0) from one that opened and changed nothing (1, with no fill).
    int painterRuns = 0;
    // What the painter does to the picture; false: the user changed nothing.
    std::function<bool(QImage &, QPoint *)> paint;

    // The plain RecordingSceneHost has no such override; transparencyNeedsTheStore uses that one
    // to get the disabled entries.
    bool keepsFilledImages() override { return true; }
    void recordFillUndo(const zt::EditedPicture &picture) override
    {
        fills.append({picture.image, picture.naturalSize, picture.itemId, picture.path});
    }
    bool hasImageEditor() override { return painter; }
    bool editImage(QImage &image, bool, QPoint *offset) override
    {
        // An empty paint gives false, the same answer as a user who changed nothing, so a test
        // that expects no painting need not set it. The picture and the offset are changed in
        // place through the arguments.
        ++painterRuns;
        return paint && paint(image, offset);
    }
    void mediaChanged(const QString &type) override { log << QStringLiteral("mediaChanged ") + type; }
    void showAlbumInDock(int albumId) override { log << QStringLiteral("showAlbumInDock %1").arg(albumId); }
};

// A page with its own media folder beside the document file. The folder is made the current
// document folder for the lifetime of the page, which lets rows name their pictures by relative
// paths such as images/a.png.
struct ImagePage : Page {
    QString media;
    explicit ImagePage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        // mkpath creates the media folder and its images subfolder together. QImage::save does not
        // create folders, so picture() depends on this.
        QDir().mkpath(media + QStringLiteral("/images"));
        setCurrentDocumentDir(media, 0);
    }
    // The current folder is a setting outside the page, so it is cleared here; otherwise the next
    // test would start with the folder of a page that is gone.
    ~ImagePage() { setCurrentDocumentDir(QString(), 0); }

    // The relative path includes the subfolder. QVERIFY returns from this helper alone: after a
    // failed save the failure is recorded, but the calling test runs on.
    void picture(const QString &relative, int w, int h, QColor colour = QColor(20, 120, 220))
    {
        // The default colour is opaque, so the pictures start with alpha 255. The transparency
        // tests count from that value.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(media + QLatin1Char('/') + relative));
    }
    // Inserts a row, builds the item from the row read back by its id, and finishes the deferred
    // work before returning. The result is null when the factory makes something other than an
    // ImageItem, so callers check it first.
    ImageItem *item(const QVariantMap &columns)
    {
        QVariantMap c = columns;
        // The second argument of value() is used when the caller gave no such column. A row of
        // type text therefore keeps its type, and the position and size can be overridden the same
        // way; the layer is fixed at 65.
        c.insert(QStringLiteral("type"), c.value(QStringLiteral("type"), QStringLiteral("image")));
        for (const char *k : {"left", "top"})
            c.insert(QLatin1String(k), c.value(QLatin1String(k), 10));
        c.insert(QStringLiteral("width"), c.value(QStringLiteral("width"), 40));
        c.insert(QStringLiteral("height"), c.value(QStringLiteral("height"), 30));
        c.insert(QStringLiteral("layer"), 65);
        const int id = scenefixture::insertRow(pageId, c);
        auto *made = dynamic_cast<ImageItem *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
        runPostprocessing();
        return made;
    }
};

QVariantMap picture(const QString &src, const QString &author = QString())
{
    // An empty author stands for a row the user may change: the tests convert and switch such
    // pictures without a refusal. The author pupil is the one that gets refused, while teacher is
    // accepted.
    return {{QStringLiteral("src"), src}, {QStringLiteral("created_by"), author}};
}

// Answers the integer question with the value, every message box with OK.
test::ModalAnswerer::Answer answerInt(int value)
{
    // The value is captured by copy because the answer runs later, when the dialog opens, and the
    // parameter of answerInt is gone by then.
    return [value](QWidget *w) {
        // Input dialogs and message boxes are QDialogs too, so the general branch has to come
        // last. Placed first, it would accept the number question without setting the value.
        if (auto *input = qobject_cast<QInputDialog *>(w)) {
            input->setIntValue(value);
            input->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
            // button() gives null when the box has no OK button; such a box is accepted as a
            // dialog instead.
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        } else if (auto *d = qobject_cast<QDialog *>(w)) {
            d->accept();
        }
    };
}

QString column(int id, const char *name)
{
    // Reads the database, not the item, so a test sees what was really written to the row. The
    // column name is put into the text because SQL cannot bind a name as a value.
    return scenefixture::value(QStringLiteral("select %1 from items where id = %2").arg(QLatin1String(name)).arg(id))
        .toString();
}

} // namespace

class TestImageItemCommands : public QObject {
    Q_OBJECT

private slots:
    void alphaCap_data()
    {
        // The value is the transparency asked for, so the highest alpha left is 255 - value, and
        // the result is the smaller of that and the pixel's own alpha.
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("0 changes nothing") << 255 << 0 << 255;
        QTest::newRow("255 makes it transparent") << 255 << 255 << 0;
        // The cap is 255 - 100 = 155. An alpha of 128 is already below it and must not be raised
        // to 155.
        QTest::newRow("half transparent below the cap stays") << 128 << 100 << 128;
        QTest::newRow("opaque is capped") << 255 << 100 << 155;
        QTest::newRow("at the cap stays") << 155 << 100 << 155;
    }
    void alphaCap()
    {
        QFETCH(int, alpha);
        QFETCH(int, value);
        QFETCH(int, result);
        // The sides differ and the pixel checked is the last one, (3, 2), so mixing up width and
        // height or stopping a row early would show. The colour is compared as well: only the
        // alpha may change.
        QImage image(4, 3, QImage::Format_ARGB32);
        image.fill(qRgba(200, 100, 50, alpha));
        const QImage capped = capImageAlpha(image, value);
        QCOMPARE(capped.format(), QImage::Format_ARGB32);
        QCOMPARE(capped.pixel(3, 2), qRgba(200, 100, 50, result));
        // Pictures of other formats become 32-bit ARGB first.
        QCOMPARE(capImageAlpha(image.convertToFormat(QImage::Format_RGB32), value).pixel(0, 0),
                 qRgba(200, 100, 50, std::min(255, 255 - value)));
    }

    // "Nastavit průhlednost..." keeps the capped picture in the window's store;
    // another author's picture is refused with its author named.
    void transparencyIsStoredForTheAuthorOnly()
    {
        // The host is not handed to the page or the item; the test just keeps it alive while the
        // item works.
        ImagePage page(QStringLiteral("alpha"));
        PictureHost host;
        page.picture(QStringLiteral("images/a.png"), 40, 30);
        ImageItem *own = page.item(picture(QStringLiteral("images/a.png"), QStringLiteral("teacher")));
        QVERIFY(own);
        {
            // The block ends the answerer before the second one is made further down, so the
            // titles and texts of the two dialogs stay apart.
            test::ModalAnswerer answer(answerInt(100));
            own->setAlpha();
        }
        QCOMPARE(host.fills.size(), 1);
        QCOMPARE(host.fills.first().itemId, own->id);
        QCOMPARE(host.fills.first().path, QStringLiteral("images/a.png"));
        QCOMPARE(host.fills.first().natural, QSize(40, 30));
        // 255 - 100 = 155. The stored bitmap and the picture shown by the item must agree.
        QCOMPARE(qAlpha(host.fills.first().image.pixel(5, 5)), 155);
        QCOMPARE(qAlpha(own->picture().pixel(5, 5)), 155);

        ImageItem *foreign = page.item(picture(QStringLiteral("images/a.png"), QStringLiteral("pupil")));
        QVERIFY(foreign);
        // Answering 255 would make the picture fully transparent if the question were asked after
        // all, so the alpha of 255 checked at the end proves that nothing was applied.
        test::ModalAnswerer refusal(answerInt(255));
        foreign->setAlpha();
        QCOMPARE(refusal.titles(), QStringList{QStringLiteral("Nelze měnit")});
        QCOMPARE(refusal.texts(), QStringList{QStringLiteral("Položka patří uživateli pupil")});
        QCOMPARE(host.fills.size(), 1);
        QCOMPARE(qAlpha(foreign->picture().pixel(5, 5)), 255);
    }

    // Without the window's store the entry is disabled.
    void transparencyNeedsTheStore()
    {
        ImagePage page(QStringLiteral("nostore"));
        test::RecordingSceneHost host;
        page.picture(QStringLiteral("images/a.png"), 10, 10);
        ImageItem *item = page.item(picture(QStringLiteral("images/a.png")));
        QVERIFY(item);
        QMenu *menu = item->prepareContextMenu();
        for (QAction *a : menu->actions()) {
            // Entries are found by their label, so a changed label has to be changed here too.
            // Both entries that alter the bitmap are off, while the conversion to text, which
            // changes the row, stays on.
            if (a->text() == QLatin1String("Nastavit průhlednost...") || a->text() == QLatin1String("Upravit obrázek..."))
                QVERIFY(!a->isEnabled());
            if (a->text() == QLatin1String("Převést na text s náhledem"))
                QVERIFY(a->isEnabled());
        }
    }

    void paintedBaseSize_data()
    {
        // Level 1 is a high-resolution picture, 0 a normal one and -1 a low-resolution copy. For
        // level 1 the scale is base / before, and the new base is painted * scale.
        QTest::addColumn<int>("level");
        QTest::addColumn<QSize>("base");
        QTest::addColumn<QSize>("before");
        QTest::addColumn<QSize>("painted");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<double>("scale");
        // The scale is 1000 / 2000 = 0.5, so cropping the painted picture to 1800 x 1000 gives a
        // base of 900 x 500.
        QTest::newRow("high resolution cropped") << 1 << QSize(1000, 500) << QSize(2000, 1000) << QSize(1800, 1000)
                                                 << QSize(900, 500) << 0.5;
        QTest::newRow("high resolution, same size") << 1 << QSize(1000, 500) << QSize(2000, 1000)
                                                    << QSize(2000, 1000) << QSize(1000, 500) << 0.5;
        // The scale is 3 / 2 = 1.5, and one painted pixel gives 1.5, which rounds to 2.
        QTest::newRow("high resolution, halves away from zero")
            << 1 << QSize(3, 3) << QSize(2, 2) << QSize(1, 1) << QSize(2, 2) << 1.5;
        // Without a known base there is nothing to scale: the base stays unknown and the scale is
        // reported as -1.
        QTest::newRow("high resolution, base unknown") << 1 << QSize(-1, -1) << QSize(200, 100) << QSize(100, 100)
                                                       << QSize(-1, -1) << -1.0;
        // At level 0 the painted size becomes the base itself, with scale 1.
        QTest::newRow("normal picture") << 0 << QSize(200, 100) << QSize(200, 100) << QSize(150, 90)
                                        << QSize(150, 90) << 1.0;
        // A low-resolution copy keeps the base of 800 x 400 whatever was painted, and the scale of
        // -1 says that none applies.
        QTest::newRow("low-resolution copy") << -1 << QSize(800, 400) << QSize(200, 100) << QSize(150, 90)
                                             << QSize(800, 400) << -1.0;
    }
    void paintedBaseSize()
    {
        QFETCH(int, level);
        QFETCH(QSize, base);
        QFETCH(QSize, before);
        QFETCH(QSize, painted);
        QFETCH(QSize, expected);
        QFETCH(double, scale);
        // Starts at 0, a scale that no row expects, so a function that left it unset would fail.
        double sx = 0, sy = 0;
        QCOMPARE(zt::paintedBaseSize(static_cast<signed char>(level), base, before, painted, &sx, &sy), expected);
        QCOMPARE(sx, scale);
    }

    // Painting that moves the picture's corner by (10, 0) moves its image maps
    // by 10 picture pixels; the bitmap goes to the store.
    void paintingMovesTheImageMaps()
    {
        ImagePage page(QStringLiteral("paint"));
        PictureHost host;
        page.picture(QStringLiteral("images/p.png"), 100, 50);
        // The row is inserted by hand instead of through item(), because the image map needs the
        // row's id and has to be in the database before the item is built.
        const int id = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("image")},
                                                             {QStringLiteral("src"), QStringLiteral("images/p.png")},
                                                             {QStringLiteral("width"), 100},
                                                             {QStringLiteral("height"), 50}});
        QSqlQuery q;
        // A region is a list of x,y corners separated by semicolons, here a square of 20 pixels at
        // the picture's top left corner.
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                 "values(?, '0,0;20,0;20,20;0,20', 0, '', 0, '')"));
        q.addBindValue(id);
        QVERIFY(q.exec());
        auto *item = dynamic_cast<ImageItem *>(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id)));
        runPostprocessing();
        QVERIFY(item);
        host.paint = [](QImage &image, QPoint *offset) {
            // The picture grows from 100 to 110 pixels; the offset set below says that the old
            // corner now lies 10 pixels from the left edge.
            QImage wider(image.width() + 10, image.height(), QImage::Format_ARGB32);
            wider.fill(Qt::red);
            image = wider;
            *offset = QPoint(10, 0);
            return true;
        };
        item->edit();
        QCOMPARE(host.painterRuns, 1);
        QCOMPARE(host.fills.size(), 1);
        QCOMPARE(host.fills.first().natural, QSize(110, 50));
        QCOMPARE(item->picture().size(), QSize(110, 50));
        // Read back from the database: 10 is added to each x and the y values stay, so 20,20
        // becomes 30,20.
        QCOMPARE(scenefixture::value(QStringLiteral("select region from image_maps where image_id = %1").arg(id))
                     .toString(),
                 QStringLiteral("10,0;30,0;30,20;10,20"));
        QVERIFY(host.log.contains(QStringLiteral("mediaChanged image")));
    }

    // The menu's painting of another author's picture is refused; a page
    // script's painting that stores nothing opens the painter and changes only
    // the picture shown.
    void paintingAnotherAuthorsPicture()
    {
        ImagePage page(QStringLiteral("foreign"));
        PictureHost host;
        host.paint = [](QImage &image, QPoint *) {
            image.fill(Qt::yellow);
            return true;
        };
        page.picture(QStringLiteral("images/f.png"), 20, 20);
        ImageItem *item = page.item(picture(QStringLiteral("images/f.png"), QStringLiteral("pupil")));
        QVERIFY(item);
        {
            test::ModalAnswerer refusal(answerInt(0));
            item->edit();
            QCOMPARE(refusal.texts(), QStringList{QStringLiteral("Položka patří uživateli pupil")});
        }
        // Checked before the second call, so the one run counted afterwards must come from
        // edit(true, false).
        QCOMPARE(host.painterRuns, 0);
        item->edit(true, false);
        QCOMPARE(host.painterRuns, 1);
        // The yellow picture is on the item but not in the store.
        QVERIFY(host.fills.isEmpty());
        QCOMPARE(QColor(item->picture().pixel(3, 3)), QColor(Qt::yellow));
    }

    // Painting a text shown as a picture first turns it back into a picture;
    // when that is refused the painter does not open.
    void paintingATextRowConvertsItFirst()
    {
        ImagePage page(QStringLiteral("text"));
        PictureHost host;
        // The painter reports no change, so this test looks at whether it opens, not at what it
        // paints.
        host.paint = [](QImage &, QPoint *) { return false; };
        // With this document setting a text row that has a preview is shown as a picture, which is
        // why item() can return an ImageItem for it.
        page.doc->setDocumentTxt2Img(true);
        page.picture(QStringLiteral("images/t.png"), 20, 20);
        // In a text row src holds the text and prev_img the path of the preview. Turning it back
        // into a picture moves that path to src.
        QVariantMap text{{QStringLiteral("type"), QStringLiteral("text")},
                         {QStringLiteral("src"), QStringLiteral("<p>Ahoj</p>")},
                         {QStringLiteral("prev_img"), QStringLiteral("images/t.png")}};
        ImageItem *own = page.item(text);
        QVERIFY(own);
        {
            test::ModalAnswerer yes(test::clickButton(QMessageBox::Yes));
            own->edit();
            QCOMPARE(yes.titles(), QStringList{QStringLiteral("Informace")});
        }
        QCOMPARE(column(own->id, "type"), QStringLiteral("image"));
        QCOMPARE(column(own->id, "src"), QStringLiteral("images/t.png"));
        // The field of the item has to follow the row; a stale src would still hold the text.
        QCOMPARE(own->src, QStringLiteral("images/t.png"));
        QCOMPARE(host.painterRuns, 1);

        text.insert(QStringLiteral("created_by"), QStringLiteral("pupil"));
        ImageItem *foreign = page.item(text);
        QVERIFY(foreign);
        foreign->createdBy.clear(); // the menu would let it through; the document refuses
        // Yes is pressed where it is offered, and other dialogs are accepted. Both kinds are
        // needed here: the question about the conversion and then the message that it failed.
        test::ModalAnswerer answers([](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->button(QMessageBox::Yes))
                box->button(QMessageBox::Yes)->click();
            else if (auto *d = qobject_cast<QDialog *>(w))
                d->accept();
        });
        // More than one dialog follows from a single edit(), so the answerer has to stay active
        // after the first.
        answers.setRepeat(true);
        foreign->edit();
        QVERIFY(answers.texts().contains(QStringLiteral("Při převodu došlo k chybě.")));
        QCOMPARE(column(foreign->id, "type"), QStringLiteral("text"));
        // Still the one run from the own picture above: the refused conversion stopped edit()
        // before the painter.
        QCOMPARE(host.painterRuns, 1);
    }

    void imageToTextTwice()
    {
        ImagePage page(QStringLiteral("totext"));
        PictureHost host;
        page.picture(QStringLiteral("images/i.png"), 20, 20);
        ImageItem *item = page.item(picture(QStringLiteral("images/i.png")));
        QVERIFY(item);
        // The menu is prepared first because the test later reads the state of its symbol entry.
        item->prepareContextMenu();
        {
            test::ModalAnswerer ok(test::clickButton(QMessageBox::Ok));
            item->switchImageToText();
            QCOMPARE(ok.titles(), QStringList{QStringLiteral("Upozornění")});
        }
        QCOMPARE(column(item->id, "type"), QStringLiteral("text"));
        // The path moves from src to prev_img, the reverse of what painting a text row does.
        QCOMPARE(column(item->id, "prev_img"), QStringLiteral("images/i.png"));
        QCOMPARE(item->prevImg, QStringLiteral("images/i.png"));
        // A text row needs prev_img for the path of its preview, while a picture row keeps its
        // symbol switch, Y or N, in the same column.
        QVERIFY(!item->switchSymbolAction()->isVisible());
        // Still showing the same picture, now as the preview of a text.
        QCOMPARE(item->pictureSource(), QStringLiteral("images/i.png"));
        test::ModalAnswerer again(test::clickButton(QMessageBox::Ok));
        item->switchImageToText();
        QCOMPARE(again.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(again.texts(), QStringList{QStringLiteral("Už jde o text s asociovaným náhledem.")});
    }

    void timelineRefusals()
    {
        ImagePage page(QStringLiteral("timeline"));
        PictureHost host;
        page.picture(QStringLiteral("images/l.png"), 20, 20);
        ImageItem *foreign = page.item(picture(QStringLiteral("images/l.png"), QStringLiteral("pupil")));
        QVERIFY(foreign);
        {
            test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
            foreign->switchImageToTimeLine();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Nelze měnit")});
        }
        QCOMPARE(column(foreign->id, "type"), QStringLiteral("image"));
        ImageItem *own = page.item(picture(QStringLiteral("images/l.png")));
        QVERIFY(own);
        // The id is saved before the conversion, which puts a new item in place of this one.
        // Afterwards the old pointer is just compared, not followed.
        const int id = own->id;
        own->switchImageToTimeLine();
        QCOMPARE(column(id, "type"), QStringLiteral("timeline"));
        QVERIFY(!page.scene->items().contains(own));
        // The picture stays on the page, now as a strip.
        auto *strip = dynamic_cast<TimeLineItem *>(page.scene->fileItemById(id));
        QVERIFY(strip);
        // The picture may arrive after the strip is created, so the check runs the event loop and
        // repeats for up to 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(strip->showsPicture(), 3000);
    }

    // With active areas shown, the pointer over an image map of a strip
    // outlines the region where the picture lies in the box (here scrolled
    // to the middle of a picture twice as wide as the box); leaving takes the
    // outline away.
    void timelineOutlinesTheImageMapUnderThePointer()
    {
        // Turns on the showing of active areas, the condition for outlining a region under the
        // pointer.
        struct HighlightHost : PictureHost {
            bool isShowOverstrikeOn() override { return true; }
        } host;
        ImagePage page(QStringLiteral("timeline-hover"));
        page.picture(QStringLiteral("images/strip.png"), 200, 50);
        // At 1:1 the picture is 200 wide in a box of 100, so (200 - 100) / 2 = 50 picture pixels
        // are hidden on the left at the start.
        const int id = scenefixture::insertRow(page.pageId, {{"type", "timeline"}, {"src", "images/strip.png"},
                                                             {"left", 10}, {"top", 10}, {"width", 100},
                                                             {"height", 50}, {"zoom", "1:1"}, {"layer", 65}});
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                 "values(?, '60,0;100,0;100,40;60,40', 0, '0', 0, '0')"));
        q.addBindValue(id);
        QVERIFY(q.exec());
        auto *strip = dynamic_cast<TimeLineItem *>(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id)));
        QVERIFY(strip);
        runPostprocessing();
        QTRY_VERIFY_WITH_TIMEOUT(strip->showsPicture(), 3000);
        QCOMPARE(strip->imageMaps.size(), 1);
        // Sends the event straight to the strip, without a real pointer. The position is given
        // both in the strip's and in the scene's coordinates so that the two agree.
        const auto hover = [&](QEvent::Type type, const QPointF &at) {
            QGraphicsSceneHoverEvent event(type);
            event.setPos(at);
            event.setScenePos(strip->mapToScene(at));
            page.scene->sendEvent(strip, &event);
        };
        // The picture starts centred: picture x 50 lies at the box's left edge.
        hover(QEvent::GraphicsSceneHoverEnter, QPointF(80, 45));
        // The box point (80, 45) is the picture point (130, 45), which is right of the region's
        // edge at 100 and below its edge at 40.
        QVERIFY(strip->overstrikePolygons().isEmpty());
        // The box point (20, 20) is the picture point (70, 20), inside the region from 60 to 100.
        hover(QEvent::GraphicsSceneHoverMove, QPointF(20, 20));
        QCOMPARE(strip->overstrikePolygons().size(), 1);
        // The region starts at 60 - 50 = 10 in the box and is 40 wide and high. The outline is in
        // scene coordinates, hence mapToScene.
        QCOMPARE(strip->overstrikePolygons().first()->polygon().boundingRect().toRect(),
                 QRect(strip->mapToScene(10, 0).toPoint(), QSize(40, 40)));
        // The point still lies inside the region, so it is the leave event itself that has to
        // remove the outline.
        hover(QEvent::GraphicsSceneHoverLeave, QPointF(20, 20));
        QVERIFY(strip->overstrikePolygons().isEmpty());
    }

    // Leaving the symbol for a picture whose file is missing keeps the symbol.
    void symbolSwitch()
    {
        ImagePage page(QStringLiteral("symbol"));
        page.picture(QStringLiteral("images/s.png"), 20, 20);
        ImageItem *item = page.item(picture(QStringLiteral("images/s.png")));
        QVERIFY(item);
        item->prepareContextMenu();
        item->switchSymbol();
        QCOMPARE(column(item->id, "prev_img"), QStringLiteral("Y"));
        // The label names what the next switch will do, so a shown symbol offers the picture.
        QCOMPARE(item->switchSymbolAction()->text(), QStringLiteral("Změnit na obrázek"));
        item->switchSymbol();
        QCOMPARE(column(item->id, "prev_img"), QStringLiteral("N"));
        QCOMPARE(item->switchSymbolAction()->text(), QStringLiteral("Změnit na symbol"));

        // No file of this name is written to the media folder, and the row starts out as a symbol.
        QVariantMap gone = picture(QStringLiteral("images/gone.png"));
        gone.insert(QStringLiteral("prev_img"), QStringLiteral("Y"));
        gone.insert(QStringLiteral("created_by"), QStringLiteral("pupil"));
        ImageItem *missing = page.item(gone);
        QVERIFY(missing);
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        missing->switchSymbol();
        // The picture belongs to pupil as well, yet the message expected is the one about the
        // missing file.
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Obrázek images/gone.png nenalezen.")});
        // Neither the row nor the field may change when the switch fails, or the two would
        // disagree about what is shown.
        QCOMPARE(column(missing->id, "prev_img"), QStringLiteral("Y"));
        QCOMPARE(missing->prevImg, QStringLiteral("Y"));
    }

    void albumOfThePicture()
    {
        ImagePage page(QStringLiteral("album"));
        PictureHost host;
        page.picture(QStringLiteral("images/a.png"), 20, 20);
        ImageItem *item = page.item(picture(QStringLiteral("images/a.png")));
        QVERIFY(item);
        test::ModalAnswerer answer([](QWidget *w) {
            if (auto *input = qobject_cast<QInputDialog *>(w)) {
                input->setTextValue(QStringLiteral("Výlet"));
                input->accept();
            }
        });
        item->createAlbum();
        // toInt gives 0 for an empty column, so a positive number shows that the new album's id
        // was written to the picture's row.
        const int album = column(item->id, "album_id").toInt();
        QVERIFY(album > 0);
        QCOMPARE(scenefixture::value(QStringLiteral("select name from photo_albums where id = %1").arg(album))
                     .toString(),
                 QStringLiteral("Výlet"));
        // The dock must be asked for the same album that the row now names.
        QVERIFY(host.log.contains(QStringLiteral("showAlbumInDock %1").arg(album)));
    }
};

ZT_TEST_MAIN(TestImageItemCommands)
#include "tst_imageitemcommands.moc"
