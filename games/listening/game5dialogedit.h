#pragma once
// "Editace úrovně": the editor of one level of the listening game. The level's
// type (texts, pictures or sounds on the cards), the text that goes with its
// sound, the kind of hints, and four card rows, each with its source, hint,
// own hint text and, in the game type "Výběr", the mark of the correct card.

#include "games/listening/game5dialoglevel.h"

#include <QDialog>
#include <QDir>
#include <QList>

class QButtonGroup;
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

struct Ui_Game5DialogEdit {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout;
    QLabel *lbType;
    QRadioButton *rbText;
    QRadioButton *rbImages;
    QRadioButton *rbSounds;
    QHBoxLayout *horizontalLayout_2;
    QLabel *lbText;
    QLineEdit *text;
    QHBoxLayout *horizontalLayout_3;
    QRadioButton *rbPlaySounds;
    QRadioButton *rbShowImages;
    QGroupBox *grpChoices;
    QGridLayout *answerLayout;
    QLabel *lbCardSource;
    QLabel *lbHintSource;
    QLabel *label_3;
    QHBoxLayout *horizontalLayout_4;
    QRadioButton *rbRandom;
    QPushButton *btnCancel;
    QPushButton *btnOk;
    QButtonGroup *typeGroup;
    QButtonGroup *hintGroup;
    QButtonGroup *correctGroup;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The widgets of one card row.
struct Game5DialogEditRow {
    QRadioButton *correct = nullptr;
    QLineEdit *source = nullptr;
    QLineEdit *hint = nullptr;
    QLineEdit *hintText = nullptr;
    QPushButton *sourceButton = nullptr;
    QPushButton *hintButton = nullptr;
};

class Game5DialogEdit : public QDialog {
    Q_OBJECT
public:
    Game5DialogEdit(const Game5DialogLevel &level, const QDir &gameFolder, QWidget *parent = nullptr);
    ~Game5DialogEdit() override;

    // "memory" hides the correct marks and checks "Náhodně"; "select" shows them.
    void setGameType(const QString &type);

    // The level as the widgets hold it: the cards of the rows whose source is
    // not empty, in row order.
    Game5DialogLevel level() const;

    Ui_Game5DialogEdit *form() const { return m_ui; }
    const QList<Game5DialogEditRow> &rows() const { return m_rows; }

private slots:
    void on_rbText_toggled(bool checked);
    void on_rbImages_toggled(bool checked);
    void on_rbSounds_toggled(bool checked);
    void on_rbPlaySounds_toggled(bool checked);
    void on_rbShowImages_toggled(bool checked);
    void on_rbRandom_toggled(bool checked);
    void on_btnOk_clicked();
    void rowCorrectToggled(bool checked);
    void rowImage();
    void rowSound();

private:
    void addCardRow(int index);
    void setSourceButtonsEnabled(bool enabled);
    int senderRow() const;
    // The file dialogs of the rows: the stored path of the chosen file, and
    // whether one was chosen.
    QString chooseImage(bool *chosen);
    QString chooseSound(bool *chosen);

    Ui_Game5DialogEdit *m_ui;
    QDir m_folder;
    Game5DialogLevel m_level;
    QList<Game5DialogEditRow> m_rows;
};

} // namespace zt
