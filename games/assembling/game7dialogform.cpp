// The form of "Konfigurátor hry Skládání slov", built in code.
#include "games/assembling/game7dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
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
#include <QVBoxLayout>

namespace zt {

namespace {

// Builds a child widget of the given type. The parent owns it, so nothing in the form has to be
// deleted by hand. The object name counts as much as the pointer, since setupUi later connects
// slots through these names.
template <typename T>
T *game7formWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The button comes back without a text, as retranslateUi supplies that. A small button may grow to
// 26 by 26 pixels at most, whatever its text or icon would ask for, and a null icon leaves it
// without one.
QPushButton *game7formButton(QWidget *parent, const char *name, bool small, const char *icon = nullptr)
{
    auto *button = game7formWidget<QPushButton>(parent, name);
    if (small)
        button->setMaximumSize(QSize(26, 26));
    if (icon)
        button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

// Whole percents from 1 to 100; a typed or set value outside that is clamped to it.
QDoubleSpinBox *game7formPercent(QWidget *parent, const char *name, double value)
{
    auto *box = game7formWidget<QDoubleSpinBox>(parent, name);
    box->setDecimals(0);
    // The range goes before the value, because setValue clamps to the range in force. A new
    // QDoubleSpinBox ends at 99.99, so a starting value of 100 would be cut if it were set first.
    box->setRange(1, 100);
    box->setSingleStep(1);
    box->setValue(value);
    return box;
}

// Takes up the spare width of a row and so pushes its neighbours to the edges. A spacer is no
// QObject and has no parent; the layout it is added to becomes its owner, so each one must be
// added exactly once.
QSpacerItem *game7formSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Adds an empty row below those already in the parent layout, so the order of the calls in setupUi
// is the order of the rows from top to bottom. The row is created without a parent because
// addLayout adopts it.
QHBoxLayout *game7formRow(QVBoxLayout *parent, const char *name)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    parent->addLayout(row);
    return row;
}

// Shared by the three reset buttons: bulk picture, final picture and next button.
const char *const kGame7Reset = ":/graphicstoolbox/resources/images/reset.png";

} // namespace

// Builds the widgets first, then sets their texts, then connects the slots by name. Each step
// relies on the one before. From top to bottom the dialog holds the tabs, the advanced group and
// the row of buttons.
void Ui_Game7Dialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game7Dialog"));
    dialog->resize(421, 397);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    // No page is added here. The user can drag the tabs into another order, so a page's index
    // doesn't identify it for good.
    tabWidget = game7formWidget<QTabWidget>(dialog, "tabWidget");
    tabWidget->setTabPosition(QTabWidget::South);
    tabWidget->setMovable(true);
    verticalLayout->addWidget(tabWidget);

    // The rows below are filled with children of this group box, and the group itself joins the
    // dialog's layout only after the last of them.
    gbAdvanced = game7formWidget<QGroupBox>(dialog, "gbAdvanced");
    verticalLayout_2 = new QVBoxLayout(gbAdvanced);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

    horizontalLayout = game7formRow(verticalLayout_2, "horizontalLayout");
    lbFontSize = game7formWidget<QLabel>(gbAdvanced, "lbFontSize");
    horizontalSpacer = game7formSpacer();
    sbFontSize = game7formPercent(gbAdvanced, "sbFontSize", 80);
    horizontalLayout->addWidget(lbFontSize);
    horizontalLayout->addItem(horizontalSpacer);
    horizontalLayout->addWidget(sbFontSize);

    horizontalLayout_9 = game7formRow(verticalLayout_2, "horizontalLayout_9");
    lbImageHeight = game7formWidget<QLabel>(gbAdvanced, "lbImageHeight");
    horizontalSpacer_9 = game7formSpacer();
    sbImageHeight = game7formPercent(gbAdvanced, "sbImageHeight", 25);
    horizontalLayout_9->addWidget(lbImageHeight);
    horizontalLayout_9->addItem(horizontalSpacer_9);
    horizontalLayout_9->addWidget(sbImageHeight);

    horizontalLayout_3 = game7formRow(verticalLayout_2, "horizontalLayout_3");
    lbShuffle = game7formWidget<QLabel>(gbAdvanced, "lbShuffle");
    horizontalSpacer_3 = game7formSpacer();
    cbShuffleCards = game7formWidget<QCheckBox>(gbAdvanced, "cbShuffleCards");
    cbShuffleLevels = game7formWidget<QCheckBox>(gbAdvanced, "cbShuffleLevels");
    cbShuffleLevelsKeepFirst = game7formWidget<QCheckBox>(gbAdvanced, "cbShuffleLevelsKeepFirst");
    horizontalLayout_3->addWidget(lbShuffle);
    horizontalLayout_3->addItem(horizontalSpacer_3);
    horizontalLayout_3->addWidget(cbShuffleCards);
    horizontalLayout_3->addWidget(cbShuffleLevels);
    horizontalLayout_3->addWidget(cbShuffleLevelsKeepFirst);

    horizontalLayout_4 = game7formRow(verticalLayout_2, "horizontalLayout_4");
    lbImage = game7formWidget<QLabel>(gbAdvanced, "lbImage");
    leImageOvr = game7formWidget<QLineEdit>(gbAdvanced, "leImageOvr");
    // The adding buttons carry a "+" as text, while the reset buttons have an icon and an empty
    // text.
    btnImageOvrAdd = game7formButton(gbAdvanced, "btnImageOvrAdd", true);
    btnImageOvrReset = game7formButton(gbAdvanced, "btnImageOvrReset", true, kGame7Reset);
    horizontalLayout_4->addWidget(lbImage);
    horizontalLayout_4->addWidget(leImageOvr);
    horizontalLayout_4->addWidget(btnImageOvrAdd);
    horizontalLayout_4->addWidget(btnImageOvrReset);

    horizontalLayout_6 = game7formRow(verticalLayout_2, "horizontalLayout_6");
    label = game7formWidget<QLabel>(gbAdvanced, "label");
    leFinalImage = game7formWidget<QLineEdit>(gbAdvanced, "leFinalImage");
    btnFinalImageAdd = game7formButton(gbAdvanced, "btnFinalImageAdd", true);
    btnFinalImageReset = game7formButton(gbAdvanced, "btnFinalImageReset", true, kGame7Reset);
    horizontalLayout_6->addWidget(label);
    horizontalLayout_6->addWidget(leFinalImage);
    horizontalLayout_6->addWidget(btnFinalImageAdd);
    horizontalLayout_6->addWidget(btnFinalImageReset);

    horizontalLayout_5 = game7formRow(verticalLayout_2, "horizontalLayout_5");
    lbDirection = game7formWidget<QLabel>(gbAdvanced, "lbDirection");
    horizontalSpacer_5 = game7formSpacer();
    rbLeft = game7formWidget<QRadioButton>(gbAdvanced, "rbLeft");
    rbRight = game7formWidget<QRadioButton>(gbAdvanced, "rbRight");
    // In their group the direction buttons leave the alignment's alone.
    rbgDirection = new QButtonGroup(dialog);
    rbgDirection->setObjectName(QStringLiteral("rbgDirection"));
    rbgDirection->addButton(rbLeft);
    rbgDirection->addButton(rbRight);
    // One button of the pair is checked from the start, so the group has a choice before the user
    // touches it.
    rbLeft->setChecked(true);
    horizontalLayout_5->addWidget(lbDirection);
    horizontalLayout_5->addItem(horizontalSpacer_5);
    horizontalLayout_5->addWidget(rbLeft);
    horizontalLayout_5->addWidget(rbRight);

    horizontalLayout_7 = game7formRow(verticalLayout_2, "horizontalLayout_7");
    lbLayout = game7formWidget<QLabel>(gbAdvanced, "lbLayout");
    horizontalSpacer_7 = game7formSpacer();
    // These two have no button group and exclude each other only as auto-exclusive siblings in
    // gbAdvanced. Another radio button put into that box without a group would join their choice.
    rb_layoutOrig = game7formWidget<QRadioButton>(gbAdvanced, "rb_layoutOrig");
    rb_layoutOrig->setChecked(true);
    rb_layoutVert = game7formWidget<QRadioButton>(gbAdvanced, "rb_layoutVert");
    horizontalLayout_7->addWidget(lbLayout);
    horizontalLayout_7->addItem(horizontalSpacer_7);
    horizontalLayout_7->addWidget(rb_layoutOrig);
    horizontalLayout_7->addWidget(rb_layoutVert);

    horizontalLayout_8 = game7formRow(verticalLayout_2, "horizontalLayout_8");
    lbNextBtn = game7formWidget<QLabel>(gbAdvanced, "lbNextBtn");
    sbNextBtnWidth = game7formWidget<QSpinBox>(gbAdvanced, "sbNextBtnWidth");
    // A QSpinBox stops at 99 by default, too little for a width in pixels. The minimum stays at
    // its default of 0.
    sbNextBtnWidth->setMaximum(9999);
    label_3 = game7formWidget<QLabel>(gbAdvanced, "label_3");
    sbNextBtnHeight = game7formWidget<QSpinBox>(gbAdvanced, "sbNextBtnHeight");
    sbNextBtnHeight->setMaximum(9999);
    leNextBtn = game7formWidget<QLineEdit>(gbAdvanced, "leNextBtn");
    btnNextBtnAdd = game7formButton(gbAdvanced, "btnNextBtnAdd", true);
    btnNextBtnReset = game7formButton(gbAdvanced, "btnNextBtnReset", true, kGame7Reset);
    horizontalLayout_8->addWidget(lbNextBtn);
    horizontalLayout_8->addWidget(sbNextBtnWidth);
    horizontalLayout_8->addWidget(label_3);
    horizontalLayout_8->addWidget(sbNextBtnHeight);
    horizontalLayout_8->addWidget(leNextBtn);
    horizontalLayout_8->addWidget(btnNextBtnAdd);
    horizontalLayout_8->addWidget(btnNextBtnReset);

    horizontalLayout_22 = game7formRow(verticalLayout_2, "horizontalLayout_22");
    // Here the spacer goes last, so the button and the check box stay together at the left.
    btnHeader = game7formButton(gbAdvanced, "btnHeader", false);
    cbShowHeader = game7formWidget<QCheckBox>(gbAdvanced, "cbShowHeader");
    horizontalSpacer_22 = game7formSpacer();
    horizontalLayout_22->addWidget(btnHeader);
    horizontalLayout_22->addWidget(cbShowHeader);
    horizontalLayout_22->addItem(horizontalSpacer_22);
    verticalLayout->addWidget(gbAdvanced);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The buttons of this row are children of the dialog and not of gbAdvanced, so hiding or
    // disabling the group leaves them usable.
    btnSettings = game7formButton(dialog, "btnSettings", true, ":/general/resources/images/script.png");
    btnImageIns = game7formButton(dialog, "btnImageIns", false, ":/general/resources/images/image.png");
    btnFont = game7formButton(dialog, "btnFont", true, ":/graphicstoolbox/resources/images/text.png");
    horizontalSpacer_2 = game7formSpacer();
    // Without a set tab order the focus follows the order of creation, so Tab reaches Cancel
    // before Ok.
    btnCancel = game7formButton(dialog, "btnCancel", false);
    btnOk = game7formButton(dialog, "btnOk", false);
    horizontalLayout_2->addWidget(btnSettings);
    horizontalLayout_2->addWidget(btnImageIns);
    horizontalLayout_2->addWidget(btnFont);
    horizontalLayout_2->addItem(horizontalSpacer_2);
    horizontalLayout_2->addWidget(btnCancel);
    horizontalLayout_2->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout_2);

    // Touches nearly every widget of the form, so it can't run before all of them exist.
    retranslateUi(dialog);
    // An index of -1 stands for no current page, which fits a tab widget that is still empty.
    tabWidget->setCurrentIndex(-1);
    // Enter in the dialog then presses Ok, unless another auto-default button has the focus.
    btnOk->setDefault(true);
    // Looks for slots named on_<object name>_<signal> and joins them to the children of that name.
    // It has to come after all names are set; renaming a widget silently cuts off such a slot.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only, never values or checked states, so it can be run again after a change of
// language without losing what the user entered.
void Ui_Game7Dialog::retranslateUi(QDialog *dialog)
{
    // The context has to match the one in the translation files. Where no translation is found the
    // Czech source text itself is shown, read as UTF-8, so this file must keep that encoding.
    const auto tr = [](const char *text) { return QCoreApplication::translate("Game7Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor hry Skládání slov"));
    gbAdvanced->setTitle(tr("Pokročilé nastavení"));
    lbFontSize->setText(tr("Výška textu poměrem ke kartě:"));
    // The suffix is shown after the number, as in "80%", and isn't part of the value.
    sbFontSize->setSuffix(tr("%"));
    lbImageHeight->setText(tr("Výška obrázku:"));
    sbImageHeight->setSuffix(tr("%"));
    lbShuffle->setText(tr("Promíchat:"));
    cbShuffleCards->setText(tr("Karty"));
    cbShuffleLevels->setText(tr("Úrovně"));
    cbShuffleLevelsKeepFirst->setText(tr("Zachovat první úroveň"));
    lbImage->setText(tr("Hromadný obrázek:"));
    btnImageOvrAdd->setText(tr("+"));
    btnImageOvrReset->setText(QString());
    label->setText(tr("Závěrečný obrázek:"));
    btnFinalImageAdd->setText(tr("+"));
    btnFinalImageReset->setText(QString());
    lbDirection->setText(tr("Směr:"));
    rbLeft->setText(tr("Zleva"));
    rbRight->setText(tr("Zprava"));
    lbLayout->setText(tr("Zarovnání:"));
    rb_layoutOrig->setText(tr("Původní"));
    rb_layoutVert->setText(tr("Svisle"));
    lbNextBtn->setText(tr("Tlačitko další:"));
    label_3->setText(tr("x"));
    btnNextBtnAdd->setText(tr("+"));
    btnNextBtnReset->setText(QString());
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    btnSettings->setText(QString());
    btnImageIns->setText(QString());
    // The button shows only its icon, so the tooltip is where its purpose can be read.
    btnImageIns->setToolTip(tr("Vložit obrázek"));
    btnFont->setText(QString());
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

} // namespace zt
