#pragma once
// The caterpillar game's tests: its configuration file written by hand in the
// layout the configurator writes, the playing widget on a fresh folder, a
// player that records which sounds were asked for, and steering the worm onto
// a piece.

#include "games/caterpillar/game1itemchoice.h"
#include "games/caterpillar/game1itemhead.h"
#include "games/caterpillar/game1itempiece.h"
#include "games/caterpillar/game1itemw.h"
#include "scene/items/media/silentaudioplayer.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QResizeEvent>
#include <QStringList>
#include <memory>

namespace game1fixture {

// One level as the file holds it.
inline QString textItem(const QStringList &parts, const QStringList &sounds = {}, const QString &sound = {})
{
    QString xml = QStringLiteral("<item type=\"text\" header=\"\" header_type=\"text\" sound=\"%1\" bad_count=\"0\">\n")
                      .arg(sound);
    for (int i = 0; i < parts.size(); ++i)
        xml += QStringLiteral("<part value=\"%1\" sound=\"%2\" />\n").arg(parts.at(i), sounds.value(i));
    return xml + QStringLiteral("</item>\n");
}

inline QString imageItem(const QStringList &parts)
{
    QString xml = QStringLiteral("<item type=\"image\" header=\"\" header_type=\"text\" sound=\"\" bad_count=\"0\">\n");
    for (const QString &part : parts)
        xml += QStringLiteral("<part src=\"%1\" sound=\"\" />\n").arg(part);
    return xml + QStringLiteral("</item>\n");
}

// A file of the current version; the defaults are those of a new configurator.
struct Config {
    QString wrap = QStringLiteral("false");
    QString background;
    QString backgroundColor = QStringLiteral("#ffffffff");
    QString inOrder = QStringLiteral("false");
    QString fontColor = QStringLiteral("#ffffff");
    QString menu = QStringLiteral("true");
    QString menuHeader;
    int custom = 0;
    QString headerSrc;
    int headerSize = 64;
    QString headerShow = QStringLiteral("true");
    QString grow = QStringLiteral("false");
    int wormSize = 1;
    QString legs = QStringLiteral("false");
    QString gridShow = QStringLiteral("false");
    int gridWidth = 8;
    int gridHeight = 6;
    QString win, loss, winText, lossText;
    QString correct, wrong, collision;
    int delay = 3;
    QString hintType = QStringLiteral("off");
    QString items;

    QByteArray xml() const
    {
        QString text = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                           "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game1.xsd\"\n"
                           "   version=\"2\" wrap=\"%1\" background=\"%2\" background_color=\"%3\" in_order=\"%4\" "
                           "font=\"Sans\" font_color=\"%5\">\n\n")
                           .arg(wrap, background, backgroundColor, inOrder, fontColor);
        text += QStringLiteral("<difficulty menu=\"%1\" menu_header=\"%2\" custom=\"%3\" speed1=\"500\" "
                               "speed2=\"350\" speed3=\"250\" />\n\n")
                    .arg(menu, menuHeader)
                    .arg(custom);
        text += QStringLiteral("<header src=\"%1\" font=\"Arial\" size=\"%2\" color=\"#000000\" "
                               "background_color=\"#ffffff\" show=\"%3\" />\n\n")
                    .arg(headerSrc)
                    .arg(headerSize)
                    .arg(headerShow);
        text += QStringLiteral("<worm grow=\"%1\" size=\"%2\" left=\"0\" top=\"0\" show_legs=\"%3\" />\n\n")
                    .arg(grow)
                    .arg(wormSize)
                    .arg(legs);
        text += QStringLiteral("<grid show=\"%1\" width=\"%2\" height=\"%3\" />\n\n")
                    .arg(gridShow)
                    .arg(gridWidth)
                    .arg(gridHeight);
        text += QStringLiteral("<final_item win=\"%1\" loss=\"%2\" winText=\"%3\" lossText=\"%4\" />\n")
                    .arg(win, loss, winText, lossText);
        text += QStringLiteral("<sounds correct=\"%1\" wrong=\"%2\" collision=\"%3\" delay=\"%4\" type=\"%5\" />\n\n")
                    .arg(correct, wrong, collision)
                    .arg(delay)
                    .arg(hintType);
        text += QStringLiteral("<choice_list>\n") + items + QStringLiteral("</choice_list>\n</game>");
        return text.toUtf8();
    }
};

inline QString writeFolder(const QByteArray &xml)
{
    const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("game1"));
    QFile file(folder + QStringLiteral("/game1_config.xml"));
    if (file.open(QIODevice::WriteOnly))
        file.write(xml);
    return folder;
}

inline void resizeGame(QWidget *widget, const QSize &size)
{
    const QSize old = widget->size();
    widget->resize(size);
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(widget, &event);
}

// The playing widget without an item, on a folder holding the file.
inline std::unique_ptr<zt::Game1ItemW> openGame(const QByteArray &xml, const QSize &size = QSize(400, 300))
{
    auto game = std::make_unique<zt::Game1ItemW>(nullptr, writeFolder(xml), nullptr);
    resizeGame(game.get(), size);
    return game;
}

// Takes the worm off its course and lets it step onto the piece from the
// neighbouring cell, as the arrow keys would.
inline void steerOnto(zt::Game1ItemW *game, const zt::Game1ItemPiece *piece)
{
    zt::Game1ItemHead *worm = game->worm();
    const int cell = game->cellWidth();
    const bool fromLeft = piece->x() - cell >= game->playArea().left();
    worm->setRunning(true);
    worm->setPosition(fromLeft ? piece->x() - cell : piece->x() + cell, piece->y());
    worm->setDirection(fromLeft ? 1 : -1, 0);
    worm->move();
}

inline zt::Game1ItemPiece *pieceOf(zt::Game1ItemW *game, const QString &value)
{
    for (zt::Game1ItemPiece *piece : game->pieces()) {
        if (piece->value() == value || piece->value().endsWith(QLatin1Char('/') + value))
            return piece;
    }
    return nullptr;
}

// A player that plays nothing and keeps the sounds it was asked to open.
class RecordingPlayer : public zt::SilentAudioPlayer {
public:
    QStringList opened;
    void open(bool, const QString &src, const QString &) override { opened << src; }
};

} // namespace game1fixture
