#pragma once
// "Konfigurátor hry Počítej": the configurator of the counting exercise. The
// page "Zadání" holds the mode (addition, subtraction, or the digit cards of
// "write"), the number of solution fields and the levels, one table row each
// with its example, picture and sound; the page "Grafika" the header, the
// final picture, the "next" button, the layout, the text size and font, and
// one card row per operand of the longest example.

#include "templates/frame/configdialogframe.h"
#include "templates/counting/tmpl21config.h"

#include <QFont>
#include <QList>
#include <memory>

class QLineEdit;

namespace zt {

class GameHeaderDialog;
class Tmpl21DialogCard;
struct Ui_Tmpl21Dialog;

class Tmpl21Dialog : public ConfigDialogFrame {
    Q_OBJECT
public:
    Tmpl21Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl21Dialog() override;

    Ui_Tmpl21Dialog *form() const { return ui.get(); }
    GameHeaderDialog *headerDialog() const { return header; }
    const QList<Tmpl21DialogCard *> &cardRows() const { return cards; }
    const QFont &textFont() const { return font; }

    // "add", "subtract" or "write" as the radio buttons show it; empty when none is checked.
    QString modeName() const;
    // Checks the mode's button and shows or hides the field count and the cards.
    void setMode(const QString &mode);
    // The largest operand count over the levels.
    int maxOperandCount() const;
    // One card row per operand: rows are added at the end or taken from it.
    void syncCards();

    // The dialog's settings as the file holds them.
    Tmpl21Config config() const;
    bool buildConfigXml(QString &text) override;
    // Checks the cards and writes the file; true when it was written.
    bool writeConfig();
    // Reads the file into the dialog; a failure is shown, and what was read stays.
    void loadConfig();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnHeader_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_rbAdd_clicked(bool checked);
    void on_rbSubtract_clicked(bool checked);
    void on_rbWrite_clicked(bool checked);
    void on_tableWidget_cellDoubleClicked(int row, int column);
    void on_btnQuestionAdd_clicked();
    void on_btnQuestionDel_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnNextButtonAdd_clicked();
    void on_btnFont_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_cbShuffleLevels_toggled(bool checked);
    void slot_cardAdd_clicked(QLineEdit *edit);

private:
    bool confirmModeChange();
    void modeClicked(bool checked);
    void addCard(const QString &caption, const QString &image, bool fillBackground);
    void appendLevel(const QString &example, const QString &image, const QString &sound);
    void showFont();
    bool handleKey(QObject *target, QKeyEvent *event);

    std::unique_ptr<Ui_Tmpl21Dialog> ui;
    GameHeaderDialog *header = nullptr;
    bool loaded = false;
    QList<Tmpl21DialogCard *> cards;
    QFont font;
    QString mode;
};

} // namespace zt
