// The search game on a real page: the click scripts of a find run (their
// string encoder too), right and wrong answers with their pictures and marks,
// the score panel at the end, the raised layers, a run without questions, the
// reader's faults, and the answer menu of a pick run.

#include "configfiles.h"
#include "game2fixture.h"
#include "games/search/game2item.h"
#include "games/search/game2itemmenu.h"
#include "games/search/game2marks.h"
#include "scene/scrivoscene.h"
#include "scripting/scriptfunc.h"
#include "dialogs/itemprop.h"
#include "scene/loading/previewitemfactory.h"
#include "scene/items/media/silentaudioplayer.h"
#include "support/testwindow.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

using game2fixture::addPicture;
using zt::Game2Item;
using zt::test::TestEnv;

class TestGame2Play : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    Game2Item *insert(const QString &xml)
    {
        const QString config = QStringLiteral("swf/user_swf/exc%1/game2_config.xml").arg(++m_games, 4, 10, QLatin1Char('0'));
        return dynamic_cast<Game2Item *>(gamefixture::insertGame(window.get(), config, xml.toUtf8()));
    }

    QGraphicsItem *sceneItem(int id) const
    {
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item))
                if (stored->id == id && !dynamic_cast<Game2Item *>(item))
                    return item;
        return nullptr;
    }

    QString scriptOf(int id) const
    {
        auto *stored = dynamic_cast<zt::GraphicsFileItem *>(sceneItem(id));
        return stored ? stored->script : QStringLiteral("<none>");
    }

    // The answer as the object's click script gives it.
    static void answer(Game2Item *game, const QString &value)
    {
        zt::ScriptFunc q(game->id);
        q.set(QStringLiteral("game2value"), value);
        game->doAction(false);
    }

    static void fireAnswerTimer(Game2Item *game) { QMetaObject::invokeMethod(game, "slot_resetAnswer"); }

    int m_games = 0;
    int m_dog = -1;
    int m_cat = -1;
    int m_cow = -1;

    QString threeItems(const QString &cowValue = QStringLiteral("kráva")) const
    {
        return QStringLiteral("<item snap_mark=\"1\" value=\"pes\" move_layer=\"true\" />\n"
                              "<item snap_mark=\"2\" value=\"kočka\" highlight=\"4\" move_layer=\"false\" />\n"
                              "<item snap_mark=\"3\" value=\"%1\" move_layer=\"false\" />\n")
            .arg(cowValue);
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
        m_dog = addPicture(window.get(), QRect(100, 300, 60, 60), 1, Qt::red);
        m_cat = addPicture(window.get(), QRect(200, 300, 60, 60), 2, Qt::green);
        m_cow = addPicture(window.get(), QRect(300, 300, 60, 60), 3, Qt::blue);
        QVERIFY(m_dog > 0 && m_cat > 0 && m_cow > 0);
    }

    void cleanup() { window.reset(); }

    void scriptString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << QStringLiteral("kočka") << QStringLiteral("\"kočka\"");
        QTest::newRow("quotes") << QStringLiteral("a\"b'c") << QStringLiteral("\"a\\\"b\\'c\"");
        QTest::newRow("backslash") << QStringLiteral("a\\") << QStringLiteral("\"a\\\\\"");
        QTest::newRow("breaks") << QStringLiteral("a\nb\rc\td") << QStringLiteral("\"a\\nb\\rc\\td\"");
        QTest::newRow("controls") << QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f)
                                  << QStringLiteral("\"\\u0001\\u001f\\u007f\"");
        QTest::newRow("separators") << QString(QChar(0x2028)) + QChar(0x2029) << QStringLiteral("\"\\u2028\\u2029\"");
        QTest::newRow("breakout") << QStringLiteral("\");q.alert(\"x") << QStringLiteral("\"\\\");q.alert(\\\"x\"");
    }

    void scriptString()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(zt::game2ScriptString(text), literal);
    }

    // The find run: the prompt, "game2value" reset, the click scripts on the
    // objects; a real click runs the script, which answers the game.
    void findRunScripts()
    {
        Game2Item *game = insert(game2fixture::configText(threeItems(QStringLiteral("krá&quot;va&#x2028;")), QStringLiteral("find"),
                                                          QStringLiteral("<header left=\"10\" top=\"10\" width=\"500\">Hledej</header>\n")));
        QVERIFY(game);
        QCOMPARE(game->width, 32);
        const QString before = scriptOf(m_dog);
        game->doAction(false);
        QVERIFY(game->isRunning() && game->isQuestionActive());
        QCOMPARE(game->allQuestions().size(), 3);
        QVERIFY(game->prompt());
        QCOMPARE(game->promptText(), QStringLiteral("Najdi a kliknutím označ: ") + game->currentQuestion().value);
        zt::ScriptFunc q(game->id);
        QCOMPARE(q.get(QStringLiteral("game2value")), QStringLiteral("NULL"));
        QCOMPARE(scriptOf(m_dog), zt::game2ClickScript(QStringLiteral("pes"), game->id));
        QCOMPARE(scriptOf(m_dog), QStringLiteral("q.set(\"game2value\", \"pes\");\nq.action(%1);").arg(game->id));
        QCOMPARE(scriptOf(m_cow), zt::game2ClickScript(QStringLiteral("krá\"va\u2028"), game->id));

        // The object's script run as a click runs it: the game takes its value.
        const QString wanted = game->currentQuestion().value;
        const int right = wanted == QStringLiteral("pes") ? m_dog : wanted == QStringLiteral("kočka") ? m_cat : m_cow;
        auto *stored = dynamic_cast<zt::GraphicsFileItem *>(sceneItem(right));
        QVERIFY(stored);
        stored->runScript(stored->script);
        QTRY_COMPARE(q.get(QStringLiteral("game2value")), wanted);
        QTRY_COMPARE(game->score(), 1);
        QVERIFY(!game->isQuestionActive());

        // Ended: the objects' own scripts are back.
        game->stopGame(false);
        QCOMPARE(scriptOf(m_dog), before);
        QVERIFY(!game->prompt());
    }

    // Wrong: the right object framed for 1000 ms and the wrong picture for
    // 4000 ms; the question stays open and the score as it was. Every right
    // answer a point, also the one after a wrong answer. At the end the score
    // panel; a new run removes it at once.
    void answersAndScore()
    {
        Game2Item *game = insert(game2fixture::configText(threeItems(), QStringLiteral("find"),
                                                          QStringLiteral("<icon left=\"700\" top=\"20\" width=\"80\" height=\"80\" />\n")));
        QVERIFY(game);
        game->doAction(false);
        QCOMPARE(game->markPictureRect(), QRect(700, 20, 80, 80));
        // The marks are the program's right and wrong test pictures.
        QVERIFY(!game->rightPicture().isNull() && !game->wrongPicture().isNull());
        QCOMPARE(game->rightPicture().toImage(), QPixmap(QStringLiteral(":/test/resources/images/right2.png")).toImage());
        QCOMPARE(game->wrongPicture().toImage(), QPixmap(QStringLiteral(":/test/resources/images/wrong.png")).toImage());

        const int asked = game->currentQuestion().id;
        answer(game, QStringLiteral("nic"));
        QCOMPARE(game->score(), 0);
        QVERIFY(game->isQuestionActive());
        QCOMPARE(game->currentQuestion().id, asked);
        QVERIFY(game->answerPicture());
        QCOMPARE(game->answerPicture()->zValue(), 907.0);
        QCOMPARE(game->answerPicture()->pos(), QPointF(700, 20));
        QCOMPARE(game->answerPicture()->data(0).toString(), QStringLiteral("wrong"));
        QCOMPARE(game->answerTimer()->interval(), 4000);
        QVERIFY(game->markTimer()->isActive());
        QCOMPARE(game->markTimer()->interval(), 1000);
        // "NULL" and an empty value are no answers.
        answer(game, QStringLiteral("NULL"));
        game->slot_itemSelected(QString());
        QCOMPARE(game->answerPicture()->data(0).toString(), QStringLiteral("wrong"));
        // The right answer after a wrong one: the right picture and a point.
        answer(game, game->currentQuestion().value);
        QCOMPARE(game->score(), 1);
        QVERIFY(!game->isQuestionActive());
        QCOMPARE(game->answerPicture()->data(0).toString(), QStringLiteral("right"));
        fireAnswerTimer(game);
        QVERIFY(game->currentQuestion().id != asked);

        for (int right = 2; right <= 3; ++right) {
            QVERIFY(game->isQuestionActive());
            answer(game, game->currentQuestion().value);
            QCOMPARE(game->score(), right);
            QCOMPARE(game->answerPicture()->data(0).toString(), QStringLiteral("right"));
            QVERIFY(game->answerTimer()->isActive());
            answer(game, QStringLiteral("nic"));
            QCOMPARE(game->answerPicture()->data(0).toString(), QStringLiteral("right"));
            fireAnswerTimer(game);
        }
        QVERIFY(!game->isRunning());
        QVERIFY(game->scorePanel());
        QCOMPARE(game->scorePanel()->sceneBoundingRect().topLeft().toPoint(), QPoint(225, 288));
        QCOMPARE(game->scoreText(), QStringLiteral("Skóre: 3 z 3"));
        QVERIFY(game->scoreTimer()->isActive());
        QCOMPARE(game->scoreTimer()->interval(), 0);
        QCOMPARE(scriptOf(m_dog), QString());
        game->doAction(false);
        QVERIFY(!game->scorePanel());
        QVERIFY(game->isRunning());
    }

    // Two objects with one value: either answers the question.
    void sameValueCountsTwice()
    {
        Game2Item *game = insert(game2fixture::configText(QStringLiteral(
            "<item snap_mark=\"1\" value=\"zvíře\" move_layer=\"false\" />\n"
            "<item snap_mark=\"2\" value=\"zvíře\" move_layer=\"false\" />\n")));
        QVERIFY(game);
        game->doAction(false);
        QCOMPARE(scriptOf(m_dog), scriptOf(m_cat));
        auto *stored = dynamic_cast<zt::GraphicsFileItem *>(sceneItem(game->currentQuestion().id == m_dog ? m_cat : m_dog));
        stored->runScript(stored->script);
        QTRY_COMPARE(game->score(), 1);
    }

    // The raised object (75) and its highlight (76), put back after the run.
    void layers()
    {
        const int highlight = addPicture(window.get(), QRect(400, 300, 60, 60), 4, Qt::yellow);
        Game2Item *game = insert(game2fixture::configText(QStringLiteral(
            "<item snap_mark=\"2\" value=\"kočka\" highlight=\"4\" detail=\"1\" move_layer=\"true\" />\n")));
        QVERIFY(game);
        QVERIFY(sceneItem(m_cat) && sceneItem(highlight));
        const qreal catLayer = sceneItem(m_cat)->zValue();
        const qreal highlightLayer = sceneItem(highlight)->zValue();
        game->doAction(false);
        QCOMPARE(game->currentQuestion().highlightId, highlight);
        QCOMPARE(game->currentQuestion().detailId, m_dog);
        QCOMPARE(sceneItem(m_cat)->zValue(), 75.0);
        QCOMPARE(sceneItem(highlight)->zValue(), 76.0);
        answer(game, QStringLiteral("kočka"));
        QVERIFY(game->detailItem());
        QCOMPARE(game->detailItem()->zValue(), 77.0);
        QVERIFY(game->detailItem()->isVisible());
        QCOMPARE(game->detailTimer()->interval(), 3000);
        fireAnswerTimer(game);
        QVERIFY(!game->isRunning());
        QVERIFY(sceneItem(m_cat));
        QCOMPARE(sceneItem(m_cat)->zValue(), catLayer);
        // The highlight, on the page before the run, marked the right answer
        // and stays on the page at its layer.
        QVERIFY(sceneItem(highlight));
        QVERIFY(sceneItem(highlight)->isVisible());
        QCOMPARE(sceneItem(highlight)->zValue(), highlightLayer);
    }

    // Empty values, mark 0 and marks no object carries give no question; a
    // run without one asks nothing: it keeps running, every further action
    // is ignored, and the configurator ends it quietly.
    void noQuestionsAsksNothing()
    {
        Game2Item *game = insert(game2fixture::configText(QStringLiteral(
            "<item snap_mark=\"1\" value=\"\" move_layer=\"false\" />\n"
            "<item snap_mark=\"0\" value=\"nula\" move_layer=\"false\" />\n"
            "<item snap_mark=\"77\" value=\"nikde\" move_layer=\"false\" />\n")));
        QVERIFY(game);
        game->doAction(false);
        QVERIFY(game->isRunning());
        QVERIFY(game->prompt());
        game->doAction(false);
        QVERIFY(game->isRunning());
        QVERIFY(!game->scorePanel());
        QVERIFY(!game->answerPicture());
        QCOMPARE(scriptOf(m_dog), QString());
        zt::test::ModalAnswerer closing([](QWidget *modal) { modal->close(); });
        closing.setRepeat(true);
        game->slot_configurator();
        QVERIFY(!game->isRunning());
        QVERIFY(!game->prompt());
        QVERIFY(!game->scorePanel());
    }

    void readingFaults_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << QString() << QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.");
        QTest::newRow("no end tag") << QStringLiteral("<game type=\"find\"><menu left=\"1\">")
                                    << QStringLiteral("Nenalezen ukončovací tag /menu.");
    }

    void readingFaults()
    {
        QFETCH(QString, xml);
        QFETCH(QString, message);
        Game2Item *game = insert(xml.isNull() ? QStringLiteral("<game/>") : xml);
        QVERIFY(game);
        if (xml.isNull())
            QVERIFY(QFile::remove(zt::mediaBaseDir(false) + game->src));
        auto boxes = configfiles::boxRecorder();
        game->doAction(false);
        QCOMPARE(boxes->texts().value(0), message);
        // The run goes on without questions: it asks nothing and shows no score.
        QVERIFY(game->isRunning());
        QVERIFY(!game->scorePanel());
    }

    // The pick run: the menu of all values, the mark on the asked object, the
    // answer from a press on a row. The menu stands above a page picture it
    // overlaps, so the press reaches it.
    void pickRun()
    {
        const int under = addPicture(window.get(), QRect(580, 180, 260, 120), 0, Qt::yellow);
        QVERIFY(under > 0);
        Game2Item *game = insert(game2fixture::configText(threeItems(), QStringLiteral("pick"),
                                                          QStringLiteral("<menu left=\"600\" top=\"200\" width=\"200\" font=\"Sans\" "
                                                                         "font_size=\"20\" color=\"#ff000000\" background_color=\"#ffffffff\" />\n")));
        QVERIFY(game);
        game->doAction(false);
        QVERIFY(game->isPickMode());
        zt::Game2ItemMenu *menu = game->menu();
        QVERIFY(menu);
        QVERIFY(menu->graphicsProxyWidget());
        QCOMPARE(menu->rows().size(), 3);
        QCOMPARE(menu->height(), 3 * menu->rows().at(0).height);
        // No click scripts in pick mode; the asked object is marked until the answer.
        QCOMPARE(scriptOf(m_dog), QString());
        QVERIFY(!game->markTimer()->isActive());
        const QString wanted = game->currentQuestion().value;
        int row = 0;
        while (menu->rows().at(row).text != wanted)
            ++row;
        // A press on the page where the row stands, as a pupil's click.
        QGraphicsView *view = game->scene()->views().value(0);
        QVERIFY(view);
        const QPoint onView = view->mapFromScene(QPointF(610, 200 + menu->rows().at(0).height * row + 5));
        QVERIFY(sceneItem(under));
        QVERIFY(menu->graphicsProxyWidget()->zValue() > sceneItem(under)->zValue());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onView);
        QCOMPARE(game->score(), 1);
        game->stopGame(false);
        QVERIFY(!game->isRunning());
    }

    // Rows 1.2 x the font size high (at 50 pixels the font fits into 60), five
    // rows make the menu 300 high; a press by its rounded height.
    void menuRows()
    {
        zt::Game2ItemMenu menu(600, 200, 200, QStringLiteral("Sans"), 50, Qt::black, Qt::white, nullptr);
        QCOMPARE(menu.geometry(), QRect(600, 200, 200, 0));
        const QStringList texts{QStringLiteral("jedna"), QStringLiteral("dvě"), QStringLiteral("tři"),
                                QStringLiteral("čtyři"), QStringLiteral("velmi dlouhý text, který se do menu nevejde")};
        for (const QString &text : texts)
            menu.addRow(text);
        QCOMPARE(menu.rows().at(0).height, 60);
        QCOMPARE(menu.height(), 300);
        QVERIFY(menu.rows().at(0).x > 0);
        QCOMPARE(menu.rows().at(4).x, 0);
        QSignalSpy clicked(&menu, &zt::Game2ItemMenu::signal_clicked);
        for (const qreal y : {75.0, 0.0, 299.4, 299.6, 330.0}) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&menu, &press);
        }
        QCOMPARE(clicked.size(), 3);
        QCOMPARE(clicked.at(0).at(0).toString(), texts.at(1));
        QCOMPARE(clicked.at(1).at(0).toString(), texts.at(0));
        QCOMPARE(clicked.at(2).at(0).toString(), texts.at(4));
        menu.clear();
        QVERIFY(menu.rows().isEmpty());
        QCOMPARE(menu.height(), 300);
    }

    // The rows' texts are drawn in the menu's text colour, their frames black.
    void menuTextColour()
    {
        zt::Game2ItemMenu menu(0, 0, 200, QStringLiteral("Sans"), 40, QColor(0, 0, 255), Qt::white, nullptr);
        menu.addRow(QStringLiteral("MMMM"));
        const QImage image = menu.grab().toImage();
        int blue = 0;
        int black = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                blue += c.blue() > 150 && c.red() < 90 && c.green() < 90;
                black += c.blue() < 60 && c.red() < 60 && c.green() < 60;
            }
        QVERIFY2(blue > 30, qPrintable(QString::number(blue)));
        QCOMPARE(black, 0);
        QCOMPARE(image.pixelColor(0, 5), QColor(0, 0, 0));
    }

    // Each row holds its whole text: the caron of "kočka" and the tails of
    // "pes" and "jablko" are drawn as they are without the menu, at small
    // sizes too, where 1.2 x the size is lower than the font's tails. Where
    // the font fits, the row is 1.2 x the size: 24 at 20 pixels.
    void menuRowsHoldTheirText_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rowHeight"); // 0: as the font needs
        for (const int size : {8, 9, 10, 12})
            QTest::addRow("%d px", size) << size << 0;
        QTest::addRow("20 px") << 20 << 24;
    }

    void menuRowsHoldTheirText()
    {
        QFETCH(int, size);
        QFETCH(int, rowHeight);
        const QColor ink(0, 0, 255);
        const auto inked = [](const QColor &c) { return c.blue() - c.red() > 40; };
        // The first and last row with ink between top and bottom.
        const auto inkRows = [&inked](const QImage &image, int top, int bottom) {
            int first = -1;
            int last = -1;
            for (int y = top; y <= bottom; ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (inked(image.pixelColor(x, y))) {
                        if (first < 0)
                            first = y;
                        last = y;
                        break;
                    }
            return qMakePair(first - top, last - top);
        };
        zt::Game2ItemMenu menu(0, 0, 200, QStringLiteral("Sans"), size, ink, Qt::white, nullptr);
        const QStringList texts{QStringLiteral("kočka"), QStringLiteral("pes"), QStringLiteral("jablko")};
        for (const QString &text : texts)
            menu.addRow(text);
        const QImage shown = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(size);
        int top = 0;
        for (int r = 0; r < texts.size(); ++r) {
            const zt::Game2MenuRow &row = menu.rows().at(r);
            QVERIFY(row.height >= int(size * 1.2));
            if (rowHeight > 0)
                QCOMPARE(row.height, rowHeight);
            // The text alone, with room all round.
            QImage alone(200, 4 * size + 20, QImage::Format_RGB32);
            alone.fill(Qt::white);
            {
                QPainter painter(&alone);
                painter.setFont(font);
                painter.setPen(ink);
                painter.drawText(QRect(row.x, 0, 199, alone.height()), 0, row.text);
            }
            const auto expected = inkRows(alone, 0, alone.height() - 1);
            QVERIFY(expected.first >= 0);
            const auto drawn = inkRows(shown, top, top + row.height - 1);
            QCOMPARE(drawn, expected);
            top += row.height;
        }
        QCOMPARE(menu.height(), top);
    }

    // "Upravit hru..." and "Vlastnosti..." in the icon's menu, no conversion.
    void iconMenu()
    {
        Game2Item *game = insert(game2fixture::configText(threeItems()));
        QVERIFY(game);
        QCOMPARE(game->height, 32);
        QVERIFY(!game->locked);
        QStringList entries;
        if (QMenu *menu = game->prepareContextMenu())
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text();
        QVERIFY2(entries.contains(QStringLiteral("Upravit hru...")), qPrintable(entries.join('|')));
        QVERIFY(entries.contains(QStringLiteral("Vlastnosti...")));
        QVERIFY(!entries.contains(QStringLiteral("Změnit na hru")));
    }

    // The sounds of the page named by their marks: the right one after a
    // right answer, the wrong one after a wrong answer; a mark of a picture
    // plays nothing.
    void sounds()
    {
        const int right = addPicture(window.get(), QRect(500, 50, 20, 20), 8, Qt::black, QStringLiteral("audio"));
        QVERIFY(right > 0);
        Game2Item *game = insert(game2fixture::configText(
            QStringLiteral("<item snap_mark=\"1\" value=\"pes\" move_layer=\"false\" />\n"
                           "<item snap_mark=\"2\" value=\"kočka\" move_layer=\"false\" />\n"),
            QStringLiteral("find"), QStringLiteral("<sounds correct=\"8\" wrong=\"3\" />\n")));
        QVERIFY(game);
        struct Recording : zt::SilentAudioPlayer {
            QStringList *opened;
            explicit Recording(QStringList *list) : opened(list) {}
            void open(bool, const QString &path, const QString &) override { *opened << path; }
        };
        QStringList opened;
        game->setAudioPlayer(new Recording(&opened));
        game->doAction(false);
        answer(game, QStringLiteral("nic"));
        QVERIFY(opened.isEmpty());
        fireAnswerTimer(game);
        answer(game, game->currentQuestion().value);
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened.first().endsWith(zt::ScrivoFile::selectItemsById(right).src), qPrintable(opened.first()));
    }

    // The previews show the game's icon.
    void preview()
    {
        Game2Item *game = insert(game2fixture::configText(threeItems()));
        QVERIFY(game);
        QGraphicsScene scene;
        QGraphicsView view(&scene);
        zt::buildPreviewItems({game->id}, false, &view, &scene, nullptr, false);
        QCOMPARE(scene.items().size(), 1);
        QVERIFY(dynamic_cast<Game2Item *>(scene.items().first()));
    }

    // "Vlastnosti...": name and preview picture written; in home-folder mode
    // a copy of the game into the home folder that cannot be made leaves the
    // row on its former source, and the user is told.
    void propertiesKeepSourceWhenCopyFails()
    {
        Game2Item *game = insert(game2fixture::configText(threeItems()));
        QVERIFY(game);
        const QString source = game->src;
        const QString documentDir = zt::currentDocumentDir();
        zt::setCurrentDocumentDir(documentDir, 1);
        // The new preview picture lies in the home media; a file stands where
        // the home copy's folder would go.
        QDir().mkpath(zt::mediaBaseDir(true) + QStringLiteral("images"));
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(zt::mediaBaseDir(true) + QStringLiteral("images/nahled.png")));
        configfiles::writeFile(zt::mediaBaseDir(true) + QStringLiteral("swf"), "x");
        QStringList said;
        zt::test::ModalAnswerer answer([&said](QWidget *modal) {
            if (auto *dialog = qobject_cast<zt::ItemProp *>(modal)) {
                dialog->form()->prevImg->setText(QStringLiteral("nahled.png"));
                dialog->setName(QStringLiteral("Poznávačka"));
                dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                said << box->text();
                box->accept();
            }
        });
        answer.setRepeat(true);
        QMetaObject::invokeMethod(game, "editProp");
        zt::setCurrentDocumentDir(documentDir, 0);
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(game->id);
        QCOMPARE(row.src, source);
        QCOMPARE(game->src, source);
        QVERIFY(!row.home);
        QCOMPARE(row.name, QStringLiteral("Poznávačka"));
        QCOMPARE(row.prevImg, QStringLiteral("images/nahled.png"));
        QVERIFY2(QFile::exists(zt::mediaBaseDir(false) + source), qPrintable(source));
        QVERIFY2(!said.isEmpty(), "the failed copy was not told");
    }
};

ZT_TEST_MAIN(TestGame2Play)
#include "tst_game2play.moc"
