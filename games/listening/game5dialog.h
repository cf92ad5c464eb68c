#pragma once
// "Konfigurátor poslouchej": the configurator of the listening game. It edits
// the game type ("Výběr": one sound, then the matching card; "Zvuková paměť":
// all sounds, then the cards in their order), the level options, the
// background, font and font colour, the header block, the speaker, the pictures
// of right and wrong answers, the "next" button, the final picture, the answer
// boxes and the levels, and stores them as game5_config.xml in the game folder.

#include "games/config/gameconfigdialog.h"
#include "games/listening/game5dialoglevel.h"

#include <QColor>
#include <QList>

class QCheckBox;
class QComboBox;
class QFontComboBox;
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

class Game5DialogModel;
class GameHeaderDialog;
class GraphicsFileItem;

struct Ui_Game5Dialog {
    QVBoxLayout *verticalLayout;
    QTabWidget *tabWidget;
    // "Hra"
    QWidget *tab;
    QVBoxLayout *verticalLayout_2;
    QHBoxLayout *horizontalLayout_header;
    QPushButton *btnHeader;
    QCheckBox *cbShowHeader;
    QFormLayout *formLayout_type;
    QLabel *lbType;
    QHBoxLayout *horizontalLayout_type;
    QRadioButton *rbSelect;
    QRadioButton *rbMemory;
    QTableView *tableView;
    // "Grafika"
    QWidget *tab_2;
    QVBoxLayout *verticalLayout_3;
    QFormLayout *formLayout;
    QLabel *lbStyle;
    QComboBox *cbStyle;
    QLabel *lbAlignment;
    QComboBox *cbAlignment;
    QLabel *lbFont;
    QFontComboBox *font;
    QPushButton *btnFontColor;
    QLabel *lbBg;
    QPushButton *btnBgColor;
    QLineEdit *bg;
    QPushButton *btnBgAdd;
    QPushButton *btnBgReset;
    QLabel *lbBtnNext;
    QSpinBox *sbBtnNextWidth;
    QLabel *label_3;
    QSpinBox *sbBtnNextHeight;
    QLineEdit *btnNext;
    QPushButton *btnNextAdd;
    QPushButton *btnNextReset;
    QGroupBox *groupBox_4;
    QFormLayout *formLayout_speaker;
    QLabel *lbSpeaker;
    QLineEdit *speaker;
    QPushButton *btnSpeakerAdd;
    QPushButton *btnSpeakerReset;
    QLabel *lbSpeakerPos;
    QComboBox *cbSpeakerHalign;
    QComboBox *cbSpeakerValign;
    QLabel *lbSpeakerWidth;
    QSpinBox *sbSpeakerWidth;
    QLabel *lbSpeakerHeight;
    QSpinBox *sbSpeakerHeight;
    QGroupBox *groupBox_3;
    QFormLayout *formLayout_response;
    QLabel *lbCorrect;
    QLineEdit *correct;
    QPushButton *btnCorrectAdd;
    QPushButton *btnCorrectReset;
    QLabel *lbWrong;
    QLineEdit *wrong;
    QPushButton *btnWrongAdd;
    QPushButton *btnWrongReset;
    QComboBox *cbRespHalign;
    QComboBox *cbRespValign;
    QLabel *lbRespWidth;
    QSpinBox *sbRespWidth;
    QLabel *lbRespHeight;
    QSpinBox *sbRespHeight;
    QLabel *label;
    QLineEdit *finalImage;
    QPushButton *btnFinalImageAdd;
    QPushButton *btnFinalImageReset;
    // "Pozadí a ikony"
    QWidget *tab_3;
    QVBoxLayout *verticalLayout_4;
    QGroupBox *groupBox;
    QGridLayout *gridLayout_boxes;
    QPushButton *btnBoxBg[4];
    QLineEdit *boxBg[4];
    QPushButton *btnBoxBgAdd[4];
    QPushButton *btnBoxBgReset[4];
    QGroupBox *groupBox_2;
    QGridLayout *gridLayout_icons;
    QCheckBox *cbShowIcons;
    QLabel *lbIconSize;
    QSpinBox *sbIconSize;
    QComboBox *cbIconAlign;
    QLineEdit *boxIcon[4];
    QPushButton *btnIconAdd[4];
    QPushButton *btnIconReset[4];
    // Below the tabs
    QHBoxLayout *horizontalLayout;
    QPushButton *btnAdd;
    QCheckBox *cbRandom;
    QCheckBox *cbKeepCards;
    QLabel *label_2;
    QSpinBox *sbMinAnswers;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game5Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // With load set the folder's file is read at once; otherwise the caller
    // calls loadConfig when it edits an existing game.
    Game5Dialog(const QDir &gameFolder, QWidget *parent = nullptr, bool load = false);
    ~Game5Dialog() override;

    QString configXml() const override;
    // The header block while "Zobrazit záhlaví" is checked, else empty.
    QString headerXmlIfShown() const;

    // One table row for the level just appended to the list.
    void appendTableRow();
    // Column 2 takes the width the other columns leave.
    void stretchPreviewColumn();
    // Edits level row in the level editor (-1: the row of the sender's
    // "game5" property); true when the editor was accepted.
    bool rowEdit(int row = -1);

    Ui_Game5Dialog *form() const { return m_ui; }
    Game5DialogModel *model() const { return m_model; }
    GameHeaderDialog *headerDialog() const { return m_header; }
    const QList<Game5DialogLevel> &levels() const { return m_levels; }
    // The boxes as they are written: at least four, the first four with the
    // paths of their fields.
    QList<Game5DialogBox> currentBoxes() const;
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor fontColor() const { return m_fontColor; }

    // A colour button's style sheet: "background: #rrggbb", black for an
    // invalid colour.
    static QString colourButtonStyle(const QColor &colour);

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnHeader_clicked();
    void on_btnAdd_clicked();
    void on_btnOk_clicked();
    void on_rbMemory_toggled(bool checked);
    void on_cbKeepCards_toggled(bool checked);
    void on_cbStyle_currentIndexChanged(int index);
    void rowDelete();
    void rowEditClicked();

    void on_btnBgAdd_clicked();
    void on_btnSpeakerAdd_clicked();
    void on_btnCorrectAdd_clicked();
    void on_btnWrongAdd_clicked();
    void on_btnNextAdd_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnBoxBgAdd1_clicked();
    void on_btnBoxBgAdd2_clicked();
    void on_btnBoxBgAdd3_clicked();
    void on_btnBoxBgAdd4_clicked();
    void on_btnIconAdd1_clicked();
    void on_btnIconAdd2_clicked();
    void on_btnIconAdd3_clicked();
    void on_btnIconAdd4_clicked();

    void on_btnBgReset_clicked();
    void on_btnSpeakerReset_clicked();
    void on_btnCorrectReset_clicked();
    void on_btnWrongReset_clicked();
    void on_btnNextReset_clicked();
    void on_btnFinalImageReset_clicked();
    void on_btnBoxBgReset1_clicked();
    void on_btnBoxBgReset2_clicked();
    void on_btnBoxBgReset3_clicked();
    void on_btnBoxBgReset4_clicked();
    void on_btnIconReset1_clicked();
    void on_btnIconReset2_clicked();
    void on_btnIconReset3_clicked();
    void on_btnIconReset4_clicked();

    void on_btnBgColor_clicked();
    void on_btnFontColor_clicked();
    void on_btnBoxBg1_clicked();
    void on_btnBoxBg2_clicked();
    void on_btnBoxBg3_clicked();
    void on_btnBoxBg4_clicked();

private:
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void readRoot(QXmlStreamReader &reader);
    void readGraphics(QXmlStreamReader &reader);
    void readPlace(QXmlStreamReader &reader, QLineEdit *const paths[], const char *const names[], int count,
                   QComboBox *halign, QComboBox *valign, QSpinBox *width, QSpinBox *height);
    void readBox(QXmlStreamReader &reader);
    void readLevel(QXmlStreamReader &reader, int depth);
    void readCard(QXmlStreamReader &reader);
    QString graphicsXml() const;
    QString levelsXml() const;

    void ensureFourBoxes();
    void showBoxes();
    void markIncompleteLevels(bool memory);
    // The image file dialog for the field; a chosen file's import result,
    // empty when the import failed, goes into it.
    void chooseImage(QLineEdit *field, const QString &title);
    void chooseBoxColour(int box);
    void chooseColour(QColor &colour, QPushButton *button, const QString &title, bool alpha);

    Ui_Game5Dialog *m_ui;
    QDir m_folder;
    GameHeaderDialog *m_header = nullptr;
    Game5DialogModel *m_model = nullptr;
    QColor m_backgroundColor;
    QColor m_fontColor;
    QList<Game5DialogLevel> m_levels;
    QList<Game5DialogBox> m_boxes;
};

// The configurator on the folder of a listening game's file, read first, run
// as the item's dialog when an item is given; its result.
int runGame5Dialog(const QString &configPath, GraphicsFileItem *item);

} // namespace zt
