// The icon items of media (Flash, sound, video, album): made from their rows,
// tinted by who made them, the click action that a deactivated item or the
// no-action tool withholds and a forced action still runs, the sound played in
// the item's own player, an unreadable Flash file reported, and edited rows.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/albumitem.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/flashitem.h"
#include "scene/items/media/videoitem.h"
#include "scene/items/media/multimediaaudioplayer.h"
#include "platform/mediaplayer.h"
#include "scene/loading/pageitemfactory.h"
#include "support/recordingscenehost.h"


#include <QMessageBox>

using namespace zt;
using scenefixture::Page;

namespace {

// The host logs the album call with its id, so counting one full string in the log checks both
// that the action ran and that it named the right album.
class AlbumHost : public test::RecordingSceneHost {
public:
    void showAlbumInDock(int albumId) override { log << QStringLiteral("showAlbumInDock %1").arg(albumId); }
};

// The current document directory is shared by the whole program, and this struct holds it for the
// lifetime of one page. The destructor clears it and does not bring back an earlier value, so two
// such pages must not be alive at once.
struct MediaPage : Page {
    QString media;
    explicit MediaPage(const QString &name) : Page(name)
    {
        // The media folder lies beside the document and is named after it: a document d.x has its
        // media in d.x.files.
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media);
        setCurrentDocumentDir(media, 0);
    }
    // Without this a later test would resolve relative paths such as audio/tone.wav against the
    // folder of a page that is gone.
    ~MediaPage() { setCurrentDocumentDir(QString(), 0); }

    // The row goes through the database and is read back before the factory sees it, so the item
    // is built from stored columns and not from the map. The result is null when the factory makes
    // nothing or an item of another class, and callers have to check it.
    GraphicsFilePixmapItem *item(const QString &type, const QVariantMap &more = QVariantMap())
    {
        QVariantMap c = more;
        c.insert(QStringLiteral("type"), type);
        // A value from the caller wins over the default, because the lookup reads the copy that
        // already holds the caller's columns. The type and the layer are set without such a lookup
        // and replace whatever was passed.
        c.insert(QStringLiteral("left"), c.value(QStringLiteral("left"), 30));
        c.insert(QStringLiteral("top"), c.value(QStringLiteral("top"), 30));
        c.insert(QStringLiteral("width"), c.value(QStringLiteral("width"), 48));
        c.insert(QStringLiteral("height"), c.value(QStringLiteral("height"), 48));
        c.insert(QStringLiteral("layer"), 65);
        const int id = scenefixture::insertRow(pageId, c);
        auto *made =
            dynamic_cast<GraphicsFilePixmapItem *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
        // A new item waits in a queue for its picture. Emptying the queue here means that the
        // tests get an item that already shows something.
        runPostprocessing();
        return made;
    }
    void click(QGraphicsItem *item)
    {
        // The point is taken in the item's own coordinates and then mapped, so the click lands
        // inside wherever the item stands. With the defaults of 30, 30 and 48 x 48 at zoom 1 it is
        // 40, 40 in the scene. Press and release share it, which makes the gesture a click and not
        // a drag.
        const QPointF at = item->mapToScene(QPointF(10, 10));
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
    }
};

// The colour of the most opaque pixel of the picture.
QRgb opaquePixel(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The scan goes row by row and ends at the first pixel with alpha 255. Half-transparent edge
    // pixels are passed over, since their colour may be blended and would not compare exactly.
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 255)
                return argb.pixel(x, y);
    // The result for a picture without an opaque pixel has alpha 0, which tells it from opaque
    // black, 0xff000000.
    return 0;
}

} // namespace

class TestIconMediaItems : public QObject {
    Q_OBJECT

private slots:
    // A null from the helper stays null through the second cast, so a row that yields no item
    // fails here just as one that yields the wrong class does.
    void factoryMakesTheFourClasses()
    {
        MediaPage page(QStringLiteral("factory"));
        QVERIFY(dynamic_cast<FlashItem *>(page.item(QStringLiteral("flash"))));
        QVERIFY(dynamic_cast<AudioItem *>(page.item(QStringLiteral("audio"))));
        QVERIFY(dynamic_cast<VideoItem *>(page.item(QStringLiteral("video"))));
        QVERIFY(dynamic_cast<AlbumItem *>(page.item(QStringLiteral("album"))));
    }

    // Without a preview picture each item shows its symbol: blue for no
    // author, plain for the document's author, green for the signed-in user,
    // red for anybody else.
    void symbolsTintedByAuthor_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QRgb>("orMask"); // 0: the plain symbol
        // Four types with four authors give sixteen rows. The mask is a plain 24-bit colour
        // without alpha, which is why the comparison below cuts the alpha off.
        for (const char *type : {"flash", "audio", "video", "album"}) {
            QTest::addRow("%s, nobody", type) << type << QString() << QRgb(0x0000ff);
            QTest::addRow("%s, document author", type) << type << QStringLiteral("author") << QRgb(0);
            QTest::addRow("%s, signed in", type) << type << QStringLiteral("teacher") << QRgb(0x00ff00);
            QTest::addRow("%s, another", type) << type << QStringLiteral("pupil") << QRgb(0xff0000);
        }
    }
    void symbolsTintedByAuthor()
    {
        QFETCH(QString, type);
        QFETCH(QString, author);
        QFETCH(QRgb, orMask);
        MediaPage page(QStringLiteral("tint"));
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("update documents set created_by = 'author'")));
        // The update above went straight to the table, past the record that the document object
        // keeps in memory. Without the reload the row by "author" would still be compared with the
        // old owner.
        page.doc->reloadDocumentRecord();
        QCOMPARE(page.doc->document().createdBy, QStringLiteral("author"));
        GraphicsFilePixmapItem *item = page.item(type, {{QStringLiteral("created_by"), author}});
        QVERIFY(item);
        // The flash symbol is stored under the name anim; the other three pictures are named after
        // their type.
        const QImage symbol(QStringLiteral(":/general/resources/images/%1.png")
                                .arg(type == QLatin1String("flash") ? QStringLiteral("anim") : type));
        QVERIFY(!symbol.isNull());
        const QRgb plain = opaquePixel(symbol);
        const QRgb shown = opaquePixel(item->defaultIcon().toImage());
        // Tinting sets bits and clears none. A plain 0x204060 with the green mask 0x00ff00 becomes
        // 0x20ff60, and the mask 0 leaves it as it is.
        QCOMPARE(shown & 0xffffff, (plain | orMask) & 0xffffff);
        // The item shows that symbol at its size.
        QCOMPARE(item->pixmap().size(), QSize(48, 48));
    }

    // A click runs the action unless the item is deactivated or the tool bar
    // withholds actions; a forced action runs on a deactivated item too.
    void clickActionAndItsExceptions()
    {
        MediaPage page(QStringLiteral("click"));
        // The host is not handed to the page or the item. Constructing it is enough for the item's
        // action to reach its log.
        AlbumHost host;
        const int album = page.doc->createPhotoAlbum({}, QStringLiteral("Výlet"));
        QVERIFY(album > 0);
        GraphicsFilePixmapItem *item = page.item(QStringLiteral("album"), {{QStringLiteral("album_id"), album}});
        QVERIFY(item);
        const QString shown = QStringLiteral("showAlbumInDock %1").arg(album);
        page.click(item);
        QCOMPARE(host.log.count(shown), 1);
        // A drag is no click.
        scenefixture::drag(page.scene.get(), item, QPointF(40, 40), QPointF(90, 40));
        QCOMPARE(host.log.count(shown), 1);

        // The count has to stay at 1 through both refusals, by the host here and by the item
        // below. The forced action then makes it 2, and the first release of the double click 3.
        host.actionsSuppressed = true;
        page.click(item);
        QCOMPARE(host.log.count(shown), 1);
        host.actionsSuppressed = false;

        item->deactivated = true;
        page.click(item);
        QCOMPARE(host.log.count(shown), 1);
        item->doAction(true);
        QCOMPARE(host.log.count(shown), 2);

        // A double click adds no second action.
        item->deactivated = false;
        // A double click reaches an item as press, release, double click, release: the double
        // click event stands in for the second press. The first release has already run the
        // action, so the last one must add nothing.
        const QPointF at = item->mapToScene(QPointF(10, 10));
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseDoubleClick, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        QCOMPARE(host.log.count(shown), 3);
    }

    // A sound plays in the item's own player window, made at the first click.
    void soundPlaysInItsOwnPlayer()
    {
        MediaPage page(QStringLiteral("audio"));
        test::RecordingSceneHost host;
        // The page creates just the media folder itself, and QFile::copy does not create missing
        // folders.
        QDir().mkpath(page.media + QStringLiteral("/audio"));
        QVERIFY(QFile::copy(test::TestEnv::dataDir() + QStringLiteral("/media/tone.wav"),
                            page.media + QStringLiteral("/audio/tone.wav")));
        auto *item = dynamic_cast<AudioItem *>(
            page.item(QStringLiteral("audio"), {{QStringLiteral("src"), QStringLiteral("audio/tone.wav")}}));
        QVERIFY(item);
        QVERIFY(!item->player());
        page.click(item);
        QVERIFY(item->player());
        auto *player = qobject_cast<zt::MultimediaAudioPlayer *>(item->player());
        QVERIFY(player);
        QCOMPARE(player->windowTitle(), QStringLiteral("Přehrávač zvuku - tone.wav"));
        QVERIFY(player->isVisible());
        // A visible window does not prove that anything plays. A delivered buffer shows that the
        // file was opened and decoded, which takes time, hence the wait of up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(player->mediaPlayer() && player->mediaPlayer()->audioBuffersDelivered() > 0, 10000);
        zt::AbstractAudioPlayer *first = item->player();
        page.click(item);
        // Comparing the pointers shows that the second click reuses the player and does not open
        // another window.
        QCOMPARE(item->player(), first);
    }

    void unreadableFlashFileIsReported()
    {
        MediaPage page(QStringLiteral("flash"));
        test::RecordingSceneHost host;
        auto *item = dynamic_cast<FlashItem *>(
            page.item(QStringLiteral("flash"), {{QStringLiteral("src"), QStringLiteral("swf/gone.swf")}}));
        QVERIFY(item);
        // The message box runs its own event loop inside the click, so the answerer must exist
        // before the click; otherwise the test would hang on the open box.
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        page.click(item);
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(),
                 QStringList{QStringLiteral("Soubor \"%1\" nelze použít.")
                                 .arg(QDir::toNativeSeparators(page.media + QStringLiteral("/swf/gone.swf")))});
        // Asked once whether the files lie in the home copy, then kept.
        QCOMPARE(item->filesPresent(), 0);
        // The value -1 stands for "not asked yet". The call gets it by reference and leaves 0 in
        // it, the same answer that the item kept for itself.
        int present = -1;
        test::ModalAnswerer again(test::clickButton(QMessageBox::Ok));
        QVERIFY(!openFlashFile(false, QStringLiteral("swf/gone.swf"), QString(), item->id, present));
        QCOMPARE(present, 0);
    }

    // An edited row is stored and the icon keeps its picture's proportions.
    void editedRowKeepsTheProportions()
    {
        MediaPage page(QStringLiteral("apply"));
        GraphicsFilePixmapItem *item = page.item(QStringLiteral("video"));
        QVERIFY(item);
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.left = 100;
        row.top = 120;
        row.width = 96;
        // The height of 30 does not survive. The width of 96 decides, and the square picture of
        // the 48 x 48 item gives a height of 96.
        row.height = 30;
        row.layer = 75;
        item->applyRow(row, true);
        QCOMPARE(item->pos(), QPointF(100, 120));
        QCOMPARE(item->width, 96);
        QCOMPARE(item->height, 96);
        QCOMPARE(item->zValue(), 75.0);
        const FileItem stored = ScrivoFile::selectItemsById(item->id);
        QCOMPARE(stored.left, 100);
        QCOMPARE(stored.width, 96);
        QCOMPARE(stored.layer, 75);
    }
};

ZT_TEST_MAIN(TestIconMediaItems)
#include "tst_iconmediaitems.moc"
