#pragma once
// "Průvodce křížovkou": the crossword exercise page by page. Pages 0 First,
// 1 Name, 2 Words (one word at a time), 3 WordAdded ("Další slovo" goes back
// for the next word), 4 Optional (hint delay, background, sounds), 5 Last; with
// "Jen základní volby" Next on WordAdded goes to Last and the Optional page's
// initial values are written.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/crossword/tmpl12config.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace zt {

class Tmpl12FileSelect;
class Tmpl12LineEditVal;

class Tmpl12WizardPageWords : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl12WizardPageWords(const QDir &exerciseFolder, QWidget *parent = nullptr);
    ~Tmpl12WizardPageWords() override;

    // Collects a copy of the word, also an empty one.
    bool validatePage() override;

    // Empties the editors for the next word; the secret letter is unset.
    void clearWord();
    const QList<Tmpl12WordRow> &collected() const { return m_collected; }
    void clearCollected() { m_collected.clear(); }
    void removeLastCollected();
    const Tmpl12WordRow &current() const { return *m_current; }

private slots:
    void wordChanged();
    void on_btnLetters_clicked();

private:
    std::unique_ptr<Tmpl12WordRow> m_current;
    Tmpl12LineEditVal *m_word = nullptr;
    Tmpl12CharacterOrderComboBox *m_order = nullptr;
    Tmpl12LineEditVal *m_text = nullptr;
    Tmpl12FileSelect *m_image = nullptr;
    QList<Tmpl12WordRow> m_collected;
};

class Tmpl12WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl12WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    int helpDelay() const;
    QString soundOk() const;
    QString soundErr() const;

private slots:
    void on_btnSndRightLoad_clicked();
    void on_btnSndWrongLoad_clicked();

private:
    QComboBox *m_delay = nullptr;
    QLineEdit *m_soundOk = nullptr;
    QLineEdit *m_soundErr = nullptr;
};

class Tmpl12Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl12Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    Tmpl12WizardPageWords *wordsPage() const { return m_words; }

public slots:
    // "Další slovo": empty editors, back on the Words page, the word kept.
    void newWord();

protected:
    QDialog *createConfigurator() override;

private:
    WizardPageName *m_name = nullptr;
    Tmpl12WizardPageWords *m_words = nullptr;
    Tmpl12WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
