#pragma once
// A game of the tests' own for the game items: its widget counts the presses it
// receives and the paints its item draws, and its item reads the header block
// of its configuration. Registered as the class of "game1_config.xml" while a
// test runs. Also the window with an open document and game rows in it.

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "games/items/gameclasses.h"
#include "games/items/gameitem.h"
#include "games/items/webgameitem.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/scrivoscene.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsSceneContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QXmlStreamReader>
#include <memory>

namespace gamefixture {

class CountingWidget : public QWidget {
public:
    explicit CountingWidget(zt::GameItem *item) : m_item(item) {}
    int presses = 0;
    int paints = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void paintEvent(QPaintEvent *event) override { m_item->paintGame(event); }

private:
    zt::GameItem *m_item;
};

class CountingGame : public zt::GameItem {
public:
    CountingGame(QGraphicsView *view, const zt::FileItem &row, bool inWindow, int homeMode)
        : GameItem(view, row, inWindow, homeMode), game(new CountingWidget(this))
    {
        readConfig();
        setGameWidget(game);
    }
    // Reads the header block of the configuration, as a game's reload does.
    void readConfig()
    {
        QFile file(absoluteFilePath() + QStringLiteral("/game1_config.xml"));
        if (file.open(QIODevice::ReadOnly)) {
            QXmlStreamReader reader(&file);
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("header-widget"))
                    readHeaderWidget(reader);
                else if (reader.name() != QLatin1String("game"))
                    reader.skipCurrentElement();
            }
        }
    }
    void paintGame(QPaintEvent *) override
    {
        QPainter painter(game);
        painter.fillRect(game->rect(), Qt::green);
        ++game->paints;
    }
    void addTypeMenuEntries() override
    {
        m_menu->addAction(QStringLiteral("Upravit hru..."));
        GameItem::addTypeMenuEntries();
    }

    CountingWidget *game;
};

// Game 1 plays as the counting game (page, window) and has a configurator
// that accepts (or cancels) and may rewrite the file, while the object lives.
class CountingGameClass {
public:
    CountingGameClass()
    {
        zt::GameClass counting;
        counting.pageItem = counting.windowItem = [](QGraphicsView *view, const zt::FileItem &row, bool inWindow,
                                                     int homeMode) -> QGraphicsItem * {
            return new CountingGame(view, row, inWindow, homeMode);
        };
        counting.configurator = [this](const QString &path, zt::GraphicsFileItem *) {
            configured << path;
            if (!rewriteTo.isEmpty()) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write(rewriteTo);
            }
            return accepts ? 1 : 0;
        };
        m_previous = zt::setGameClass(1, counting);
    }
    ~CountingGameClass() { zt::setGameClass(1, m_previous); }
    QStringList configured;
    // What the configurator writes over the file when it runs (nothing when
    // empty), and whether it is accepted.
    QByteArray rewriteTo;
    bool accepts = true;

private:
    zt::GameClass m_previous;
};

// A configurator that accepts as soon as it shows.
class AcceptingDialog : public QDialog {
protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The window with a fresh 1600 x 1200 document.
inline std::unique_ptr<QMainWindow> openWindow()
{
    zt::setElevationOverrideForTest(0);
    zt::resetStartValuesForTest();
    auto window = zt::test::makeWindow();
    window->show();
    const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("doc"));
    QString path = folder + QStringLiteral("/hry.zt");
    zt::test::writeEmptyDocument(path, QStringLiteral("Hry"), QSize(1600, 1200));
    if (!zt::test::openFile(window.get(), path))
        return nullptr;
    return window;
}

// Writes the configuration (relative to the document's media) and stores its
// game row through the insertion; the row's page item, or null.
inline QGraphicsItem *insertGame(QMainWindow *window, const QString &config, const QByteArray &xml)
{
    const QString path = zt::mediaBaseDir(false) + config;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(xml);
    file.close();
    AcceptingDialog accepting;
    if (!zt::test::inserts(window).insertGameItem(config, &accepting))
        return nullptr;
    const QList<QGraphicsItem *> items = zt::test::pageScene(window)->items();
    for (QGraphicsItem *item : items) {
        auto *fileItem = dynamic_cast<zt::GraphicsFileItem *>(item);
        if (fileItem && fileItem->src == config)
            return item;
    }
    return nullptr;
}

// "Upravit hru..." of the web game's menu, or null.
inline QAction *editGameAction(zt::WebGameItem *web)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    web->showContextMenu(&event);
    if (!web->contextMenu())
        return nullptr;
    web->contextMenu()->hide();
    for (QAction *action : web->contextMenu()->actions())
        if (action->text() == QLatin1String("Upravit hru..."))
            return action;
    return nullptr;
}

inline const QByteArray &headerConfig()
{
    static const QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game version=\"1\">\n"
                                  "<header-widget margin-bottom=\"0\">\n"
                                  "<header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" "
                                  "font-size=\"32\" color=\"#000000\">Nadpis</header>\n"
                                  "<todo sound=\"\" sound-width=\"48\" sound-height=\"48\" font=\"Arial\" "
                                  "font-size=\"24\" color=\"#000000\">Úkol</todo>\n"
                                  "</header-widget>\n</game>";
    return xml;
}

} // namespace gamefixture
