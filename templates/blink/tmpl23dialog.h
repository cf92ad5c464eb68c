/*
 * Declares the main configurator window: a struct of widget pointers, a value type for one answer
 * box, and the dialog that ties both to the exercise data. The dialog keeps the levels, the boxes
 * and three colours as members beside the widgets; loadConfig() brings the file into the dialog
 * and configXml() yields the text. buildConfigXml() overrides the frame's virtual method and
 * passes its text out by reference. User actions arrive in the private slots, which apart from
 * rowDelete() carry names in the on_object_signal pattern.
 */
#pragma once
// "Konfigurátor blikajícího textu": the configurator of the blinking-text
// exercise. The player flashes a text (or the card itself) for each level for
// the time the pupil picks, and the pupil then picks the matching card
// ("select") or the flashed cards in order ("memory"). The dialog edits the
// settings, the graphics, the four answer-box styles, five speeds, the header
// block and the levels, and keeps them in "tmpl23_config.xml".

#include "templates/frame/configdialogframe.h"
#include "templates/blink/tmpl23model.h"

#include <QColor>
#include <QList>
#include <memory>

// Pointers need no more than these declarations. QDialog, QLineEdit and QPushButton are used below
// but not declared here, so the project headers included above have to keep supplying them.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QXmlStreamReader;

namespace zt {

class GameHeaderDialog;

// The form of the configurator; the four answer boxes and the five speeds
// are held in arrays (btnBoxBg[0] is "btnBoxBg1", sbSpeed[0] "sbSpeed1").
struct Ui_Tmpl23Dialog {
    // The pointers start null, and the struct has no destructor of its own: deleting it frees no
    // widget.
    QVBoxLayout *verticalLayout_4 = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tab = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_22 = nullptr;
    QPushButton *btnHeader = nullptr;
    QCheckBox *cbShowHeader = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *label_9 = nullptr;
    QSpinBox *sbMaxLevels = nullptr;
    QCheckBox *cbRandom = nullptr;
    QLabel *label_2 = nullptr;
    QSpinBox *sbMinAnswers = nullptr;
    QCheckBox *cbKeepCards = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    QCheckBox *cbCombine = nullptr;
    QLabel *label_11 = nullptr;
    QSpinBox *sbChoiceNum = nullptr;
    QFormLayout *formLayout = nullptr;
    QLabel *lbType = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QRadioButton *rbSelect = nullptr;
    QRadioButton *rbMemory = nullptr;
    QTableView *tableView = nullptr;
    QWidget *tab_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QFormLayout *formLayout_2 = nullptr;
    QLabel *lbStyle = nullptr;
    QHBoxLayout *horizontalLayout_13 = nullptr;
    QComboBox *cbStyle = nullptr;
    QLabel *lbAlignment = nullptr;
    QHBoxLayout *horizontalLayout_21 = nullptr;
    QComboBox *cbAlignment = nullptr;
    QLabel *lbFont = nullptr;
    QHBoxLayout *horizontalLayout_20 = nullptr;
    QFontComboBox *font = nullptr;
    QPushButton *btnFontColor = nullptr;
    QLabel *lbBg = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *btnBgColor = nullptr;
    QLineEdit *bg = nullptr;
    QPushButton *btnBgAdd = nullptr;
    QPushButton *btnBgReset = nullptr;
    QLabel *lbBtnNext = nullptr;
    QHBoxLayout *horizontalLayout_23 = nullptr;
    QSpinBox *sbBtnNextWidth = nullptr;
    QLabel *label_3 = nullptr;
    QSpinBox *sbBtnNextHeight = nullptr;
    QLineEdit *btnNext = nullptr;
    QPushButton *btnNextAdd = nullptr;
    QPushButton *btnNextReset = nullptr;
    QGroupBox *groupBox_3 = nullptr;
    QFormLayout *formLayout_3 = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout_11 = nullptr;
    QLineEdit *finalImage = nullptr;
    QPushButton *btnFinalImageAdd = nullptr;
    QPushButton *btnFinalImageReset = nullptr;
    QWidget *tab_3 = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QGroupBox *groupBox = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    // One index means the same box in all five arrays: index 2 is the third box, whose button is
    // "btnBoxBg3".
    QHBoxLayout *boxRow[4] = {};
    QPushButton *btnBoxBg[4] = {};
    QLineEdit *boxBg[4] = {};
    QPushButton *btnBoxBgAdd[4] = {};
    QPushButton *btnBoxBgReset[4] = {};
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *label_10 = nullptr;
    QSpinBox *sbBoxBorder = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QFontComboBox *fontBoxes = nullptr;
    QPushButton *btnFontBoxesColor = nullptr;
    QWidget *tab_4 = nullptr;
    QFormLayout *formLayout_4 = nullptr;
    QLabel *speedLabel[5] = {};
    QDoubleSpinBox *sbSpeed[5] = {};
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The colour and background picture of one answer box.
struct Tmpl23Box {
    // A default box has an empty image and an invalid QColor, so isValid() can tell an unset
    // colour from black.
    QString image;
    QColor color;
};

class Tmpl23Dialog : public ConfigDialogFrame {
    Q_OBJECT
public:
    Tmpl23Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl23Dialog() override;

    bool buildConfigXml(QString &text) override;
    // The whole file text.
    QString configXml();
    // Reads the file into the dialog; what was read stays when it stops early.
    void loadConfig();

    // The display style and alignment as the file names them.
    QString styleName() const;
    QString alignName() const;
    void setStyleByName(const QString &name);
    void setAlignByName(const QString &name);
    void setBackgroundColor(const QColor &colour);

    // These references show the live members: later edits change what they refer to, and they end
    // with the dialog. Copy the list to keep a snapshot.
    const QList<Tmpl23Level> &levelList() const { return levels; }
    const QList<Tmpl23Box> &boxList() const { return boxes; }
    // The colour of the flashed text is fontColor, not boxFontColor.
    const QColor &blinkColor() const { return fontColor; }
    // Ownership stays with the unique_ptr, so a caller must not delete the result.
    Tmpl23DialogModel *levelModel() const { return model.get(); }
    QTableView *levelTable() const { return table; }
    Ui_Tmpl23Dialog *form() const { return ui.get(); }

public slots:
    // As -1 is no valid row index, the default can stand for "no row given". It also lets a signal
    // without arguments be connected to this slot.
    bool rowEdit(int row = -1);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Qt sends a show event each time the dialog is shown again, not just the first time.
    void showEvent(QShowEvent *event) override;

private slots:
    void on_btnHeader_clicked();
    void on_btnAdd_clicked();
    void on_btnBgAdd_clicked();
    void on_btnBgColor_clicked();
    void on_btnBgReset_clicked();
    void on_btnNextAdd_clicked();
    void on_btnNextReset_clicked();
    // The slot name carries the box number, counted from 1, so every box needs its own three
    // slots; the form arrays count from 0.
    void on_btnBoxBg1_clicked();
    void on_btnBoxBgAdd1_clicked();
    void on_btnBoxBgReset1_clicked();
    void on_btnBoxBg2_clicked();
    void on_btnBoxBgAdd2_clicked();
    void on_btnBoxBgReset2_clicked();
    void on_btnBoxBg3_clicked();
    void on_btnBoxBgAdd3_clicked();
    void on_btnBoxBgReset3_clicked();
    void on_btnBoxBg4_clicked();
    void on_btnBoxBgAdd4_clicked();
    void on_btnBoxBgReset4_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnFinalImageReset_clicked();
    void on_btnFontColor_clicked();
    void on_btnFontBoxesColor_clicked();
    void on_btnOk_clicked();
    // toggled fires both ways, so this slot also runs with false when the button is switched off.
    void on_rbMemory_toggled(bool checked);
    void on_cbKeepCards_toggled(bool checked);
    void rowDelete();
    void on_cbStyle_currentIndexChanged(int index);
    // The signal's bool is dropped here, so the new state has to be read from the check box
    // itself.
    void on_cbRandom_toggled();
    void on_cbCombine_toggled(bool checked);

private:
    // boxes starts empty while the form has four of each box widget, so indexes 0 to 3 are valid
    // in the list only after it has been filled.
    void ensureFourBoxes();
    void refreshBoxControls();
    void fitPreviewColumn();
    void addLevelRow();
    void checkCombine(bool combine);
    void chooseBoxColor(int box);
    // The reader comes by reference, so its position is shared: what a nested call consumes is
    // gone for its caller.
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void readGameAttributes(QXmlStreamReader &reader);

    std::unique_ptr<Ui_Tmpl23Dialog> ui;
    // Unlike ui and model, this plain pointer is not freed when the members are destroyed.
    GameHeaderDialog *header = nullptr;
    bool loaded = false;
    QTableView *table = nullptr;
    // Members are destroyed in reverse order, so levels and boxes are already gone when the model
    // is deleted; its destructor must not use them.
    std::unique_ptr<Tmpl23DialogModel> model;
    QColor backgroundColor = Qt::black;
    QColor fontColor = Qt::white;
    QColor boxFontColor = Qt::black;
    QList<Tmpl23Level> levels;
    QList<Tmpl23Box> boxes;
};

} // namespace zt
