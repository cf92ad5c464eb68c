#pragma once
// "Průvodce číselnou osou": the number-line exercise page by page. Pages 0
// First, 1 Name (the task), 2 Settings (the axis and points or intervals),
// 3 Table (the solution), 4 Optional (the background), 5 Last. With "Jen
// základní volby" Next on Settings goes to Optional. Finish writes the file
// whatever the table holds (the values off the axis are only coloured); the
// configurator opened afterwards asks for a valid solution before its OK.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/numberline/tmpl15config.h"
#include "templates/numberline/tmpl15table.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace zt {

class Tmpl15Wizard;

class Tmpl15WizardPageName : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl15WizardPageName(QWidget *parent = nullptr);

    QString task() const;
    const QFont &taskFont() const { return m_taskFont; }
    const QColor &taskColor() const { return m_taskColor; }
    void setTaskColor(const QColor &colour);

private slots:
    void on_btnTaskFont_clicked();
    void on_btnTaskCol_clicked();

private:
    QLineEdit *m_task = nullptr;
    QPushButton *m_colourButton = nullptr;
    QFont m_taskFont;
    QColor m_taskColor;
};

class Tmpl15WizardPageSettings : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl15WizardPageSettings(Tmpl15Wizard *wizard);
};

class Tmpl15WizardPageTable : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl15WizardPageTable(Tmpl15Wizard *wizard);

private slots:
    void on_newButton_clicked();

private:
    Tmpl15Wizard *m_wizard;
};

class Tmpl15Wizard : public ConfigWizardFrame, public Tmpl15RowOwner {
    Q_OBJECT
public:
    Tmpl15Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl15Wizard() override;

    bool buildConfigXml(QString &text) override;
    void rowValueChanged(int row) override;
    Tmpl15Config config() const;

    QSpinBox *fromBox() const { return m_from; }
    Tmpl15DialogSpinBox *toBox() const { return m_to; }
    QSpinBox *stepBox() const { return m_step; }
    QRadioButton *pointsButton() const { return m_points; }
    QRadioButton *intervalsButton() const { return m_intervals; }
    QTableView *tableView() const { return m_view; }
    Tmpl15SolutionTable *table() const { return m_table; }

protected:
    QDialog *createConfigurator() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The solution table sized anew when it is resized itself: it lies on a
    // page not yet shown when the wizard first shows, so the wizard's own
    // show and resize measure it at a size it never has on its page.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slot_globalIntervalChanged();
    void slot_vsbRangeChanged();

private:
    QSpinBox *m_from = nullptr;
    Tmpl15DialogSpinBox *m_to = nullptr;
    QSpinBox *m_step = nullptr;
    QRadioButton *m_points = nullptr;
    QRadioButton *m_intervals = nullptr;
    QTableView *m_view = nullptr;
    Tmpl15SolutionTable *m_table = nullptr;
    Tmpl15WizardPageName *m_name = nullptr;
    WizardPageOptional *m_optional = nullptr;
    bool m_shown = false;
};

} // namespace zt
