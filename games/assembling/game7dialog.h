#pragma once
// "Konfigurátor hry Skládání slov": the configurator of the word-assembling
// game. One tab per level with its picture, sound, the answer's pieces and the
// extra pieces; the whole game's text and picture sizes, shuffling, a bulk
// picture for levels without their own, the final picture, the filling
// direction, the alignment, the continue button and the header. OK stores
// them as game7_config.xml in the game folder.

#include "games/config/gameconfigdialog.h"

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class QGroupBox;

namespace zt {

class GameHeaderDialog;
class GraphicsFileItem;

struct Ui_Game7Dialog {
    QVBoxLayout *verticalLayout;
    QTabWidget *tabWidget;
    QGroupBox *gbAdvanced;
    QVBoxLayout *verticalLayout_2;
    QHBoxLayout *horizontalLayout;
    QLabel *lbFontSize;
    QSpacerItem *horizontalSpacer;
    QDoubleSpinBox *sbFontSize;
    QHBoxLayout *horizontalLayout_9;
    QLabel *lbImageHeight;
    QSpacerItem *horizontalSpacer_9;
    QDoubleSpinBox *sbImageHeight;
    QHBoxLayout *horizontalLayout_3;
    QLabel *lbShuffle;
    QSpacerItem *horizontalSpacer_3;
    QCheckBox *cbShuffleCards;
    QCheckBox *cbShuffleLevels;
    QCheckBox *cbShuffleLevelsKeepFirst;
    QHBoxLayout *horizontalLayout_4;
    QLabel *lbImage;
    QLineEdit *leImageOvr;
    QPushButton *btnImageOvrAdd;
    QPushButton *btnImageOvrReset;
    QHBoxLayout *horizontalLayout_6;
    QLabel *label;
    QLineEdit *leFinalImage;
    QPushButton *btnFinalImageAdd;
    QPushButton *btnFinalImageReset;
    QHBoxLayout *horizontalLayout_5;
    QLabel *lbDirection;
    QSpacerItem *horizontalSpacer_5;
    QRadioButton *rbLeft;
    QRadioButton *rbRight;
    QHBoxLayout *horizontalLayout_7;
    QLabel *lbLayout;
    QSpacerItem *horizontalSpacer_7;
    QRadioButton *rb_layoutOrig;
    QRadioButton *rb_layoutVert;
    QHBoxLayout *horizontalLayout_8;
    QLabel *lbNextBtn;
    QSpinBox *sbNextBtnWidth;
    QLabel *label_3;
    QSpinBox *sbNextBtnHeight;
    QLineEdit *leNextBtn;
    QPushButton *btnNextBtnAdd;
    QPushButton *btnNextBtnReset;
    QHBoxLayout *horizontalLayout_22;
    QPushButton *btnHeader;
    QCheckBox *cbShowHeader;
    QSpacerItem *horizontalSpacer_22;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *btnSettings;
    QPushButton *btnImageIns;
    QPushButton *btnFont;
    QSpacerItem *horizontalSpacer_2;
    QPushButton *btnCancel;
    QPushButton *btnOk;
    QButtonGroup *rbgDirection;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The widgets of one level tab.
struct Game7Level {
    QLineEdit *imageEdit = nullptr;
    QLineEdit *soundEdit = nullptr;
    QLineEdit *correctEdit = nullptr;
    QPlainTextEdit *additionalEdit = nullptr;
    QCheckBox *fillBgCheck = nullptr;
};

// One piece of a level as the configurator writes it: its field text ("#"
// for a static piece, "<img path>" for a picture) and whether it belongs to
// the answer.
struct Game7Piece {
    QString text;
    bool correct = false;
};

class Game7Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // A new configuration: one empty level and the defaults. Callers that
    // edit a game call loadConfig.
    explicit Game7Dialog(const QDir &gameFolder, QWidget *parent = nullptr);
    ~Game7Dialog() override;

    // Drops every level, then reads the folder's file; no level at all when
    // it cannot be opened.
    bool loadConfig();

    QString configXml() const override;
    QString continueXml() const;
    QString headerXmlIfShown() const;
    QString layoutValue() const;
    QList<Game7Piece> levelPieces(int index) const;
    // One field's text as pieces: split at ";" and ",", an image tag (with
    // the "#" before it) kept whole.
    static QStringList splitPieces(const QString &text);
    // The item element of one piece.
    static QString pieceXml(const Game7Piece &piece);

    int levelCount() const { return m_levels.size(); }
    // The widgets of level i, null outside the list.
    const Game7Level *level(int index) const;
    const QFont &gameFont() const { return m_font; }
    bool lastFieldWasCorrect() const { return m_lastFieldWasCorrect; }
    GameHeaderDialog *headerDialog() const { return m_header; }
    Ui_Game7Dialog *form() const { return m_ui; }

    // The size every new configurator opens in (invalid until the first).
    static QSize lastSize;

    // The tag inserted for a picture into the current level's answer field
    // (after the user worked there last) or its extra pieces, also with an
    // empty path (a picture that could not be taken); nothing when there is
    // no level.
    void insertImageTag(const QString &path);

public slots:
    void tabAdd();
    void tabClose(int index);
    void tabMoved(int from, int to);

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnSettings_clicked();
    void on_btnHeader_clicked();
    void on_btnFont_clicked();
    void on_btnImageOvrAdd_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnNextBtnAdd_clicked();
    void on_btnImageIns_clicked();
    void slot_correctText_changed(const QString &text);
    void slot_btnImageAdd_clicked();
    void slot_btnSoundAdd_clicked();
    void slot_answer_last();
    void slot_additional_last();

private:
    void readRootAttributes(QXmlStreamReader &reader);
    // readConfigElement at a nesting depth of games in games.
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void relabelTabs();
    void updateTabLabel();
    void clearLevels();
    void chooseImage(QLineEdit *field);
    static QString tabLabel(const QString &answer);

    Ui_Game7Dialog *m_ui;
    GameHeaderDialog *m_header;
    QDir m_folder;
    QList<Game7Level *> m_levels;
    bool m_lastFieldWasCorrect = false;
    QFont m_font;
};

// The configurator on the folder of a word-assembling game's file, read
// first, run as the item's dialog when an item is given; its result.
int runGame7Dialog(const QString &configPath, GraphicsFileItem *item);

} // namespace zt
