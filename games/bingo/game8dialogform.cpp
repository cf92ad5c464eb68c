// The form of the calendar game's configurator, built in code.
#include "games/bingo/game8dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zt {

namespace {

// The object name matters beyond lookup: connectSlotsByName at the end of setupUi joins a child
// named "btnOk" to the slot on_btnOk_clicked. Renaming a button here without its slot leaves the
// click unconnected.
template <typename T>
T *game8formWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The row has no parent yet; it gets one when the form layout takes it through setLayout.
QHBoxLayout *game8formRow(const char *name)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    return row;
}

// Takes up the spare width of its row, so what stands before it stays at the left and what follows
// moves to the right. The layout it is added to owns it.
QSpacerItem *game8formSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// White matches the starting value of the dialog's two colour members, so button and member agree
// before a file is read.
QPushButton *game8formColourButton(QWidget *parent, const char *name)
{
    auto *button = game8formWidget<QPushButton>(parent, name);
    button->setMaximumSize(QSize(26, 26));
    button->setStyleSheet(QStringLiteral("background: white"));
    return button;
}

// The names of a calendar picture's row: label, row, field and button.
struct Game8FormFileNames {
    // These four are object names only; the visible texts are set in retranslateUi.
    const char *label;
    const char *row;
    const char *field;
    const char *button;
};

// A calendar picture's row of the form: the label, and the field with its
// button "Vybrat" beside it.
void game8formFileRow(QFormLayout *form, int index, const Game8FormFileNames &names, QLabel **label,
                      QHBoxLayout **row, QLineEdit **field, QPushButton **button)
{
    // The form must already be installed on its page, since the page found here becomes the parent
    // of the new widgets.
    QWidget *page = form->parentWidget();
    *label = game8formWidget<QLabel>(page, names.label);
    *row = game8formRow(names.row);
    *field = game8formWidget<QLineEdit>(page, names.field);
    *button = game8formWidget<QPushButton>(page, names.button);
    (*row)->addWidget(*field);
    (*row)->addWidget(*button);
    form->setWidget(index, QFormLayout::LabelRole, *label);
    form->setLayout(index, QFormLayout::FieldRole, *row);
}

} // namespace

// Creates the widgets, fills in their texts, then connects the slots, in that order. The widgets
// end up as children of the dialog, which deletes them; this struct only keeps pointers to them.
void Ui_Game8Dialog::setupUi(QDialog *dialog)
{
    // A name given by the caller beforehand is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game8Dialog"));
    dialog->resize(616, 558);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    tabWidget_2 = game8formWidget<QTabWidget>(dialog, "tabWidget_2");
    // Minimum lets these settings pages grow but does not ask for height, so the extra height of
    // the dialog goes to the levels' tab widget below.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    tabWidget_2->setSizePolicy(policy);

    // Made without a parent; addTab below hands the page over to the tab widget.
    tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    formLayout_3 = new QFormLayout(tab);
    formLayout_3->setObjectName(QStringLiteral("formLayout_3"));
    lbheader = game8formWidget<QLabel>(tab, "lbheader");
    header = game8formWidget<QLineEdit>(tab, "header");
    formLayout_3->setWidget(0, QFormLayout::LabelRole, lbheader);
    formLayout_3->setWidget(0, QFormLayout::FieldRole, header);
    label = game8formWidget<QLabel>(tab, "label");
    horizontalLayout = game8formRow("horizontalLayout");
    btnBgColor = game8formColourButton(tab, "btnBgColor");
    lbPanelColor = game8formWidget<QLabel>(tab, "lbPanelColor");
    btnPanelColor = game8formColourButton(tab, "btnPanelColor");
    horizontalSpacer = game8formSpacer();
    btnHeader = game8formWidget<QPushButton>(tab, "btnHeader");
    cbShowHeader = game8formWidget<QCheckBox>(tab, "cbShowHeader");
    horizontalLayout->addWidget(btnBgColor);
    horizontalLayout->addWidget(lbPanelColor);
    horizontalLayout->addWidget(btnPanelColor);
    horizontalLayout->addItem(horizontalSpacer);
    horizontalLayout->addWidget(btnHeader);
    horizontalLayout->addWidget(cbShowHeader);
    formLayout_3->setWidget(1, QFormLayout::LabelRole, label);
    formLayout_3->setLayout(1, QFormLayout::FieldRole, horizontalLayout);
    lbLayout = game8formWidget<QLabel>(tab, "lbLayout");
    horizontalLayout_2 = game8formRow("horizontalLayout_2");
    cbLayoutDown = game8formWidget<QRadioButton>(tab, "cbLayoutDown");
    // Matches "horizontal" in the file. A file with no panel_position keeps this choice. Both
    // radio buttons share the parent tab, so checking one clears the other.
    cbLayoutDown->setChecked(true);
    cbLayoutRight = game8formWidget<QRadioButton>(tab, "cbLayoutRight");
    horizontalSpacer_2 = game8formSpacer();
    horizontalLayout_2->addWidget(cbLayoutDown);
    horizontalLayout_2->addWidget(cbLayoutRight);
    horizontalLayout_2->addItem(horizontalSpacer_2);
    formLayout_3->setWidget(2, QFormLayout::LabelRole, lbLayout);
    formLayout_3->setLayout(2, QFormLayout::FieldRole, horizontalLayout_2);
    // The tab's title is empty until retranslateUi finds the page by indexOf, which works only
    // after this call.
    tabWidget_2->addTab(tab, QString());

    tab_2 = new QWidget();
    tab_2->setObjectName(QStringLiteral("tab_2"));
    formLayout = new QFormLayout(tab_2);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    game8formFileRow(formLayout, 0, {"lbCalTop", "horizontalLayout_3", "calendarTop", "btnCalTopSelect"}, &lbCalTop,
                     &horizontalLayout_3, &calendarTop, &btnCalTopSelect);
    game8formFileRow(formLayout, 1, {"lbCalBottom", "horizontalLayout_4", "calendarBottom", "btnCalBottomSelect"},
                     &lbCalBottom, &horizontalLayout_4, &calendarBottom, &btnCalBottomSelect);
    lbLayout_2 = game8formWidget<QLabel>(tab_2, "lbLayout_2");
    horizontalLayout_5 = game8formRow("horizontalLayout_5");
    cbLayout = game8formWidget<QComboBox>(tab_2, "cbLayout");
    // The number and order of these entries are part of the file format: index 0 is saved as rows
    // 1, index 1 as rows 2. The first entry added becomes the current one, so a new game starts
    // with rows 1.
    cbLayout->addItem(QString());
    cbLayout->addItem(QString());
    horizontalSpacer_3 = game8formSpacer();
    horizontalLayout_5->addWidget(cbLayout);
    horizontalLayout_5->addItem(horizontalSpacer_3);
    formLayout->setWidget(2, QFormLayout::LabelRole, lbLayout_2);
    formLayout->setLayout(2, QFormLayout::FieldRole, horizontalLayout_5);
    tabWidget_2->addTab(tab_2, QString());
    verticalLayout->addWidget(tabWidget_2);

    // Starts without pages; each level becomes one later.
    tabWidget = game8formWidget<QTabWidget>(dialog, "tabWidget");
    verticalLayout->addWidget(tabWidget);

    btnOk = game8formWidget<QPushButton>(dialog, "btnOk");
    btnOk->setDefault(false);
    verticalLayout->addWidget(btnOk);

    retranslateUi(dialog);
    tabWidget_2->setCurrentIndex(0);
    tabWidget->setCurrentIndex(-1);
    // Has to come after the widgets are made and named, because it connects only the children that
    // exist at this moment.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only, so it can run again after a language change without touching the user's input.
// It needs both pages in tabWidget_2 and both entries in cbLayout.
void Ui_Game8Dialog::retranslateUi(QDialog *dialog)
{
    // "Game8Dialog" is the context the translations are looked up under, and the Czech text is the
    // key. Changing either loses the translation, and the source text is shown instead.
    const auto tr = [](const char *text) { return QCoreApplication::translate("Game8Dialog", text); };
    dialog->setWindowTitle(tr("Dialog"));
    lbheader->setText(tr("Nadpis:"));
    label->setText(tr("Pozadí:"));
    btnBgColor->setText(QString());
    lbPanelColor->setText(tr("Panel:"));
    btnPanelColor->setText(QString());
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    lbLayout->setText(tr("Animace:"));
    cbLayoutDown->setText(tr("Dole"));
    cbLayoutRight->setText(tr("Vpravo"));
    // Looked up by page and not by a fixed number, so the title stays with its page if the tabs
    // are reordered.
    tabWidget_2->setTabText(tabWidget_2->indexOf(tab), tr("Hra"));
    lbCalTop->setText(tr("Horní část:"));
    btnCalTopSelect->setText(tr("Vybrat"));
    lbCalBottom->setText(tr("Spodní část:"));
    btnCalBottomSelect->setText(tr("Vybrat"));
    lbLayout_2->setText(tr("Rozložení:"));
    // The texts must follow the meaning of the indexes: 0 is the single row, 1 the two by two
    // arrangement.
    cbLayout->setItemText(0, tr("Řádek"));
    cbLayout->setItemText(1, tr("2x2"));
    tabWidget_2->setTabText(tabWidget_2->indexOf(tab_2), tr("Kalendář"));
    btnOk->setText(tr("Ok"));
}

} // namespace zt
