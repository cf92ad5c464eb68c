#pragma once
// "Konfigurátor číselné osy": the configurator of the number-line exercise.
// The axis (from, to, step), points or intervals, and the solution table whose
// values are coloured against the axis; preview and OK only while the whole
// solution lies on the axis marks.

#include "templates/frame/configpagedialogframe.h"
#include "templates/numberline/tmpl15config.h"
#include "templates/numberline/tmpl15table.h"

class QHBoxLayout;
class QModelIndex;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace zt {

class Tmpl15Dialog : public ConfigPageDialogFrame, public Tmpl15RowOwner {
    Q_OBJECT
public:
    Tmpl15Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl15Dialog() override;

    bool buildConfigXml(QString &text) override;
    // Reads the file into the dialog; a failure is shown, what was read stays,
    // and OK then asks "Přepsat konfiguraci?" before writing over the file.
    bool readConfigFile();
    // The dialog's settings as the file holds them.
    Tmpl15Config config() const;

    void rowValueChanged(int row) override;
    void addRow(int start, int end);
    bool isSolutionValid() const;
    Tmpl15SolutionTable *table() const { return m_table; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Refuses a picture that could not be taken, with a message.
    void chooseBackgroundPicture() override;

private slots:
    void on_spinBoxStep_valueChanged(int step);
    void on_cbIntervals_toggled(bool on);
    void on_newButton_clicked();
    void on_tableView_clicked(const QModelIndex &index);
    void slot_globalIntervalChanged();
    void slot_vsbRangeChanged();

private:
    void setupForm();
    void updateButtons();

    bool m_shown = false;

    QSpinBox *spinBoxFrom = nullptr;
    QHBoxLayout *spinBoxToLayout = nullptr;
    Tmpl15DialogSpinBox *spinBoxTo = nullptr;
    QSpinBox *spinBoxStep = nullptr;
    QRadioButton *cbPoints = nullptr;
    QRadioButton *cbIntervals = nullptr;
    QTableView *tableView = nullptr;
    Tmpl15SolutionTable *m_table = nullptr;
};

} // namespace zt
