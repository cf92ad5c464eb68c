#pragma once
// "Průvodce animovaným doplňovacím cvičením": the animated fill-in exercise
// page by page. Pages 0 First, 1 Name, 2 Question, 3 Optional, 4 Last; with
// "Jen základní volby" Next on Question goes to Last and the Optional page's
// initial values are written. The Question page edits as the dialog does.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/animfill/tmpl17config.h"

class QCheckBox;
class QLineEdit;
class QKeyEvent;
class QPushButton;
class QTableView;
class QTextEdit;

namespace zt {

class Tmpl17ChoiceEditor;

class Tmpl17WizardPageQuestion : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl17WizardPageQuestion(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QString questionContent() const;
    const QFont &questionFont() const { return m_questionFont; }
    Tmpl17ChoiceEditor *choices() const { return m_choices; }
    QTextEdit *question() const { return m_question; }
    QPushButton *addButton() const { return m_add; }
    QTableView *choicesTable() const { return m_table; }

protected:
    // Enter in the choices table ends the typing there, not the wizard page.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_question_cursorPositionChanged();
    void on_btnFont_clicked();
    void on_btnResetAll_clicked();
    void on_btnResetSel_clicked();
    void on_btnChoiceAdd_clicked();
    void on_cbAnimation_currentIndexChanged(int index);
    void on_btnChoiceBg_clicked();
    void on_btnChoiceFont_clicked();

private:
    QTextEdit *m_question = nullptr;
    QFont m_questionFont;
    QPushButton *m_add = nullptr;
    QTableView *m_table = nullptr;
    Tmpl17ChoiceEditor *m_choices = nullptr;
};

class Tmpl17WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl17WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QString choiceArea() const;
    bool shuffle() const;

private slots:
    void on_btnCropLoad_clicked();
    void on_btnCropCol_clicked();

private:
    QLineEdit *m_crop = nullptr;
    QPushButton *m_cropColour = nullptr;
    QColor m_cropColor = Qt::white;
    QCheckBox *m_shuffle = nullptr;
};

class Tmpl17Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl17Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    Tmpl17WizardPageQuestion *questionPage() const { return m_question; }

protected:
    QDialog *createConfigurator() override;

private:
    WizardPageName *m_name = nullptr;
    Tmpl17WizardPageQuestion *m_question = nullptr;
    Tmpl17WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
