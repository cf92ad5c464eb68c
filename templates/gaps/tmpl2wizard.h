#pragma once
// "Průvodce doplňovacím cvičením": the fill-in exercise page by page. Pages
// 0 First, 1 Name, 2 Questions (the text with its gaps, the mode), 3 Optional
// (backgrounds, font size, "Potvrzovat"), 4 Last. It writes the same file as
// the configurator, through the same builder.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/gaps/tmpl2config.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTextEdit;

namespace zt {

class Tmpl2GapEditor;
class Tmpl2Wizard;

class Tmpl2WizardPageQuestions : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl2WizardPageQuestions(Tmpl2Wizard *wizard);

    int mode() const;
    QString html() const;
    Tmpl2GapEditor *gapEditor() const { return m_gaps; }

private:
    QTextEdit *m_text = nullptr;
    QComboBox *m_mode = nullptr;
    Tmpl2GapEditor *m_gaps = nullptr;
};

class Tmpl2WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl2WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QString cutout() const;
    const QColor &cutoutColor() const { return m_cutoutColor; }
    QString fontSize() const;
    bool confirm() const;
    void setConfirmVisible(bool visible);

private slots:
    void on_btnCutoutLoad_clicked();
    void on_btnCutoutCol_clicked();

private:
    QLineEdit *m_cutout = nullptr;
    QColor m_cutoutColor = Qt::white;
    QPushButton *m_cutoutColorButton = nullptr;
    QComboBox *m_fontSize = nullptr;
    QCheckBox *m_confirm = nullptr;
};

class Tmpl2Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl2Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    bool writeConfigFile() override;
    void setConfirmVisible(bool visible);

    // What the builder gets from the pages.
    Tmpl2Config config() const;
    Tmpl2WizardPageQuestions *questionsPage() const { return m_questions; }

protected:
    QDialog *createConfigurator() override;

private:
    WizardPageName *m_name = nullptr;
    Tmpl2WizardPageQuestions *m_questions = nullptr;
    Tmpl2WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
