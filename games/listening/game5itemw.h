#pragma once
// The playing widget of the listening game "Poslouchej". It reads
// game5_config.xml of the game folder: the speaker, the right and wrong
// pictures, the continue button, the final picture, the card looks and the
// levels. A click on the speaker starts a round: in select mode the hint of
// the correct card is played (or its picture shown) and the pupil clicks that
// card; in memory mode the hints of all cards play one after another and the
// pupil clicks the cards in that order. A wrong card greys and shows the wrong
// picture for three seconds; the right one zooms to the middle with the right
// picture, and the next click goes on. After the last level the final picture
// ends the game, and the next click starts it again from the file. The item
// draws everything; the widget keeps the state, the geometry and the timers.

#include "games/listening/game5itemspeaker.h"
#include "games/listening/game5model.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QGraphicsView;
class QXmlStreamReader;

namespace zt {

class Game5Item;

class Game5ItemW : public QWidget {
    Q_OBJECT
public:
    // folder: the game folder (empty when the game lies outside the media
    // folder); item: the hosting item, through which pictures and sounds are
    // found and played. The view is not kept.
    Game5ItemW(QGraphicsView *view, const QString &folder, Game5Item *item);
    ~Game5ItemW() override;

    // Reading the configuration.
    void loadConfig();
    void readElement(QXmlStreamReader &reader, const QString &parentName);
    void skipElement(QXmlStreamReader &reader, const QString &name);
    void fillChoices();

    // The geometry.
    void relayout();
    void layoutArea();
    void layoutBoxes(Game5Choice choice);
    QRect contentRect(const QRect &cell, int contentWidth, int contentHeight) const;
    void fitFontToWidth(const QString &text, double width);
    void addBox(const QRect &rect, const Game5ChoiceItem &item, const QString &type, const QColor &colour,
                const QString &background, const QString &icon);

    // The course of the game.
    void nextChoice();
    void playHint();
    bool checkAnswer(const Game5ChoiceItem &item);
    void reloadConfig();

    // What the item paints and the tests read.
    QList<Game5Box> boxes() const { return m_boxes; }
    const Game5ItemSpeaker &speaker() const { return m_speaker; }
    bool isFinished() const { return m_finished; }
    bool isAnswered() const { return m_answered; }
    bool isChoiceShown() const { return m_choiceShown; }
    bool isOverlayShown() const { return m_overlayShown; }
    QPixmap feedbackImage() const { return m_feedbackImage; }
    QPixmap correctImage() const { return m_correctImage; }
    QPixmap wrongImage() const { return m_wrongImage; }
    QPixmap finalImage() const { return m_finalImage; }
    QPixmap hintImage() const { return m_hintImage; }
    QString overlayText() const { return m_overlayText; }
    QRect responseRect() const { return m_responseRect; }
    QRect continueRect() const { return m_continueRect; }
    QPixmap continueImage() const { return m_continueImage; }
    QRectF playArea() const { return QRectF(m_areaLeft, m_areaTop, m_areaWidth, m_areaHeight); }
    int iconSize() const { return m_iconSize; }
    QString iconAlign() const { return m_iconAlign; }
    bool showsIcons() const { return m_showIcons; }
    QColor fontColor() const { return m_fontColor; }
    QFont gameFont() const { return m_font; }
    QString gameType() const { return m_gameType; }
    bool isMemoryMode() const { return m_gameType == QLatin1String("memory"); }
    QList<Game5Choice> choices() const { return m_choices; }
    Game5Choice currentChoice() const { return m_currentChoice; }
    QList<Game5ChoiceItem> memoryOrder() const { return m_memoryOrder; }
    int memoryPosition() const { return m_memoryPosition; }
    QStringList soundQueue() const { return m_soundQueue; }
    QList<Game5BoxStyle> boxStyles() const { return m_boxStyles; }
    QString boxStyle() const { return m_boxStyle; }
    QString boxAlign() const { return m_boxAlign; }
    bool keepsCards() const { return m_keepCards; }
    bool isRandom() const { return m_random; }
    int minAnswers() const { return m_minAnswers; }
    QString configPath() const { return m_configPath; }
    // The timers, for the tests that drive them by hand.
    QTimer *animationTimer() { return &m_animationTimer; }
    QTimer *feedbackTimer() { return &m_feedbackTimer; }
    QTimer *memorySoundTimer() { return &m_memorySoundTimer; }
    Game5ItemSpeaker *speakerObject() { return &m_speaker; }

    // The game as a driver of the running program reads it, in one line:
    // "state=start|running|won|finished mode=select|memory levels=n
    // overlay=0|1 feedback=none|right|wrong speaker=x,y,w,h response=x,y,w,h
    // cards=..." with the speaker, the feedback pictures' place and every card
    // (x,y,w,h:text:grey|plain) in screen pixels.
    Q_INVOKABLE QString describe() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_step();
    void on_feedbackEnd();
    void on_memorySound();

private:
    // The file of a name the configuration gives, relative to the game
    // folder; empty when it leaves the media folder.
    QString gameFile(const QString &relativePath) const;
    QPixmap gamePicture(const QString &relativePath) const;
    void readGameAttributes(QXmlStreamReader &reader);
    void readGraphicsAttributes(QXmlStreamReader &reader);
    void readSpeaker(QXmlStreamReader &reader);
    void readResponse(QXmlStreamReader &reader);
    // The speaker's and the feedback pictures' rectangles as the file is
    // read, at the widget's size then: a size the file does not give (or
    // gives as 0) is a share of the widget. The layout only moves them.
    void placeSpeaker();
    void placeResponse();
    void advance();
    void shareFont();
    // A rectangle of the widget in screen pixels (through the view when the
    // item lies on a scene).
    QRect onScreen(const QRect &local) const;

    QPixmap m_feedbackImage;
    QPixmap m_correctImage;
    QPixmap m_wrongImage;
    QPixmap m_finalImage;
    QRect m_responseRect;
    // The sizes the file gives the speaker and the feedback pictures; 0 for
    // none.
    QSize m_speakerSize;
    QSize m_responseSize;
    int m_iconSize = 0;
    QColor m_fontColor;
    QString m_iconAlign;
    bool m_showIcons = false;
    bool m_overlayShown = false;
    QPixmap m_hintImage;
    QString m_overlayText;
    QRect m_continueRect;
    int m_continueWidth = -1;
    int m_continueHeight = -1;
    QPixmap m_continueImage;
    QString m_folder;
    Game5Item *m_item = nullptr;
    QString m_configPath;
    QList<Game5Choice> m_choices;
    Game5Choice m_currentChoice;
    QString m_gameType;
    QString m_boxAlign;
    QString m_boxStyle;
    QList<Game5Box> m_boxes;
    QList<Game5ChoiceItem> m_memoryOrder;
    QStringList m_soundQueue;
    int m_memoryPosition = 0;
    Game5ItemSpeaker m_speaker;
    QTimer m_animationTimer;
    QTimer m_feedbackTimer;
    QString m_responseHAlign;
    QString m_responseVAlign;
    QTimer m_memorySoundTimer;
    QFont m_font;
    bool m_random = false;
    bool m_keepCards = false;
    bool m_choiceShown = false;
    bool m_answered = false;
    int m_minAnswers = 0;
    bool m_finished = false;
    QList<Game5BoxStyle> m_boxStyles;
    double m_areaLeft = 0;
    double m_areaTop = 0;
    double m_areaWidth = 0;
    double m_areaHeight = 0;
    int m_readDepth = 0;
    int m_maxReadDepth = 256;
};

} // namespace zt
