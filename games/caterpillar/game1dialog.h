#pragma once
// "Konfigurátor hry housenka": the configurator of the caterpillar game. It
// edits the levels (words cut into parts, or rows of pictures), the
// caterpillar and its speeds, the sounds, the graphics, the header and the
// pictures and texts of the win and the loss, and stores them as
// game1_config.xml in the game folder.

#include "games/config/gameconfigdialog.h"
#include "games/caterpillar/game1choice.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>

class QCheckBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace zt {

class Game1DialogModel;
class Game1DialogSpeedPreview;
class GameHeaderDialog;

struct Ui_Game1Dialog {
    QVBoxLayout *verticalLayout_3;
    QTabWidget *tabWidget;
    QWidget *tabGame;
    QVBoxLayout *verticalLayout;
    QTableView *tableView;
    QCheckBox *cbInOrder;
    QHBoxLayout *horizontalLayout;
    QPushButton *newText;
    QPushButton *newImage;
    QWidget *tabSnake;
    QVBoxLayout *verticalLayout_2;
    QCheckBox *cbShowMenu;
    QGroupBox *gbSpeeds;
    QHBoxLayout *horizontalLayout_3;
    QGridLayout *glSpeeds;
    QLabel *lbMenuHeader;
    QLineEdit *menuHeader;
    QHBoxLayout *horizontalLayout_5;
    QLabel *lbSpeed1;
    QSpinBox *sbSpeed1;
    QHBoxLayout *horizontalLayout_6;
    QLabel *lbSpeed2;
    QSpinBox *sbSpeed2;
    QHBoxLayout *horizontalLayout_7;
    QLabel *lbSpeed3;
    QSpinBox *sbSpeed3;
    QGroupBox *gbCustomSpeed;
    QHBoxLayout *horizontalLayout_8;
    QHBoxLayout *hlCustomSpeed;
    QCheckBox *cbAutoMove;
    QLabel *lbDifficulty;
    QSpinBox *sbDifficulty;
    QGridLayout *gridLayout;
    QCheckBox *cbGrow;
    QLabel *lbLength;
    QSpinBox *sbLength;
    QCheckBox *cbLegs;
    QCheckBox *cbWrap;
    QWidget *tabSound;
    QVBoxLayout *verticalLayout_4;
    QFormLayout *formLayout;
    QLabel *lbCorrect;
    QHBoxLayout *hlCorrect;
    QLineEdit *sndCorrect;
    QPushButton *selCorrect;
    QPushButton *clearCorrect;
    QLabel *lbWrong;
    QHBoxLayout *hlWrong;
    QLineEdit *sndWrong;
    QPushButton *selWrong;
    QPushButton *clearWrong;
    QLabel *lbCollision;
    QHBoxLayout *hlCollision;
    QLineEdit *sndCollision;
    QPushButton *selCollision;
    QPushButton *clearCollision;
    QGroupBox *groupBox;
    QFormLayout *formLayout_2;
    QLabel *lbPlay;
    QHBoxLayout *hlPlay;
    QRadioButton *rbWord;
    QRadioButton *rbParts;
    QRadioButton *rbNothing;
    QLabel *lbAudioDelay;
    QHBoxLayout *hlAudioDelay;
    QSpinBox *sbAudioDelay;
    QWidget *tabHeader;
    QVBoxLayout *verticalLayout_5;
    QHBoxLayout *horizontalLayout_2;
    QLabel *lbHdrBg;
    QPushButton *selHdrBgColor;
    QCheckBox *cbShowHeader;
    QPushButton *btnHeader;
    QGroupBox *gbHeader;
    QFormLayout *formLayout_5;
    QLabel *lbHeader;
    QLineEdit *header;
    QLabel *lbFont;
    QHBoxLayout *hlHeaderFont;
    QPushButton *selHdrColor;
    QPushButton *selHdrFont;
    QLabel *label_2;
    QSpinBox *sbHeaderSize;
    QGroupBox *gbGrid;
    QFormLayout *formLayout_6;
    QCheckBox *cbGridShow;
    QLabel *lbBackground;
    QHBoxLayout *backgroundLayout;
    QLineEdit *bgImg;
    QPushButton *selBgImage;
    QPushButton *clearBgImage;
    QPushButton *selBgColor;
    QLabel *lbGrid;
    QHBoxLayout *hlGridFont;
    QPushButton *btnFontColor;
    QPushButton *btnFont;
    QLabel *lbSize;
    QHBoxLayout *hlGridSize;
    QSpinBox *sbGridWidth;
    QLabel *label;
    QSpinBox *sbGridHeight;
    QGroupBox *groupBox_3;
    QFormLayout *formLayout_4;
    QLabel *lbVictoryItem;
    QHBoxLayout *hlVictoryItem;
    QLineEdit *finalItem;
    QPushButton *selFinalItem;
    QPushButton *clearFinalItem;
    QLabel *lbFinalText;
    QLineEdit *finalText;
    QLabel *lbFailItem;
    QHBoxLayout *hlFailItem;
    QLineEdit *failItem;
    QPushButton *selFailItem;
    QPushButton *clearFailItem;
    QLabel *lbFailText;
    QLineEdit *failText;
    QHBoxLayout *horizontalLayout_4;
    QPushButton *saveButton;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game1Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // Does not read the folder's file: callers that edit a game call loadConfig.
    explicit Game1Dialog(const QDir &gameDir, QWidget *parent = nullptr);
    ~Game1Dialog() override;

    void presetGridSize(int width, int height);

    QString configXml() const override;
    QString headerXml() const;
    QString customText() const;

    // Adds one text level per word of the text ("pes; kočka").
    void addTextChoices(const QString &text);
    // Shows a row, with its buttons, for the level just appended.
    void addChoiceRow();
    // Columns 1 to 6 share the table's free width.
    void fitTableColumns();
    // Passes over the rest of the element, nested ones included, with the
    // missing end tag message; false when the input ended first.
    static bool skipToEndTag(QXmlStreamReader &reader, const QString &name);

    Ui_Game1Dialog *form() const { return m_ui; }
    const QList<Game1Choice> &choices() const { return m_choices; }
    Game1DialogModel *model() const { return m_model; }
    GameHeaderDialog *headerDialog() const { return m_headerDialog; }
    int fileVersion() const { return m_fileVersion; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor headerColor() const { return m_headerColor; }
    QColor headerBackgroundColor() const { return m_headerBackgroundColor; }
    QColor fontColor() const { return m_fontColor; }
    const QFont &gameFont() const { return m_font; }
    const QFont &headerFont() const { return m_headerFont; }
    Game1DialogSpeedPreview *customPreview() const { return m_customPreview; }
    Game1DialogSpeedPreview *speedPreview(int number) const;

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;
    void resizeEvent(QResizeEvent *event) override;
    // The table's own resizes refit its columns: the dialog's resize comes
    // before the tab page has laid the table out at its first show.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_saveButton_clicked();
    void on_selBgImage_clicked();
    void on_clearBgImage_clicked();
    void on_selBgColor_clicked();
    void on_selCorrect_clicked();
    void on_selWrong_clicked();
    void on_selCollision_clicked();
    void on_clearCorrect_clicked();
    void on_clearWrong_clicked();
    void on_clearCollision_clicked();
    void on_selFinalItem_clicked();
    void on_selFailItem_clicked();
    void on_clearFinalItem_clicked();
    void on_clearFailItem_clicked();
    void on_newText_clicked();
    void on_newImage_clicked();
    void on_cbGrow_toggled(bool checked);
    void on_cbAutoMove_toggled(bool checked);
    void on_sbDifficulty_valueChanged(int value);
    void on_cbShowMenu_toggled(bool checked);
    void on_sbSpeed1_valueChanged(int value);
    void on_sbSpeed2_valueChanged(int value);
    void on_sbSpeed3_valueChanged(int value);
    void rowDelete();
    void rowSound();
    void rowEdit();
    void rowUp();
    void rowDw();
    void on_selHdrColor_clicked();
    void on_selHdrBgColor_clicked();
    void on_selHdrFont_clicked();
    void on_btnFontColor_clicked();
    void on_btnFont_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_btnHeader_clicked();

private:
    void readElements(QXmlStreamReader &reader, const QString &parent, int depth);
    void readRootAttributes(QXmlStreamReader &reader);
    void readDifficulty(QXmlStreamReader &reader);
    void readHeaderLine(QXmlStreamReader &reader);
    bool readItem(QXmlStreamReader &reader);
    void readPart(QXmlStreamReader &reader);
    void showOldVersion();
    QString choiceXml(const Game1Choice &choice) const;
    void setBackgroundColor(const QColor &colour);
    int senderRow() const;
    void swapChoices(int first, int second);
    void appendChoice(const Game1Choice &choice);

    Ui_Game1Dialog *m_ui;
    GameHeaderDialog *m_headerDialog = nullptr;
    QDir m_gameDir;
    Game1DialogModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QList<Game1Choice> m_choices;
    QColor m_backgroundColor;
    QColor m_headerColor;
    QColor m_headerBackgroundColor;
    QFont m_headerFont;
    QPixmap m_arrowUp;
    QPixmap m_arrowDown;
    QColor m_fontColor;
    QFont m_font;
    int m_fileVersion = 0;
    Game1DialogSpeedPreview *m_customPreview = nullptr;
    Game1DialogSpeedPreview *m_speedPreviews[3] = {nullptr, nullptr, nullptr};
    // Whether the level being read was taken (levels beyond the cap are not).
    bool m_itemTaken = false;
};

// Paints a colour button: the style sheet from the colour's name, only for a
// valid colour.
void paintGame1ColorButton(QPushButton *button, const QColor &colour);

} // namespace zt
