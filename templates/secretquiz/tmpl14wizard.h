#pragma once
// "Průvodce kvízem s tajenkou": the quiz with a secret word page by page.
// Pages 0 First, 1 Name, 2 Questions (the question table with the secret word
// the answers spell), 3 Optional (background, the text before the word, the
// letters shown at once, timer and counter), 4 Last; with "Jen základní
// volby" Next on Questions goes to Last. Finish refuses a word that mixes
// "CH" with a "C" and an "H" in a row, as the configurator does.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/secretquiz/tmpl14questiontable.h"

class QCheckBox;
class QLineEdit;
class QTableView;

namespace zt {

class Tmpl14WizardPageQuestions : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl14WizardPageQuestions(QWidget *parent = nullptr);
    ~Tmpl14WizardPageQuestions() override;

    const QList<Tmpl14QuestionData *> &questions() const { return m_questions; }
    QString solutionText() const;
    QTableView *questionTable() const { return m_table; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnNewQuestion_clicked();
    void slot_vsbRangeChanged(int min, int max);
    void slot_displaySolution();

private:
    QList<Tmpl14QuestionData *> m_questions;
    QLineEdit *m_solution = nullptr;
    QTableView *m_table = nullptr;
    Tmpl14DialogModel *m_model = nullptr;
    Tmpl14QuestionTable *m_rows = nullptr;
};

class Tmpl14WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl14WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QString solLabel() const;
    bool onTheFly() const;
    bool showTimer() const;
    bool showCounter() const;

private:
    QLineEdit *m_solLabel = nullptr;
    QCheckBox *m_onTheFly = nullptr;
    QCheckBox *m_time = nullptr;
    QCheckBox *m_score = nullptr;
};

class Tmpl14Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl14Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    bool writeConfigFile() override;
    // Refuses the mix of "CH" with "C" and "H" (the wizard stays open).
    void accept() override;
    Tmpl14WizardPageQuestions *questionsPage() const { return m_questions; }

protected:
    QDialog *createConfigurator() override;

private:
    WizardPageName *m_name = nullptr;
    Tmpl14WizardPageQuestions *m_questions = nullptr;
    Tmpl14WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
