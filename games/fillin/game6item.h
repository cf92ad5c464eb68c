#pragma once
// The fill-in and corrections game on a page or in a game window: the game
// item that hosts the playing widget (no header), keeps the colours and the
// frame it draws the text with, keeps the mascot as a second item one step
// above it, draws the whole text, and writes its own geometry and the mascot's
// place back into game6_config.xml so that the author can move them on the
// page.

#include "games/items/gameitem.h"

#include <QColor>
#include <QPointer>
#include <QString>

class QDomDocument;

namespace zt {

class Game6ItemAnimation;
class Game6ItemW;

class Game6Item : public GameItem {
    Q_OBJECT
public:
    Game6Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game6Item() override;

    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void paintGame(QPaintEvent *event) override;

    Game6ItemW *gameWidget() const { return m_widget; }
    Game6ItemAnimation *animation() const;
    int borderWidth() const { return m_borderWidth; }
    QColor borderColour() const { return m_borderColour; }
    QColor choiceBackground() const { return m_choiceBackground; }
    QColor hoverBackground() const { return m_hoverBackground; }
    QColor correctedColour() const { return m_correctedColour; }
    QColor correctedBackground() const { return m_correctedBackground; }

    // What the game widget sets while it reads the configuration.
    void setColors(const QColor &choice, const QColor &choiceBackground, const QColor &hover,
                   const QColor &hoverBackground, const QColor &corrected, const QColor &correctedBackground);
    void setBorder(int width, const QString &colour);
    // The three pictures relative to the game folder (an empty name: the
    // game's own picture) and the mascot's size.
    void setAnimation(const QString &neutral, const QString &correct, const QString &wrong, int width, int height);
    void setAnimationPos(int x, int y);
    // The mascot inside the lower right corner of the text area.
    void placeAnimation();
    void setAnimationState(const QString &state);
    // The text area's place and size the file gives: taken by the item, and
    // into the document's row when it differs and the user may change it.
    void applyConfigGeometry(int left, int top, int width, int height);
    // Writes the item's place and size into the file's geometry element.
    void saveGeometry();

public slots:
    void slot_configurator();
    void on_submit();
    void on_itemMoved(const QString &name, int x, int y);
    void on_fix();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

    // The configuration read as a document, the markup inside the game's texts
    // (option and font tags) kept as text so that the document's writing does
    // not reformat it; false when the file cannot be read or parsed.
    bool readConfigDocument(QDomDocument &document) const;
    // The document written back whole, the texts' markup restored.
    bool writeConfigDocument(const QDomDocument &document) const;

private:
    QString configPath() const;
    bool mayChangeRow() const;

    Game6ItemW *m_widget = nullptr;
    int m_borderWidth = 0;
    QColor m_borderColour;
    QColor m_choiceColour;
    QColor m_choiceBackground;
    QColor m_hoverColour;
    QColor m_hoverBackground;
    QColor m_correctedColour;
    QColor m_correctedBackground;
    // The scene may delete the mascot first when it clears the page.
    QPointer<Game6ItemAnimation> m_animation;
};

} // namespace zt
