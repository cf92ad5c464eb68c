#pragma once
// The playing widget of the caterpillar game. It reads game1_config.xml, lays
// the grid out, draws a word (or a row of pictures) and puts its parts as
// pieces on random free cells, steers the worm by the arrow keys, the mouse
// and the on-screen arrow pad, and shows the win and the loss. Its page item
// draws everything; the widget's paint event only asks the item to paint.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class GameControllerArrows;
class QPushButton;
class QXmlStreamReader;

namespace zt {

class Game1Item;
class Game1ItemChoice;
class Game1ItemHead;
class Game1ItemPiece;
class Game1ItemSegment;

class Game1ItemW : public QWidget {
    Q_OBJECT
public:
    // The widget has no parent: its item hosts it. owner may be null (the game
    // then plays without header, sounds or background).
    Game1ItemW(QWidget *view, const QString &gameFolder, Game1Item *owner);
    ~Game1ItemW() override;

    // Reads the file anew, lays the game out and chooses the first word.
    void loadConfig();
    // After the configurator: forgets the words, reads the file and shows the
    // start screen again.
    void reloadConfig();
    // Reads elements until the end tag endName (empty: to the end).
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    // Reads on to the end tag name; a file that ends (or breaks) before it
    // is told of, and false ends the reading.
    bool skipToEnd(QXmlStreamReader &reader, const QString &name);
    // The parts of the choice joined into its src.
    static void joinParts(Game1ItemChoice *choice);

    // The grid, the cells and the play area for the widget's size, then a new word.
    void layoutGame();
    void layoutButtons();
    // Puts a piece for one part on a random free cell.
    void placePiece(const QString &type, const QString &value);
    // From the worm.
    void collision();
    void eatPiece(Game1ItemPiece *piece, Game1ItemSegment *segment);

    // What the item draws and the tests read.
    bool isStartScreen() const { return m_startScreen; }
    bool hasSpeedMenu() const { return m_speedMenu; }
    QString menuHeader() const { return m_menuHeader; }
    const Game1ItemChoice *current() const { return m_current; }
    const QList<Game1ItemChoice *> &choices() const { return m_choices; }
    const QList<QPixmap> &headerPictures() const { return m_headerPictures; }
    const QList<Game1ItemPiece *> &pieces() const { return m_pieces; }
    QPixmap finalPicture() const { return m_finalPicture; }
    QString finalText() const { return m_finalText; }
    Game1ItemHead *worm() const { return m_worm; }
    GameControllerArrows *arrows() const { return m_arrows; }
    QRect playArea() const { return m_playArea; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    int partIndex() const { return m_partIndex; }
    const QList<QPixmap> &carried() const { return m_carried; }
    QPushButton *button(int index) const;
    const QTimer &restartTimer() const { return m_restartTimer; }
    const QTimer &hintTimer() const { return m_hintTimer; }
    QString configPath() const { return m_configPath; }
    QString gameFolder() const { return m_gameFolder; }
    QFont pieceFont() const { return m_pieceFont; }

    // The settings read from the file.
    int version() const { return m_version; }
    int customInterval() const { return m_customInterval; }
    int speed(int index) const;
    int speedIndex() const { return m_speedIndex; }
    bool inOrder() const { return m_inOrder; }
    QColor pieceColour() const { return m_pieceColour; }
    int wormSize() const { return m_wormSize; }
    int gridColumns() const { return m_gridColumns; }
    int gridRows() const { return m_gridRows; }
    bool gridShown() const { return m_gridShown; }
    QSize segmentSize() const { return QSize(m_segmentWidth, m_segmentHeight); }
    QSize designSize() const { return QSize(m_designWidth, m_designHeight); }
    QString winImage() const { return m_winImage; }
    QString winText() const { return m_winText; }
    QString lossImage() const { return m_lossImage; }
    QString lossText() const { return m_lossText; }
    QString correctSound() const { return m_correctSound; }
    QString wrongSound() const { return m_wrongSound; }
    QString collisionSound() const { return m_collisionSound; }
    int hintDelay() const { return m_hintDelay; }
    QString hintType() const { return m_hintType; }
    bool wordByWord() const { return m_wordByWord; }

    // The game as a player sees it: the grid cell (column, row) of the head and
    // of each piece, "start", "playing", "won" or "lost", and how many rounds
    // ended each way.
    QPoint headCell() const;
    QList<QPoint> pieceCells() const;
    QString gameState() const;
    int wins() const { return m_wins; }
    int losses() const { return m_losses; }
    // One line of all of it: state, head cell and "value@column,row" per piece.
    Q_INVOKABLE QString describe() const;

public slots:
    void slot_restart();
    void slot_playHint();
    void slot_leftArrow();
    void slot_rightArrow();
    void slot_upArrow();
    void slot_downArrow();
    void on_btnSpd0_clicked();
    void on_btnSpd1_clicked();
    void on_btnSpd2_clicked();
    void on_btnSpd3_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void resetSettings();
    void makeButtons();
    void deleteButtons(int from);
    void connectButton(int index);
    void setCellSize(int availableWidth, int availableHeight);
    void nextChoice();
    int wordLength(int start) const;
    void fitPieceFont();
    void deletePieces();
    // The parts of the word that starts at start, then the spoken hint.
    void placeWord(int start);
    // Word gaps at the part to eat are passed, and the next word is laid out.
    void passGaps();
    void hintStep();
    void showWin();
    void showLoss();
    void applySpeed();
    void startWithSpeed(int speed);
    void arrow(int dx, int dy);
    void playGameSound(const QString &path);
    // A file the configuration names, inside the media folder; empty when not.
    QString gamePath(const QString &relative) const;
    int headerHeight() const;

    bool m_startScreen = true;
    QWidget *m_view = nullptr;
    QPushButton *m_buttons[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_speedMenu = false;
    QString m_menuHeader;
    int m_customInterval = 0;
    int m_speeds[3] = {0, 0, 0};
    int m_speedIndex = 0;
    QList<Game1ItemChoice *> m_choices;
    Game1ItemChoice *m_current = nullptr;
    QList<QPixmap> m_headerPictures;
    int m_choiceCounter = 0;
    int m_partIndex = 0;
    QList<Game1ItemPiece *> m_pieces;
    int m_wormLeft = 0;
    int m_wormTop = 0;
    QString m_winImage;
    QString m_winText;
    QString m_lossImage;
    QString m_lossText;
    QPixmap m_finalPicture;
    QString m_finalText;
    QTimer m_restartTimer;
    int m_hintDelay = 0;
    QString m_hintType;
    QTimer m_hintTimer;
    Game1Item *m_owner = nullptr;
    Game1ItemHead *m_worm = nullptr;
    QList<QPixmap> m_carried;
    QString m_correctSound;
    QString m_wrongSound;
    QString m_collisionSound;
    QString m_configPath;
    QString m_gameFolder;
    bool m_inOrder = false;
    int m_wormSize = 0;
    bool m_wordByWord = false;
    bool m_gridShown = false;
    QRect m_playArea;
    int m_designWidth = 0;
    int m_designHeight = 0;
    int m_segmentWidth = 0;
    int m_segmentHeight = 0;
    int m_gridColumns = 0;
    int m_gridRows = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    QColor m_pieceColour = Qt::white;
    QFont m_pieceFont;
    GameControllerArrows *m_arrows = nullptr;
    int m_version = 0;
    // The file's wrap-around, given back to the worm at each restart (the win
    // walk turns it off).
    bool m_wrap = false;
    bool m_won = false;
    // The file read last had a header-widget element.
    bool m_hasHeaderWidget = false;
    int m_wins = 0;
    int m_losses = 0;
};

} // namespace zt
