#pragma once
// The playing widget of the car game: it reads game3_config.xml, owns the road,
// the fuel gauge, the task and score labels, the start button and the two
// timers of a drive (the 16 ms tick and the one-second fuel tick), makes the
// tasks, turns the arrow keys into steering and speed, and answers the road's
// right and wrong answers.

#include "games/car/game3config.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class QGraphicsView;
class QPushButton;
class QTimer;
class QXmlStreamReader;

namespace zt {

class Game3Item;
class Game3ItemCar;
class Game3ItemFuel;
class Game3ItemRoad;
class Game3ItemScore;

class Game3ItemW : public QWidget {
    Q_OBJECT
    // What a drive shows, readable by name from outside (the program probes).
    Q_PROPERTY(int rightLane READ rightLane)
    Q_PROPERTY(int carLane READ carLane)
    Q_PROPERTY(QString state READ state)
    Q_PROPERTY(int score READ score)
    Q_PROPERTY(int lanes READ lanes)
    Q_PROPERTY(int wrongAnswers READ wrongAnswers)
public:
    // item may be null (then the pictures are read from the folder itself).
    Game3ItemW(QGraphicsView *view, const QString &folder, Game3Item *item);
    ~Game3ItemW() override;

    bool isStarted() const { return m_started; }
    Game3Config *config() const { return m_config.get(); }
    const QList<Game3Question> &questions() const { return m_questions; }

    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    void skipElement(QXmlStreamReader &reader, const QString &name);
    // Reads the file again from fresh settings; a drive on the way goes on
    // with an empty road and the keys on.
    void reload();

    void layoutRoad(int lanes);
    void resizeGame(int w, int h);
    // Any view other than "top" is read as "behind".
    void setView(const QString &view);

    void rightAnswer();
    void wrongAnswer();
    void showFinalScore();

    // The tasks: an empty list when there is none.
    QList<Game3Answer> nextTask();
    QList<Game3Answer> questionTask();
    QList<Game3Answer> mathTask();
    // count different wrong choices, in random order, from lo, lo + 1, ...
    // (hi - lo truncated of them), leaving out the one equal to exclude
    // (nothing is left out for -99999); fewer when there are fewer.
    QList<double> distinctValues(double lo, double hi, double count, double exclude);

    // What the drive shows, for tests and the program probes.
    int lanes() const { return m_lanes; }
    int score() const { return m_score; }
    bool keysEnabled() const { return m_keysEnabled; }
    int fuelBonus() const { return m_fuelBonus; }
    int fuelPenalty() const { return m_fuelPenalty; }
    // The lane of the right answer of the wave on the road, -1 when none.
    int rightLane() const;
    // The lane the car's middle stands in.
    int carLane() const;
    // "menu", "driving", "stopping" or "stopped".
    QString state() const;
    // Wrong answers driven through in this widget's life.
    int wrongAnswers() const { return m_wrongAnswers; }
    // One line of what the drive shows: the widget's size, the state, the
    // lanes, the right lane and the car's lane, the car's x and width and the
    // road's left edge and width (road coordinates), whether a wave waits
    // above the road or moves ("none" without one), the score, the wrong
    // answers, the fuel, and the score label's rectangle, state and text
    // (last, as it holds spaces).
    Q_INVOKABLE QString describe() const;
    QString playText() const { return m_playText; }
    QFont playFont() const { return m_playFont; }
    QColor playColor() const { return m_playColor; }
    Game3ItemRoad *road() const { return m_road; }
    Game3ItemCar *car() const { return m_car; }
    Game3ItemFuel *fuel() const { return m_fuel; }
    Game3ItemScore *taskLabel() const { return m_taskLabel; }
    Game3ItemScore *scoreLabel() const { return m_scoreLabel; }
    QPushButton *startButton() const { return m_btnStart; }
    QTimer *refreshTimer() const { return m_refreshTimer; }
    QTimer *fuelTimer() const { return m_fuelTimer; }

public slots:
    void on_refreshTimer_timeout();
    void on_fuelTimer_timeout();
    void on_btnStart_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Out of fuel: the car slows to its halt, the keys are off.
    void endDrive();

    // A picture the file names relative to the game folder; null outside it.
    QPixmap gamePicture(const QString &relativePath) const;
    void placeStartButton();

    bool m_keysEnabled = false;
    QGraphicsView *m_view = nullptr;
    Game3Item *m_item = nullptr;
    QString m_folder;
    QString m_configPath;
    bool m_started = false;
    QPushButton *m_btnStart = nullptr;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_fuelTimer = nullptr;
    Game3ItemRoad *m_road = nullptr;
    int m_lanes = 0;
    Game3ItemScore *m_taskLabel = nullptr;
    Game3ItemScore *m_scoreLabel = nullptr;
    int m_score = 0;
    int m_wrongAnswers = 0;
    Game3ItemFuel *m_fuel = nullptr;
    int m_fuelBonus = 0;
    int m_fuelPenalty = 0;
    Game3ItemCar *m_car = nullptr;
    bool m_keyUp = false, m_keyDown = false, m_keyLeft = false, m_keyRight = false;
    std::unique_ptr<Game3Config> m_config;
    QList<Game3Question> m_questions;
    QFont m_playFont;
    QColor m_playColor;
    QString m_playText;
};

} // namespace zt
