// The form of "Konfigurátor poznávačky", built in code.
#include "games/search/game2dialog.h"

#include "common/widgets/namedwidget.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

// The small form only caps the size at 26 by 26; a layout may still make the button smaller.
QPushButton *game2formButton(QWidget *parent, const char *name, bool small)
{
    auto *button = makeNamedWidget<QPushButton>(parent, name);
    if (small)
        button->setMaximumSize(QSize(26, 26));
    return button;
}

// The range comes before the value: QSpinBox stops at 99 by default, so a starting value of 600
// would be cut to 99 if it were set first. Negative numbers cannot be entered.
QSpinBox *game2formSpin(QWidget *parent, const char *name, int maximum, int value)
{
    auto *box = makeNamedWidget<QSpinBox>(parent, name);
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

// The row is made without a parent; the layout it is later added to takes it over.
QHBoxLayout *game2formRow(const char *name)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    return row;
}

// Each call makes a new spacer, since a layout owns the item it is given and one spacer cannot
// serve two rows.
QSpacerItem *game2formStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The button serves as a colour sample. The brush is set for all three colour groups, or the
// sample would change its look when the window loses focus or the button is disabled. The other
// palette roles are kept, because the button's own palette is the starting point.
void game2formButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Button, QBrush(colour, Qt::SolidPattern));
    button->setPalette(palette);
}

// Looks the text up under the dialog's context, as the struct that holds the form has no tr() of
// its own.
QString game2formTr(const char *text)
{
    return QCoreApplication::translate("Game2Dialog", text);
}

} // namespace

// Builds the three tabs, the table and the bottom row in that order, then fills in the texts, and
// connects the slots last. The widgets get their starting values here, so a dialog that loads a
// configuration has to do it after this call or its values would be overwritten.
void Ui_Game2Dialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game2Dialog"));
    dialog->resize(813, 611);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tabWidget = makeNamedWidget<QTabWidget>(dialog, "tabWidget");
    tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    // One icon shared by the three reset buttons. It has to exist before soundRow is called, as
    // that lambda captures it by reference.
    QIcon reset;
    reset.addFile(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"), QSize(), QIcon::Normal, QIcon::Off);

    // "Úkol"
    tabTodo = makeNamedWidget<QWidget>(tabWidget, "tabTodo");
    formLayout_4 = new QFormLayout(tabTodo);
    formLayout_4->setObjectName(QStringLiteral("formLayout_4"));
    lbHeader = makeNamedWidget<QLabel>(tabTodo, "lbHeader");
    header = makeNamedWidget<QLineEdit>(tabTodo, "header");
    formLayout_4->addRow(lbHeader, header);
    layoutHeader = game2formRow("layoutHeader");
    lbHeaderLeft = makeNamedWidget<QLabel>(tabTodo, "lbHeaderLeft");
    // The header starts at 10, 10 with a width of 600, and all three boxes end at 999, unlike the
    // boxes of the next tab, which go up to 9999.
    headerLeft = game2formSpin(tabTodo, "headerLeft", 999, 10);
    lbHeaderTop = makeNamedWidget<QLabel>(tabTodo, "lbHeaderTop");
    headerTop = game2formSpin(tabTodo, "headerTop", 999, 10);
    lbHeaderWidth = makeNamedWidget<QLabel>(tabTodo, "lbHeaderWidth");
    headerWidth = game2formSpin(tabTodo, "headerWidth", 999, 600);
    headerFont = game2formButton(tabTodo, "headerFont", false);
    // The casts give the list a single element type; a braced list of QLabel, QSpinBox and
    // QPushButton pointers would not compile in this loop.
    for (QWidget *w : {static_cast<QWidget *>(lbHeaderLeft), static_cast<QWidget *>(headerLeft),
                       static_cast<QWidget *>(lbHeaderTop), static_cast<QWidget *>(headerTop),
                       static_cast<QWidget *>(lbHeaderWidth), static_cast<QWidget *>(headerWidth),
                       static_cast<QWidget *>(headerFont)})
        layoutHeader->addWidget(w);
    horizontalSpacer = game2formStretch();
    layoutHeader->addItem(horizontalSpacer);
    // Placed by number into the field column of row 1, under the header's text in row 0, with no
    // label of its own. The next addRow appends, so the final item lands in row 2; a row added
    // before this line would take row 1 from it.
    formLayout_4->setLayout(1, QFormLayout::FieldRole, layoutHeader);
    label = makeNamedWidget<QLabel>(tabTodo, "label");
    horizontalLayout_4 = game2formRow("horizontalLayout_4");
    finalItem = makeNamedWidget<QLineEdit>(tabTodo, "finalItem");
    finalItemSel = game2formButton(tabTodo, "finalItemSel", false);
    finalItemReset = game2formButton(tabTodo, "finalItemReset", false);
    // Minimum and maximum together fix the button at 26 by 26, where the small form of
    // game2formButton would set only the maximum.
    finalItemReset->setMinimumSize(QSize(26, 26));
    finalItemReset->setMaximumSize(QSize(26, 26));
    finalItemReset->setIcon(reset);
    horizontalLayout_4->addWidget(finalItem);
    horizontalLayout_4->addWidget(finalItemSel);
    horizontalLayout_4->addWidget(finalItemReset);
    formLayout_4->addRow(label, horizontalLayout_4);
    // Tabs are added with an empty title, which retranslateUi fills in.
    tabWidget->addTab(tabTodo, QString());

    // "Typ hry"
    tabType = makeNamedWidget<QWidget>(tabWidget, "tabType");
    formLayout = new QFormLayout(tabType);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    typeSearch = makeNamedWidget<QRadioButton>(tabType, "typeSearch");
    // Radio buttons with the same parent exclude each other, so checking this one leaves typeMenu
    // off. Both have to stay direct children of tabType for that to hold.
    typeSearch->setChecked(true);
    // The radio button sits in the label column, which leaves the field column of row 1 free for
    // the settings that go with typeMenu.
    formLayout->setWidget(0, QFormLayout::LabelRole, typeSearch);
    typeMenu = makeNamedWidget<QRadioButton>(tabType, "typeMenu");
    formLayout->setWidget(1, QFormLayout::LabelRole, typeMenu);
    layoutMenu = game2formRow("layoutMenu");
    lbMenuLeft = makeNamedWidget<QLabel>(tabType, "lbMenuLeft");
    menuLeft = game2formSpin(tabType, "menuLeft", 9999, 600);
    lbMenuTop = makeNamedWidget<QLabel>(tabType, "lbMenuTop");
    menuTop = game2formSpin(tabType, "menuTop", 9999, 200);
    lbMenuWidth = makeNamedWidget<QLabel>(tabType, "lbMenuWidth");
    menuWidth = game2formSpin(tabType, "menuWidth", 9999, 200);
    // The menu's position and width start disabled, in step with typeSearch being the type checked
    // at first.
    for (QSpinBox *box : {menuLeft, menuTop, menuWidth})
        box->setEnabled(false);
    menuFont = game2formButton(tabType, "menuFont", false);
    menuFontColor = game2formButton(tabType, "menuFontColor", true);
    // The starting colours are black text on a white background, shown through the buttons'
    // palettes, as these buttons carry no text.
    game2formButtonColour(menuFontColor, Qt::black);
    label_2 = makeNamedWidget<QLabel>(tabType, "label_2");
    menuColor = game2formButton(tabType, "menuColor", true);
    game2formButtonColour(menuColor, Qt::white);
    for (QWidget *w : {static_cast<QWidget *>(lbMenuLeft), static_cast<QWidget *>(menuLeft),
                       static_cast<QWidget *>(lbMenuTop), static_cast<QWidget *>(menuTop),
                       static_cast<QWidget *>(lbMenuWidth), static_cast<QWidget *>(menuWidth),
                       static_cast<QWidget *>(menuFont), static_cast<QWidget *>(menuFontColor),
                       static_cast<QWidget *>(label_2), static_cast<QWidget *>(menuColor)})
        layoutMenu->addWidget(w);
    horizontalSpacer_2 = game2formStretch();
    layoutMenu->addItem(horizontalSpacer_2);
    // Row 1 again, so the settings stand on the same line as typeMenu.
    formLayout->setLayout(1, QFormLayout::FieldRole, layoutMenu);
    label_6 = makeNamedWidget<QLabel>(tabType, "label_6");
    horizontalLayout_3 = game2formRow("horizontalLayout_3");
    lbIconLeft = makeNamedWidget<QLabel>(tabType, "lbIconLeft");
    iconLeft = game2formSpin(tabType, "iconLeft", 9999, 0);
    lbIconTop = makeNamedWidget<QLabel>(tabType, "lbIconTop");
    iconTop = game2formSpin(tabType, "iconTop", 9999, 0);
    lbIconSize = makeNamedWidget<QLabel>(tabType, "lbIconSize");
    iconSize = game2formSpin(tabType, "iconSize", 9999, 100);
    for (QWidget *w : {static_cast<QWidget *>(lbIconLeft), static_cast<QWidget *>(iconLeft),
                       static_cast<QWidget *>(lbIconTop), static_cast<QWidget *>(iconTop),
                       static_cast<QWidget *>(lbIconSize), static_cast<QWidget *>(iconSize)})
        horizontalLayout_3->addWidget(w);
    horizontalSpacer_3 = game2formStretch();
    horizontalLayout_3->addItem(horizontalSpacer_3);
    // Label and boxes are both placed in row 2 by number. Moving one without the other would tear
    // the line apart.
    formLayout->setWidget(2, QFormLayout::LabelRole, label_6);
    formLayout->setLayout(2, QFormLayout::FieldRole, horizontalLayout_3);
    tabWidget->addTab(tabType, QString());

    // "Zvuky"
    tabSound = makeNamedWidget<QWidget>(tabWidget, "tabSound");
    formLayout_2 = new QFormLayout(tabSound);
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    // Builds one line of the tab: label, path, select and reset. The pointers are references to
    // the struct's members, so each call fills five of them; the object names are passed
    // separately because connectSlotsByName later goes by them.
    const auto soundRow = [&](QLabel *&rowLabel, const char *labelName, QHBoxLayout *&row, const char *rowName,
                              QLineEdit *&edit, const char *editName, QPushButton *&select, const char *selectName,
                              QPushButton *&clear, const char *clearName) {
        rowLabel = makeNamedWidget<QLabel>(tabSound, labelName);
        row = game2formRow(rowName);
        edit = makeNamedWidget<QLineEdit>(tabSound, editName);
        select = game2formButton(tabSound, selectName, false);
        clear = game2formButton(tabSound, clearName, true);
        clear->setIcon(reset);
        row->addWidget(edit);
        row->addWidget(select);
        row->addWidget(clear);
        formLayout_2->addRow(rowLabel, row);
    };
    soundRow(lbRight, "lbRight", horizontalLayout, "horizontalLayout", soundRight, "soundRight", soundRightSel,
             "soundRightSel", soundRightReset, "soundRightReset");
    soundRow(lbWrong, "lbWrong", horizontalLayout_2, "horizontalLayout_2", soundWrong, "soundWrong", soundWrongSel,
             "soundWrongSel", soundWrongReset, "soundWrongReset");
    tabWidget->addTab(tabSound, QString());
    verticalLayout->addWidget(tabWidget);

    tableView = makeNamedWidget<QTableView>(dialog, "tableView");
    // The stretch of 1 gives the table the spare height when the dialog grows, while the tabs
    // above, added without a stretch, keep to what they need.
    verticalLayout->addWidget(tableView, 1);

    layoutBottom = game2formRow("layoutBottom");
    addItem = game2formButton(dialog, "addItem", false);
    layoutBottom->addWidget(addItem);
    // This spacer and the one after the page buttons share the free width, which keeps the pager
    // between the add button on the left and the closing buttons on the right.
    horizontalSpacer_4 = game2formStretch();
    layoutBottom->addItem(horizontalSpacer_4);
    lbPages = makeNamedWidget<QLabel>(dialog, "lbPages");
    layoutBottom->addWidget(lbPages);
    pgFirst = game2formButton(dialog, "pgFirst", true);
    pgPrev = game2formButton(dialog, "pgPrev", true);
    pgNext = game2formButton(dialog, "pgNext", true);
    pgLast = game2formButton(dialog, "pgLast", true);
    // The page buttons start disabled, matching the first text of lbPages, which shows 0-0 of 0.
    for (QPushButton *button : {pgFirst, pgPrev, pgNext, pgLast}) {
        button->setEnabled(false);
        layoutBottom->addWidget(button);
    }
    horizontalSpacer_5 = game2formStretch();
    layoutBottom->addItem(horizontalSpacer_5);
    done = game2formButton(dialog, "done", false);
    cancel = game2formButton(dialog, "cancel", false);
    layoutBottom->addWidget(done);
    layoutBottom->addWidget(cancel);
    verticalLayout->addLayout(layoutBottom);

    // Needs every widget and tab in place: it writes through the struct's pointers and finds the
    // tabs with indexOf, which gives -1 for a page not yet added.
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(0);
    // Being last, it also keeps the slots from running while the form is built: the setValue and
    // setChecked calls above send their signals before anything is connected here.
    QMetaObject::connectSlotsByName(dialog);
}

// Can be called again to change the language, but it also puts lbPages back to its starting text,
// so the page range has to be written again afterwards.
void Ui_Game2Dialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(game2formTr("Konfigurátor poznávačky"));
    lbHeader->setText(game2formTr("Úkol:"));
    lbHeaderLeft->setText(game2formTr("X:"));
    lbHeaderTop->setText(game2formTr("Y:"));
    lbHeaderWidth->setText(game2formTr("Šířka:"));
    headerFont->setText(game2formTr("Písmo"));
    label->setText(game2formTr("Položka na závěr:"));
    finalItemSel->setText(game2formTr("Vyber"));
    // Empty on purpose of looks only: the reset buttons show just their icon and the colour
    // buttons just their colour.
    finalItemReset->setText(QString());
    // The tab is found by its page, so the titles stay right if the order of the tabs changes.
    tabWidget->setTabText(tabWidget->indexOf(tabTodo), game2formTr("Úkol"));
    typeSearch->setText(game2formTr("Hledání"));
    typeMenu->setText(game2formTr("Menu"));
    lbMenuLeft->setText(game2formTr("X:"));
    lbMenuTop->setText(game2formTr("Y:"));
    lbMenuWidth->setText(game2formTr("Šířka:"));
    menuFont->setText(game2formTr("Písmo"));
    menuFontColor->setText(QString());
    label_2->setText(game2formTr("Pozadí:"));
    menuColor->setText(QString());
    label_6->setText(game2formTr("Ikony:"));
    lbIconLeft->setText(game2formTr("X:"));
    lbIconTop->setText(game2formTr("Y:"));
    lbIconSize->setText(game2formTr("Velikost:"));
    tabWidget->setTabText(tabWidget->indexOf(tabType), game2formTr("Typ hry"));
    lbRight->setText(game2formTr("Správně:"));
    soundRightSel->setText(game2formTr("Vyber"));
    soundRightReset->setText(QString());
    lbWrong->setText(game2formTr("Špatně:"));
    soundWrongSel->setText(game2formTr("Vyber"));
    soundWrongReset->setText(QString());
    tabWidget->setTabText(tabWidget->indexOf(tabSound), game2formTr("Zvuky"));
    addItem->setText(game2formTr("Přidat položku"));
    lbPages->setText(game2formTr("Zobrazeno 0-0 z 0"));
    pgFirst->setText(game2formTr("<<"));
    pgPrev->setText(game2formTr("<"));
    pgNext->setText(game2formTr(">"));
    pgLast->setText(game2formTr(">>"));
    done->setText(game2formTr("OK"));
    cancel->setText(game2formTr("Zrušit"));
}

} // namespace zt
