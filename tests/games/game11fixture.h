#pragma once
// The recognition-cards game's tests: a game folder with its configuration,
// small pictures written beside it, and the playing widget on it without an
// item, its timers stopped so that the tests step them by hand.

#include "games/cards/game11itemw.h"
#include "support/testenv.h"
#include "support/tinygif.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <memory>

namespace game11fixture {

inline void writePicture(const QString &path, const QColor &colour, const QSize &size = QSize(40, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
}

// A folder with the file whose root holds the attributes and the body, and
// the pictures red.png, green.png, deck.png, end.png and end.gif.
inline QString writeFolder(const QString &rootAttributes, const QString &body)
{
    const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("game11"));
    QFile file(folder + QStringLiteral("/game11_config.xml"));
    if (file.open(QIODevice::WriteOnly))
        file.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game version=\"1\" ") + rootAttributes
                    + QStringLiteral(">\n") + body + QStringLiteral("\n</game>\n"))
                       .toUtf8());
    writePicture(folder + QStringLiteral("/red.png"), Qt::red);
    writePicture(folder + QStringLiteral("/green.png"), Qt::green);
    writePicture(folder + QStringLiteral("/deck.png"), Qt::blue, QSize(100, 100));
    writePicture(folder + QStringLiteral("/end.png"), Qt::yellow, QSize(80, 40));
    QFile gif(folder + QStringLiteral("/end.gif"));
    if (gif.open(QIODevice::WriteOnly))
        gif.write(zt::test::tinyGif({Qt::red, Qt::blue}, 20, 10, 10, true));
    return folder;
}

// The widget of w x h on the folder, shown, its timers stopped.
inline std::unique_ptr<zt::Game11ItemW> openGame(const QString &folder, const QSize &size = QSize(1000, 600))
{
    auto game = std::make_unique<zt::Game11ItemW>(nullptr, folder, nullptr);
    game->resize(size);
    game->show();
    game->relayout();
    game->stepTimer()->stop();
    return game;
}

// Counts the paint events the widget gets while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget *widget, int &paints) : m_paints(paints) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int &m_paints;
};

inline QString level(int columns, int rows, const QString &items, const QString &extra = QString())
{
    return QStringLiteral("<level width=\"%1\" height=\"%2\" %3>%4</level>").arg(columns).arg(rows).arg(extra, items);
}

inline QString item(const QString &src, const QString &description = QString())
{
    return QStringLiteral("<item src=\"%1\" description=\"%2\"/>").arg(src, description);
}

// Steps the animation until the condition holds, at most limit steps; the
// number of steps taken, -1 when it never held.
template <typename Condition>
int stepUntil(zt::Game11ItemW *game, Condition holds, int limit = 200)
{
    for (int i = 1; i <= limit; ++i) {
        game->slot_step();
        if (holds())
            return i;
    }
    return -1;
}

} // namespace game11fixture
