#pragma once
// "Konfigurátor auta": the configurator of the car game. It edits the road
// (background, lanes, driving speed and its range, the view), the menu screen
// (background, header, task and play-button texts with their fonts and
// colours), the car's fuel and steering, how the answers are drawn, the
// arithmetic examples and the questions with their answers, and stores them as
// game3_config.xml in the game folder.

#include "games/config/gameconfigdialog.h"
#include "games/car/game3question.h"

#include <QColor>
#include <QFont>
#include <QList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QSpinBox;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace zt {

class Game3DialogModel;
class GraphicsFileItem;

struct Ui_Game3Dialog {
    QVBoxLayout *verticalLayout;
    QTabWidget *tabWidget_2;
    QWidget *tabTodo;
    QFormLayout *formLayout_7;
    QLabel *lbHeader;
    QHBoxLayout *horizontalLayout_header;
    QLineEdit *header;
    QPushButton *btnHeaderFont;
    QPushButton *btnHeaderColor;
    QLabel *lbTodo;
    QHBoxLayout *horizontalLayout_todo;
    QLineEdit *todo;
    QPushButton *btnTodoFont;
    QPushButton *btnTodoColor;
    QLabel *label_2;
    QHBoxLayout *horizontalLayout_play;
    QLineEdit *playText;
    QPushButton *btnPlayFont;
    QPushButton *btnPlayColor;
    QLabel *lbMenuBg;
    QHBoxLayout *horizontalLayout_menuBg;
    QLineEdit *menuBg;
    QPushButton *btnMenuBgAdd;
    QPushButton *btnMenuBgReset;
    QPushButton *btnMenuColor;
    QWidget *tabGame;
    QHBoxLayout *horizontalLayout_17;
    QGroupBox *grpSettings;
    QFormLayout *formLayout;
    QLabel *lbLanes;
    QHBoxLayout *horizontalLayout_lanes;
    QSpinBox *sbLanes;
    QLabel *lbRoadSpeed;
    QHBoxLayout *horizontalLayout_roadSpeed;
    QSpinBox *sbRoadSpeed;
    QLabel *lbRoadSpeedMin;
    QSpinBox *sbRoadSpeedMin;
    QLabel *lbRoadSpeedMax;
    QSpinBox *sbRoadSpeedMax;
    QLabel *lbCarSpeed;
    QHBoxLayout *horizontalLayout_carSpeed;
    QSpinBox *sbCarSpeed;
    QLabel *lbBg;
    QHBoxLayout *horizontalLayout_bg;
    QLineEdit *leBg;
    QPushButton *btnBgAdd;
    QPushButton *btnBgReset;
    QPushButton *btnBgColor;
    QLabel *label;
    QHBoxLayout *horizontalLayout_answer;
    QComboBox *cbAnswerType;
    QLineEdit *answerImage;
    QPushButton *btnAnswerImageAdd;
    QPushButton *btnAnswerColor;
    QVBoxLayout *verticalLayout_5;
    QGroupBox *grpFuel;
    QFormLayout *formLayout_2;
    QLabel *lbFuelMax;
    QSpinBox *sbFuelMax;
    QLabel *lbFuelBonus;
    QSpinBox *sbFuelBonus;
    QLabel *lbFuelPenalty;
    QSpinBox *sbFuelPenalty;
    QGroupBox *grpView;
    QHBoxLayout *horizontalLayout_view;
    QRadioButton *rbViewTop;
    QRadioButton *rbViewBehind;
    QGroupBox *grpQuestions;
    QVBoxLayout *verticalLayout_questions;
    QHBoxLayout *horizontalLayout_kinds;
    QCheckBox *cbMath;
    QCheckBox *cbQuestions;
    QWidget *wgMath;
    QVBoxLayout *verticalLayout_math;
    QHBoxLayout *horizontalLayout_operations;
    QLabel *lbOperation;
    QCheckBox *cbAdd;
    QCheckBox *cbSubtract;
    QCheckBox *cbMultiply;
    QCheckBox *cbDivide;
    QTabWidget *tabWidget;
    QWidget *tabAdd;
    QFormLayout *formLayout_3;
    QLabel *lbFirst;
    QLabel *label_3;
    QSpinBox *sbAddMin;
    QLabel *label_4;
    QSpinBox *sbAddMax;
    QCheckBox *cbAddOverTen;
    QWidget *tabSubtract;
    QFormLayout *formLayout_4;
    QLabel *lbFirst_2;
    QLabel *label_5;
    QSpinBox *sbSubtractFirstMin;
    QLabel *label_10;
    QSpinBox *sbSubtractFirstMax;
    QLabel *lbSecond_2;
    QLabel *label_8;
    QSpinBox *sbSubtractSecondMin;
    QLabel *label_9;
    QSpinBox *sbSubtractSecondMax;
    QCheckBox *cbSubtractNegative;
    QWidget *tabMultiply;
    QFormLayout *formLayout_5;
    QLabel *lbFirst_3;
    QLabel *label_11;
    QSpinBox *sbMultiplyMin;
    QLabel *label_12;
    QSpinBox *sbMultiplyMax;
    QWidget *tabDivide;
    QFormLayout *formLayout_6;
    QLabel *lbFirst_4;
    QLabel *label_13;
    QSpinBox *sbDivideFirstMin;
    QLabel *label_14;
    QSpinBox *sbDivideFirstMax;
    QLabel *lbSecond;
    QLabel *label_6;
    QSpinBox *sbDivideSecondMin;
    QLabel *label_7;
    QSpinBox *sbDivideSecondMax;
    QCheckBox *cbDivideFloat;
    QWidget *wgQuestions;
    QVBoxLayout *verticalLayout_table;
    QTableView *tvQuestions;
    QHBoxLayout *horizontalLayout_add;
    QPushButton *btnAddQuestion;
    QSpacerItem *verticalSpacer;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game3Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // Does not read the folder's file: callers that edit a game call loadConfig.
    explicit Game3Dialog(const QDir &folder, QWidget *parent = nullptr);
    ~Game3Dialog() override;

    QString configXml() const override;

    // One table row for the question just appended to the list.
    void addQuestionRow(const QString &text);
    // Column 2 takes the width the other columns leave.
    void fitQuestionColumn();

    Ui_Game3Dialog *form() const { return m_ui; }
    Game3DialogModel *model() const { return m_model; }
    const QList<Game3Question> &questions() const { return m_questions; }
    const QList<QLineEdit *> &rowEdits() const { return m_rowEdits; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor menuColor() const { return m_menuColor; }
    QColor answerColor() const { return m_answerColor; }
    const QFont &headerFont() const { return m_headerFont; }
    const QFont &todoFont() const { return m_todoFont; }
    const QFont &playFont() const { return m_playFont; }

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;
    void resizeEvent(QResizeEvent *event) override;
    // The table's own resizes (its panel shown, the layout settled) refit
    // the question column as well.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnBgAdd_clicked();
    void on_btnBgReset_clicked();
    void on_btnBgColor_clicked();
    void on_btnAnswerImageAdd_clicked();
    void on_btnAnswerColor_clicked();
    void on_btnMenuBgAdd_clicked();
    void on_btnMenuBgReset_clicked();
    void on_btnMenuColor_clicked();
    void on_btnHeaderColor_clicked();
    void on_btnTodoColor_clicked();
    void on_btnPlayColor_clicked();
    void on_btnHeaderFont_clicked();
    void on_btnTodoFont_clicked();
    void on_btnPlayFont_clicked();
    void on_sbRoadSpeedMin_valueChanged(int value);
    void on_sbRoadSpeedMax_valueChanged(int value);
    void on_cbMath_toggled(bool on);
    void on_cbQuestions_toggled(bool on);
    void on_cbAdd_toggled(bool on);
    void on_cbSubtract_toggled(bool on);
    void on_cbMultiply_toggled(bool on);
    void on_cbDivide_toggled(bool on);
    void on_cbAnswerType_currentIndexChanged(int index);
    void on_btnAddQuestion_clicked();
    void rowTextChanged(const QString &text);
    void rowDelete();
    void rowAnswers();

private:
    void readElement(QXmlStreamReader &reader, const QString &parent, int depth);
    void readGame(QXmlStreamReader &reader);
    void readMenuText(QXmlStreamReader &reader, QFont &font, QColor &colour, QPushButton *button,
                      QLineEdit *edit);
    void readMath(QXmlStreamReader &reader);
    void clearQuestions();
    void shiftRowTexts(int row);
    int senderRow() const;
    QString menuTextXml(const char *name, const QFont &font, const QColor &colour, const QString &text) const;
    QString mathXml() const;
    QString questionsXml() const;
    // The colour dialog on one of the colours; a valid choice replaces it.
    void chooseColour(QColor &colour, QPushButton *button, const QString &title);
    // A picture taken into the game folder from the file dialog started there.
    void choosePicture(QLineEdit *edit, const QString &title, const QString &startFolder, bool remember);

    Ui_Game3Dialog *m_ui;
    QDir m_folder;
    QColor m_backgroundColor;
    QColor m_menuColor;
    QColor m_headerColor;
    QColor m_todoColor;
    QColor m_playColor;
    QColor m_answerColor;
    QFont m_headerFont;
    QFont m_todoFont;
    QFont m_playFont;
    QList<Game3Question> m_questions;
    Game3DialogModel *m_model = nullptr;
    QList<QLineEdit *> m_rowEdits;
};

// The configurator on the folder of a car game's file, read first, run as the
// item's dialog when an item is given; its result.
int runGame3Dialog(const QString &configPath, GraphicsFileItem *item);

// A colour as the car game's file and the colour buttons show it: "#" and six
// lower-case hexadecimal digits, black for an invalid colour.
QString game3ColourName(const QColor &colour);
// Shows the colour on its button as the style sheet "background: <name>".
void paintGame3ColorButton(QPushButton *button, const QColor &colour);

} // namespace zt
