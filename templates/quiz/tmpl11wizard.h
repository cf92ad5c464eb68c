#pragma once
// "Průvodce kvízem": the quiz page by page on the shared wizard frame. Pages
// 0 First, 1 Name, 2 Title (the optional title page with two to five
// categories), 3 Questions (one question with its answers), 4 QuestionDone
// (the board check, "Další otázka" back to an empty question), 5 Optional,
// 6 Last. Started for "tmpl24.html" it writes the new quiz's file and hands
// over to the configurator in its template-24 mode.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/quiz/tmpl11config.h"

#include <QPixmap>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zt {

class FileSelect;
class Tmpl11Wizard;

class Tmpl11WizardPageTitle : public QWizardPage {
    Q_OBJECT
public:
    Tmpl11WizardPageTitle(Tmpl11Wizard *wizard, const QDir &exerciseFolder);

    bool validatePage() override;
    QCheckBox *titlePageSwitch() const { return m_switch; }
    QString cardBg() const { return m_cardBg.path; }
    QColor cardTextColor() const { return m_cardTextColor; }

public slots:
    void on_cbTitlePage_toggled(bool checked);
    void on_btnCardCol_clicked();

private:
    Tmpl11Wizard *m_wizard;
    QCheckBox *m_switch = nullptr;
    FileSelectValue m_cardBg{true, QString()};
    QColor m_cardTextColor;
    QLineEdit *m_names[5] = {};
    QLineEdit *m_sizes[5] = {};
    FileSelectValue m_cardBgs[5];
    QPushButton *m_colourButton = nullptr;
};

class Tmpl11WizardPageQuestions : public QWizardPage {
    Q_OBJECT
public:
    Tmpl11WizardPageQuestions(Tmpl11Wizard *wizard, const QDir &exerciseFolder);
    ~Tmpl11WizardPageQuestions() override;

    bool validatePage() override;
    // An empty question: the category list, the points, the text and media.
    void resetQuestion();
    // The category list from the wizard's categories, then the points; with
    // keepChoice the question being typed keeps its category (back from the
    // Title page), else the first one is chosen.
    void refreshCategories(bool keepChoice);
    void refreshPoints();
    // The questions confirmed so far, in order; the one being edited.
    QList<Tmpl11QuestionData *> &questions() { return m_questions; }
    Tmpl11QuestionData *currentQuestion() const { return m_current; }
    // Back from QuestionDone: the last question is edited again, answers and all.
    void takeBackLast();
    void clearQuestions();
    void setPoints(int points) { m_points = points; }

public slots:
    void on_cbCategory_currentIndexChanged(int index);
    void on_btnTextFont_clicked();
    void on_btnTextCol_clicked();
    void on_btnAnswers_clicked();

private:
    Tmpl11Wizard *m_wizard;
    QDir m_folder;
    QList<Tmpl11QuestionData *> m_questions;
    Tmpl11QuestionData *m_current = nullptr;
    int m_points = 1;
    QHBoxLayout *m_pointsRow = nullptr;
    QComboBox *m_pointsBox = nullptr;
    QLabel *m_categoryLabel = nullptr;
    QComboBox *m_category = nullptr;
    QLineEdit *m_text = nullptr;
    QFont m_font{QStringLiteral("Arial"), 18};
    QColor m_colour{0, 0, 0, 255};
    QPushButton *m_colourButton = nullptr;
    FileSelectValue m_image{true, QString()};
    FileSelectValue m_image2{true, QString()};
    FileSelectValue m_audio{true, QString()};
    FileSelectValue m_video{true, QString()};
    FileSelect *m_choosers[4] = {};
    QCheckBox *m_multiple = nullptr;
    QString m_imageCaption;
    QString m_imageFilter;
    QString m_soundCaption;
    QString m_soundFilter;
    QString m_videoCaption;
    QString m_videoFilter;
    QPixmap m_up;
    QPixmap m_down;
    QPixmap m_upDisabled;
    QPixmap m_downDisabled;
};

class Tmpl11WizardPageQuestionDone : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl11WizardPageQuestionDone(Tmpl11Wizard *wizard);

    // Reached only forward from the question: the board check's message.
    void initializePage() override;
    // Next only while the questions fit the board.
    bool isComplete() const override;
    QString message() const;

public slots:
    void on_btnNew_clicked();

private:
    Tmpl11Wizard *m_wizard;
    QLabel *m_message = nullptr;
};

class Tmpl11WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    Tmpl11WizardPageOptional(Tmpl11Wizard *wizard, const QDir &exerciseFolder);

    // The draw counts "1" to the number of questions.
    void refreshCount();
    bool allot() const;
    int allotCount() const;
    bool numerate() const;
    bool timer() const;
    bool score() const;
    bool symbols() const;
    bool twoPlayers() const;

public slots:
    void on_cbAllot_toggled(bool checked);

private:
    Tmpl11Wizard *m_wizard;
    QCheckBox *m_allot = nullptr;
    QComboBox *m_count = nullptr;
    QCheckBox *m_numerate = nullptr;
    QCheckBox *m_timer = nullptr;
    QCheckBox *m_score = nullptr;
    QCheckBox *m_symbols = nullptr;
    QCheckBox *m_twoPlayers = nullptr;
};

class Tmpl11Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl11Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    QString configXml() const;
    // Writes the file; a failure says "Nemohu zapsat soubor …" and the wizard stays.
    bool writeConfigFile() override;

    bool titlePage() const;
    int questionCount() const;
    QStringList categoryNames() const;
    const QList<Tmpl11Category> &categories() const { return m_categories; }
    void setCategories(const QList<Tmpl11Category> &categories) { m_categories = categories; }
    // The board check of the title page; empty when the questions fit.
    QString checkCategoryPoints() const;
    // "Další otázka": an empty question page again.
    void newQuestion();

    Tmpl11WizardPageTitle *titlePageOfWizard() const { return m_title; }
    Tmpl11WizardPageQuestions *questionsPage() const { return m_questions; }
    Tmpl11WizardPageOptional *optionalPage() const { return m_optional; }

public slots:
    void nextClicked();
    void backClicked();

protected:
    QDialog *createConfigurator() override;

private:
    Tmpl11Config config() const;

    bool m_is24;
    // How the question page was last entered from the Title page: -1 never,
    // 0 a plain quiz, 1 a board with a title page.
    int m_questionMode = -1;
    // The current page changed since the last press of Next or Back.
    bool m_moved = false;
    QList<Tmpl11Category> m_categories;
    WizardPageName *m_name = nullptr;
    Tmpl11WizardPageTitle *m_title = nullptr;
    Tmpl11WizardPageQuestions *m_questions = nullptr;
    Tmpl11WizardPageQuestionDone *m_done = nullptr;
    Tmpl11WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
