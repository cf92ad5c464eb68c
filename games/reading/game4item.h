#pragma once
// The reading game as a page item: hosts the game widget, draws its board (on
// the speed screen the header and a two-line legend under the buttons, black
// while the texts run), and reloads the game after "Upravit hru...". It plays
// in the game window, after "Změnit na hru" and in the page previews.

#include "games/items/gameitem.h"

#include <QFont>
#include <QString>

namespace zt {

class Game4ItemW;

class Game4Item : public GameItem {
    Q_OBJECT
public:
    Game4Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game4Item() override;

    void paintGame(QPaintEvent *event) override;
    void addTypeMenuEntries() override;
    void resizeTo(int width, int height) override;

    void setHeaderFont(const QString &family, int pixelSize);
    void setHeaderText(const QString &text);
    QFont headerFont() const { return m_headerFont; }
    QString headerText() const { return m_headerText; }
    Game4ItemW *gameWidget() const { return m_widget; }

    // The legend's font and rectangle on the speed screen of a w x h widget.
    QFont legendFont(int w, int h) const;
    static QRect legendRect(int w, int h);

public slots:
    void slot_configurator();

private:
    Game4ItemW *m_widget = nullptr;
    QFont m_headerFont;
    QString m_headerText;
};

} // namespace zt
