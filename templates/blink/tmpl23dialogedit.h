#pragma once
// "Editace úrovně": the editor of one level of the blinking-text exercise.
// Each row is a card: the radio button that marks it right, its text or image,
// the text flashed for it and, when answers are combined, whether it may come
// first. "Náhodně" marks no card right: the player then picks one.

#include "templates/blink/tmpl23model.h"

#include <QDialog>
#include <QDir>
#include <QList>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;

namespace zt {

struct Ui_Tmpl23DialogEdit {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *lbType = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QRadioButton *rbText = nullptr;
    QRadioButton *rbImages = nullptr;
    QGroupBox *grpChoices = nullptr;
    QGridLayout *answerLayout = nullptr;
    QSpacerItem *horizontalSpacer_2 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QRadioButton *rbRandom = nullptr;
    QSpacerItem *horizontalSpacer_3 = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;
    QButtonGroup *correctGroup = nullptr;
    QButtonGroup *typeGroup = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The widgets of one card row.
struct Tmpl23AnswerRow {
    QRadioButton *correct = nullptr;
    QLineEdit *card = nullptr;
    QLineEdit *blink = nullptr;
    QPushButton *imageButton = nullptr;
    QCheckBox *first = nullptr;
};

class Tmpl23DialogEdit : public QDialog {
    Q_OBJECT
public:
    // minRows: the least number of card rows shown; showFirst: the "První"
    // column (answers are combined).
    Tmpl23DialogEdit(const Tmpl23Level &level, int minRows, bool showFirst, const QDir &exerciseDir,
                     QWidget *parent = nullptr);
    ~Tmpl23DialogEdit() override;

    // "memory" hides the right-answer buttons (no card is right); "select" shows them.
    void setMode(const QString &mode);
    // The edited level: the rows with a card text, in order.
    Tmpl23Level level();

    const QList<Tmpl23AnswerRow> &answerRows() const { return rows; }
    Ui_Tmpl23DialogEdit *form() const { return ui.get(); }

private slots:
    void rowImage();
    void rowCorrectToggled(bool checked);
    void on_rbImages_toggled(bool checked);
    void on_rbRandom_toggled(bool checked);
    void on_btnOk_clicked();

private:
    void addAnswerRow(bool showFirst);

    std::unique_ptr<Ui_Tmpl23DialogEdit> ui;
    QDir exerciseDir;
    QString type;
    QList<Tmpl23Item> items;
    QList<Tmpl23AnswerRow> rows;
};

} // namespace zt
