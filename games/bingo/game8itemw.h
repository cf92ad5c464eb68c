#pragma once
// The playing widget of the calendar game. It reads game8_config.xml, shows
// the decks of the current level as flip calendars side by side, flips a
// calendar to its next page on a click, counts the calendars that show a right
// page and moves the smiley on the panel with that count; a click on the panel
// of a finished level opens the next one. Its page item draws everything; the
// widget's paint event only asks the item to paint.

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QGraphicsView;
class QXmlStreamAttributes;

namespace zt {

class Game8Item;

// One item of a deck: the picture (its path as the file names it), the
// caption and whether it is a right one.
struct Game8Page {
    QString src;
    QString name;
    bool correct = false;
};

struct Game8Deck {
    QList<Game8Page> pages;
    // "#" of the file read as a line break.
    QString name;
};

struct Game8PlayLevel {
    QString header;
    QList<Game8Deck> decks;
};

// A text in its box: the title, the subtitle and each calendar's caption.
struct Game8Label {
    QRect rect;
    QFont font;
    QString text;
    QColor textColor = Qt::black;
    QColor backColor = Qt::white;
    // Where the text block lies inside the box.
    int dx = 0;
    int dy = 0;

    // A text wider than the box takes a smaller font (and, with adjustHeight,
    // a lower box).
    void fitWidth(bool adjustHeight);
};

// One calendar of the level being played.
struct Game8Calendar {
    // The body, which is also what reacts to clicks.
    QRect rect = QRect(0, 0, 32, 32);
    QRect imageRect;
    QRect pictureRect;
    // The page shown; -1 before the first click.
    int index = -1;
    QList<Game8Page> pages;
    QPixmap pixmap;
    QRect captionRect;
    Game8Label caption;
    QString name;

    bool isCorrect() const { return index >= 0 && index < pages.size() && pages.at(index).correct; }
    // Whether any page of the deck is a right one.
    bool canBeCorrect() const;
    void setGeometry(int left, int top, int right, int topHeight, int bottomHeight);
    void layoutCaption();
    // To the next page, its picture found through the resolver (an empty
    // path: no picture); whether the page shown changed.
    bool flip(const std::function<QString(const QString &)> &resolve);

    // The question mark shown before the first click, of the size.
    static QPixmap questionMark(const QSize &size);
};

// The smiley on the panel: it bounces on its floor, rolls to its target and
// turns back upright when it stops.
class Game8ItemBall : public QObject {
public:
    int topY = 0;
    int floorY = 0;
    int width = 0;
    int height = 0;
    double phase = 0;
    double speed = 0;
    double phaseStep = 0;
    double x = 0;
    double y = 0;
    double targetX = 0;
    QPixmap pixmap;
    QString pendingImage;
    // The face shown (its resource path).
    QString imagePath;
    QRect imageRect;
    QColor shadowColor;
    QRect shadowRect;
    double angle = 0;

    QRect rect() const;
    QRect imageRectOnScreen() const;
    // The face fitted into the box; a picture that does not load changes nothing.
    void setImage(const QString &path);
    // One tick; whether the smiley moved.
    bool step();
};

class Game8ItemW : public QWidget {
    Q_OBJECT
public:
    // host may be null: the game then plays without sounds, header and colours,
    // and finds its pictures in the folder itself.
    Game8ItemW(QGraphicsView *owner, const QString &folder, Game8Item *host);
    ~Game8ItemW() override;

    // Reads the file; false (with its message) when it cannot be opened.
    bool loadConfig();
    void reloadConfig();
    void relayout();
    // A click at a point of the widget.
    void pressAt(const QPoint &point);

    QList<Game8Label> headerLabels() const;
    QList<Game8Calendar> calendars() const { return m_calendars; }
    QRect panelRect() const { return m_panelRect; }
    QPixmap calendarTop() const { return m_calendarTop; }
    QPixmap calendarBottom() const { return m_calendarBottom; }
    const Game8ItemBall &ball() const { return m_ball; }
    Game8ItemBall &ball() { return m_ball; }
    int correctCount() const { return m_correctCount; }
    // The calendars that have a right page to find: a deck without one (a
    // teacher left it empty or marked none) does not hold the level back.
    int neededCount() const;
    int levelIndex() const { return m_levelIndex; }
    int levelCount() const { return m_levels.size(); }
    const QList<Game8PlayLevel> &levels() const { return m_levels; }
    int rows() const { return m_rows; }
    QString panelPosition() const { return m_panelPosition; }
    int version() const { return m_version; }
    const QTimer &stepTimer() const { return m_timer; }
    // The face's file name ("smajlik1.png"...) shown now and the one taken on
    // arrival.
    QString faceName() const;

    // "none" (no calendar) or "playing" or "done", the level, the smiley's
    // face, each calendar's body on the screen with its page and whether it
    // is right, and the panel on the screen; one line.
    Q_INVOKABLE QString describe() const;

public slots:
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class Game8PlayReader;
    void readGame(const QXmlStreamAttributes &attributes);
    void setLevel(int index);
    void updateProgress();
    QString resolve(const QString &relativePath) const;
    QRect onScreen(const QRect &local) const;

    QGraphicsView *m_owner = nullptr;
    Game8Item *m_item = nullptr;
    QString m_folder;
    QString m_configPath;
    QList<Game8Calendar> m_calendars;
    Game8Label m_title;
    Game8Label m_subtitle;
    Game8ItemBall m_ball;
    QRect m_panelRect;
    QTimer m_timer;
    int m_correctCount = 0;
    int m_levelIndex = 0;
    QList<Game8PlayLevel> m_levels;
    QPixmap m_calendarTop;
    QPixmap m_calendarBottom;
    QString m_panelPosition = QStringLiteral("horizontal");
    int m_rows = 1;
    int m_version = 0;
};

} // namespace zt
