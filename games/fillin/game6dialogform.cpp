// The form of "Konfigurátor doplňování a oprav", built in code.
#include "games/fillin/game6dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

namespace zt {

namespace {

// Resource paths that game6formIconButton turns into icons: the first is shared by the reset
// buttons of the background and the three animations, the second by both fit buttons.
const char *const kGame6ResetIcon = ":/graphicstoolbox/resources/images/reset.png";
const char *const kGame6FitIcon = ":/panel/resources/images/fullscreen.png";

// T needs a constructor that takes just the parent widget. The parent owns the result, so nobody
// deletes these widgets one by one. The name is copied into a QString, which lets callers pass the
// bytes of a temporary. It must match what connectSlotsByName looks for at the end of setupUi, so
// renaming a widget can silently cut a slot off.
template <typename T>
T *game6formWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *game6formButton(QWidget *parent, const char *name, bool small)
{
    auto *button = game6formWidget<QPushButton>(parent, name);
    // This caps the size at 26 by 26 and does not fix it; a layout may still make the button
    // smaller.
    if (small)
        button->setMaximumSize(QSize(26, 26));
    return button;
}

QPushButton *game6formIconButton(QWidget *parent, const char *name, const char *icon)
{
    QPushButton *button = game6formButton(parent, name, true);
    button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

QSpinBox *game6formSpin(QWidget *parent, const char *name, int maximum, int value)
{
    auto *box = game6formWidget<QSpinBox>(parent, name);
    // The range has to come before the value. A new QSpinBox goes from 0 to 99 and clamps what it
    // is given, so a start value of 200 set first would end up as 99.
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

// Puts the widgets side by side into one form row. The new layout has no parent until addRow hands
// it to the form, and the widgets should already be children of the form's tab. The row is
// returned so that a caller can append more behind the stretch.
QHBoxLayout *game6formRow(QFormLayout *form, QLabel *label, const QList<QWidget *> &widgets, bool stretch)
{
    auto *row = new QHBoxLayout();
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    // The expanding spacer takes up the spare width and keeps the widgets at their own size on the
    // left. Rows with a line edit go without it, because the edit itself should fill the row.
    if (stretch)
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // A row without a label still goes in through the two-argument addRow, which keeps it in the
    // field column, aligned with the rows above. The one-argument form would span both columns.
    if (label)
        form->addRow(label, row);
    else
        form->addRow(QString(), row);
    return row;
}

// The row of a place on the page: "X:", "Y:", "Šířka:" and "Výška:" with
// their spin boxes named after the part, the size's start value, and the fit
// button at its end.
void game6formPlaceRow(QWidget *tab, QFormLayout *form, QLabel *label, const char *part, int size,
                       std::initializer_list<QLabel **> labels, std::initializer_list<QSpinBox **> spins,
                       QPushButton **fit)
{
    // This order fixes the order of both lists passed in: left, top, width, height. Each list
    // needs four entries, because the loop advances the iterators without checking for their end.
    static const char *const kinds[] = {"Left", "Top", "Width", "Height"};
    auto *row = new QHBoxLayout();
    auto nextLabel = labels.begin();
    auto nextSpin = spins.begin();
    for (int i = 0; i < 4; ++i, ++nextLabel, ++nextSpin) {
        // The part and the kind give the object names: "Text" and "Left" make lbTextLeft and
        // sbTextLeft. The first two boxes, left and top, start at 0 and the other two at size. The
        // created widgets are stored through the pointers in the lists, so the dialog's members
        // are filled here.
        const QByteArray kind = QByteArray(part) + kinds[i];
        **nextLabel = game6formWidget<QLabel>(tab, QByteArray("lb" + kind).constData());
        **nextSpin = game6formSpin(tab, QByteArray("sb" + kind).constData(), 9999, i < 2 ? 0 : size);
        row->addWidget(**nextLabel);
        row->addWidget(**nextSpin);
    }
    // The spacer pushes the fit button to the right edge, away from the four boxes.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    *fit = game6formIconButton(tab, QByteArray(QByteArray("btn") + part + "Fit").constData(), kGame6FitIcon);
    row->addWidget(*fit);
    if (label)
        form->addRow(label, row);
    else
        form->addRow(QString(), row);
}

} // namespace

// Builds the widgets without visible text, then has retranslateUi fill the texts in. The members
// point to nothing usable until this has run, and it is meant to run once per dialog. The dialog
// owns everything through the parent chain.
void Ui_Game6Dialog::setupUi(QDialog *dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game6Dialog"));
    dialog->resize(550, 468);
    // Constructing the layout with the dialog as parent also installs it as the dialog's layout.
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    tabWidget = game6formWidget<QTabWidget>(dialog, "tabWidget");
    // Vertically the size hint is the least height, so the settings rows are not squeezed when the
    // dialog gets low.
    tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    // "Hra"
    tab = game6formWidget<QWidget>(tabWidget, "tab");
    formLayout = new QFormLayout(tab);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    lbType = game6formWidget<QLabel>(tab, "lbType");
    // The two radio buttons exclude each other because they share the parent tab; no button group
    // is involved. Moving one into another container would let both be checked.
    rbSelect = game6formWidget<QRadioButton>(tab, "rbSelect");
    rbSelect->setChecked(true);
    rbFix = game6formWidget<QRadioButton>(tab, "rbFix");
    cbPunCross = game6formWidget<QCheckBox>(tab, "cbPunCross");
    {
        // The check box is added after the stretch and so stands at the right end of the row,
        // apart from the two types.
        QHBoxLayout *row = game6formRow(formLayout, lbType, {rbSelect, rbFix}, true);
        row->addWidget(cbPunCross);
    }
    lbFont = game6formWidget<QLabel>(tab, "lbFont");
    btnFontSelect = game6formButton(tab, "btnFontSelect", false);
    btnFontColor = game6formButton(tab, "btnFontColor", true);
    game6formRow(formLayout, lbFont, {btnFontSelect, btnFontColor}, true);
    lbBg = game6formWidget<QLabel>(tab, "lbBg");
    bg = game6formWidget<QLineEdit>(tab, "bg");
    btnBgAdd = game6formButton(tab, "btnBgAdd", true);
    btnBgReset = game6formIconButton(tab, "btnBgReset", kGame6ResetIcon);
    btnBgColor = game6formButton(tab, "btnBgColor", true);
    game6formRow(formLayout, lbBg, {bg, btnBgAdd, btnBgReset, btnBgColor}, false);
    label_2 = game6formWidget<QLabel>(tab, "label_2");
    btnBorderColor = game6formButton(tab, "btnBorderColor", true);
    // The border width starts at 5 and can go from 0 to 99.
    sbBorder = game6formSpin(tab, "sbBorder", 99, 5);
    game6formRow(formLayout, label_2, {btnBorderColor, sbBorder}, true);
    lbText = game6formWidget<QLabel>(tab, "lbText");
    // The addresses must follow the order left, top, width, height. With a size of 0 all four
    // boxes start at 0.
    game6formPlaceRow(tab, formLayout, lbText, "Text", 0, {&lbTextLeft, &lbTextTop, &lbTextWidth, &lbTextHeight},
                      {&sbTextLeft, &sbTextTop, &sbTextWidth, &sbTextHeight}, &btnTextFit);
    // The tab title stays empty here; retranslateUi finds the page by its pointer and sets it.
    tabWidget->addTab(tab, QString());

    // "Barvy"
    tab_2 = game6formWidget<QWidget>(tabWidget, "tab_2");
    formLayout_2 = new QFormLayout(tab_2);
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    lbChoice = game6formWidget<QLabel>(tab_2, "lbChoice");
    btnChoiceColor = game6formButton(tab_2, "btnChoiceColor", true);
    label_4 = game6formWidget<QLabel>(tab_2, "label_4");
    btnChoiceBg = game6formButton(tab_2, "btnChoiceBg", true);
    // The caption in the middle belongs to the button after it: the first button stands for the
    // row's own label, the second for the background. The next two rows are built the same way.
    game6formRow(formLayout_2, lbChoice, {btnChoiceColor, label_4, btnChoiceBg}, true);
    lbCorrected = game6formWidget<QLabel>(tab_2, "lbCorrected");
    btnCorrectedColor = game6formButton(tab_2, "btnCorrectedColor", true);
    label_6 = game6formWidget<QLabel>(tab_2, "label_6");
    btnCorrectedBg = game6formButton(tab_2, "btnCorrectedBg", true);
    game6formRow(formLayout_2, lbCorrected, {btnCorrectedColor, label_6, btnCorrectedBg}, true);
    lbHover = game6formWidget<QLabel>(tab_2, "lbHover");
    btnHoverColor = game6formButton(tab_2, "btnHoverColor", true);
    label_5 = game6formWidget<QLabel>(tab_2, "label_5");
    btnHoverBg = game6formButton(tab_2, "btnHoverBg", true);
    game6formRow(formLayout_2, lbHover, {btnHoverColor, label_5, btnHoverBg}, true);
    lbSelect = game6formWidget<QLabel>(tab_2, "lbSelect");
    btnSelectTextColor = game6formButton(tab_2, "btnSelectTextColor", true);
    label = game6formWidget<QLabel>(tab_2, "label");
    btnSelectBgColor = game6formButton(tab_2, "btnSelectBgColor", true);
    label_3 = game6formWidget<QLabel>(tab_2, "label_3");
    btnSelectHoverColor = game6formButton(tab_2, "btnSelectHoverColor", true);
    // This row has three colours, so two captions stand between its buttons.
    game6formRow(formLayout_2, lbSelect, {btnSelectTextColor, label, btnSelectBgColor, label_3, btnSelectHoverColor},
                 true);
    tabWidget->addTab(tab_2, QString());

    // "Animace"
    tab_4 = game6formWidget<QWidget>(tabWidget, "tab_4");
    // The layout numbers do not follow the tab numbers: formLayout_3 belongs to tab_4.
    formLayout_3 = new QFormLayout(tab_4);
    formLayout_3->setObjectName(QStringLiteral("formLayout_3"));
    lbNeutral = game6formWidget<QLabel>(tab_4, "lbNeutral");
    animNeutral = game6formWidget<QLineEdit>(tab_4, "animNeutral");
    btnAnimNeutralAdd = game6formButton(tab_4, "btnAnimNeutralAdd", true);
    btnAnimNeutralReset = game6formIconButton(tab_4, "btnAnimNeutralReset", kGame6ResetIcon);
    game6formRow(formLayout_3, lbNeutral, {animNeutral, btnAnimNeutralAdd, btnAnimNeutralReset}, false);
    lbCorrect = game6formWidget<QLabel>(tab_4, "lbCorrect");
    animCorrect = game6formWidget<QLineEdit>(tab_4, "animCorrect");
    btnAnimCorrectAdd = game6formButton(tab_4, "btnAnimCorrectAdd", true);
    btnAnimCorrectReset = game6formIconButton(tab_4, "btnAnimCorrectReset", kGame6ResetIcon);
    game6formRow(formLayout_3, lbCorrect, {animCorrect, btnAnimCorrectAdd, btnAnimCorrectReset}, false);
    lbWrong = game6formWidget<QLabel>(tab_4, "lbWrong");
    animWrong = game6formWidget<QLineEdit>(tab_4, "animWrong");
    btnAnimWrongAdd = game6formButton(tab_4, "btnAnimWrongAdd", true);
    btnAnimWrongReset = game6formIconButton(tab_4, "btnAnimWrongReset", kGame6ResetIcon);
    game6formRow(formLayout_3, lbWrong, {animWrong, btnAnimWrongAdd, btnAnimWrongReset}, false);
    // Without a label the row stands under the line edits. Width and height start at 200, left and
    // top at 0.
    game6formPlaceRow(tab_4, formLayout_3, nullptr, "Anim", 200, {&lbAnimLeft, &lbAnimTop, &lbAnimWidth, &lbAnimHeight},
                      {&sbAnimLeft, &sbAnimTop, &sbAnimWidth, &sbAnimHeight}, &btnAnimFit);
    tabWidget->addTab(tab_4, QString());
    // The order of these additions to verticalLayout decides what stands above what, not the order
    // of creation.
    verticalLayout->addWidget(tabWidget);

    twLevels = game6formWidget<QTabWidget>(dialog, "twLevels");
    twLevels->setTabPosition(QTabWidget::West);
    // The stretch of 1 against 0 for the upper tabs gives the spare height to the levels when the
    // dialog grows.
    verticalLayout->addWidget(twLevels, 1);

    // This layout has no parent until addLayout below passes it to verticalLayout. The buttons are
    // children of the dialog from the start.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    btnSet = game6formButton(dialog, "btnSet", false);
    btnDel = game6formButton(dialog, "btnDel", false);
    btnCancel = game6formButton(dialog, "btnCancel", false);
    btnOk = game6formButton(dialog, "btnOk", false);
    horizontalLayout->addWidget(btnSet);
    horizontalLayout->addWidget(btnDel);
    // The spacer divides the row: set and delete on the left, cancel and ok on the right.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(btnCancel);
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);

    // Must come after the last widget is made, since it writes through nearly all the members.
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(0);
    twLevels->setCurrentIndex(-1);
    // Connects slots named on_<object name>_<signal> by searching the dialog's children, so it has
    // to run last; a widget added later is not connected.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts, tool tips and titles only, so it can be called again after a change of language
// without touching values the user has entered.
void Ui_Game6Dialog::retranslateUi(QDialog *dialog)
{
    // The context string is the key for the lookup in the translation files. If no translation is
    // found, the Czech source text itself is shown.
    auto tr = [](const char *text) { return QCoreApplication::translate("Game6Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor doplňování a oprav"));
    lbType->setText(tr("Typ:"));
    rbSelect->setText(tr("Doplňování"));
    rbFix->setText(tr("Oprava"));
    cbPunCross->setText(tr("Škrtání interpunkce"));
    lbFont->setText(tr("Písmo:"));
    btnFontSelect->setText(tr("Vybrat"));
    lbBg->setText(tr("Pozadí:"));
    btnBgAdd->setText(tr("+"));
    label_2->setText(tr("Obrys:"));
    lbText->setText(tr("Text:"));
    lbTextLeft->setText(tr("X:"));
    lbTextTop->setText(tr("Y:"));
    lbTextWidth->setText(tr("Šířka:"));
    lbTextHeight->setText(tr("Výška:"));
    btnTextFit->setToolTip(tr("Automaticky zarovnat text."));
    lbChoice->setText(tr("Rozklikávací:"));
    label_4->setText(tr("Pozadí:"));
    lbCorrected->setText(tr("Opravené:"));
    label_6->setText(tr("Pozadí:"));
    lbHover->setText(tr("Po kurzorem:"));
    label_5->setText(tr("Pozadí:"));
    lbSelect->setText(tr("Výběr:"));
    label->setText(tr("Pozadí:"));
    label_3->setText(tr("Pod kurzorem:"));
    lbNeutral->setText(tr("Neutrální:"));
    btnAnimNeutralAdd->setText(tr("+"));
    lbCorrect->setText(tr("Správně:"));
    btnAnimCorrectAdd->setText(tr("+"));
    lbWrong->setText(tr("Špatně"));
    btnAnimWrongAdd->setText(tr("+"));
    lbAnimLeft->setText(tr("X:"));
    lbAnimTop->setText(tr("Y:"));
    lbAnimWidth->setText(tr("Šířka:"));
    lbAnimHeight->setText(tr("Výška:"));
    btnAnimFit->setToolTip(tr("Automaticky zarovnat text."));
    btnSet->setText(tr("Nastavit"));
    btnDel->setText(tr("Odstranit"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
    // The pages are looked up by pointer, so the order of the tabs in setupUi can change without
    // titles landing on the wrong page.
    tabWidget->setTabText(tabWidget->indexOf(tab), tr("Hra"));
    tabWidget->setTabText(tabWidget->indexOf(tab_2), tr("Barvy"));
    tabWidget->setTabText(tabWidget->indexOf(tab_4), tr("Animace"));
}

} // namespace zt
