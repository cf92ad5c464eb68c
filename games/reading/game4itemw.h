#pragma once
// The playing widget of the reading game. First a speed screen with six large
// buttons 0 to 5; after a choice the texts of the configuration appear one
// after another on the black board, each stays fully visible for a second and
// is then covered line by line at the chosen speed, and the next one fades in.
// Speed 0 waits for a click instead and covers at a fixed pace. A panel along
// the bottom offers play, pause, stop and the speeds. After the last text the
// game begins again with the first (drawn anew when the order is random). The
// item draws the background; the widget keeps the state and the timers.

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QPushButton;
class QXmlStreamReader;

namespace zt {

class Game4Item;
class Game4ItemFade;
class Game4ItemPanel;
class Game4ItemTextWImages;

// The lines of the source as texts: each trimmed, blank ones dropped, a run of
// n blank lines after a text becoming the pause marker "\d" n.
void markPauses(QStringList &lines);

class Game4ItemW : public QWidget {
    Q_OBJECT
    // What a driver of the running program reads of the game.
    Q_PROPERTY(bool speedScreen READ isSpeedScreen)
    Q_PROPERTY(bool paused READ isPaused)
    Q_PROPERTY(int speed READ speed)
    Q_PROPERTY(int currentIndex READ currentIndex)
    Q_PROPERTY(QString coverState READ coverState)
    Q_PROPERTY(double coverPosition READ coverPosition)
public:
    // folder: the game folder; item: the hosting item, or null (no header and
    // pictures only from inside the folder).
    Game4ItemW(const QString &folder, Game4Item *item);
    ~Game4ItemW() override;

    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    void setParts(const QStringList &parts);
    void resetGame();
    void showPart(int d);
    void layoutText();
    void layoutControls();
    void chooseSpeed(int n);
    void startCover();
    void startWait();
    void startPause(int ms);
    void coverIfRunning();
    void waitIfRunning();
    void setPaused(bool paused);
    void restart();
    void setSpeedButtonsVisible(bool visible);
    void setSpeedButtonsEnabled(bool enabled);

    // The covering duration of a speed: its configured time for 1 to 5,
    // 1000 ms for any other.
    int coverDuration(int speed) const;
    // The absolute path of a picture of the game folder; empty outside it.
    QString picturePath(const QString &name) const;

    bool isSpeedScreen() const { return m_speedScreen; }
    bool isPaused() const { return m_paused; }
    int speed() const { return m_speed; }
    int currentIndex() const { return m_current; }
    bool shuffles() const { return m_shuffle; }
    QStringList parts() const { return m_parts; }
    // The covering's state ("visible", "hide", "show", "wait") and the edge's
    // position in the line being covered.
    QString coverState() const;
    double coverPosition() const;
    // The game as a driver of the running program reads it, in one line:
    // "speedScreen=0|1 speed=n paused=0|1 current=n parts=n cover=state".
    Q_INVOKABLE QString describe() const;
    QRect textArea() const { return m_textArea; }
    QFont textFont() const;
    Game4ItemTextWImages *textWidget() const { return m_text; }
    Game4ItemFade *screen() const { return m_screen; }
    Game4ItemPanel *panel() const { return m_panel; }
    QPushButton *speedButton(int n) const;
    const QTimer *waitTimer() const { return &m_waitTimer; }
    QString configPath() const { return m_configPath; }

public slots:
    void on_screen_hidden();
    void on_screen_shown();
    void on_waitTimer_timeout();
    void on_panel_playPressed();
    void on_panel_pausePressed();
    void on_panel_stopPressed();
    void on_panel_speedPressed(int value);
    void on_btnSpd0_clicked();
    void on_btnSpd1_clicked();
    void on_btnSpd2_clicked();
    void on_btnSpd3_clicked();
    void on_btnSpd4_clicked();
    void on_btnSpd5_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void skipElement(QXmlStreamReader &reader, const QString &name);
    void pressSpeedButton(int n);
    void moveScreenOverText();

    bool m_speedScreen = true;
    QRect m_textArea;
    Game4Item *m_item = nullptr;
    QString m_folder;
    QString m_configPath;
    Game4ItemFade *m_screen = nullptr;
    int m_speed = 0;
    int m_speeds[5] = {6000, 4000, 2600, 1500, 500};
    QTimer m_waitTimer;
    Game4ItemPanel *m_panel = nullptr;
    QPushButton *m_btnSpd[6] = {};
    bool m_paused = false;
    QStringList m_parts;
    Game4ItemTextWImages *m_text = nullptr;
    int m_current = 0;
    bool m_shuffle = false;
    bool m_readEnded = false;
};

} // namespace zt
