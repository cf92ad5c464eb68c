/*
 * Declares the dialog for typing words together with the struct of its widgets: setupUi fills the
 * struct's pointers, and the dialog reads the text field through them.
 */
#pragma once
// "Úprava položky": the words of new caterpillar levels, separated by ";".

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QTextEdit;
class QVBoxLayout;

namespace zt {

struct Ui_Game1DialogText {
    QVBoxLayout *verticalLayout;
    QTextEdit *text;
    QHBoxLayout *horizontalLayout_2;
    QSpacerItem *horizontalSpacer;
    QPushButton *btnCancel;
    QPushButton *btnOK;

    // Has to run before the pointers above are used, as they start uninitialised.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game1DialogText : public QDialog {
    Q_OBJECT
public:
    explicit Game1DialogText(QWidget *parent = nullptr);
    ~Game1DialogText() override;

    QString plainText() const;
    Ui_Game1DialogText *form() const { return m_ui; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui_Game1DialogText *m_ui;
};

} // namespace zt
