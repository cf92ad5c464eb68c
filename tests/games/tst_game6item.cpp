// The fill-in game's page item: the frame and the colours it draws, the
// mascot's press in presentation and its drag while the page is edited, the
// geometry the file gives and the one a release writes back, the texts' markup
// kept through that writing, and the files a locked item or a game window
// leave alone.

#include "configfiles.h"
#include "game6fixture.h"
#include "gamefixture.h"
#include "games/fillin/game6item.h"
#include "games/fillin/game6itemanimation.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMainWindow>

using game6fixture::Config;
using zt::Game6Item;

namespace {

int game6itemCount(const QImage &image, const QRect &rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

void game6itemMouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &scenePos,
                    const QPointF &lastScenePos, const QPoint &screenPos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setScenePos(scenePos);
    event.setLastScenePos(lastScenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setScreenPos(screenPos);
    event.setButtonDownScenePos(Qt::LeftButton, lastScenePos);
    event.setButtonDownScreenPos(Qt::LeftButton, QPoint(0, 0));
    scene->sendEvent(item, &event);
}

// The attributes of the file's first element of that name, as "name=value" in
// the order left, top, width, height.
QString game6itemPlace(const QByteArray &xml, const QString &element)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return QStringLiteral("unreadable");
    const QDomElement found = document.elementsByTagName(element).item(0).toElement();
    QStringList values;
    for (const char *name : {"left", "top", "width", "height"})
        values << found.attribute(QLatin1String(name));
    return values.join(QLatin1Char(' '));
}

} // namespace

class TestGame6Item : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    static QString configPath() { return game6fixture::configPath(); }
    Game6Item *insert(const QByteArray &xml) { return game6fixture::insertGame(window.get(), xml); }
    static QImage shot(Game6Item *item)
    {
        item->setSelected(false);
        return item->gameWidget()->grab().toImage();
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    void frame_data()
    {
        QTest::addColumn<int>("border");
        QTest::newRow("none") << 0;
        QTest::newRow("3 pixels") << 3;
    }
    void frame()
    {
        QFETCH(int, border);
        Config config;
        config.border = border;
        config.borderColour = QStringLiteral("#ff0000ff");
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        QCOMPARE(item->borderWidth(), border);
        const QImage image = shot(item);
        QCOMPARE(image.size(), QSize(600, 300));
        const QRgb blue = qRgb(0, 0, 255);
        const QRgb background = qRgb(0x7f, 0xbe, 0x89);
        // A pen of width 3 on the edge: one pixel inside the widget is
        // covered, the next one not.
        QCOMPARE(image.pixel(300, 0), border ? blue : background);
        QCOMPARE(image.pixel(0, 150), border ? blue : background);
        QCOMPARE(image.pixel(300, 1), border ? blue : background);
        QCOMPARE(image.pixel(300, 3), background);
        QCOMPARE(image.pixel(599, 150), border ? blue : background);
    }

    // After the check a found mistake shows its correction on green without
    // a line; a marked right word stays struck through on red.
    void correctionOnGreen()
    {
        Game6Item *item = insert(game6fixture::correctionsConfig().xml());
        QVERIFY(item);
        zt::Game6ItemW *game = item->gameWidget();
        const int wrong = game6fixture::wordIndex(game, QStringLiteral("bil"));
        const int right = game6fixture::wordIndex(game, QStringLiteral("doma"));
        game->pressAt(game6fixture::centreOf(game, wrong));
        game->pressAt(game6fixture::centreOf(game, right));
        item->on_submit();
        const QImage image = shot(item);
        const QRect found = game->currentWords().at(wrong).rect;
        const QRect marked = game->currentWords().at(right).rect;
        const QRgb green = qRgb(0, 255, 0);
        const QRgb red = qRgb(255, 0, 0);
        QVERIFY(game6itemCount(image, found, green) > found.width() * found.height() / 3);
        QCOMPARE(game6itemCount(image, marked, green), 0);
        QVERIFY(game6itemCount(image, marked, red) > marked.width() * marked.height() / 3);
        // The strike-through line in the corrected colour (#ff0000) runs
        // through the middle of the red word, and none through the green one.
        const int middle = int(marked.top() + marked.height() * 0.5);
        QCOMPARE(game6itemCount(image, QRect(marked.left(), middle, marked.width(), 1), red), marked.width());
        const int foundMiddle = int(found.top() + found.height() * 0.5);
        QCOMPARE(game6itemCount(image, QRect(found.left(), foundMiddle, found.width(), 1), red), 0);
    }

    // A gap's text is drawn in the text colour like every other word: the
    // choice colour of the file colours no text.
    void choiceColourDrawn()
    {
        Config config;
        config.texts = QStringLiteral("<text>Pes <option code=\"štěká;štěká|mňouká\">x</option>.\n</text>\n");
        QByteArray xml = config.xml();
        xml.replace("choice=\"#000000\"", "choice=\"#0000ff\"");
        Game6Item *item = insert(xml);
        QVERIFY(item);
        zt::Game6ItemW *game = item->gameWidget();
        const int gap = game6fixture::wordIndex(game, QStringLiteral("..."));
        QVERIFY(gap >= 0);
        const QImage image = shot(item);
        const auto blueish = [&image](const QRect &rect) {
            int count = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    count += qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90 ? 1 : 0;
                }
            return count;
        };
        QCOMPARE(blueish(game->currentWords().at(gap).rect), 0);
        QCOMPARE(blueish(game->currentWords().at(0).rect), 0);
    }

    // The file's geometry goes to the item and the row.
    void geometryFromFile()
    {
        Config config;
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        QCOMPARE(QRect(item->left, item->top, item->width, item->height), QRect(50, 60, 600, 300));
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(item->id);
        QCOMPARE(QRect(row.left, row.top, row.width, row.height), QRect(50, 60, 600, 300));
        QCOMPARE(item->pos(), QPointF(50, 60));
        QCOMPARE(item->animation()->pos(), QPointF(500, 250));
    }

    // Another author's row takes the file's geometry on the page but keeps its
    // stored one, without a refusal for the pupil who opened the page.
    void foreignRowNotWritten()
    {
        Config config;
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        zt::ScrivoFile *document = zt::currentDocument();
        QVERIFY(document->setItemGeometry(item->id, 10, 20, 300, 200));
        zt::FileItem row = zt::ScrivoFile::selectItemsById(item->id);
        row.createdBy = QStringLiteral("jiny.autor");
        auto boxes = configfiles::boxRecorder();
        Game6Item other(nullptr, row, false, 0);
        QCOMPARE(QRect(other.left, other.top, other.width, other.height), QRect(50, 60, 600, 300));
        const zt::FileItem stored = zt::ScrivoFile::selectItemsById(item->id);
        QCOMPARE(QRect(stored.left, stored.top, stored.width, stored.height), QRect(10, 20, 300, 200));
        QCOMPARE(boxes->answered(), 0);
    }

    // The mascot's pictures come only from inside the media folder; a new
    // game without pictures shows the game's own.
    void mascotPicturesConfined()
    {
        const QString folder = QFileInfo(game6fixture::configPath()).absolutePath();
        QDir().mkpath(folder);
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(folder + QStringLiteral("/modry.png")));
        QVERIFY(image.save(folder + QStringLiteral("/../../../../venku.png")));
        Config config;
        config.animation = QStringLiteral("width=\"80\" height=\"90\" neutral=\"modry.png\" correct=\"\" "
                                          "wrong=\"../../../../venku.png\"");
        config.animation.replace(QStringLiteral(" neutral=\"\" correct=\"\" wrong=\"\""), QString());
        QByteArray xml = config.xml();
        xml.replace(" neutral=\"\" correct=\"\" wrong=\"\" />", " />");
        Game6Item *item = insert(xml);
        QVERIFY(item);
        zt::Game6ItemAnimation *mascot = item->animation();
        QCOMPARE(mascot->widget()->size(), QSize(80, 90));
        QCOMPARE(mascot->picture().toImage().pixel(1, 1), qRgb(0, 0, 255));
        mascot->setState(QStringLiteral("wrong"));
        QVERIFY(mascot->picture().isNull());
        mascot->setState(QStringLiteral("correct"));
        QVERIFY(!mascot->picture().isNull());
        // Without left and top the mascot stands at the text area's lower right corner.
        QCOMPARE(mascot->pos(), QPointF(50 + 600 - 80, 60 + 300 - 90));
    }

    // The description a driver of the running program reads: the state, each
    // gap where it stands on the screen with its text, the mascot, the picker.
    void describesGapsAndMascot()
    {
        Config config;
        config.texts = QStringLiteral("<text>Pes <option code=\"štěká;štěká|mňouká\">x</option>.\n</text>\n");
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        zt::Game6ItemW *game = item->gameWidget();
        const QGraphicsView *view = item->scene()->views().first();
        const QRect gap = game->currentWords().at(game6fixture::wordIndex(game, QStringLiteral("..."))).rect;
        const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(item->mapToScene(QPointF(gap.topLeft()))));
        const QString text = game->describe();
        QVERIFY2(text.startsWith(QStringLiteral("state=playing type=select level=0/1 mascot=")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(":neutral")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("gaps=%1,%2,").arg(at.x()).arg(at.y())), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(":...")), qPrintable(text));
        game->pressAt(gap.center());
        QVERIFY2(game->describe().contains(QStringLiteral(":štěká|mňouká gaps=")), qPrintable(game->describe()));
    }

    // Locked (presentation), a left press on the mascot checks; unlocked it
    // is dragged, and its new place goes into the file's animation element.
    void mascotPressAndDrag()
    {
        Config config;
        config.texts = QStringLiteral("<text>Pes <option code=\"a;a|b\">a</option> 5 %ltoption.\n</text>\n");
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        QGraphicsScene *scene = item->scene();
        zt::Game6ItemAnimation *mascot = item->animation();
        QCOMPARE(mascot->scene(), scene);
        QCOMPARE(mascot->zValue(), item->zValue() + 1);

        item->locked = true;
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMousePress, QPointF(510, 260), QPointF(510, 260), QPoint());
        QVERIFY(item->gameWidget()->isEvaluated());
        QCOMPARE(mascot->state(), QStringLiteral("wrong"));
        QVERIFY2(item->gameWidget()->describe().contains(QStringLiteral(":wrong:blinking gaps=")),
                 qPrintable(item->gameWidget()->describe()));
        const QByteArray before = configfiles::readFile(configPath());
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMouseMove, QPointF(560, 260), QPointF(510, 260),
                       QPoint(50, 0));
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMouseRelease, QPointF(560, 260), QPointF(560, 260),
                       QPoint(50, 0));
        QCOMPARE(mascot->pos(), QPointF(500, 250));
        QCOMPARE(configfiles::readFile(configPath()), before);

        item->locked = false;
        item->on_fix();
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMousePress, QPointF(510, 260), QPointF(510, 260), QPoint());
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMouseMove, QPointF(560, 260), QPointF(510, 260),
                       QPoint(50, 0));
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMouseRelease, QPointF(560, 260), QPointF(560, 260),
                       QPoint(50, 0));
        QCOMPARE(mascot->pos(), QPointF(550, 250));
        QVERIFY(item->gameWidget()->isPlaying());
        QVERIFY2(item->gameWidget()->describe().contains(QStringLiteral(":neutral gaps=")),
                 qPrintable(item->gameWidget()->describe()));
        const QString after = QString::fromUtf8(configfiles::readFile(configPath()));
        QCOMPARE(game6itemPlace(after.toUtf8(), QStringLiteral("animation")), QStringLiteral("550 250 100 100"));
        // The text with its gap and the look-alike of the placeholder is kept.
        QVERIFY2(after.contains(QStringLiteral("<text>Pes <option code=\"a;a|b\">a</option> 5 %ltoption.\n</text>")),
                 qPrintable(after));

        // A hand's drag in small steps: the mascot follows the pointer the
        // whole way, the steps below the drag distance included.
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMousePress, QPointF(560, 260), QPointF(560, 260), QPoint());
        for (int step = 1; step <= 12; ++step) {
            const double at = 560 + step * 50.0 / 12;
            game6itemMouse(scene, mascot, QEvent::GraphicsSceneMouseMove, QPointF(at, 260.4),
                           QPointF(at - 50.0 / 12, 260.4), QPoint(int(at - 560), 0));
        }
        game6itemMouse(scene, mascot, QEvent::GraphicsSceneMouseRelease, QPointF(610, 260.4), QPointF(610, 260.4),
                       QPoint(50, 0));
        QCOMPARE(mascot->pos(), QPointF(600, 250));
        QCOMPARE(game6itemPlace(configfiles::readFile(configPath()), QStringLiteral("animation")),
                 QStringLiteral("600 250 100 100"));
    }

    // Unlocked, a release writes the item's place into geometry; locked it
    // leaves the file as it was.
    void releaseWritesGeometry()
    {
        Config config;
        config.texts = QStringLiteral("<text>Cena <option code=\"a;a|b\">b</option> <font color=\"red\">100 %</font>\n</text>\n");
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        QGraphicsScene *scene = item->scene();
        item->locked = true;
        const QByteArray before = configfiles::readFile(configPath());
        item->setPos(120.4, 80.6);
        game6itemMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(130, 90), QPointF(130, 90), QPoint());
        QCOMPARE(configfiles::readFile(configPath()), before);

        item->locked = false;
        game6itemMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(130, 90), QPointF(130, 90), QPoint());
        const QString after = QString::fromUtf8(configfiles::readFile(configPath()));
        QCOMPARE(game6itemPlace(after.toUtf8(), QStringLiteral("geometry")), QStringLiteral("120 81 600 300"));
        QVERIFY2(after.contains(QStringLiteral(
                     "<text>Cena <option code=\"a;a|b\">b</option> <font color=\"red\">100 %</font>\n</text>")),
                 qPrintable(after));
        QCOMPARE(after.count(QStringLiteral("<geometry")), 1);

        // A release where the file already has the item leaves its bytes
        // alone (the writer's own declaration stays).
        QByteArray written = after.toUtf8();
        written.replace("<?xml version='1.0' encoding='utf-8'?>", "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
        QVERIFY(written.startsWith("<?xml version=\"1.0\""));
        configfiles::writeFile(configPath(), written);
        game6itemMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(130, 90), QPointF(130, 90), QPoint());
        item->resizeTo(600, 300);
        QCOMPARE(configfiles::readFile(configPath()), written);
    }

    // A game in a game window keeps the file as it was, though it is made at
    // the screen's size; a file that does not parse is left alone.
    void windowAndBrokenFileUntouched()
    {
        Config config;
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        const QByteArray before = configfiles::readFile(configPath());
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(item->id);
        {
            Game6Item inWindow(nullptr, row, true, 0);
            inWindow.resizeTo(1280, 1024);
            inWindow.on_itemMoved(QStringLiteral("animation"), 1, 2);
        }
        QCOMPARE(configfiles::readFile(configPath()), before);

        const QByteArray broken = before.left(before.size() - 4);
        configfiles::writeFile(configPath(), broken);
        item->saveGeometry();
        item->on_itemMoved(QStringLiteral("animation"), 1, 2);
        QCOMPARE(configfiles::readFile(configPath()), broken);
    }
};

ZT_TEST_MAIN(TestGame6Item)
#include "tst_game6item.moc"
