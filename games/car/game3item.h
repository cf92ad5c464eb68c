#pragma once
// The car game on a page or in a game window: the game item that hosts the
// playing widget, keeps the menu screen's texts, fonts and colours, paints the
// menu screen before a drive and the play background during it, and offers
// "Upravit hru...".

#include "games/items/gameitem.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

namespace zt {

class Game3ItemW;

class Game3Item : public GameItem {
    Q_OBJECT
public:
    Game3Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game3Item() override;

    void resizeTo(int w, int h) override;
    void addTypeMenuEntries() override;
    void paintGame(QPaintEvent *event) override;

    // Text, font family, point size (0 or less: unchanged) and colour name.
    void setHeader(const QString &text, const QString &family, int pointSize, const QString &colour);
    void setTodo(const QString &text, const QString &family, int pointSize, const QString &colour);
    // A picture of the game folder (none for an empty path) and a colour name.
    void setMenuBackground(const QString &path, const QString &colour);

    Game3ItemW *gameWidget() const { return m_widget; }
    QString folder() const { return m_folder; }
    QColor menuBackgroundColor() const { return m_menuBackgroundColor; }
    QPixmap menuBackgroundImage() const { return m_menuBackgroundImage; }
    QString headerText() const { return m_headerText; }
    QFont headerFont() const { return m_headerFont; }
    QColor headerColor() const { return m_headerColor; }
    QString todoText() const { return m_todoText; }
    QFont todoFont() const { return m_todoFont; }
    QColor todoColor() const { return m_todoColor; }

public slots:
    void slot_configurator();

private:
    Game3ItemW *m_widget = nullptr;
    QString m_folder;
    QColor m_menuBackgroundColor;
    QPixmap m_menuBackgroundImage;
    QString m_headerText;
    QFont m_headerFont;
    QColor m_headerColor;
    QString m_todoText;
    QFont m_todoFont;
    QColor m_todoColor;
};

} // namespace zt
