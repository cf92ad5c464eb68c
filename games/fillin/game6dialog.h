#pragma once
// "Konfigurátor doplňování a oprav": the configurator of the fill-in and
// corrections game. The teacher writes one or more texts (one tab each), marks
// runs of words as gaps and gives each gap its answers, and sets the kind of
// game, the font, the colours of the gaps and of the answer list, the
// background, the outline, the mascot's pictures and place and the text area;
// OK stores them as game6_config.xml in the game folder.

#include "games/config/gameconfigdialog.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;
class QWidget;

namespace zt {

class GraphicsFileItem;

struct Ui_Game6Dialog {
    QVBoxLayout *verticalLayout;
    QTabWidget *tabWidget;
    // "Hra"
    QWidget *tab;
    QFormLayout *formLayout;
    QLabel *lbType;
    QRadioButton *rbSelect;
    QRadioButton *rbFix;
    QCheckBox *cbPunCross;
    QLabel *lbFont;
    QPushButton *btnFontSelect;
    QPushButton *btnFontColor;
    QLabel *lbBg;
    QLineEdit *bg;
    QPushButton *btnBgAdd;
    QPushButton *btnBgReset;
    QPushButton *btnBgColor;
    QLabel *label_2;
    QPushButton *btnBorderColor;
    QSpinBox *sbBorder;
    QLabel *lbText;
    QLabel *lbTextLeft;
    QSpinBox *sbTextLeft;
    QLabel *lbTextTop;
    QSpinBox *sbTextTop;
    QLabel *lbTextWidth;
    QSpinBox *sbTextWidth;
    QLabel *lbTextHeight;
    QSpinBox *sbTextHeight;
    QPushButton *btnTextFit;
    // "Barvy"
    QWidget *tab_2;
    QFormLayout *formLayout_2;
    QLabel *lbChoice;
    QPushButton *btnChoiceColor;
    QLabel *label_4;
    QPushButton *btnChoiceBg;
    QLabel *lbCorrected;
    QPushButton *btnCorrectedColor;
    QLabel *label_6;
    QPushButton *btnCorrectedBg;
    QLabel *lbHover;
    QPushButton *btnHoverColor;
    QLabel *label_5;
    QPushButton *btnHoverBg;
    QLabel *lbSelect;
    QPushButton *btnSelectTextColor;
    QLabel *label;
    QPushButton *btnSelectBgColor;
    QLabel *label_3;
    QPushButton *btnSelectHoverColor;
    // "Animace"
    QWidget *tab_4;
    QFormLayout *formLayout_3;
    QLabel *lbNeutral;
    QLineEdit *animNeutral;
    QPushButton *btnAnimNeutralAdd;
    QPushButton *btnAnimNeutralReset;
    QLabel *lbCorrect;
    QLineEdit *animCorrect;
    QPushButton *btnAnimCorrectAdd;
    QPushButton *btnAnimCorrectReset;
    QLabel *lbWrong;
    QLineEdit *animWrong;
    QPushButton *btnAnimWrongAdd;
    QPushButton *btnAnimWrongReset;
    QLabel *lbAnimLeft;
    QSpinBox *sbAnimLeft;
    QLabel *lbAnimTop;
    QSpinBox *sbAnimTop;
    QLabel *lbAnimWidth;
    QSpinBox *sbAnimWidth;
    QLabel *lbAnimHeight;
    QSpinBox *sbAnimHeight;
    QPushButton *btnAnimFit;
    // Below the settings
    QTabWidget *twLevels;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnSet;
    QPushButton *btnDel;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// One answer of a gap.
struct Game6Answer {
    QString text;
    bool correct = false;
};

// One gap: the characters it shows and its answers.
struct Game6Option {
    QString text;
    QList<Game6Answer> answers;
};

// One text tab: its editor and its gaps; a gap's number is its index here.
struct Game6Text {
    QTextEdit *editor = nullptr;
    QList<Game6Option> options;
};

class Game6Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // A new configuration: one empty text, the text area and the mascot
    // fitted to the current page. Callers that edit a game call loadConfig.
    explicit Game6Dialog(const QDir &gameFolder, QWidget *parent = nullptr);
    ~Game6Dialog() override;

    // Empties the tabs and reads the folder's file; one empty text when it
    // holds none.
    bool loadConfig();

    QString configXml() const override;
    // The content of the text element of text i.
    QString textXml(int index) const;

    // The range that "Nastavit" and "Odstranit" act on for the selection from
    // from to to (from <= to) in the current text.
    void analyseSelection(int from, int to);
    int selectionStart() const { return m_selStart; }
    int selectionEnd() const { return m_selEnd; }
    int selectedOption() const { return m_selOption; }
    const QString &selectedText() const { return m_selText; }

    int textCount() const { return m_texts.size(); }
    // The editor of text i, null outside the list.
    QTextEdit *textEditor(int index) const;
    // The gaps of text i, empty outside the list.
    QList<Game6Option> options(int index) const;
    // -1 when there is none (no tabs, or none chosen since the last closed).
    int currentText() const { return m_current; }
    bool positionSet() const { return m_positionSet; }

    const QFont &gameFont() const { return m_font; }
    QColor textColour() const { return m_textColour; }
    QColor backgroundColour() const { return m_bgColour; }
    QColor borderColour() const { return m_borderColour; }

    Ui_Game6Dialog *form() const { return m_ui; }

public slots:
    void tabAdd();
    void tabClose(int index);

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnSet_clicked();
    void on_btnDel_clicked();
    void on_btnFontSelect_clicked();
    void on_btnFontColor_clicked();
    void on_btnBgAdd_clicked();
    void on_btnBgReset_clicked();
    void on_btnBgColor_clicked();
    void on_btnBorderColor_clicked();
    void on_btnChoiceColor_clicked();
    void on_btnChoiceBg_clicked();
    void on_btnHoverColor_clicked();
    void on_btnHoverBg_clicked();
    void on_btnCorrectedColor_clicked();
    void on_btnCorrectedBg_clicked();
    void on_btnSelectTextColor_clicked();
    void on_btnSelectBgColor_clicked();
    void on_btnSelectHoverColor_clicked();
    void on_btnAnimNeutralAdd_clicked();
    void on_btnAnimCorrectAdd_clicked();
    void on_btnAnimWrongAdd_clicked();
    void on_btnAnimNeutralReset_clicked();
    void on_btnAnimCorrectReset_clicked();
    void on_btnAnimWrongReset_clicked();
    void on_rbFix_toggled(bool checked);
    void on_btnTextFit_clicked();
    void on_btnAnimFit_clicked();
    void on_twLevels_currentChanged(int index);
    void animWasEdited();
    void textEdit_cursorPositionChanged();

private:
    // The colours of the gaps and the answer list, in the order of the file.
    enum Colour { Choice, ChoiceBg, Hover, HoverBg, Corrected, CorrectedBg, SelectText, SelectBg, SelectHover,
                  ColourCount };

    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void readRootAttributes(QXmlStreamReader &reader);
    void readColours(QXmlStreamReader &reader);
    void readText(QXmlStreamReader &reader);
    void clearTexts();
    void renumberTabs();
    // The first run of the gap number that touches the analysed range.
    bool gapRange(int number, int *begin, int *end) const;
    void chooseColour(QColor &colour, QPushButton *button, const QString &title, bool alpha);
    void chooseImage(QLineEdit *field);
    QPushButton *colourButton(int colour) const;

    Ui_Game6Dialog *m_ui;
    QDir m_folder;
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_selOption = -1;
    QString m_selText;
    QColor m_borderColour;
    bool m_positionSet = false;
    bool m_loading = false;
    QList<Game6Text *> m_texts;
    int m_current = -1;
    QFont m_font;
    QColor m_textColour;
    QColor m_bgColour;
    QColor m_colours[ColourCount];
};

// The configurator on the folder of a fill-in game's file, read first, run as
// the item's dialog when an item is given; its result.
int runGame6Dialog(const QString &configPath, GraphicsFileItem *item);

// "background: " and the colour as "#" and six hexadecimal digits.
QString game6ButtonStyle(const QColor &colour);

// The gap number an anchor's target names: its leading decimal digits, 0
// when it does not begin with one.
int game6GapNumber(const QString &href);

} // namespace zt
