#pragma once
// The search game on a page: a game icon whose action starts a run over the
// page's own objects, named in game2_config.xml by their snap marks. In find
// mode the run names a value and the pupil clicks the object that bears it
// (the objects carry small click scripts for the run); in pick mode the run
// marks an object and the pupil picks its value from a menu. A right answer
// counts and shows the right picture, a wrong one the wrong picture; the score
// ends the run.

#include "games/search/game2itemmenu.h"
#include "games/items/gameiconitem.h"
#include "scene/items/graphicswebviewopt.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

class QGraphicsItem;
class QGraphicsPixmapItem;
class QXmlStreamReader;

namespace zt {

class AbstractAudioPlayer;

// One question: the page object that is the answer and what goes with it.
struct Game2Question {
    int id = -1;
    QString value;
    int highlightId = -1;
    int highlightLayer = 0;
    int detailId = -1;
    int labelId = -1;
    QString savedScript;
    int layer = 0;
    bool moveLayer = false;
};

class Game2Item : public GameIconItem {
    Q_OBJECT
public:
    Game2Item(QGraphicsView *view, const FileItem &row, int homeMode);
    ~Game2Item() override;

    // The configurator on the folder, loaded first; its result.
    static int runConfigurator(const QDir &folder);
    // The property dialog of a game-2 row; item is its icon on the page or null.
    static void editProperties(FileItem &row, Game2Item *item);

    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void doAction(bool force) override;
    void updateToolTip() override;
    void applyRow(const FileItem &row, bool write) override;

    void loadConfig();
    void startGame();
    void nextQuestion();
    void stopGame(bool showResult);
    void installClickScripts();
    void restoreScripts();
    void showMark(const Game2Question &question);
    void setRaised(const Game2Question &question, bool raised);
    void hideSceneItem(QGraphicsItem *item);
    void playMarkedSound(int snapMark);
    void showAnswerPicture(int left, int top, int width, int height, const QPixmap &picture);

    // The state of a run for the tests and the test channel.
    bool isRunning() const { return m_running; }
    bool isQuestionActive() const { return m_questionActive; }
    bool isPickMode() const { return m_pickMode; }
    int score() const { return m_score; }
    const QList<Game2Question> &allQuestions() const { return m_allQuestions; }
    const QList<Game2Question> &remainingQuestions() const { return m_remaining; }
    const Game2Question &currentQuestion() const { return m_current; }
    QString headerText() const { return m_headerText; }
    QString promptText() const { return m_promptText; }
    QString scoreText() const { return m_scoreText; }
    GraphicsWebViewOpt *prompt() const { return m_prompt; }
    Game2ItemMenu *menu() const { return m_menu2; }
    QGraphicsPixmapItem *answerPicture() const { return m_answerPicture; }
    QGraphicsItem *scorePanel() const { return m_scorePanel; }
    QGraphicsItem *detailItem() const { return m_detailItem; }
    int shownMarkId() const { return m_shownMarkId; }
    QTimer *markTimer() { return &m_markTimer; }
    QTimer *answerTimer() { return &m_answerTimer; }
    QTimer *scoreTimer() { return &m_scoreTimer; }
    QTimer *detailTimer() { return &m_detailTimer; }
    QRect markPictureRect() const { return QRect(m_markLeft, m_markTop, m_markWidth, m_markHeight); }
    const QPixmap &rightPicture() const { return m_rightPicture; }
    const QPixmap &wrongPicture() const { return m_wrongPicture; }
    // The player sounds go to from now on (the item owns it).
    void setAudioPlayer(AbstractAudioPlayer *player);
    AbstractAudioPlayer *audioPlayer() const { return m_player; }

    // "state=... score=N of=M panel=... prompt=..." for the test channel.
    Q_INVOKABLE QString describe() const;

public slots:
    void slot_configurator();
    void slot_itemSelected(QString val);

private slots:
    void editProp();
    void slot_resetMark();
    void slot_resetAnswer();
    void slot_clearScore();
    void slot_hideDetail();

private:
    QString configFilePath();
    void readConfig(QXmlStreamReader &reader, const QString &parentName, int depth);
    void readQuestion(QXmlStreamReader &reader);
    void skipElement(QXmlStreamReader &reader, const QString &name);
    // The scene items built from stored rows with that id.
    QList<QGraphicsItem *> storedSceneItems(int itemId) const;
    // A scene item of the row with that id, built for the run and shown.
    QGraphicsItem *showRowItem(int itemId);

    QList<Game2Question> m_allQuestions;
    QList<Game2Question> m_remaining;
    bool m_pickMode = false;
    QString m_headerText;
    int m_headerLeft = 0;
    int m_headerTop = 0;
    int m_headerWidth = 0;
    QString m_headerFontFamily;
    int m_headerFontSize = 0;
    int m_menuTop = 0;
    int m_menuLeft = 0;
    int m_menuWidth = 0;
    QString m_menuFontFamily;
    int m_menuFontSize = 0;
    QColor m_menuTextColor = QColor(0, 0, 0, 0xff);
    QColor m_menuBackground = QColor(0xff, 0xff, 0xff, 0xff);
    QPointer<Game2ItemMenu> m_menu2;
    bool m_running = false;
    // The question objects that were selectable before the run: a pupil's
    // click answers and selects nothing while it lasts.
    QList<QGraphicsItem *> m_unselectable;
    bool m_questionActive = false;
    QPointer<GraphicsWebViewOpt> m_prompt;
    QString m_promptText;
    Game2Question m_current;
    int m_score = 0;
    QTimer m_markTimer;
    GraphicsFileItem *m_framedObject = nullptr;
    QTimer m_answerTimer;
    int m_shownMarkId = -1;
    // The highlight object was on the page before the mark showed it: it
    // stays there when the mark ends.
    bool m_markWasShown = false;
    QGraphicsPixmapItem *m_answerPicture = nullptr;
    QPixmap m_rightPicture;
    QPixmap m_wrongPicture;
    int m_correctSoundMark = -1;
    int m_wrongSoundMark = -1;
    AbstractAudioPlayer *m_player = nullptr;
    int m_finalSnapMark = -1;
    int m_finalDelay = 0;
    QGraphicsItem *m_finalItem = nullptr;
    QGraphicsItem *m_scorePanel = nullptr;
    QString m_scoreText;
    QTimer m_scoreTimer;
    QGraphicsItem *m_detailItem = nullptr;
    QTimer m_detailTimer;
    QList<QGraphicsItem *> m_shownLabels;
    int m_markLeft = 0;
    int m_markTop = 0;
    int m_markWidth = 50;
    int m_markHeight = 50;
};

} // namespace zt
