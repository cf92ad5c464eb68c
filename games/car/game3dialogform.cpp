// The form of "Konfigurátor auta", built in code.
#include "games/car/game3dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

// The parent given here owns the widget, so nothing in this file deletes one. A null parent is
// meant for tab pages, which the tab widget adopts in addTab(). The object name matters beyond
// debugging: connectSlotsByName() at the end of setupUi() finds widgets by it.
template <typename T>
T *game3formMake(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The layout starts without a parent and must be added to another layout afterwards, which then
// takes it over. Layouts that fill a widget directly are made with new and that widget as parent
// instead.
template <typename T>
T *game3formLayout(const char *name)
{
    auto *layout = new T();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// The range is set before the value because QSpinBox clamps a value to the range in force, 0 to 99
// until changed. A start of 150 set first would become 99 and stay so after the range was widened.
QSpinBox *game3formSpin(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *box = game3formMake<QSpinBox>(parent, name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// A small square button, with the picture of the resource when one is given.
QPushButton *game3formSmallButton(QWidget *parent, const char *name, const char *icon = nullptr)
{
    auto *button = game3formMake<QPushButton>(parent, name);
    // The cap keeps the button square beside a line edit, so the edit gets the spare width of the
    // row.
    button->setMaximumSize(26, 26);
    if (icon) {
        // An empty QSize leaves the size to the picture itself. Without an icon the button stays
        // blank until a text or a picture is set on it.
        QIcon picture;
        picture.addFile(QLatin1String(icon), QSize(), QIcon::Normal, QIcon::Off);
        button->setIcon(picture);
    }
    return button;
}

// Grows sideways only. The caller must add the result to a layout, which then owns it.
QSpacerItem *game3formStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

const char *const kGame3TextIcon = ":/graphicstoolbox/resources/images/text.png";
const char *const kGame3ResetIcon = ":/graphicstoolbox/resources/images/reset.png";

// A row of a form layout: the label, then the field's widgets side by side.
QHBoxLayout *game3formRow(QFormLayout *form, QLabel *label, const char *name, std::initializer_list<QWidget *> widgets,
                          bool stretch)
{
    // The widgets keep the parent they were made with; the row only arranges them, left to right
    // in list order. Pass stretch for narrow fields such as spin boxes, which the spacer then
    // holds at the left, and leave it out when a line edit should fill the row.
    auto *row = game3formLayout<QHBoxLayout>(name);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    if (stretch)
        row->addItem(game3formStretch());
    // The form layout takes over the row here, so the returned pointer is for keeping in a member
    // and not for deleting.
    form->addRow(label, row);
    return row;
}

// A page of the arithmetic tabs with its form layout.
QFormLayout *game3formPage(QTabWidget *tabs, QWidget *&page, const char *pageName, const char *layoutName)
{
    // The page pointer is a reference to the form's member and is filled before anything else, so
    // the caller can pass that same member as parent to the widgets it makes next.
    page = game3formMake<QWidget>(nullptr, pageName);
    auto *layout = new QFormLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    // The title stays empty until retranslateUi() sets it by index. The order of the calls is
    // therefore fixed: the first page made is tab 0, the second tab 1, and so on.
    tabs->addTab(page, QString());
    return layout;
}

// A form member and the object name it is made with.
template <typename T>
struct Game3formNamed {
    // Address of the form's own pointer, through which game3formRange() stores the widget it
    // makes. Keeping it beside the name lets one call fill five members.
    T **member;
    const char *name;
};

// One operand range of an arithmetic page: the label, then "Od" box "do" box;
// the boxes run from low to 1000 and start at low.
void game3formRange(QWidget *page, QFormLayout *form, int low, Game3formNamed<QLabel> label,
                    Game3formNamed<QLabel> from, Game3formNamed<QSpinBox> minimum, Game3formNamed<QLabel> to,
                    Game3formNamed<QSpinBox> maximum)
{
    // Widgets are made in the order in which they are shown, which also gives the order of the Tab
    // key: the lower bound, then the upper one. With low 1 both boxes accept 1 to 1000 and show 1.
    auto *row = new QHBoxLayout();
    *label.member = game3formMake<QLabel>(page, label.name);
    *from.member = game3formMake<QLabel>(page, from.name);
    *minimum.member = game3formSpin(page, minimum.name, low, 1000, low);
    *to.member = game3formMake<QLabel>(page, to.name);
    *maximum.member = game3formSpin(page, maximum.name, low, 1000, low);
    for (QWidget *widget : std::initializer_list<QWidget *>{*from.member, *minimum.member, *to.member, *maximum.member})
        row->addWidget(widget);
    row->addItem(game3formStretch());
    // The label goes into the label column, so the operand labels of a page line up even where it
    // has two ranges.
    form->addRow(*label.member, row);
}

// An option of an arithmetic page, under its ranges.
QCheckBox *game3formOption(QWidget *page, QFormLayout *form, const char *name)
{
    auto *option = game3formMake<QCheckBox>(page, name);
    // The null label leaves the label column empty and puts the check box under the fields. The
    // cast is needed because addRow() also has overloads that take a QString, and a bare nullptr
    // would fit both.
    form->addRow(static_cast<QWidget *>(nullptr), option);
    return option;
}

} // namespace

// Builds the whole form without texts, then calls retranslateUi(), picks the starting tabs and
// connects the slots, in that order. It is meant to run once per dialog, since it installs the
// dialog's layout and fills the members with new widgets. From top to bottom the dialog holds the
// tabs, the question group, a spacer and the buttons.
void Ui_Game3Dialog::setupUi(QDialog *dialog)
{
    // A name the caller has already given is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game3Dialog"));
    dialog->resize(629, 684);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The tab widget joins the dialog's layout only after both of its pages are complete. "Úkol"
    // must be added first and "Hra" second, as retranslateUi() names them by the indexes 0 and 1.
    tabWidget_2 = game3formMake<QTabWidget>(dialog, "tabWidget_2");

    // "Úkol": the menu screen.
    tabTodo = game3formMake<QWidget>(nullptr, "tabTodo");
    formLayout_7 = new QFormLayout(tabTodo);
    formLayout_7->setObjectName(QStringLiteral("formLayout_7"));
    lbHeader = game3formMake<QLabel>(tabTodo, "lbHeader");
    header = game3formMake<QLineEdit>(tabTodo, "header");
    // The three text rows share one pattern: a line edit, a button with the text picture and a
    // button that starts blank.
    btnHeaderFont = game3formSmallButton(tabTodo, "btnHeaderFont", kGame3TextIcon);
    btnHeaderColor = game3formSmallButton(tabTodo, "btnHeaderColor");
    horizontalLayout_header = game3formRow(formLayout_7, lbHeader, "horizontalLayout_header",
                                           {header, btnHeaderFont, btnHeaderColor}, false);
    lbTodo = game3formMake<QLabel>(tabTodo, "lbTodo");
    todo = game3formMake<QLineEdit>(tabTodo, "todo");
    btnTodoFont = game3formSmallButton(tabTodo, "btnTodoFont", kGame3TextIcon);
    btnTodoColor = game3formSmallButton(tabTodo, "btnTodoColor");
    horizontalLayout_todo =
        game3formRow(formLayout_7, lbTodo, "horizontalLayout_todo", {todo, btnTodoFont, btnTodoColor}, false);
    label_2 = game3formMake<QLabel>(tabTodo, "label_2");
    playText = game3formMake<QLineEdit>(tabTodo, "playText");
    btnPlayFont = game3formSmallButton(tabTodo, "btnPlayFont", kGame3TextIcon);
    btnPlayColor = game3formSmallButton(tabTodo, "btnPlayColor");
    horizontalLayout_play = game3formRow(formLayout_7, label_2, "horizontalLayout_play",
                                         {playText, btnPlayFont, btnPlayColor}, false);
    lbMenuBg = game3formMake<QLabel>(tabTodo, "lbMenuBg");
    menuBg = game3formMake<QLineEdit>(tabTodo, "menuBg");
    btnMenuBgAdd = game3formSmallButton(tabTodo, "btnMenuBgAdd");
    btnMenuBgReset = game3formSmallButton(tabTodo, "btnMenuBgReset", kGame3ResetIcon);
    btnMenuColor = game3formSmallButton(tabTodo, "btnMenuColor");
    // The buttons are capped at 26 pixels, so without a stretch the path field takes what is left
    // of the row.
    horizontalLayout_menuBg = game3formRow(formLayout_7, lbMenuBg, "horizontalLayout_menuBg",
                                           {menuBg, btnMenuBgAdd, btnMenuBgReset, btnMenuColor}, false);
    tabWidget_2->addTab(tabTodo, QString());

    // "Hra": the road, the fuel and the view.
    tabGame = game3formMake<QWidget>(nullptr, "tabGame");
    horizontalLayout_17 = new QHBoxLayout(tabGame);
    horizontalLayout_17->setObjectName(QStringLiteral("horizontalLayout_17"));
    // The page is split in two: this group on the left, and the fuel and view groups stacked on
    // the right by verticalLayout_5.
    grpSettings = game3formMake<QGroupBox>(tabGame, "grpSettings");
    formLayout = new QFormLayout(grpSettings);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    lbLanes = game3formMake<QLabel>(grpSettings, "lbLanes");
    // At least two lanes can be chosen, and the form starts with two.
    sbLanes = game3formSpin(grpSettings, "sbLanes", 2, 9, 2);
    horizontalLayout_lanes = game3formRow(formLayout, lbLanes, "horizontalLayout_lanes", {sbLanes}, true);
    lbRoadSpeed = game3formMake<QLabel>(grpSettings, "lbRoadSpeed");
    // The speed and its two bounds share the range 1 to 99 and all start at 5, so at first the
    // minimum, the speed and the maximum are equal.
    sbRoadSpeed = game3formSpin(grpSettings, "sbRoadSpeed", 1, 99, 5);
    lbRoadSpeedMin = game3formMake<QLabel>(grpSettings, "lbRoadSpeedMin");
    sbRoadSpeedMin = game3formSpin(grpSettings, "sbRoadSpeedMin", 1, 99, 5);
    lbRoadSpeedMax = game3formMake<QLabel>(grpSettings, "lbRoadSpeedMax");
    sbRoadSpeedMax = game3formSpin(grpSettings, "sbRoadSpeedMax", 1, 99, 5);
    // The two bound each other and the speed: a value counts once it is
    // typed whole, so that typing 10 does not first pull the minimum to 1.
    sbRoadSpeedMin->setKeyboardTracking(false);
    sbRoadSpeedMax->setKeyboardTracking(false);
    horizontalLayout_roadSpeed =
        game3formRow(formLayout, lbRoadSpeed, "horizontalLayout_roadSpeed",
                     {sbRoadSpeed, lbRoadSpeedMin, sbRoadSpeedMin, lbRoadSpeedMax, sbRoadSpeedMax}, true);
    lbCarSpeed = game3formMake<QLabel>(grpSettings, "lbCarSpeed");
    sbCarSpeed = game3formSpin(grpSettings, "sbCarSpeed", 1, 99, 5);
    horizontalLayout_carSpeed =
        game3formRow(formLayout, lbCarSpeed, "horizontalLayout_carSpeed", {sbCarSpeed}, true);
    lbBg = game3formMake<QLabel>(grpSettings, "lbBg");
    leBg = game3formMake<QLineEdit>(grpSettings, "leBg");
    btnBgAdd = game3formSmallButton(grpSettings, "btnBgAdd");
    btnBgReset = game3formSmallButton(grpSettings, "btnBgReset", kGame3ResetIcon);
    btnBgColor = game3formSmallButton(grpSettings, "btnBgColor");
    horizontalLayout_bg =
        game3formRow(formLayout, lbBg, "horizontalLayout_bg", {leBg, btnBgAdd, btnBgReset, btnBgColor}, false);
    label = game3formMake<QLabel>(grpSettings, "label");
    cbAnswerType = game3formMake<QComboBox>(grpSettings, "cbAnswerType");
    // Minimum lets the box grow but not shrink below its size hint, so the entries stay readable
    // while the line edit beside it takes the spare width.
    cbAnswerType->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Empty entries hold the places 0 to 2, because setItemText() in retranslateUi() can only
    // change entries that exist. A fourth answer type needs the count here and a text there.
    for (int i = 0; i < 3; ++i)
        cbAnswerType->addItem(QString());
    answerImage = game3formMake<QLineEdit>(grpSettings, "answerImage");
    btnAnswerImageAdd = game3formSmallButton(grpSettings, "btnAnswerImageAdd");
    btnAnswerColor = game3formSmallButton(grpSettings, "btnAnswerColor");
    horizontalLayout_answer = game3formRow(formLayout, label, "horizontalLayout_answer",
                                           {cbAnswerType, answerImage, btnAnswerImageAdd, btnAnswerColor}, false);
    horizontalLayout_17->addWidget(grpSettings);

    verticalLayout_5 = game3formLayout<QVBoxLayout>("verticalLayout_5");
    grpFuel = game3formMake<QGroupBox>(tabGame, "grpFuel");
    formLayout_2 = new QFormLayout(grpFuel);
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    lbFuelMax = game3formMake<QLabel>(grpFuel, "lbFuelMax");
    // By the tooltips fuel drains by 1 per second, so 60 units last a minute. With the starting
    // values a right answer adds 5 seconds and a wrong one takes 2. All three boxes also accept 0.
    sbFuelMax = game3formSpin(grpFuel, "sbFuelMax", 0, 999, 60);
    formLayout_2->addRow(lbFuelMax, sbFuelMax);
    lbFuelBonus = game3formMake<QLabel>(grpFuel, "lbFuelBonus");
    sbFuelBonus = game3formSpin(grpFuel, "sbFuelBonus", 0, 999, 5);
    formLayout_2->addRow(lbFuelBonus, sbFuelBonus);
    lbFuelPenalty = game3formMake<QLabel>(grpFuel, "lbFuelPenalty");
    sbFuelPenalty = game3formSpin(grpFuel, "sbFuelPenalty", 0, 999, 2);
    formLayout_2->addRow(lbFuelPenalty, sbFuelPenalty);
    verticalLayout_5->addWidget(grpFuel);
    grpView = game3formMake<QGroupBox>(tabGame, "grpView");
    horizontalLayout_view = new QHBoxLayout(grpView);
    horizontalLayout_view->setObjectName(QStringLiteral("horizontalLayout_view"));
    // Radio buttons with the same parent exclude each other, so both must stay children of
    // grpView. Checking the first one here means that a view is chosen from the start.
    rbViewTop = game3formMake<QRadioButton>(grpView, "rbViewTop");
    rbViewTop->setChecked(true);
    rbViewBehind = game3formMake<QRadioButton>(grpView, "rbViewBehind");
    horizontalLayout_view->addWidget(rbViewTop);
    horizontalLayout_view->addWidget(rbViewBehind);
    verticalLayout_5->addWidget(grpView);
    horizontalLayout_17->addLayout(verticalLayout_5);
    tabWidget_2->addTab(tabGame, QString());
    verticalLayout->addWidget(tabWidget_2);

    // "Otázky": the arithmetic and the questions.
    grpQuestions = game3formMake<QGroupBox>(dialog, "grpQuestions");
    verticalLayout_questions = new QVBoxLayout(grpQuestions);
    verticalLayout_questions->setObjectName(QStringLiteral("verticalLayout_questions"));
    horizontalLayout_kinds = game3formLayout<QHBoxLayout>("horizontalLayout_kinds");
    // Both kinds have their own check box and may be ticked together. Neither is ticked here.
    cbMath = game3formMake<QCheckBox>(grpQuestions, "cbMath");
    cbQuestions = game3formMake<QCheckBox>(grpQuestions, "cbQuestions");
    horizontalLayout_kinds->addWidget(cbMath);
    horizontalLayout_kinds->addWidget(cbQuestions);
    verticalLayout_questions->addLayout(horizontalLayout_kinds);

    // Everything that belongs to the arithmetic sits in this one container, so a single call can
    // show, hide or disable it. wgQuestions does the same for the question table.
    wgMath = game3formMake<QWidget>(grpQuestions, "wgMath");
    verticalLayout_math = new QVBoxLayout(wgMath);
    verticalLayout_math->setObjectName(QStringLiteral("verticalLayout_math"));
    horizontalLayout_operations = game3formLayout<QHBoxLayout>("horizontalLayout_operations");
    lbOperation = game3formMake<QLabel>(wgMath, "lbOperation");
    cbAdd = game3formMake<QCheckBox>(wgMath, "cbAdd");
    cbSubtract = game3formMake<QCheckBox>(wgMath, "cbSubtract");
    cbMultiply = game3formMake<QCheckBox>(wgMath, "cbMultiply");
    cbDivide = game3formMake<QCheckBox>(wgMath, "cbDivide");
    for (QWidget *widget : std::initializer_list<QWidget *>{lbOperation, cbAdd, cbSubtract, cbMultiply, cbDivide})
        horizontalLayout_operations->addWidget(widget);
    // Keeps the label and the four operation boxes together at the left.
    horizontalLayout_operations->addItem(game3formStretch());
    verticalLayout_math->addLayout(horizontalLayout_operations);
    tabWidget = game3formMake<QTabWidget>(wgMath, "tabWidget");

    // Pages follow in the order add, subtract, multiply, divide, which are tabs 0 to 3 in
    // retranslateUi(). A page put in between would shift the titles and the starting tab.
    formLayout_3 = game3formPage(tabWidget, tabAdd, "tabAdd", "formLayout_3");
    // A single range serves both operands of a sum, as it does for multiplication; subtraction and
    // division have one range per operand.
    game3formRange(tabAdd, formLayout_3, 0, {&lbFirst, "lbFirst"}, {&label_3, "label_3"}, {&sbAddMin, "sbAddMin"},
                   {&label_4, "label_4"}, {&sbAddMax, "sbAddMax"});
    cbAddOverTen = game3formOption(tabAdd, formLayout_3, "cbAddOverTen");

    // The numbers in the label names do not follow the layout: the first range uses label_5 and
    // label_10, the second label_8 and label_9. Go by the calls when changing a text.
    formLayout_4 = game3formPage(tabWidget, tabSubtract, "tabSubtract", "formLayout_4");
    game3formRange(tabSubtract, formLayout_4, 0, {&lbFirst_2, "lbFirst_2"}, {&label_5, "label_5"},
                   {&sbSubtractFirstMin, "sbSubtractFirstMin"}, {&label_10, "label_10"},
                   {&sbSubtractFirstMax, "sbSubtractFirstMax"});
    game3formRange(tabSubtract, formLayout_4, 0, {&lbSecond_2, "lbSecond_2"}, {&label_8, "label_8"},
                   {&sbSubtractSecondMin, "sbSubtractSecondMin"}, {&label_9, "label_9"},
                   {&sbSubtractSecondMax, "sbSubtractSecondMax"});
    cbSubtractNegative = game3formOption(tabSubtract, formLayout_4, "cbSubtractNegative");

    formLayout_5 = game3formPage(tabWidget, tabMultiply, "tabMultiply", "formLayout_5");
    game3formRange(tabMultiply, formLayout_5, 0, {&lbFirst_3, "lbFirst_3"}, {&label_11, "label_11"},
                   {&sbMultiplyMin, "sbMultiplyMin"}, {&label_12, "label_12"}, {&sbMultiplyMax, "sbMultiplyMax"});

    formLayout_6 = game3formPage(tabWidget, tabDivide, "tabDivide", "formLayout_6");
    game3formRange(tabDivide, formLayout_6, 0, {&lbFirst_4, "lbFirst_4"}, {&label_13, "label_13"},
                   {&sbDivideFirstMin, "sbDivideFirstMin"}, {&label_14, "label_14"},
                   {&sbDivideFirstMax, "sbDivideFirstMax"});
    // A divisor is never 0.
    game3formRange(tabDivide, formLayout_6, 1, {&lbSecond, "lbSecond"}, {&label_6, "label_6"},
                   {&sbDivideSecondMin, "sbDivideSecondMin"}, {&label_7, "label_7"},
                   {&sbDivideSecondMax, "sbDivideSecondMax"});
    cbDivideFloat = game3formOption(tabDivide, formLayout_6, "cbDivideFloat");
    verticalLayout_math->addWidget(tabWidget);
    verticalLayout_questions->addWidget(wgMath);

    wgQuestions = game3formMake<QWidget>(grpQuestions, "wgQuestions");
    verticalLayout_table = new QVBoxLayout(wgQuestions);
    verticalLayout_table->setObjectName(QStringLiteral("verticalLayout_table"));
    // The table gets no model in this function; until one is set it has neither rows nor columns.
    tvQuestions = game3formMake<QTableView>(wgQuestions, "tvQuestions");
    verticalLayout_table->addWidget(tvQuestions);
    // The add button stands under the table inside wgQuestions, so it appears and disappears
    // together with the table.
    horizontalLayout_add = game3formLayout<QHBoxLayout>("horizontalLayout_add");
    btnAddQuestion = game3formMake<QPushButton>(wgQuestions, "btnAddQuestion");
    horizontalLayout_add->addWidget(btnAddQuestion);
    horizontalLayout_add->addItem(game3formStretch());
    verticalLayout_table->addLayout(horizontalLayout_add);
    verticalLayout_questions->addWidget(wgQuestions);
    verticalLayout->addWidget(grpQuestions);

    // Takes up spare height between the question group and the buttons, so that the buttons stay
    // at the bottom edge when the group is short.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout = game3formLayout<QHBoxLayout>("horizontalLayout");
    // The stretch comes first and pushes both buttons to the right.
    horizontalLayout->addItem(game3formStretch());
    btnCancel = game3formMake<QPushButton>(dialog, "btnCancel");
    btnOk = game3formMake<QPushButton>(dialog, "btnOk");
    horizontalLayout->addWidget(btnCancel);
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);

    // Must come after all widgets, tabs and combo entries exist, since it uses the members without
    // checking them and addresses tabs and entries by index.
    retranslateUi(dialog);
    // The form opens on "Hra", with "Kruh" as the answer type and "Násobení" as the arithmetic
    // tab. These are set before the slots are connected, so no slot connected by name runs for
    // them.
    tabWidget_2->setCurrentIndex(1);
    cbAnswerType->setCurrentIndex(1);
    tabWidget->setCurrentIndex(2);
    // Connects slots of the dialog called on_<object name>_<signal> to the children with those
    // names. Renaming a widget's name string still compiles but cuts off such a slot, with no more
    // than a warning at run time.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets the visible texts and creates nothing, so it may run again, for instance after a change of
// language. The choices in tabs and combo box are left alone.
void Ui_Game3Dialog::retranslateUi(QDialog *dialog)
{
    // Fixes the translation context to "Game3Dialog", which must match the context in the
    // translation files. Where no translation is found, the Czech source text itself is shown.
    auto tr = [](const char *source) { return QCoreApplication::translate("Game3Dialog", source); };
    dialog->setWindowTitle(tr("Konfigurátor auta"));
    tabWidget_2->setTabText(0, tr("Úkol"));
    tabWidget_2->setTabText(1, tr("Hra"));
    lbHeader->setText(tr("Nadpis:"));
    lbTodo->setText(tr("Úkol:"));
    label_2->setText(tr("Tlačítko:"));
    // Unlike the labels, this is an editable field: the call sets its starting content and
    // replaces whatever it holds.
    playText->setText(tr("Hrát"));
    lbMenuBg->setText(tr("Pozadí:"));
    menuBg->setToolTip(tr("Obrázek na pozadí mimo silnici."));
    // These buttons show a picture or nothing. The three buttons left out of the list, for adding
    // a picture, get "+" instead.
    for (QPushButton *button : {btnHeaderFont, btnHeaderColor, btnTodoFont, btnTodoColor, btnPlayFont, btnPlayColor,
                                btnMenuBgReset, btnMenuColor, btnBgReset, btnBgColor, btnAnswerColor})
        button->setText(QString());
    btnMenuBgAdd->setText(tr("+"));
    btnMenuBgAdd->setToolTip(tr("Vybrat obrázek."));
    btnMenuBgReset->setToolTip(tr("Smazat obrázek."));
    grpSettings->setTitle(tr("Cesta"));
    lbLanes->setText(tr("Počet pruhů:"));
    sbLanes->setToolTip(tr("Počet pruhů silnice."));
    lbRoadSpeed->setText(tr("Rychlost jízdy:"));
    lbRoadSpeedMin->setText(tr("Min:"));
    lbRoadSpeedMax->setText(tr("Max:"));
    lbCarSpeed->setText(tr("Rychlost zatáčení:"));
    sbCarSpeed->setToolTip(tr("Rychlost, kterou se auto pohybuje po horizontální ose."));
    lbBg->setText(tr("Pozadí:"));
    leBg->setToolTip(tr("Obrázek na pozadí mimo silnici."));
    btnBgAdd->setText(tr("+"));
    btnBgAdd->setToolTip(tr("Vybrat obrázek."));
    btnBgReset->setToolTip(tr("Smazat obrázek."));
    btnBgColor->setToolTip(tr("Barva pozadí."));
    label->setText(tr("Typ odpovědí:"));
    // The position is what identifies the type: 0 picture, 1 circle, 2 square. setupUi() selects
    // entry 1 by number, so reordering the texts changes the starting choice.
    cbAnswerType->setItemText(0, tr("Obrázek"));
    cbAnswerType->setItemText(1, tr("Kruh"));
    cbAnswerType->setItemText(2, tr("Čtverec"));
    btnAnswerImageAdd->setText(tr("+"));
    grpFuel->setTitle(tr("Palivo"));
    lbFuelMax->setText(tr("Maximum:"));
    sbFuelMax->setToolTip(tr("Maximální počet paliva, ubývá rychlostí 1/s."));
    lbFuelBonus->setText(tr("Bonus:"));
    sbFuelBonus->setToolTip(tr("Palivo přidané vybráním správné odpovědi."));
    lbFuelPenalty->setText(tr("Penalizace:"));
    sbFuelPenalty->setToolTip(tr("Palivo odebrané vybráním špatné odpovědi."));
    grpView->setTitle(tr("Pohled"));
    rbViewTop->setText(tr("Nad"));
    rbViewBehind->setText(tr("Za"));
    grpQuestions->setTitle(tr("Otázky"));
    cbMath->setText(tr("Matematické příklady"));
    cbQuestions->setText(tr("Otázky"));
    lbOperation->setText(tr("Operace:"));
    cbAdd->setText(tr("+"));
    cbSubtract->setText(tr("-"));
    cbMultiply->setText(tr("x"));
    cbDivide->setText(tr("/"));
    // The indexes follow the order of the game3formPage() calls in setupUi().
    tabWidget->setTabText(0, tr("Sčítání"));
    tabWidget->setTabText(1, tr("Odčítání"));
    tabWidget->setTabText(2, tr("Násobení"));
    tabWidget->setTabText(3, tr("Dělení"));
    // Pages with one range say "Operand:", pages with two number their operands. The suffixes
    // mislead here: lbFirst_2 and lbSecond_2 belong to subtraction, lbFirst_4 and plain lbSecond
    // to division.
    for (QLabel *operand : {lbFirst, lbFirst_3})
        operand->setText(tr("Operand:"));
    for (QLabel *operand : {lbFirst_2, lbFirst_4})
        operand->setText(tr("1. operand:"));
    for (QLabel *operand : {lbSecond_2, lbSecond})
        operand->setText(tr("2. operand:"));
    // Listed in page order, as is the next list, so entries at the same place belong to one range:
    // label_8 and label_9, both third, frame the second operand of subtraction.
    for (QLabel *from : {label_3, label_5, label_8, label_11, label_13, label_6})
        from->setText(tr("Od"));
    for (QLabel *to : {label_4, label_10, label_9, label_12, label_14, label_7})
        to->setText(tr("do"));
    cbAddOverTen->setText(tr("Přes 10"));
    cbSubtractNegative->setText(tr("Záporná čísla"));
    cbDivideFloat->setText(tr("Desetinná čísla"));
    btnAddQuestion->setText(tr("Přidat"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

} // namespace zt
