#pragma once
// The playing widget of the mark-the-words game. It reads game10_config.xml,
// lays the words of the current level out letter by letter (on one line or
// one word per row; with all words to be found they run together), marks the
// letters the pupil drags across, turns a rightly marked word into a card on
// the page and flashes a wrong marking red. When nothing is left to mark and
// the last card is dropped, the level's picture shows; a press goes on, and
// after the last level the final picture shows. Its page item draws
// everything; the widget's paint event only asks the item to paint.

#include <QColor>
#include <QStringList>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>

class QGraphicsSceneMouseEvent;
class QXmlStreamReader;

namespace zt {

class Game10Item;
class Game10ItemProxy;

// One level of the file.
struct Game10Level {
    QStringList items;
    QList<bool> correct;
    QString layout;
    QString category;
};

// One letter of a word on the screen.
struct Game10Letter {
    QString text;
    // The word it belongs to in the level; -1 once it was marked.
    int item = -1;
    // Still part of the text.
    bool active = true;
    QRect rect;
    QColor color = Qt::transparent;
};

class Game10ItemW : public QWidget {
    Q_OBJECT
public:
    // owner: the page view (kept only); item may be null (the game then puts
    // its cards on no scene and reads its pictures from the folder directly).
    Game10ItemW(QWidget *owner, const QString &folder, Game10Item *item);
    ~Game10ItemW() override;

    void resizeTo(int width, int height);
    // Positions in the widget's coordinates.
    void mousePress(QGraphicsSceneMouseEvent *event);
    void mouseMove(QGraphicsSceneMouseEvent *event);
    void mouseRelease(QGraphicsSceneMouseEvent *event);
    void pressAt(const QPoint &point);
    void moveTo(const QPoint &point);
    void releaseAt(const QPoint &point);
    // Reads the file again and starts the first level.
    void reloadConfig();
    // Ends the level when nothing is left to mark; a dropped card asks.
    void checkLevelDone();
    void setLevel(int index);

    // What the item's paint and the tests read.
    QList<Game10Letter> letters() const { return m_letters; }
    QFont font() const { return m_font; }
    int selectionFirst() const { return std::min(m_selStart, m_selEnd); }
    int selectionLast() const { return std::max(m_selStart, m_selEnd); }
    bool isActive() const { return m_active; }
    bool isFinished() const { return m_finished; }
    bool isDragging() const { return m_dragging; }
    QPixmap finalPixmap() const { return m_finalImage; }
    QPixmap categoryPixmap() const;
    int mode() const { return m_mode; }
    int levelIndex() const { return m_levelIndex; }
    int levelCount() const { return m_levels.size(); }
    QList<Game10Level> levels() const { return m_levels; }
    QList<Game10ItemProxy *> cards() const;
    const QTimer &flashTimer() const { return m_flashTimer; }
    // "none" (no level), "playing", "done" (the level's picture) or
    // "finished"; the level, each word still to be marked with the screen
    // rectangles of its first and last letter, the cards with their place on
    // the screen and whether they still follow the pointer, and whether a
    // wrong marking flashes; one line.
    Q_INVOKABLE QString describe() const;

public slots:
    void on_flashEnd();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadConfig();
    void readElements(QXmlStreamReader &reader, const QString &parent, int depth);
    void clearLevel();
    void addItemText(const QString &text);
    void relayout();
    int textWidth(const QFont &font) const;
    void makeCard(int first, int last, const QPoint &at);
    QString picturePath(const QString &relative) const;
    QRect onScreen(const QRect &local) const;

    QFont m_font;
    QWidget *m_owner = nullptr;
    QString m_folder;
    Game10Item *m_item = nullptr;
    QString m_configPath;
    int m_itemCount = 0;
    QList<Game10Letter> m_letters;
    // The word each letter was laid out with, kept when it is marked.
    QList<int> m_letterWords;
    QList<QPointer<Game10ItemProxy>> m_cards;
    bool m_active = true;
    bool m_finished = false;
    bool m_dragging = false;
    int m_selStart = -1;
    int m_selEnd = -1;
    QList<Game10Level> m_levels;
    int m_levelIndex = 0;
    QTimer m_flashTimer;
    int m_mode = 1;
    QString m_layout = QStringLiteral("line");
    QPixmap m_finalImage;
    // The file's letter size: every layout fits the text from it.
    int m_filePixelSize = 1000;
    mutable QString m_categoryPath;
    mutable QPixmap m_categoryImage;
};

} // namespace zt
