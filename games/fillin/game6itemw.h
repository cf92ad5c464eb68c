#pragma once
// The playing widget of the fill-in and corrections game. It reads
// game6_config.xml, splits each text into words, separators, line breaks and
// gaps (one level per text), lays them out, opens the option picker at a gap
// of a fill-in game, marks the pressed words of a corrections game, checks the
// level when the pupil presses the mascot and goes on to the next text after a
// right answer. Its page item draws everything; the widget's paint event only
// asks the item to paint.

#include "games/fillin/game6itemselect.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QXmlStreamReader;

namespace zt {

class Game6Item;

// One entry of a level: a word, one separator character, a line break or a gap.
struct Game6Word {
    QString text;
    QList<Game6ItemOption> options;
    QRect rect;
    // Reacts to hover and, in a corrections game, to presses.
    bool choosable = false;
    // Corrections game: the pupil marked it as wrong.
    bool marked = false;
    // Corrections game: marking it is right; fill-in game: the last check found
    // the chosen option right.
    bool positive = false;
    // A check found it answered rightly; locked until the level is left.
    bool done = false;
};

class Game6ItemW : public QWidget {
    Q_OBJECT
public:
    // view: the page view, null in a game window. host may be null (the game
    // then plays without background, border and mascot).
    Game6ItemW(QGraphicsView *view, const QString &folder, Game6Item *host);
    ~Game6ItemW() override;

    void loadConfig();
    // After the configurator rewrote the file: closes the picker, forgets the
    // word under the mouse and the check, and reads the file anew.
    void reloadConfig();
    void setSize(int width, int height);
    // A press on the game, in widget coordinates.
    virtual void gameMousePress(QGraphicsSceneMouseEvent *event);
    // The press at a point of the widget (the mouse event's position rounded).
    void pressAt(const QPoint &point);
    // The pupil pressed the mascot: checks the level or goes on to the next one.
    void submit();
    // After the pause of a wrong check: back to playing.
    void resumeAfterError();
    void layoutLevel();

    // The entries the text splits into, for the game type and punctuation.
    static QList<Game6Word> splitText(const QString &text, const QString &gameType, bool punctuation);

    // What the item's paint and the tests read.
    int activeWord() const { return m_activeWord; }
    QString gameType() const { return m_gameType; }
    QFont textFont() const { return m_font; }
    QColor textColour() const { return m_textColour; }
    QList<Game6Word> currentWords() const;
    bool isPlaying() const { return m_playing; }
    bool isEvaluated() const { return m_evaluated; }
    bool allCorrect() const { return m_allCorrect; }
    // The last text was found right and the mascot pressed: the end screen
    // shows until the next press on the mascot starts from the first text.
    bool isFinished() const { return m_finished; }
    bool punctuation() const { return m_punctuation; }
    int currentLevel() const { return m_currentLevel; }
    int levelCount() const { return m_levels.size(); }
    Game6ItemSelect *picker() const { return m_picker.data(); }
    const QTimer &fixTimer() const { return m_fixTimer; }
    QColor pickerTextColour() const { return m_pickerTextColour; }
    QColor pickerBackground() const { return m_pickerBackground; }
    QColor pickerHover() const { return m_pickerHover; }
    // "none" (no level), "playing", "wrong" (the pause after a wrong check) or
    // "correct"; the level, each choosable entry with its rectangle on the
    // screen and its text, the mascot's rectangle and state (":blinking" while
    // it blinks), the open picker's rectangle and rows; one line.
    Q_INVOKABLE QString describe() const;

public slots:
    void on_update();
    void on_boxClosed();
    void on_boxClicked(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readElements(QXmlStreamReader &reader, const QString &parent);
    void parseTextLevel(QXmlStreamReader &reader);
    void readGeometry(QXmlStreamReader &reader);
    void applyGeometry();
    void openPicker(int index);
    void closePicker();
    void resetLevel();
    bool levelValid() const { return m_currentLevel >= 0 && m_currentLevel < m_levels.size(); }
    // A rectangle of the widget as it lies on the screen.
    QRect onScreen(const QRect &local) const;
    QGraphicsView *sceneView() const;

    bool m_playing = true;
    bool m_evaluated = false;
    QGraphicsView *m_view = nullptr;
    QString m_folder;
    Game6Item *m_host = nullptr;
    QString m_configPath;
    QFont m_font;
    QColor m_textColour;
    QColor m_pickerTextColour = Qt::black;
    QColor m_pickerBackground = Qt::white;
    QColor m_pickerHover = Qt::gray;
    QString m_gameType = QStringLiteral("select");
    bool m_punctuation = false;
    QList<QList<Game6Word>> m_levels;
    int m_currentLevel = -1;
    int m_activeWord = -1;
    bool m_allCorrect = false;
    bool m_finished = false;
    QTimer m_tick;
    QTimer m_fixTimer;
    // The scene deletes the picker's proxy with the page.
    QPointer<Game6ItemSelect> m_picker;
    QPointer<QGraphicsProxyWidget> m_pickerProxy;
    int m_depth = 0;
    // The geometry element read, applied when the file has been read.
    bool m_geometryRead = false;
    QRect m_geometry;
    // The animation element gave no place: the mascot goes to its default one.
    bool m_placeMascot = false;
};

} // namespace zt
