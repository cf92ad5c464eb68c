#pragma once
// "Průvodce šibenicí": the hangman exercise page by page. Pages 0 First,
// 1 Name, 2 Questions (one question at a time), 3 QuestionDone ("Další otázka"
// goes back for the next question), 4 Optional (background, timer, score and
// the picture sequence), 5 Last. With "Jen základní volby" Next on the
// Questions page goes straight to Optional, so one question is collected.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/hangman/tmpl19config.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QHBoxLayout;

namespace zt {

class FileSelect;
class LineEditVal;
class Tmpl11AnswerValueComboBox;

class Tmpl19WizardPageQuestions : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl19WizardPageQuestions(const QDir &exerciseFolder, QWidget *parent = nullptr);
    ~Tmpl19WizardPageQuestions() override;

    // Collects a copy of the question being entered; nothing is checked.
    bool validatePage() override;

    // Empties the editors and sets the limit back to 7.
    void clearQuestion();
    const QList<Tmpl19Question> &collected() const { return m_collected; }
    void clearCollected() { m_collected.clear(); }
    void removeLastCollected();
    const Tmpl19Question &current() const { return *m_current; }

private:
    void makeLimitBox();

    std::unique_ptr<Tmpl19Question> m_current;
    QList<Tmpl19Question> m_collected;
    QDir m_folder;
    Tmpl11AnswerValueComboBox *m_limit = nullptr;
    QHBoxLayout *m_limitRow = nullptr;
    LineEditVal *m_answer = nullptr;
    FileSelect *m_image = nullptr;
    LineEditVal *m_hint = nullptr;
};

class Tmpl19WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl19WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    bool showTimer() const;
    bool showScore() const;
    QString pictures() const;

private:
    QCheckBox *m_time = nullptr;
    QCheckBox *m_score = nullptr;
    QComboBox *m_pictures = nullptr;
};

class Tmpl19Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl19Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    Tmpl19WizardPageQuestions *questionsPage() const { return m_questions; }

public slots:
    // "Další otázka": empty editors, back on the Questions page, the question kept.
    void nextQuestion();

protected:
    QDialog *createConfigurator() override;

private:
    WizardPageName *m_name = nullptr;
    Tmpl19WizardPageQuestions *m_questions = nullptr;
    Tmpl19WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
