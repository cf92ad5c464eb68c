/*
 * Builds the XML text of a game configuration from plain fields, stores it as game3_config.xml in
 * a test folder and opens the playing widget on that folder. A test either fills a Config and
 * passes its xml() to openGame, or lets openMathGame do both from one of the arithmetic builders.
 * The text has to be on disk before the widget is constructed, because the widget is handed only
 * the folder.
 */
#pragma once
// The car game's tests: its configuration file written by hand in the layout
// the configurator writes, and the playing widget on a fresh folder holding it.

#include "games/car/game3config.h"
#include "games/car/game3itemcar.h"
#include "games/car/game3itemfuel.h"
#include "games/car/game3itemroad.h"
#include "games/car/game3itemroadobject.h"
#include "games/car/game3itemscore.h"
#include "games/car/game3itemw.h"
#include "support/testenv.h"

#include <QFile>
#include <memory>

namespace game3fixture {

// A file as the configurator writes it; the defaults are those of a new
// configurator, math and questions are the elements to put in (or none).
struct Config {
    // Held as text and written unchanged, so a test can also give an empty or non-numeric value.
    QString lanes = QStringLiteral("2");
    QString speed = QStringLiteral("5");
    QString speedMin = QStringLiteral("5");
    QString speedMax = QStringLiteral("5");
    QString view = QStringLiteral("top");
    QString background;
    QString backgroundColor = QStringLiteral("#008000");
    QString menuBackground;
    QString menuColor = QStringLiteral("#ffffff");
    QString header, todo;
    QString headerFont = QStringLiteral("DejaVu Sans");
    QString todoFont = QStringLiteral("DejaVu Sans");
    QString headerColor = QStringLiteral("#000000");
    QString todoColor = QStringLiteral("#000000");
    int headerSize = 24;
    int todoSize = 14;
    QString play = QStringLiteral("Hrát");
    int fuelMax = 60, fuelBonus = 5, fuelPenalty = 2, carSpeed = 5;
    // The whole attribute list of the item element, not a single value; the default yields <item
    // type="circle" color="#ffff00"/>.
    QString item = QStringLiteral("type=\"circle\" color=\"#ffff00\"");
    QString math;
    QString questions;

    QByteArray xml() const
    {
        // One arg() call with all seven strings replaces the markers in a single pass, so a value
        // that itself contains "%2" is left alone.
        QString text = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                           "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game3.xsd\"\n"
                           "   background=\"%1\" background_color=\"%2\" lanes=\"%3\" speed=\"%4\" speed_min=\"%5\" "
                           "speed_max=\"%6\" view=\"%7\">\n\n")
                           .arg(background, backgroundColor, lanes, speed, speedMin, speedMax, view);
        text += QStringLiteral("<menu background=\"%1\" background_color=\"%2\">\n").arg(menuBackground, menuColor);
        // Each arg() fills the lowest marker left: font, then size, then colour and text together.
        // With the text in the last call, a percent sign in it is not taken for a marker.
        text += QStringLiteral("<header font=\"%1\" size=\"%2\" color=\"%3\">%4</header>\n")
                    .arg(headerFont)
                    .arg(headerSize)
                    .arg(headerColor, header);
        text += QStringLiteral("<todo font=\"%1\" size=\"%2\" color=\"%3\">%4</todo>\n")
                    .arg(todoFont)
                    .arg(todoSize)
                    .arg(todoColor, todo);
        text += QStringLiteral("<play font=\"DejaVu Sans\" size=\"12\" color=\"#000000\">%1</play>\n</menu>\n\n").arg(play);
        text += QStringLiteral("<car fuel_max=\"%1\" fuel_bonus=\"%2\" fuel_penalty=\"%3\" speed=\"%4\"/>\n\n")
                    .arg(fuelMax)
                    .arg(fuelBonus)
                    .arg(fuelPenalty)
                    .arg(carSpeed);
        text += QStringLiteral("<item %1/>\n\n").arg(item);
        // Both must be complete elements; when empty, the root simply closes after the item.
        text += math + questions + QStringLiteral("</game>");
        return text.toUtf8();
    }
};

// For example, addition(1, 10, false) gives <add min="1" max="10" over_ten="false" /> inside a
// math element for "+".
inline QString addition(int min, int max, bool overTen)
{
    return QStringLiteral("<math operations=\"+\">\n<add min=\"%1\" max=\"%2\" over_ten=\"%3\" />\n</math>\n\n")
        .arg(min)
        .arg(max)
        .arg(overTen ? QStringLiteral("true") : QStringLiteral("false"));
}

// Each operand has its own range, and decimals ends up in the float attribute as the word true or
// false.
inline QString division(int firstMin, int firstMax, int secondMin, int secondMax, bool decimals)
{
    return QStringLiteral("<math operations=\"/\">\n<divide first_min=\"%1\" first_max=\"%2\" second_min=\"%3\" "
                          "second_max=\"%4\" float=\"%5\" />\n</math>\n\n")
        .arg(firstMin)
        .arg(firstMax)
        .arg(secondMin)
        .arg(secondMax)
        .arg(decimals ? QStringLiteral("true") : QStringLiteral("false"));
}

// A single range is written here, unlike division's two.
inline QString multiplication(int min, int max)
{
    return QStringLiteral("<math operations=\"x\">\n<multiply min=\"%1\" max=\"%2\" />\n</math>\n\n").arg(min).arg(max);
}

// The folder must exist, since QFile creates no directories. An existing file is replaced; if
// opening fails, nothing is written and the caller is not told.
inline void writeConfig(const QString &folder, const QByteArray &xml)
{
    QFile file(folder + QStringLiteral("/game3_config.xml"));
    if (file.open(QIODevice::WriteOnly))
        file.write(xml);
}

inline QString writeFolder(const QByteArray &xml)
{
    const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("game3"));
    writeConfig(folder, xml);
    return folder;
}

// The playing widget without an item, at the size given.
inline std::unique_ptr<zt::Game3ItemW> openGame(const QByteArray &xml, const QSize &size = QSize(800, 600))
{
    // writeFolder runs as an argument, so the file is written and closed before the constructor
    // starts.
    auto game = std::make_unique<zt::Game3ItemW>(nullptr, writeFolder(xml), nullptr);
    game->resizeGame(size.width(), size.height());
    return game;
}

// A game of the lanes and view given whose tasks are the arithmetic given.
inline std::unique_ptr<zt::Game3ItemW> openMathGame(const QString &lanes, const QString &math,
                                                    const QString &view = QStringLiteral("top"))
{
    // Everything not set here keeps its Config default, so questions stays empty and the math
    // element is the only task source written.
    Config config;
    config.lanes = lanes;
    config.math = math;
    config.view = view;
    return openGame(config.xml());
}

} // namespace game3fixture
