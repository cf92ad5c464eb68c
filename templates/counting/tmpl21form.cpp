#include "templates/counting/tmpl21form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zt {

namespace {

template <typename T>
T *tmpl21formNamed(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

QSpacerItem *tmpl21formStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QPushButton *tmpl21formSmallButton(QWidget *parent, const char *name)
{
    auto *button = tmpl21formNamed(new QPushButton(parent), name);
    button->setMaximumSize(26, 26);
    return button;
}

QPushButton *tmpl21formClearButton(QWidget *parent, const char *name)
{
    QPushButton *button = tmpl21formSmallButton(parent, name);
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    return button;
}

// A picture path with its chooser and its clearing button.
QHBoxLayout *tmpl21formPictureRow(QWidget *parent, const char *name, QLineEdit *&edit, const char *editName,
                                  QPushButton *&add, const char *addName, QPushButton *&clear, const char *clearName)
{
    auto *row = tmpl21formNamed(new QHBoxLayout, name);
    edit = tmpl21formNamed(new QLineEdit(parent), editName);
    add = tmpl21formSmallButton(parent, addName);
    clear = tmpl21formClearButton(parent, clearName);
    row->addWidget(edit);
    row->addWidget(add);
    row->addWidget(clear);
    return row;
}

QSpinBox *tmpl21formSizeBox(QWidget *parent, const char *name)
{
    auto *box = tmpl21formNamed(new QSpinBox(parent), name);
    box->setMaximum(9999);
    box->setMinimum(0);
    box->setValue(0);
    return box;
}

} // namespace

void Ui_Tmpl21Dialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Tmpl21Dialog"));
    dialog->resize(461, 513);
    verticalLayout_2 = tmpl21formNamed(new QVBoxLayout(dialog), "verticalLayout_2");
    tabWidget = tmpl21formNamed(new QTabWidget(dialog), "tabWidget");

    tabGame = tmpl21formNamed(new QWidget, "tabGame");
    verticalLayout = tmpl21formNamed(new QVBoxLayout(tabGame), "verticalLayout");
    horizontalLayout = tmpl21formNamed(new QHBoxLayout, "horizontalLayout");
    rbAdd = tmpl21formNamed(new QRadioButton(tabGame), "rbAdd");
    rbAdd->setChecked(true);
    rbSubtract = tmpl21formNamed(new QRadioButton(tabGame), "rbSubtract");
    rbWrite = tmpl21formNamed(new QRadioButton(tabGame), "rbWrite");
    rbWrite->setEnabled(false);
    horizontalLayout->addWidget(rbAdd);
    horizontalLayout->addWidget(rbSubtract);
    horizontalLayout->addWidget(rbWrite);
    verticalLayout->addLayout(horizontalLayout);

    layoutFieldNum = tmpl21formNamed(new QHBoxLayout, "layoutFieldNum");
    lbFieldNum = tmpl21formNamed(new QLabel(tabGame), "lbFieldNum");
    sbFieldNum = tmpl21formNamed(new QSpinBox(tabGame), "sbFieldNum");
    sbFieldNum->setMinimum(1);
    sbFieldNum->setValue(10);
    layoutFieldNum->addWidget(lbFieldNum);
    layoutFieldNum->addWidget(sbFieldNum);
    verticalLayout->addLayout(layoutFieldNum);

    tableWidget = tmpl21formNamed(new QTableWidget(tabGame), "tableWidget");
    tableWidget->setColumnCount(3);
    tableWidget->setRowCount(0);
    for (int column = 0; column < 3; ++column)
        tableWidget->setHorizontalHeaderItem(column, new QTableWidgetItem);
    tableWidget->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                 | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->horizontalHeader()->setCascadingSectionResizes(false);
    tableWidget->horizontalHeader()->setDefaultSectionSize(150);
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    verticalLayout->addWidget(tableWidget);

    horizontalLayout_3 = tmpl21formNamed(new QHBoxLayout, "horizontalLayout_3");
    leQuestion = tmpl21formNamed(new QLineEdit(tabGame), "leQuestion");
    btnQuestionAdd = tmpl21formSmallButton(tabGame, "btnQuestionAdd");
    btnQuestionDel = tmpl21formNamed(new QPushButton(tabGame), "btnQuestionDel");
    horizontalLayout_3->addWidget(leQuestion);
    horizontalLayout_3->addWidget(btnQuestionAdd);
    horizontalLayout_3->addWidget(btnQuestionDel);
    verticalLayout->addLayout(horizontalLayout_3);

    horizontalLayout_8 = tmpl21formNamed(new QHBoxLayout, "horizontalLayout_8");
    cbShuffleLevels = tmpl21formNamed(new QCheckBox(tabGame), "cbShuffleLevels");
    cbShuffleKeepFirst = tmpl21formNamed(new QCheckBox(tabGame), "cbShuffleKeepFirst");
    cbShuffleKeepFirst->setEnabled(false);
    horizontalLayout_8->addWidget(cbShuffleLevels);
    horizontalLayout_8->addWidget(cbShuffleKeepFirst);
    verticalLayout->addLayout(horizontalLayout_8);
    tabWidget->addTab(tabGame, QString());

    tabGfx = tmpl21formNamed(new QWidget, "tabGfx");
    verticalLayout_3 = tmpl21formNamed(new QVBoxLayout(tabGfx), "verticalLayout_3");
    horizontalLayout_22 = tmpl21formNamed(new QHBoxLayout, "horizontalLayout_22");
    btnHeader = tmpl21formNamed(new QPushButton(tabGfx), "btnHeader");
    cbShowHeader = tmpl21formNamed(new QCheckBox(tabGfx), "cbShowHeader");
    horizontalLayout_22->addWidget(btnHeader);
    horizontalLayout_22->addWidget(cbShowHeader);
    horizontalLayout_22->addItem(tmpl21formStretch());
    verticalLayout_3->addLayout(horizontalLayout_22);

    formLayout = tmpl21formNamed(new QFormLayout, "formLayout");
    lbFinalImage = tmpl21formNamed(new QLabel(tabGfx), "lbFinalImage");
    horizontalLayout_5 = tmpl21formPictureRow(tabGfx, "horizontalLayout_5", leFinalImage, "leFinalImage",
                                              btnFinalImageAdd, "btnFinalImageAdd", btnFinalImageClear,
                                              "btnFinalImageClear");
    formLayout->setWidget(0, QFormLayout::LabelRole, lbFinalImage);
    formLayout->setLayout(0, QFormLayout::FieldRole, horizontalLayout_5);

    lbNextButton = tmpl21formNamed(new QLabel(tabGfx), "lbNextButton");
    horizontalLayout_7 = tmpl21formPictureRow(tabGfx, "horizontalLayout_7", leNextButton, "leNextButton",
                                              btnNextButtonAdd, "btnNextButtonAdd", btnNextButtonClear,
                                              "btnNextButtonClear");
    formLayout->setWidget(1, QFormLayout::LabelRole, lbNextButton);
    formLayout->setLayout(1, QFormLayout::FieldRole, horizontalLayout_7);

    horizontalLayout_9 = tmpl21formNamed(new QHBoxLayout, "horizontalLayout_9");
    lbNextButtonWidth = tmpl21formNamed(new QLabel(tabGfx), "lbNextButtonWidth");
    sbNextButtonWidth = tmpl21formSizeBox(tabGfx, "sbNextButtonWidth");
    lbNextButtonHeight = tmpl21formNamed(new QLabel(tabGfx), "lbNextButtonHeight");
    sbNextButtonHeight = tmpl21formSizeBox(tabGfx, "sbNextButtonHeight");
    horizontalLayout_9->addWidget(lbNextButtonWidth);
    horizontalLayout_9->addWidget(sbNextButtonWidth);
    horizontalLayout_9->addWidget(lbNextButtonHeight);
    horizontalLayout_9->addWidget(sbNextButtonHeight);
    horizontalLayout_9->addItem(tmpl21formStretch());
    formLayout->setLayout(2, QFormLayout::FieldRole, horizontalLayout_9);

    label = tmpl21formNamed(new QLabel(tabGfx), "label");
    horizontalLayout_2 = tmpl21formNamed(new QHBoxLayout, "horizontalLayout_2");
    rbLayoutVertical = tmpl21formNamed(new QRadioButton(tabGfx), "rbLayoutVertical");
    rbLayoutVertical->setChecked(true);
    rbLayoutOrig = tmpl21formNamed(new QRadioButton(tabGfx), "rbLayoutOrig");
    horizontalLayout_2->addWidget(rbLayoutVertical);
    horizontalLayout_2->addWidget(rbLayoutOrig);
    horizontalLayout_2->addItem(tmpl21formStretch());
    formLayout->setWidget(3, QFormLayout::LabelRole, label);
    formLayout->setLayout(3, QFormLayout::FieldRole, horizontalLayout_2);

    label_2 = tmpl21formNamed(new QLabel(tabGfx), "label_2");
    horizontalLayout_6 = tmpl21formNamed(new QHBoxLayout, "horizontalLayout_6");
    sbFontScale = tmpl21formNamed(new QSpinBox(tabGfx), "sbFontScale");
    sbFontScale->setRange(1, 100);
    sbFontScale->setValue(80);
    btnFont = tmpl21formNamed(new QPushButton(tabGfx), "btnFont");
    lbFont = tmpl21formNamed(new QLabel(tabGfx), "lbFont");
    horizontalLayout_6->addWidget(sbFontScale);
    horizontalLayout_6->addWidget(btnFont);
    horizontalLayout_6->addWidget(lbFont);
    horizontalLayout_6->addItem(tmpl21formStretch());
    formLayout->setWidget(4, QFormLayout::LabelRole, label_2);
    formLayout->setLayout(4, QFormLayout::FieldRole, horizontalLayout_6);
    verticalLayout_3->addLayout(formLayout);

    gb_cards = tmpl21formNamed(new QGroupBox(tabGfx), "gb_cards");
    gb_cards->setCheckable(false);
    verticalLayout_4 = tmpl21formNamed(new QVBoxLayout(gb_cards), "verticalLayout_4");
    layoutGfx = tmpl21formNamed(new QVBoxLayout, "layoutGfx");
    verticalLayout_4->addLayout(layoutGfx);
    verticalLayout_4->addStretch();
    // One row per operand: many operands scroll instead of pushing the
    // dialog's buttons off the screen.
    cardsScroll = tmpl21formNamed(new QScrollArea(tabGfx), "cardsScroll");
    cardsScroll->setWidgetResizable(true);
    cardsScroll->setFrameShape(QFrame::NoFrame);
    cardsScroll->setWidget(gb_cards);
    verticalLayout_3->addWidget(cardsScroll, 1);
    tabWidget->addTab(tabGfx, QString());
    verticalLayout_2->addWidget(tabWidget);

    horizontalLayout_4 = tmpl21formNamed(new QHBoxLayout, "horizontalLayout_4");
    horizontalLayout_4->addItem(tmpl21formStretch());
    btnCancel = tmpl21formNamed(new QPushButton(dialog), "btnCancel");
    btnOk = tmpl21formNamed(new QPushButton(dialog), "btnOk");
    horizontalLayout_4->addWidget(btnCancel);
    horizontalLayout_4->addWidget(btnOk);
    verticalLayout_2->addLayout(horizontalLayout_4);

    retranslateUi(dialog);
    tabWidget->setCurrentIndex(1);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Tmpl21Dialog::retranslateUi(QDialog *dialog)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("zt::Tmpl21Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor hry Počítej"));
    rbAdd->setText(tr("Sčítání"));
    rbSubtract->setText(tr("Odčítání"));
    rbWrite->setText(tr("Sestav přiklad"));
    lbFieldNum->setText(tr("Počet polí:"));
    tableWidget->horizontalHeaderItem(0)->setText(tr("Příklad"));
    tableWidget->horizontalHeaderItem(1)->setText(tr("Obrázek"));
    tableWidget->horizontalHeaderItem(2)->setText(tr("Zvuk"));
    btnQuestionAdd->setText(tr("+"));
    btnQuestionDel->setText(tr("Smazat"));
    cbShuffleLevels->setText(tr("Promíchat otázky"));
    cbShuffleKeepFirst->setText(tr("Zachovat první příklad"));
    tabWidget->setTabText(tabWidget->indexOf(tabGame), tr("Zadání"));
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    lbFinalImage->setText(tr("Obrázek na závěr:"));
    btnFinalImageAdd->setText(tr("+"));
    btnFinalImageClear->setText(QString());
    lbNextButton->setText(tr("Tlačítko další:"));
    btnNextButtonAdd->setText(tr("+"));
    btnNextButtonClear->setText(QString());
    lbNextButtonWidth->setText(tr("Šířka:"));
    lbNextButtonHeight->setText(tr("Výška:"));
    label->setText(tr("Zarovnání:"));
    rbLayoutVertical->setText(tr("Svisle"));
    rbLayoutOrig->setText(tr("Původní"));
    label_2->setText(tr("Text"));
    sbFontScale->setSuffix(tr("%"));
    btnFont->setText(tr("Písmo"));
    lbFont->setText(QString());
    gb_cards->setTitle(tr("Karty:"));
    tabWidget->setTabText(tabWidget->indexOf(tabGfx), tr("Grafika"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

} // namespace zt
