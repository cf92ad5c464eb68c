/*
 * Builds a dialog for choosing a group, a start time and a duration, and offers the choices as an
 * id and two formatted strings. The constructor sets the fields up, connects the slots by object
 * name and remembers the opening time; groups are added afterwards with addGroup, and the results
 * are read through the accessors. Changing the hours adjusts the limits of minutes and seconds,
 * which keeps the duration at two hours or less.
 */
#include "assessment/testpages/assigntest.h"

#include "config/userpreffunctions.h"
#include "dialogs/dialogwindowhost.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

QSpinBox *assigntestSpinBox(const char *name, int maximum, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    // The range goes first, because setValue clamps to the range in force.
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

QLabel *assigntestLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

QSpacerItem *assigntestSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// 7 becomes "07", 12 stays "12", and a negative number gets no zero in front.
QString twoDigitNumber(int n)
{
    return n < 10 && n >= 0 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

AssignTest::AssignTest(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AssignTest"));
    setWindowTitle(tr("Zadání testu"));
    resize(350, 160);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *row1 = new QHBoxLayout;
    row1->setObjectName(QStringLiteral("horizontalLayout"));
    comboBoxGroup = new QComboBox;
    comboBoxGroup->setObjectName(QStringLiteral("comboBoxGroup"));
    row1->addWidget(assigntestLabel("label", tr("Skupina:")));
    row1->addWidget(comboBoxGroup);
    row1->addItem(assigntestSpacer());

    auto *row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("horizontalLayout_3"));
    validFrom = new QDateTimeEdit;
    validFrom->setObjectName(QStringLiteral("validFrom"));
    validFrom->setCalendarPopup(false);
    row2->addWidget(assigntestLabel("label_3", tr("Začátek:")));
    row2->addWidget(validFrom);
    row2->addItem(assigntestSpacer());

    auto *row3 = new QHBoxLayout;
    row3->setObjectName(QStringLiteral("horizontalLayout_5"));
    durationHours = assigntestSpinBox("durationHours", 2, 2);
    durationMinutes = assigntestSpinBox("durationMinutes", 59, 0);
    durationSeconds = assigntestSpinBox("durationSeconds", 59, 0);
    row3->addWidget(assigntestLabel("label_4", tr("Trvání:")));
    row3->addWidget(durationHours);
    row3->addWidget(assigntestLabel("label_5", tr("hod.")));
    row3->addWidget(durationMinutes);
    row3->addWidget(assigntestLabel("label_6", tr("min.")));
    row3->addWidget(durationSeconds);
    row3->addWidget(assigntestLabel("label_7", tr("sec.")));
    row3->addItem(assigntestSpacer());

    auto *row5 = new QHBoxLayout;
    row5->setObjectName(QStringLiteral("horizontalLayout_4"));
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butCancel = new QPushButton(tr("Zrušit"));
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butAssign = new QPushButton(tr("Zadat"));
    butAssign->setObjectName(QStringLiteral("butAssign"));
    row5->addItem(assigntestSpacer());
    row5->addWidget(keybButton);
    row5->addWidget(butCancel);
    row5->addWidget(butAssign);

    verticalLayout->addLayout(row1);
    verticalLayout->addLayout(row2);
    verticalLayout->addLayout(row3);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addLayout(row5);
    // The lookup needs the names set above and the widgets already parented through the layouts.
    // Spin box values set before this point have not reached on_durationHours_valueChanged.
    QMetaObject::connectSlotsByName(this);

    setupDialogKeybButton(keybButton, false);
    adjustComboBox(comboBoxGroup);
    // Whole seconds: the start text has no finer field, and an untouched start
    // must compare equal to what the edit holds.
    const QDateTime now = QDateTime::currentDateTime();
    m_opened = now.addMSecs(-now.time().msec());
    validFrom->setDateTime(m_opened);
    // The hours got their initial 2 before the slot was connected, so the limits are applied by
    // hand; without this call the dialog would open accepting 02:59:59.
    on_durationHours_valueChanged(durationHours->value());
}

AssignTest::~AssignTest() = default;

void AssignTest::addGroup(int id, const QString &name)
{
    // The id is stored as item data, so selectedGroupId does not have to parse the label.
    comboBoxGroup->addItem(QString::number(id) + QStringLiteral(" - ") + name, id);
}

int AssignTest::selectedGroupId() const
{
    return comboBoxGroup->currentIndex() < 0 ? 0 : comboBoxGroup->currentData().toInt();
}

QString AssignTest::startText() const
{
    const QDateTime chosen = validFrom->dateTime();
    // An unchanged start gives an empty string rather than a time; choosing another time and then
    // returning to the opening one has the same result.
    if (chosen == m_opened)
        return QString();
    return chosen.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString AssignTest::durationText() const
{
    return twoDigitNumber(durationHours->value()) + QLatin1Char(':') + twoDigitNumber(durationMinutes->value())
           + QLatin1Char(':') + twoDigitNumber(durationSeconds->value());
}

void AssignTest::on_durationHours_valueChanged(int hours)
{
    // A test lasts two hours at most.
    const int limit = hours < 2 ? 59 : 0;
    // Lowering a maximum also pulls the current value down. From 01:30:15, raising the hours to 2
    // gives 02:00:00, and going back to 1 leaves 01:00:00, as the old minutes and seconds are not
    // kept.
    durationMinutes->setMaximum(limit);
    durationSeconds->setMaximum(limit);
}

void AssignTest::on_butCancel_clicked()
{
    reject();
}

void AssignTest::on_butAssign_clicked()
{
    accept();
}

} // namespace zt
