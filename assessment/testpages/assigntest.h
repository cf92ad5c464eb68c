#pragma once
// "Zadání testu": the teacher picks one of his user groups, a start and a
// duration of at most two hours for a test page. The dialog talks to no
// server; the page script's publishing call fills its groups, runs it and
// reads the three values back.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace zt {

class AssignTest : public QDialog {
    Q_OBJECT
public:
    explicit AssignTest(QWidget *parent);
    ~AssignTest() override;

    // Appends "<id> - <name>" with the id as its data; the first is current.
    void addGroup(int id, const QString &name);
    // The id of the current group, 0 with an empty list.
    int selectedGroupId() const;
    // Empty while the start still holds the opening time, else
    // "yyyy-MM-dd hh:mm:ss".
    QString startText() const;
    // "hh:mm:ss" of the three duration fields.
    QString durationText() const;

    QComboBox *comboBoxGroup = nullptr;
    QDateTimeEdit *validFrom = nullptr;
    QSpinBox *durationHours = nullptr;
    QSpinBox *durationMinutes = nullptr;
    QSpinBox *durationSeconds = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butAssign = nullptr;

public slots:
    void on_durationHours_valueChanged(int hours);
    void on_butCancel_clicked();
    void on_butAssign_clicked();

private:
    QDateTime m_opened;
};

// Two decimal digits, a leading "0" below 10.
QString twoDigitNumber(int n);

} // namespace zt
