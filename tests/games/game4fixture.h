#pragma once
// The reading game's configuration written by hand into a fresh game folder,
// pictures of a given size beside it, and the widget played by its ticks.

#include "games/reading/game4itemfade.h"
#include "games/reading/game4itemw.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace game4fixture {

// A game file with the given attributes of game and the inner elements.
inline QByteArray config(const QByteArray &attributes, const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game " + attributes + ">\n\n" + inner + "\n</game>";
}

inline QByteArray sourceConfig(const QByteArray &source, const QByteArray &attributes = QByteArray())
{
    return config(attributes, "<source>" + source + "</source>\n");
}

// A fresh folder holding the file (none for an empty text).
inline QString gameFolder(const QString &name, const QByteArray &xml)
{
    const QString folder = zt::test::TestEnv::freshDir(name);
    if (!xml.isEmpty()) {
        QFile file(folder + QStringLiteral("/game4_config.xml"));
        if (file.open(QIODevice::WriteOnly))
            file.write(xml);
    }
    return folder;
}

inline void writePicture(const QString &path, int width, int height, QRgb colour = qRgb(200, 30, 30))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
}

// Ticks of the screen until it says hidden (or shown); -1 when it never does
// in limit ticks.
inline int ticksUntil(zt::Game4ItemFade *screen, const char *signal, int limit = 200)
{
    bool said = false;
    QMetaObject::Connection connection;
    if (QByteArray(signal) == "hidden")
        connection = QObject::connect(screen, &zt::Game4ItemFade::hidden, [&said] { said = true; });
    else
        connection = QObject::connect(screen, &zt::Game4ItemFade::shown, [&said] { said = true; });
    int ticks = 0;
    while (!said && ticks < limit) {
        screen->on_moveTimer_timeout();
        ++ticks;
    }
    QObject::disconnect(connection);
    return said ? ticks : -1;
}

} // namespace game4fixture
