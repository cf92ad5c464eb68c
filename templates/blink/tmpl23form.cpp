// The form of the blinking-text configurator, built in code.

#include "templates/blink/tmpl23dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

// Looks the text up in the "Tmpl23Dialog" context and gives back the source text itself when no
// translation is loaded. The QT_TRANSLATE_NOOP entries in retranslateUi must use the same context,
// or their lookup would miss.
QString tmpl23formTr(const char *text)
{
    return QCoreApplication::translate("Tmpl23Dialog", text);
}

// Returns the pointer it was given with its own type kept, so one expression can create, name and
// assign a widget or layout. The name matters beyond debugging: connectSlotsByName at the end of
// setupUi finds child objects by it.
template <typename T>
T *tmpl23formNamed(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

// Gives a new spacer on each call, because a layout takes ownership of the item added to it and
// one item cannot sit in two layouts. It grows sideways only, pushing its neighbours apart.
QSpacerItem *tmpl23formStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The size is a cap, so a layout may make the button smaller but not larger. Only reset buttons
// get their icon here; the "+" or empty caption comes later from retranslateUi.
QPushButton *tmpl23formSmall(QWidget *parent, const QString &name, bool reset)
{
    auto *button = tmpl23formNamed(new QPushButton(parent), name);
    button->setMaximumSize(26, 26);
    if (reset)
        button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    return button;
}

// Colours a button through its palette. All three colour groups are set, so the colour stays the
// same when the window loses focus or the button is disabled. With allRoles the Base and Window
// roles follow the Button role.
void tmpl23formPaint(QPushButton *button, const QColor &colour, bool allRoles)
{
    // This is a copy: roles not touched below keep their values, and nothing changes on the button
    // until setPalette hands the copy back.
    QPalette palette = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, colour);
        if (allRoles) {
            palette.setColor(group, QPalette::Base, colour);
            palette.setColor(group, QPalette::Window, colour);
        }
    }
    button->setPalette(palette);
}

} // namespace

// Builds the whole widget tree and fills the members. It has to run before retranslateUi, which
// uses those members without checking them. The order is: create the widgets, set the texts,
// choose the starting entries, and connect the slots last.
void Ui_Tmpl23Dialog::setupUi(QDialog *dialog)
{
    // A name already given by the caller is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Tmpl23Dialog"));
    dialog->resize(643, 532);
    // A layout constructed with a widget is installed on that widget at once. The layouts created
    // below without a parent get theirs when addLayout, addRow or setLayout puts them into another
    // layout.
    verticalLayout_4 = tmpl23formNamed(new QVBoxLayout(dialog), QStringLiteral("verticalLayout_4"));
    tabWidget = tmpl23formNamed(new QTabWidget(dialog), QStringLiteral("tabWidget"));
    tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // "Hra"
    tab = tmpl23formNamed(new QWidget, QStringLiteral("tab"));
    verticalLayout_2 = tmpl23formNamed(new QVBoxLayout(tab), QStringLiteral("verticalLayout_2"));
    horizontalLayout_22 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_22"));
    btnHeader = tmpl23formNamed(new QPushButton(tab), QStringLiteral("btnHeader"));
    cbShowHeader = tmpl23formNamed(new QCheckBox(tab), QStringLiteral("cbShowHeader"));
    // The order of the addWidget calls is the order on screen from left to right. The widgets
    // already have the page as their parent, so the row layout only places them.
    horizontalLayout_22->addWidget(btnHeader);
    horizontalLayout_22->addWidget(cbShowHeader);
    horizontalLayout_22->addItem(tmpl23formStretch());
    verticalLayout_2->addLayout(horizontalLayout_22);

    horizontalLayout_3 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_3"));
    label_9 = tmpl23formNamed(new QLabel(tab), QStringLiteral("label_9"));
    sbMaxLevels = tmpl23formNamed(new QSpinBox(tab), QStringLiteral("sbMaxLevels"));
    // Starts disabled with the QSpinBox default range of 0 to 99 and value 0. Because 0 is the
    // minimum, the box shows the special text set in retranslateUi instead of a number.
    sbMaxLevels->setEnabled(false);
    // Only a first floor for the width: retranslateUi raises it when the translated special text
    // needs more room.
    sbMaxLevels->setMinimumWidth(64);
    cbRandom = tmpl23formNamed(new QCheckBox(tab), QStringLiteral("cbRandom"));
    label_2 = tmpl23formNamed(new QLabel(tab), QStringLiteral("label_2"));
    sbMinAnswers = tmpl23formNamed(new QSpinBox(tab), QStringLiteral("sbMinAnswers"));
    // The spin box clamps to this range, so a later setValue(1) would give 2 and setValue(12)
    // would give 9.
    sbMinAnswers->setRange(2, 9);
    sbMinAnswers->setValue(4);
    cbKeepCards = tmpl23formNamed(new QCheckBox(tab), QStringLiteral("cbKeepCards"));
    horizontalLayout_3->addWidget(label_9);
    horizontalLayout_3->addWidget(sbMaxLevels);
    horizontalLayout_3->addWidget(cbRandom);
    horizontalLayout_3->addItem(tmpl23formStretch());
    horizontalLayout_3->addWidget(label_2);
    horizontalLayout_3->addWidget(sbMinAnswers);
    horizontalLayout_3->addItem(tmpl23formStretch());
    horizontalLayout_3->addWidget(cbKeepCards);
    verticalLayout_2->addLayout(horizontalLayout_3);

    horizontalLayout_7 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_7"));
    cbCombine = tmpl23formNamed(new QCheckBox(tab), QStringLiteral("cbCombine"));
    label_11 = tmpl23formNamed(new QLabel(tab), QStringLiteral("label_11"));
    sbChoiceNum = tmpl23formNamed(new QSpinBox(tab), QStringLiteral("sbChoiceNum"));
    // Raising the minimum to 1 already lifts the default value 0 to 1; the next line states the
    // start value openly. The maximum stays at the default of 99.
    sbChoiceNum->setMinimum(1);
    sbChoiceNum->setValue(1);
    horizontalLayout_7->addWidget(cbCombine);
    horizontalLayout_7->addWidget(label_11);
    horizontalLayout_7->addWidget(sbChoiceNum);
    horizontalLayout_7->addItem(tmpl23formStretch());
    verticalLayout_2->addLayout(horizontalLayout_7);

    formLayout = tmpl23formNamed(new QFormLayout, QStringLiteral("formLayout"));
    lbType = tmpl23formNamed(new QLabel(tab), QStringLiteral("lbType"));
    horizontalLayout = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout"));
    rbSelect = tmpl23formNamed(new QRadioButton(tab), QStringLiteral("rbSelect"));
    // Radio buttons with the same parent exclude each other, and both of these are children of the
    // page. Checking one here means the choice is never empty: picking rbMemory clears rbSelect by
    // itself.
    rbSelect->setChecked(true);
    rbMemory = tmpl23formNamed(new QRadioButton(tab), QStringLiteral("rbMemory"));
    horizontalLayout->addWidget(rbSelect);
    horizontalLayout->addWidget(rbMemory);
    formLayout->addRow(lbType, horizontalLayout);
    verticalLayout_2->addLayout(formLayout);
    tableView = tmpl23formNamed(new QTableView(tab), QStringLiteral("tableView"));
    verticalLayout_2->addWidget(tableView);
    // The page was created without a parent and the tab widget takes it over here. The title stays
    // empty because retranslateUi sets it by index, so the order of the addTab calls must match
    // the indexes 0 to 3 used there.
    tabWidget->addTab(tab, QString());

    // "Grafika"
    tab_2 = tmpl23formNamed(new QWidget, QStringLiteral("tab_2"));
    verticalLayout = tmpl23formNamed(new QVBoxLayout(tab_2), QStringLiteral("verticalLayout"));
    formLayout_2 = tmpl23formNamed(new QFormLayout, QStringLiteral("formLayout_2"));
    lbStyle = tmpl23formNamed(new QLabel(tab_2), QStringLiteral("lbStyle"));
    horizontalLayout_13 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_13"));
    cbStyle = tmpl23formNamed(new QComboBox(tab_2), QStringLiteral("cbStyle"));
    cbStyle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Creates three empty entries so that the indexes 0 to 2 exist before retranslateUi fills in
    // their texts. An entry added there would also need one more turn of this loop, since
    // setItemText does not create entries.
    for (int i = 0; i < 3; ++i)
        cbStyle->addItem(QString());
    horizontalLayout_13->addWidget(cbStyle);
    horizontalLayout_13->addItem(tmpl23formStretch());
    formLayout_2->addRow(lbStyle, horizontalLayout_13);

    lbAlignment = tmpl23formNamed(new QLabel(tab_2), QStringLiteral("lbAlignment"));
    horizontalLayout_21 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_21"));
    cbAlignment = tmpl23formNamed(new QComboBox(tab_2), QStringLiteral("cbAlignment"));
    // The count of three is also tested in retranslateUi, which leaves the texts of this box alone
    // when it finds any other number.
    for (int i = 0; i < 3; ++i)
        cbAlignment->addItem(QString());
    horizontalLayout_21->addWidget(cbAlignment);
    horizontalLayout_21->addItem(tmpl23formStretch());
    formLayout_2->addRow(lbAlignment, horizontalLayout_21);

    lbFont = tmpl23formNamed(new QLabel(tab_2), QStringLiteral("lbFont"));
    horizontalLayout_20 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_20"));
    font = tmpl23formNamed(new QFontComboBox(tab_2), QStringLiteral("font"));
    font->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnFontColor = tmpl23formSmall(tab_2, QStringLiteral("btnFontColor"), false);
    // With allRoles false only the Button role turns white; Base and Window keep the colours of
    // the style.
    tmpl23formPaint(btnFontColor, Qt::white, false);
    horizontalLayout_20->addWidget(font);
    horizontalLayout_20->addWidget(btnFontColor);
    formLayout_2->addRow(lbFont, horizontalLayout_20);

    lbBg = tmpl23formNamed(new QLabel(tab_2), QStringLiteral("lbBg"));
    horizontalLayout_2 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_2"));
    btnBgColor = tmpl23formSmall(tab_2, QStringLiteral("btnBgColor"), false);
    tmpl23formPaint(btnBgColor, Qt::black, false);
    bg = tmpl23formNamed(new QLineEdit(tab_2), QStringLiteral("bg"));
    btnBgAdd = tmpl23formSmall(tab_2, QStringLiteral("btnBgAdd"), false);
    btnBgReset = tmpl23formSmall(tab_2, QStringLiteral("btnBgReset"), true);
    // Replaces the 26 by 26 cap set by the helper, letting this one button grow to a height of 31
    // while its width limit stays the same.
    btnBgReset->setMaximumSize(26, 31);
    horizontalLayout_2->addWidget(btnBgColor);
    horizontalLayout_2->addWidget(bg);
    horizontalLayout_2->addWidget(btnBgAdd);
    horizontalLayout_2->addWidget(btnBgReset);
    formLayout_2->addRow(lbBg, horizontalLayout_2);

    lbBtnNext = tmpl23formNamed(new QLabel(tab_2), QStringLiteral("lbBtnNext"));
    horizontalLayout_23 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_23"));
    sbBtnNextWidth = tmpl23formNamed(new QSpinBox(tab_2), QStringLiteral("sbBtnNextWidth"));
    // The default maximum of 99 would clamp larger pixel sizes, so the range is widened. The value
    // itself is left at 0.
    sbBtnNextWidth->setRange(0, 9999);
    label_3 = tmpl23formNamed(new QLabel(tab_2), QStringLiteral("label_3"));
    sbBtnNextHeight = tmpl23formNamed(new QSpinBox(tab_2), QStringLiteral("sbBtnNextHeight"));
    sbBtnNextHeight->setRange(0, 9999);
    btnNext = tmpl23formNamed(new QLineEdit(tab_2), QStringLiteral("btnNext"));
    btnNextAdd = tmpl23formSmall(tab_2, QStringLiteral("btnNextAdd"), false);
    btnNextReset = tmpl23formSmall(tab_2, QStringLiteral("btnNextReset"), true);
    // The list gives the order from left to right. Its type is spelled out because the elements
    // are pointers to different classes, from which a plain braced list could not deduce a common
    // type.
    for (QWidget *widget : std::initializer_list<QWidget *>{sbBtnNextWidth, label_3, sbBtnNextHeight, btnNext,
                                                            btnNextAdd, btnNextReset})
        horizontalLayout_23->addWidget(widget);
    formLayout_2->addRow(lbBtnNext, horizontalLayout_23);
    verticalLayout->addLayout(formLayout_2);

    groupBox_3 = tmpl23formNamed(new QGroupBox(tab_2), QStringLiteral("groupBox_3"));
    formLayout_3 = tmpl23formNamed(new QFormLayout(groupBox_3), QStringLiteral("formLayout_3"));
    label = tmpl23formNamed(new QLabel(groupBox_3), QStringLiteral("label"));
    horizontalLayout_11 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_11"));
    finalImage = tmpl23formNamed(new QLineEdit(groupBox_3), QStringLiteral("finalImage"));
    btnFinalImageAdd = tmpl23formSmall(groupBox_3, QStringLiteral("btnFinalImageAdd"), false);
    btnFinalImageReset = tmpl23formSmall(groupBox_3, QStringLiteral("btnFinalImageReset"), true);
    horizontalLayout_11->addWidget(finalImage);
    horizontalLayout_11->addWidget(btnFinalImageAdd);
    horizontalLayout_11->addWidget(btnFinalImageReset);
    // Row 0 of this form stays empty.
    formLayout_3->setWidget(1, QFormLayout::LabelRole, label);
    // The row number is given by hand and must equal that of the label, otherwise the label and
    // its field would land on different lines.
    formLayout_3->setLayout(1, QFormLayout::FieldRole, horizontalLayout_11);
    verticalLayout->addWidget(groupBox_3);
    // Takes up the spare height, so the rows above stay together at the top when the dialog grows.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tab_2, QString());

    // "Rámečky s odpovědí"
    tab_3 = tmpl23formNamed(new QWidget, QStringLiteral("tab_3"));
    verticalLayout_7 = tmpl23formNamed(new QVBoxLayout(tab_3), QStringLiteral("verticalLayout_7"));
    groupBox = tmpl23formNamed(new QGroupBox(tab_3), QStringLiteral("groupBox"));
    groupBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_3 = tmpl23formNamed(new QVBoxLayout(groupBox), QStringLiteral("verticalLayout_3"));
    // Builds four equal rows. The arrays count from 0 but the object names from 1: i = 0 makes
    // horizontalLayout_14 with btnBoxBg1 and boxBg1, and i = 3 makes horizontalLayout_17 with
    // btnBoxBg4 and boxBg4. Code that looks the widgets up by name must allow for this shift.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        boxRow[i] = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_%1").arg(14 + i));
        btnBoxBg[i] = tmpl23formSmall(groupBox, QStringLiteral("btnBoxBg") + n, false);
        // The colour sits in a style sheet here, not in the palette as for btnBgColor. A style
        // sheet wins over the palette, so a new colour has to be set through the style sheet to be
        // seen.
        btnBoxBg[i]->setStyleSheet(QStringLiteral("background: white"));
        boxBg[i] = tmpl23formNamed(new QLineEdit(groupBox), QStringLiteral("boxBg") + n);
        btnBoxBgAdd[i] = tmpl23formSmall(groupBox, QStringLiteral("btnBoxBgAdd") + n, false);
        btnBoxBgReset[i] = tmpl23formSmall(groupBox, QStringLiteral("btnBoxBgReset") + n, true);
        boxRow[i]->addWidget(btnBoxBg[i]);
        boxRow[i]->addWidget(boxBg[i]);
        boxRow[i]->addWidget(btnBoxBgAdd[i]);
        boxRow[i]->addWidget(btnBoxBgReset[i]);
        verticalLayout_3->addLayout(boxRow[i]);
    }
    horizontalLayout_4 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_4"));
    label_10 = tmpl23formNamed(new QLabel(groupBox), QStringLiteral("label_10"));
    sbBoxBorder = tmpl23formNamed(new QSpinBox(groupBox), QStringLiteral("sbBoxBorder"));
    // Lies within the default range of 0 to 99, which is not changed here.
    sbBoxBorder->setValue(5);
    horizontalLayout_4->addWidget(label_10);
    horizontalLayout_4->addWidget(sbBoxBorder);
    horizontalLayout_4->addItem(tmpl23formStretch());
    verticalLayout_3->addLayout(horizontalLayout_4);
    horizontalLayout_5 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_5"));
    fontBoxes = tmpl23formNamed(new QFontComboBox(groupBox), QStringLiteral("fontBoxes"));
    // This is the font the box draws its own text with, not the family chosen in it; that one is
    // set in retranslateUi. Changing a copy of the current font keeps its size and weight.
    QFont boxesFont = fontBoxes->font();
    boxesFont.setFamily(QStringLiteral("Arial"));
    fontBoxes->setFont(boxesFont);
    btnFontBoxesColor = tmpl23formSmall(groupBox, QStringLiteral("btnFontBoxesColor"), false);
    // The palette gets the same black as the style sheet on the next line. The style sheet decides
    // what is drawn, so a change of colour should touch both to keep them equal.
    tmpl23formPaint(btnFontBoxesColor, Qt::black, true);
    btnFontBoxesColor->setStyleSheet(QStringLiteral("background-color:black;"));
    horizontalLayout_5->addWidget(fontBoxes);
    horizontalLayout_5->addWidget(btnFontBoxesColor);
    verticalLayout_3->addLayout(horizontalLayout_5);
    verticalLayout_7->addWidget(groupBox);
    verticalLayout_7->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tab_3, QString());

    // "Rychlosti"
    tab_4 = tmpl23formNamed(new QWidget, QStringLiteral("tab_4"));
    formLayout_4 = tmpl23formNamed(new QFormLayout(tab_4), QStringLiteral("formLayout_4"));
    // Start values in seconds, running from the longest time for the first speed to the shortest
    // for the fifth. All of them fit the default range and the two decimals of QDoubleSpinBox, so
    // none is clamped or rounded.
    const double speeds[5] = {5.0, 3.5, 2.0, 1.0, 0.5};
    // The label names start at 4 and the spin box names at 1: i = 0 gives label_4 and sbSpeed1
    // with 5.0, and i = 4 gives label_8 and sbSpeed5 with 0.5. Each pair shares form row i.
    for (int i = 0; i < 5; ++i) {
        speedLabel[i] = tmpl23formNamed(new QLabel(tab_4), QStringLiteral("label_%1").arg(4 + i));
        sbSpeed[i] = tmpl23formNamed(new QDoubleSpinBox(tab_4), QStringLiteral("sbSpeed%1").arg(i + 1));
        sbSpeed[i]->setValue(speeds[i]);
        formLayout_4->setWidget(i, QFormLayout::LabelRole, speedLabel[i]);
        formLayout_4->setWidget(i, QFormLayout::FieldRole, sbSpeed[i]);
    }
    tabWidget->addTab(tab_4, QString());
    // Added before the button row below, which therefore ends up under the tabs.
    verticalLayout_4->addWidget(tabWidget);

    horizontalLayout_6 = tmpl23formNamed(new QHBoxLayout, QStringLiteral("horizontalLayout_6"));
    // These three are children of the dialog and not of a page, so they stay visible whichever tab
    // is open.
    btnAdd = tmpl23formNamed(new QPushButton(dialog), QStringLiteral("btnAdd"));
    btnCancel = tmpl23formNamed(new QPushButton(dialog), QStringLiteral("btnCancel"));
    btnOk = tmpl23formNamed(new QPushButton(dialog), QStringLiteral("btnOk"));
    horizontalLayout_6->addWidget(btnAdd);
    // The stretch between the buttons keeps btnAdd at the left edge and moves the other two to the
    // right.
    horizontalLayout_6->addItem(tmpl23formStretch());
    horizontalLayout_6->addWidget(btnCancel);
    horizontalLayout_6->addWidget(btnOk);
    verticalLayout_4->addLayout(horizontalLayout_6);

    // Must come after all widgets, tabs and combo box entries exist, because it reaches them
    // through the members and by index.
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(0);
    // The first entry added to a combo box becomes the current one, so without these two lines
    // both boxes would start at index 0. Index 2 here is "Dva řádky" and index 1 of the alignment
    // is "Na střed".
    cbStyle->setCurrentIndex(2);
    cbAlignment->setCurrentIndex(1);
    // Connects slots of the dialog named on_<object name>_<signal> to the children that exist now;
    // a widget created later would not be found. Coming last, it also keeps the start values set
    // above from calling those slots.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets every visible text, so it can run again after a change of language. It also sets the
// selection of both font boxes and the least width of sbMaxLevels, which a repeated call sets
// anew.
void Ui_Tmpl23Dialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(tmpl23formTr("Konfigurátor blikajícího textu"));
    tabWidget->setTabText(0, tmpl23formTr("Hra"));
    tabWidget->setTabText(1, tmpl23formTr("Grafika"));
    tabWidget->setTabText(2, tmpl23formTr("Rámečky s odpovědí"));
    tabWidget->setTabText(3, tmpl23formTr("Rychlosti"));
    btnHeader->setText(tmpl23formTr("Záhlaví"));
    cbShowHeader->setText(tmpl23formTr("Zobrazit záhlaví"));
    label_9->setText(tmpl23formTr("Počet úrovní:"));
    // Shown in place of the number while the value equals the minimum, so 0 reads as "Všechny".
    sbMaxLevels->setSpecialValueText(tmpl23formTr("Všechny"));
    // Never narrower than the whole "Všechny": a full row would squeeze it
    // down to its least width.
    sbMaxLevels->setMinimumWidth(qMax(64, sbMaxLevels->sizeHint().width()));
    cbRandom->setText(tmpl23formTr("Náhodně"));
    label_2->setText(tmpl23formTr("Min. možností:"));
    cbKeepCards->setText(tmpl23formTr("Zachovat pořadí karet"));
    cbCombine->setText(tmpl23formTr("Kombinovat"));
    label_11->setText(tmpl23formTr("Počet položek:"));
    lbType->setText(tmpl23formTr("Typ:"));
    // The ampersand is not shown: it makes the letter after it the keyboard shortcut. A
    // translation needs its own ampersand to keep a shortcut.
    rbSelect->setText(tmpl23formTr("V&ýběr"));
    rbSelect->setToolTip(tmpl23formTr("Po přehrání jednoho zvuku se vybírá správná odpověď."));
    rbMemory->setText(tmpl23formTr("Paměť"));
    rbMemory->setToolTip(tmpl23formTr("Po přehrání všech zvuků se ve správném pořadí kliká na odpovědi."));
    lbStyle->setText(tmpl23formTr("Zobrazení:"));
    cbStyle->setItemText(0, tmpl23formTr("Pod sebou"));
    cbStyle->setItemText(1, tmpl23formTr("Vedle sebe"));
    cbStyle->setItemText(2, tmpl23formTr("Dva řádky"));
    lbAlignment->setText(tmpl23formTr("Zarovnání:"));
    if (cbAlignment->count() == 3) {
        cbAlignment->setItemText(0, tmpl23formTr("Vlevo"));
        cbAlignment->setItemText(1, tmpl23formTr("Na střed"));
        cbAlignment->setItemText(2, tmpl23formTr("Vpravo"));
    }
    lbFont->setText(tmpl23formTr("Písmo:"));
    // A family name and not a text to translate. Font boxes are editable by default, so the name
    // goes into the edit field even when the list has no such entry.
    font->setCurrentText(QStringLiteral("Arial"));
    // The empty caption leaves just the colour visible on the button.
    btnFontColor->setText(QString());
    lbBg->setText(tmpl23formTr("Pozadí:"));
    btnBgColor->setText(QString());
    btnBgColor->setToolTip(tmpl23formTr("Barva pozadí."));
    bg->setToolTip(tmpl23formTr("Obrázek na pozadí."));
    btnBgAdd->setText(QStringLiteral("+"));
    btnBgAdd->setToolTip(tmpl23formTr("Přidat obrázek."));
    btnBgReset->setText(QString());
    btnBgReset->setToolTip(tmpl23formTr("Vymazat obrázek na pozadí."));
    lbBtnNext->setText(tmpl23formTr("Tlačítko další:"));
    // Stands between the width and the height of the button picture, as in 200 x 80.
    label_3->setText(tmpl23formTr("x"));
    btnNextAdd->setText(QStringLiteral("+"));
    btnNextReset->setText(QString());
    groupBox_3->setTitle(tmpl23formTr("Vyhodnocení"));
    label->setText(tmpl23formTr("Konečný obrázek:"));
    btnFinalImageAdd->setText(QStringLiteral("+"));
    btnFinalImageReset->setText(QString());
    groupBox->setTitle(tmpl23formTr("Pozadí možností:"));
    for (int i = 0; i < 4; ++i) {
        btnBoxBg[i]->setText(QString());
        btnBoxBgAdd[i]->setText(QStringLiteral("+"));
        btnBoxBgReset[i]->setText(QString());
    }
    label_10->setText(tmpl23formTr("Okraj:"));
    fontBoxes->setCurrentText(QStringLiteral("Arial"));
    btnFontBoxesColor->setText(QString());
    // The macro only marks the literals for the translation tools and leaves them as they are; the
    // real lookup happens in the loop below, through tmpl23formTr.
    const char *const speedTexts[5] = {QT_TRANSLATE_NOOP("Tmpl23Dialog", "Rychlost 1:"),
                                       QT_TRANSLATE_NOOP("Tmpl23Dialog", "Rychlost 2:"),
                                       QT_TRANSLATE_NOOP("Tmpl23Dialog", "Rychlost 3:"),
                                       QT_TRANSLATE_NOOP("Tmpl23Dialog", "Rychlost 4:"),
                                       QT_TRANSLATE_NOOP("Tmpl23Dialog", "Rychlost 5:")};
    for (int i = 0; i < 5; ++i) {
        speedLabel[i]->setText(tmpl23formTr(speedTexts[i]));
        // The suffix is display only: 3.5 appears as 3.50 followed by the suffix, while value()
        // still returns 3.5.
        sbSpeed[i]->setSuffix(tmpl23formTr("s"));
    }
    btnAdd->setText(tmpl23formTr("Přidat"));
    btnAdd->setToolTip(tmpl23formTr("Přidat novou úroveň."));
    btnCancel->setText(tmpl23formTr("Zrušit"));
    btnOk->setText(tmpl23formTr("OK"));
}

} // namespace zt
