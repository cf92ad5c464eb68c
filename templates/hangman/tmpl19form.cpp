/*
 * Creates the configurator's widgets and layouts on a given dialog: three form rows for
 * background, heading and task, the question table, and a row of buttons. setupUi makes everything
 * first, then has retranslateUi fill in the texts, and connects slots by object name at the very
 * end. The object names are therefore part of the behaviour. Contents that depend on the exercise,
 * such as picture choices, table model and column widths, are added by the dialog afterwards.
 */
#include "templates/hangman/tmpl19form.h"

#include "templates/frame/configformwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The row is made without a parent; it gets one when setLayout or addLayout puts it into the
// layout around it.
QHBoxLayout *tmpl19formRow(const char *name)
{
    auto *row = configNamed(new QHBoxLayout, name);
    row->setSpacing(6);
    return row;
}

// A colour swatch: no text, 26 x 26, the colour in the button, base and
// window roles of every group (the configurator then shows its own colour as
// the style sheet's background).
QPushButton *tmpl19formSwatch(QDialog *dialog, const char *name, const QColor &colour, bool brightTextWhite = false)
{
    auto *button = configNamed(new QPushButton(dialog), name);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHorizontalStretch(26);
    policy.setVerticalStretch(26);
    button->setSizePolicy(policy);
    // Equal least and greatest sizes hold the swatch at 26 x 26 whatever the style or layout would
    // like.
    button->setMinimumSize(26, 26);
    button->setMaximumSize(26, 26);
    QPalette palette;
    // All three groups are set so that the colour stays the same when the window loses focus or
    // the button is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
            palette.setBrush(group, role, colour);
        // Used for the heading's swatch alone, which starts black.
        if (brightTextWhite)
            palette.setBrush(group, QPalette::BrightText, Qt::white);
    }
    button->setPalette(palette);
    return button;
}

} // namespace

// Meant to run once, before the dialog touches any of the widget pointers. Widgets get the dialog
// as parent at once, so it deletes them.
void Ui_Tmpl19Dialog::setupUi(QDialog *dialog)
{
    // A name the caller has already given to the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Tmpl19Dialog"));
    dialog->resize(800, 467);

    // Passing the dialog makes this its main layout; the other layouts are nested in it.
    verticalLayout = configNamed(new QVBoxLayout(dialog), "verticalLayout");
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    formLayout = configNamed(new QFormLayout, "formLayout");
    formLayout->setSpacing(6);
    // Lets the field column take the spare width, so the line edits grow with the window.
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    label_5 = configNamed(new QLabel(dialog), "label_5");
    formLayout->setWidget(0, QFormLayout::LabelRole, label_5);
    horizontalLayout = tmpl19formRow("horizontalLayout");
    bgImg = configNamed(new QLineEdit(dialog), "bgImg");
    // The background cannot be typed in; the field only shows what code puts there.
    bgImg->setReadOnly(true);
    horizontalLayout->addWidget(bgImg);
    selBgImg = configNamed(new QPushButton(dialog), "selBgImg");
    horizontalLayout->addWidget(selBgImg);
    clearBgImg = configNamed(new QPushButton(dialog), "clearBgImg");
    QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fixed.setHorizontalStretch(26);
    fixed.setVerticalStretch(26);
    clearBgImg->setSizePolicy(fixed);
    clearBgImg->setMaximumSize(26, 26);
    clearBgImg->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearBgImg->setIconSize(QSize(16, 16));
    horizontalLayout->addWidget(clearBgImg);
    selBgCol = tmpl19formSwatch(dialog, "selBgCol", Qt::white);
    horizontalLayout->addWidget(selBgCol);
    // Stays empty here; the dialog adds the entries together with their file values.
    cbPic = configNamed(new QComboBox(dialog), "cbPic");
    horizontalLayout->addWidget(cbPic);
    cbTime = configNamed(new QCheckBox(dialog), "cbTime");
    // Both boxes start checked, in line with the defaults of Tmpl19Config. The dialog's config()
    // reads these boxes, so this is also what gets saved when there was no file to read.
    cbTime->setChecked(true);
    horizontalLayout->addWidget(cbTime);
    cbScore = configNamed(new QCheckBox(dialog), "cbScore");
    cbScore->setChecked(true);
    horizontalLayout->addWidget(cbScore);
    formLayout->setLayout(0, QFormLayout::FieldRole, horizontalLayout);

    // Form row 1, the heading: text, font button and colour swatch.
    label_4 = configNamed(new QLabel(dialog), "label_4");
    formLayout->setWidget(1, QFormLayout::LabelRole, label_4);
    horizontalLayout_2 = tmpl19formRow("horizontalLayout_2");
    hdrText = configNamed(new QLineEdit(dialog), "hdrText");
    horizontalLayout_2->addWidget(hdrText);
    selHdrFont = configNamed(new QPushButton(dialog), "selHdrFont");
    horizontalLayout_2->addWidget(selHdrFont);
    selHdrCol = tmpl19formSwatch(dialog, "selHdrCol", Qt::black, true);
    horizontalLayout_2->addWidget(selHdrCol);
    formLayout->setLayout(1, QFormLayout::FieldRole, horizontalLayout_2);

    // Form row 2, the task, built like the heading row. Its layout carries the number 4, while
    // number 3 is the button row at the bottom.
    label_19 = configNamed(new QLabel(dialog), "label_19");
    label_19->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    formLayout->setWidget(2, QFormLayout::LabelRole, label_19);
    horizontalLayout_4 = tmpl19formRow("horizontalLayout_4");
    todoText = configNamed(new QLineEdit(dialog), "todoText");
    horizontalLayout_4->addWidget(todoText);
    selTodoFont = configNamed(new QPushButton(dialog), "selTodoFont");
    horizontalLayout_4->addWidget(selTodoFont);
    selTodoCol = tmpl19formSwatch(dialog, "selTodoCol", Qt::black);
    horizontalLayout_4->addWidget(selTodoCol);
    formLayout->setLayout(2, QFormLayout::FieldRole, horizontalLayout_4);
    verticalLayout->addLayout(formLayout);

    // Only the grid is switched off here, as each cell is filled by a widget of its own.
    // Selection, headers and widths are set by the dialog once the model is there.
    tableView = configNamed(new QTableView(dialog), "tableView");
    tableView->setShowGrid(false);
    verticalLayout->addWidget(tableView);

    horizontalLayout_3 = tmpl19formRow("horizontalLayout_3");
    newQuestButton = configNamed(new QPushButton(dialog), "newQuestButton");
    horizontalLayout_3->addWidget(newQuestButton);
    // The expanding spacer takes the free width, which keeps the new-question button at the left
    // and pushes the other three to the right.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_3->addItem(horizontalSpacer);
    keybButton = configNamed(new QToolButton(dialog), "keybButton");
    horizontalLayout_3->addWidget(keybButton);
    prevButton = configNamed(new QPushButton(dialog), "prevButton");
    horizontalLayout_3->addWidget(prevButton);
    saveButton = configNamed(new QPushButton(dialog), "saveButton");
    horizontalLayout_3->addWidget(saveButton);
    verticalLayout->addLayout(horizontalLayout_3);

    // Texts are set before the connections are made, so setting them cannot set off a slot
    // connected by name.
    retranslateUi(dialog);
    // Finds slots by the pattern on_name_signal among the dialog's children, so all of them must
    // exist and be named by now. It links newQuestButton to on_newQuestButton_clicked; renaming
    // either one alone would leave the button without effect.
    QMetaObject::connectSlotsByName(dialog);
}

// The context here is "Tmpl19Dialog" without the namespace, unlike the "zt::Tmpl19Dialog" used for
// the texts in the exercise file, so the two sets are translated separately.
void Ui_Tmpl19Dialog::retranslateUi(QDialog *dialog)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("Tmpl19Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor šibenice"));
    dialog->setToolTip(QString());
    label_5->setText(tr("Pozadí:"));
    bgImg->setToolTip(tr("Obrázek na pozadí"));
    // This is a starting value, not just a label: running the function again would put "bg1.png"
    // over a background chosen since. The dialog reads its file only after setupUi, so the file's
    // value wins.
    bgImg->setText(tr("bg1.png"));
    selBgImg->setToolTip(tr("Vybrat pozadí"));
    selBgImg->setText(tr("Vyber"));
    clearBgImg->setToolTip(tr("Smazat pozadí"));
    // Shows only its icon; the swatches below likewise stay without text so that nothing covers
    // their colour.
    clearBgImg->setText(QString());
    selBgCol->setToolTip(QString());
    selBgCol->setText(QString());
    cbPic->setToolTip(tr("Obrázek počtu pokusů"));
    cbTime->setText(tr("Čas"));
    cbScore->setText(tr("Skóre"));
    label_4->setText(tr("Nadpis:"));
    hdrText->setToolTip(tr("Nadpis zobrazený v horní části cvičení"));
    selHdrFont->setToolTip(tr("Písmo nadpisu"));
    selHdrFont->setText(tr("Písmo"));
    selHdrCol->setToolTip(QString());
    selHdrCol->setText(QString());
    label_19->setText(tr("Úkol:"));
    todoText->setToolTip(tr("Úkol zobrazený pod napisem"));
    selTodoFont->setToolTip(tr("Písmo úkolu"));
    selTodoFont->setText(tr("Písmo"));
    selTodoCol->setToolTip(QString());
    selTodoCol->setText(QString());
    newQuestButton->setText(tr("Nová otázka"));
    keybButton->setText(QString());
    prevButton->setToolTip(tr("Náhled v prohlížeči"));
    prevButton->setText(tr("Náhled"));
    saveButton->setText(tr("OK"));
}

} // namespace zt
