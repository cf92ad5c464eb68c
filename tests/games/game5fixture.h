#pragma once
// The listening game's tests: its configuration file written by hand in the
// layout the configurator writes, pictures beside it, the game item on the
// open document's media folder, a player that records the sounds and "plays"
// each until the test ends it, and the widget's clicks and ticks driven by hand.

#include "gamefixture.h"
#include "games/listening/game5item.h"
#include "games/listening/game5itemw.h"
#include "scene/items/media/silentaudioplayer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QtTest>
#include <memory>

namespace game5fixture {

const QString configName = QStringLiteral("swf/user_swf/exc0005/game5_config.xml");

inline QString gameFolder()
{
    return zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc0005");
}

// A file as the configurator writes it: the game's attributes after "type",
// the graphics, and the levels (each "<choice ...>...</choice>").
struct Config {
    QString type = QStringLiteral("select");
    QString game = QStringLiteral("random=\"false\" keep_cards=\"false\" min_answers=\"2\" background=\"\" "
                                  "background_color=\"#ffffffff\" font=\"DejaVu Sans\" font_color=\"#000000\"");
    QString graphics = QStringLiteral("icon_size=\"0\" icon_align=\"top\" style=\"vertical\" align=\"left\" "
                                      "final_image=\"\" show_icons=\"false\"");
    QString speaker = QStringLiteral("src=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\"");
    QString response = QStringLiteral("correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\"");
    QString continueButton;
    QString boxes = QStringLiteral("  <box color=\"#fffbe3d7\" icon=\"\" background=\"\" />\n"
                                   "  <box color=\"#ffe1f0f6\" icon=\"\" background=\"\" />\n"
                                   "  <box color=\"#ffeaf2e9\" icon=\"\" background=\"\" />\n"
                                   "  <box color=\"#fffefae9\" icon=\"\" background=\"\" />\n");
    QString choices;

    QByteArray xml() const
    {
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                      "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                      "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game5.xsd\"\n"
                                      "   ");
        if (!type.isNull())
            text += QStringLiteral("type=\"%1\" ").arg(type);
        text += game + QStringLiteral(">\n\n<graphics ") + graphics + QStringLiteral(">\n");
        text += QStringLiteral("  <speaker ") + speaker + QStringLiteral(" />\n");
        text += QStringLiteral("  <response ") + response + QStringLiteral(" />\n");
        if (!continueButton.isEmpty())
            text += QStringLiteral("  <continue ") + continueButton + QStringLiteral(" />\n");
        text += boxes + QStringLiteral("</graphics>\n\n<choices>\n") + choices + QStringLiteral("</choices>\n</game>");
        return text.toUtf8();
    }
};

// One item element; correct as "true" or "false".
inline QString item(const QString &src, const QString &hint, bool correct, const QString &text = QString())
{
    return QStringLiteral("  <item src=\"%1\" hint=\"%2\" text=\"%3\" correct=\"%4\" />\n")
        .arg(src, hint, text, correct ? QStringLiteral("true") : QStringLiteral("false"));
}

inline QString choice(const QString &items, const QString &type = QStringLiteral("text"),
                      const QString &hintType = QStringLiteral("sounds"), const QString &text = QString())
{
    return QStringLiteral("<choice type=\"%1\" text=\"%2\" hint_type=\"%3\">\n").arg(type, text, hintType) + items
           + QStringLiteral("</choice>\n");
}

inline void writePicture(const QString &relative, int width, int height, QRgb colour = qRgb(200, 30, 30))
{
    const QString path = gameFolder() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
}

inline void writeConfig(const QByteArray &xml)
{
    QDir().mkpath(gameFolder());
    QFile file(gameFolder() + QStringLiteral("/game5_config.xml"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(xml);
}

// Records every sound it is asked for; each plays until the test ends it.
class RecordingPlayer : public zt::SilentAudioPlayer {
public:
    RecordingPlayer() { setPlayLength(-1); }
    QStringList opened;
    void open(bool home, const QString &src, const QString &author) override
    {
        opened << src;
        SilentAudioPlayer::open(home, src, author);
    }
};

// The game item on the file (written first), its widget sized w x h and read
// again at that size, with a recording player.
struct Game {
    std::unique_ptr<zt::Game5Item> item;
    RecordingPlayer *player = nullptr;

    zt::Game5ItemW *widget() const { return item->gameWidget(); }
};

inline Game openGame(const QByteArray &xml, int w = 800, int h = 600)
{
    writeConfig(xml);
    zt::FileItem row;
    row.type = QStringLiteral("game");
    row.src = configName;
    row.width = w;
    row.height = h;
    Game game;
    game.item = std::make_unique<zt::Game5Item>(nullptr, row, true, 0);
    game.item->resizeTo(w, h);
    game.widget()->resize(w, h);
    // What the file says about sizes is read at the widget's size.
    game.widget()->reloadConfig();
    game.widget()->animationTimer()->stop();
    game.player = new RecordingPlayer;
    game.item->setAudioPlayer(game.player);
    return game;
}

inline void click(QWidget *widget, const QPoint &point)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

inline void clickSpeaker(zt::Game5ItemW *widget)
{
    click(widget, widget->speaker().rect.center());
}

// The index of the card showing src, -1 when none.
inline int cardIndex(const zt::Game5ItemW *widget, const QString &src)
{
    const QList<zt::Game5Box> boxes = widget->boxes();
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i).item.src == src)
            return i;
    }
    return -1;
}

inline void clickCard(zt::Game5ItemW *widget, const QString &src)
{
    click(widget, widget->boxes().value(cardIndex(widget, src)).rect.center());
}

inline void tick(QObject *widget, const char *slot, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(widget, slot);
}

} // namespace game5fixture
