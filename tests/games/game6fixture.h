#pragma once
// The fill-in game's tests: its configuration file written by hand in the
// layout the configurator writes, and the playing widget on a fresh folder.

#include "gamefixture.h"
#include "games/fillin/game6item.h"
#include "games/fillin/game6itemw.h"
#include "support/testenv.h"

#include <QFile>
#include <QMainWindow>
#include <QString>
#include <memory>

namespace game6fixture {

// A file with the texts (each "<text>...</text>" already), of the type, with
// the colours of a new configuration.
struct Config {
    QString type = QStringLiteral("select");
    QString punctuation;
    int border = 5;
    QString borderColour = QStringLiteral("#ff60886c");
    QString animation = QStringLiteral("left=\"500\" top=\"250\" width=\"100\" height=\"100\"");
    QString geometry = QStringLiteral("<geometry left=\"50\" top=\"60\" width=\"600\" height=\"300\" />");
    QString texts;

    QByteArray xml() const
    {
        QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                           "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game6.xsd\"\n"
                           "   type=\"%1\"%2 background=\"\" background_color=\"#ff7fbe89\" border=\"%3\" "
                           "border_color=\"%4\">\n\n")
                .arg(type,
                     punctuation.isEmpty() ? QString() : QStringLiteral(" punctuation=\"%1\"").arg(punctuation))
                .arg(border)
                .arg(borderColour);
        text += QStringLiteral("<colors choice=\"#000000\" choice_bg=\"#8800aaff\" hover=\"#000000\" "
                               "hover_bg=\"#88ffaa00\" corrected=\"#ff0000\" corrected_bg=\"#00000000\" "
                               "select_text=\"#000000\" select_bg=\"#ffffffff\" select_hover=\"#ffa0a0a4\" />\n\n");
        text += QStringLiteral("<font family=\"DejaVu Sans\" size=\"14\" color=\"#000000\" />\n\n");
        text += QStringLiteral("<animation %1 neutral=\"\" correct=\"\" wrong=\"\" />\n\n").arg(animation);
        text += texts + geometry + QStringLiteral("\n\n</game>");
        return text.toUtf8();
    }
};

// A corrections game whose one text holds the wrong word "bil" (right: "byl").
inline Config correctionsConfig()
{
    Config config;
    config.type = QStringLiteral("fix");
    config.texts = QStringLiteral("<text>On <option code=\"byl;byl\">bil</option> doma.\n</text>\n");
    return config;
}

inline QString configPath()
{
    return zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc0001/game6_config.xml");
}

// The game inserted on the window's page with the file; null when it failed.
inline zt::Game6Item *insertGame(QMainWindow *window, const QByteArray &xml)
{
    return dynamic_cast<zt::Game6Item *>(
        gamefixture::insertGame(window, QStringLiteral("swf/user_swf/exc0001/game6_config.xml"), xml));
}

inline QString writeFolder(const QByteArray &xml)
{
    const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("game6"));
    QFile file(folder + QStringLiteral("/game6_config.xml"));
    if (file.open(QIODevice::WriteOnly))
        file.write(xml);
    return folder;
}

// The playing widget without an item, on a folder holding the file.
inline std::unique_ptr<zt::Game6ItemW> openGame(const QByteArray &xml, const QSize &size = QSize(600, 300))
{
    auto game = std::make_unique<zt::Game6ItemW>(nullptr, writeFolder(xml), nullptr);
    game->setSize(size.width(), size.height());
    return game;
}

// The index of the first entry with the text in the current level, -1 when none.
inline int wordIndex(const zt::Game6ItemW *game, const QString &text)
{
    const QList<zt::Game6Word> words = game->currentWords();
    for (int i = 0; i < words.size(); ++i) {
        if (words.at(i).text == text)
            return i;
    }
    return -1;
}

inline QPoint centreOf(const zt::Game6ItemW *game, int index)
{
    return game->currentWords().value(index).rect.center();
}

} // namespace game6fixture
