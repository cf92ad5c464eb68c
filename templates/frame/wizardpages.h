#pragma once
// The pages every configurator wizard shares: First (basic or all settings),
// Name (heading and task with fonts and colours), Optional (the background, to
// which a template adds its rows) and Last ("Zobrazit v konfigurátoru"); and
// the page that follows an entry of a collected list ("Další slovo").

#include <QColor>
#include <QDir>
#include <QFont>
#include <QString>
#include <QWizardPage>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace zt {

// The page's picture beside its form, stretched 1 : 2; the form.
QFormLayout *wizardPageFormBesidePicture(QWizardPage *page, const QString &picture);

class WizardPageFirst : public QWizardPage {
    Q_OBJECT
public:
    WizardPageFirst(const QString &title, const QString &subTitle, QWidget *parent = nullptr);
};

class WizardPageName : public QWizardPage {
    Q_OBJECT
public:
    // spacer: an expanding space below the two rows.
    WizardPageName(const QString &title, const QString &picture, bool spacer, QWidget *parent = nullptr);

    QString name() const;
    QString task() const;
    const QFont &nameFont() const { return m_nameFont; }
    const QFont &taskFont() const { return m_taskFont; }
    const QColor &nameColor() const { return m_nameColor; }
    const QColor &taskColor() const { return m_taskColor; }
    void setNameColor(const QColor &colour);
    void setTaskColor(const QColor &colour);
    // The fonts the fields start with (a template's own defaults).
    void setFonts(const QFont &nameFont, const QFont &taskFont);

private slots:
    void on_btnNameFont_clicked();
    void on_btnTaskFont_clicked();
    void on_btnNameCol_clicked();
    void on_btnTaskCol_clicked();

private:
    QLineEdit *m_name = nullptr;
    QFont m_nameFont;
    QColor m_nameColor;
    QLineEdit *m_task = nullptr;
    QFont m_taskFont;
    QColor m_taskColor;
    QPushButton *m_nameColorButton = nullptr;
    QPushButton *m_taskColorButton = nullptr;
};

class WizardPageOptional : public QWizardPage {
    Q_OBJECT
public:
    WizardPageOptional(const QDir &exerciseFolder, const QString &title, const QString &subTitle,
                       const QString &picture, QWidget *parent = nullptr);

    QString background() const;
    const QColor &backgroundColor() const { return m_bgColor; }

protected:
    // The form under the picture; a template appends its rows.
    QFormLayout *form() const { return m_form; }
    const QDir &exerciseFolder() const { return m_folder; }
    // A line edit, "Vyber" and a reset button in one row; returns the button.
    QPushButton *addFileRow(const QString &label, QLineEdit *edit, QWidget *extra = nullptr);

private slots:
    // Connected here by hand, not by name: pages that connect their own
    // buttons by name would otherwise connect these twice.
    void chooseBackground();
    void chooseBackgroundColor();

private:
    QDir m_folder;
    QFormLayout *m_form = nullptr;
    QLineEdit *m_bg = nullptr;
    QColor m_bgColor = Qt::white;
    QPushButton *m_bgColorButton = nullptr;
};

// The heading, the task and the background the Name and Optional pages hold,
// into a template's configuration whose fields carry the common names.
template <class Config>
void takeWizardPageLook(Config &c, const WizardPageName *name, const WizardPageOptional *optional)
{
    c.background = optional->background();
    c.backgroundColor = optional->backgroundColor();
    c.header = name->name();
    c.headerFont = name->nameFont();
    c.headerColor = name->nameColor();
    c.task = name->task();
    c.taskFont = name->taskFont();
    c.taskColor = name->taskColor();
}

// The page after the collecting page has taken an entry (the crossword's
// word, the hangman's question): the title and subtitle, and the button
// "btnNew" with its text, which asks for the next entry; spaceAbove puts a
// fixed gap above the button.
class WizardPageEntryAdded : public QWizardPage {
    Q_OBJECT
public:
    WizardPageEntryAdded(const QString &title, const QString &subTitle, const QString &button, bool spaceAbove,
                         QWidget *parent = nullptr);

signals:
    void nextEntryRequested();
};

class WizardPageLast : public QWizardPage {
    Q_OBJECT
public:
    explicit WizardPageLast(const QString &subTitle, QWidget *parent = nullptr);
};

} // namespace zt
