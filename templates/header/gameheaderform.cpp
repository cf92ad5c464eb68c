/*
 * Builds the header editor's form: a group for the heading, a group for the task, a margin row and
 * a close button. The two groups have the same structure, so buildLine creates both and stores the
 * widgets in the form's members through a table of pointers to those members. Object names are
 * part of the contract, because the dialog's slots are connected by them. setupUi therefore
 * creates everything first, then sets the texts, and connects the slots last.
 */
#include "templates/header/gameheaderform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

namespace {

// Each field is the address of a pointer member of Ui_GameHeaderDialog, and buildLine writes the
// new widget through it. The table is filled by position, so the order here has to match both
// lists in setupUi; swapping two fields of the same type, such as sndAdd and sndReset, would still
// compile but mix up the widgets.
struct LineWidgets {
    QFormLayout **form;
    QLabel **lbSnd;
    QHBoxLayout **sndRow;
    QLineEdit **snd;
    QPushButton **sndAdd;
    QPushButton **sndReset;
    QLabel **lbIcon;
    QHBoxLayout **iconRow;
    QLineEdit **icon;
    QPushButton **iconAdd;
    QPushButton **iconReset;
    QLabel **lbSize;
    QHBoxLayout **sizeRow;
    QSpinBox **width;
    QLabel **lbX;
    QSpinBox **height;
    QLabel **lbInfo;
    QVBoxLayout **textBox;
    QLabel **lbText;
    QHBoxLayout **fontRow;
    QPushButton **fontSel;
    QPushButton **colorSel;
    QPlainTextEdit **text;
};

// A null icon leaves the button blank. The colour buttons are made that way, and the dialog paints
// their background with the current colour.
QPushButton *smallButton(QWidget *parent, const QString &name, const char *icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMaximumSize(26, 26);
    if (icon)
        button->setIcon(QIcon(QString::fromLatin1(icon)));
    return button;
}

QSpinBox *sizeBox(QWidget *parent, const QString &name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // A QSpinBox stops at 99 by default, which would cut a size of 128 down to 99. The minimum
    // stays at the default 0, and the limit equals the one the dialog applies to numbers it reads.
    box->setMaximum(9999);
    return box;
}

// One group, "Header" or "Todo" in the names of its widgets.
void buildLine(QGroupBox *group, const QString &key, const QString &lower, const QString &formName,
               const QStringList &layoutNames, const LineWidgets &w)
{
    // The names of the widgets come from key and lower: "Header" gives "sndHeaderAdd" and
    // "sndHeaderIconReset", while "header" gives "headerFontSel" and, unchanged, the name of the
    // text editor. layoutNames needs five entries, in this order: sound row, icon row, size row,
    // text column, font button row.
    const char *audio = ":/general/resources/images/audio.png";
    const char *newImage = ":/graphicstoolbox/resources/images/new_image.png";
    const char *reset = ":/graphicstoolbox/resources/images/reset.png";
    const char *text = ":/graphicstoolbox/resources/images/text.png";
    // Passing the group installs the layout on it. The assignment fills the form's member and the
    // local pointer together.
    auto *form = *w.form = new QFormLayout(group);
    form->setObjectName(formName);

    *w.lbSnd = new QLabel(group);
    (*w.lbSnd)->setObjectName(QStringLiteral("lbSnd") + key);
    *w.sndRow = new QHBoxLayout();
    (*w.sndRow)->setObjectName(layoutNames.at(0));
    *w.snd = new QLineEdit(group);
    (*w.snd)->setObjectName(QStringLiteral("snd") + key);
    *w.sndAdd = smallButton(group, QStringLiteral("snd") + key + QStringLiteral("Add"), audio);
    *w.sndReset = smallButton(group, QStringLiteral("snd") + key + QStringLiteral("Reset"), reset);
    (*w.sndRow)->addWidget(*w.snd);
    (*w.sndRow)->addWidget(*w.sndAdd);
    (*w.sndRow)->addWidget(*w.sndReset);
    // Row 0 is the sound: the label on the left, and on the right the path with its add and reset
    // buttons. The widgets already have the group as parent; setLayout takes over the row layout,
    // which was created without one.
    form->setWidget(0, QFormLayout::LabelRole, *w.lbSnd);
    form->setLayout(0, QFormLayout::FieldRole, *w.sndRow);

    *w.lbIcon = new QLabel(group);
    (*w.lbIcon)->setObjectName(QStringLiteral("lbSnd") + key + QStringLiteral("Icon"));
    *w.iconRow = new QHBoxLayout();
    (*w.iconRow)->setObjectName(layoutNames.at(1));
    *w.icon = new QLineEdit(group);
    (*w.icon)->setObjectName(QStringLiteral("snd") + key + QStringLiteral("Icon"));
    *w.iconAdd = smallButton(group, QStringLiteral("snd") + key + QStringLiteral("IconAdd"), newImage);
    *w.iconReset = smallButton(group, QStringLiteral("snd") + key + QStringLiteral("IconReset"), reset);
    (*w.iconRow)->addWidget(*w.icon);
    (*w.iconRow)->addWidget(*w.iconAdd);
    (*w.iconRow)->addWidget(*w.iconReset);
    // Row 1 repeats the pattern of the sound row for the picture of the sound button.
    form->setWidget(1, QFormLayout::LabelRole, *w.lbIcon);
    form->setLayout(1, QFormLayout::FieldRole, *w.iconRow);

    *w.lbSize = new QLabel(group);
    (*w.lbSize)->setObjectName(QStringLiteral("lbSnd") + key + QStringLiteral("Size"));
    *w.sizeRow = new QHBoxLayout();
    (*w.sizeRow)->setObjectName(layoutNames.at(2));
    *w.width = sizeBox(group, QStringLiteral("snd") + key + QStringLiteral("Width"));
    *w.lbX = new QLabel(group);
    (*w.lbX)->setObjectName(QStringLiteral("lbSnd") + key + QStringLiteral("X"));
    *w.height = sizeBox(group, QStringLiteral("snd") + key + QStringLiteral("Height"));
    *w.lbInfo = new QLabel(group);
    (*w.lbInfo)->setObjectName(QStringLiteral("lbSnd") + key + QStringLiteral("Info"));
    (*w.lbInfo)->setEnabled(false);
    (*w.sizeRow)->addWidget(*w.width);
    (*w.sizeRow)->addWidget(*w.lbX);
    (*w.sizeRow)->addWidget(*w.height);
    (*w.sizeRow)->addWidget(*w.lbInfo);
    (*w.sizeRow)->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Row 2 holds width, "x", height and the greyed hint. The expanding spacer at its end takes
    // the spare width, so the boxes stay together at the left.
    form->setWidget(2, QFormLayout::LabelRole, *w.lbSize);
    form->setLayout(2, QFormLayout::FieldRole, *w.sizeRow);

    *w.textBox = new QVBoxLayout();
    (*w.textBox)->setObjectName(layoutNames.at(3));
    *w.lbText = new QLabel(group);
    (*w.lbText)->setObjectName(QStringLiteral("lb") + key);
    *w.fontRow = new QHBoxLayout();
    (*w.fontRow)->setObjectName(layoutNames.at(4));
    *w.fontSel = smallButton(group, lower + QStringLiteral("FontSel"), text);
    *w.colorSel = smallButton(group, lower + QStringLiteral("ColorSel"), nullptr);
    (*w.fontRow)->addWidget(*w.fontSel);
    (*w.fontRow)->addWidget(*w.colorSel);
    (*w.textBox)->addWidget(*w.lbText);
    (*w.textBox)->addLayout(*w.fontRow);
    (*w.textBox)->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    *w.text = new QPlainTextEdit(group);
    (*w.text)->setObjectName(lower);
    // In row 3 the label side is a whole column: the label, below it the font and colour buttons,
    // then a spacer that pushes them to the top beside the taller text editor.
    form->setLayout(3, QFormLayout::LabelRole, *w.textBox);
    form->setWidget(3, QFormLayout::FieldRole, *w.text);
}

} // namespace

void Ui_GameHeaderDialog::setupUi(QDialog *dialog)
{
    // A name the dialog already has is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("GameHeaderDialog"));
    dialog->resize(506, 492);
    verticalLayout_3 = new QVBoxLayout(dialog);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));

    grpHeader = new QGroupBox(dialog);
    grpHeader->setObjectName(QStringLiteral("grpHeader"));
    // The layout names and the member addresses are matched by position only. "horizontalLayout_5"
    // stands third among the names, so it goes to the size row, and &horizontalLayout_5 has to
    // stand in the sizeRow place of the table.
    buildLine(grpHeader, QStringLiteral("Header"), QStringLiteral("header"), QStringLiteral("formLayout_2"),
              {QStringLiteral("horizontalLayout_2"), QStringLiteral("horizontalLayout_3"),
               QStringLiteral("horizontalLayout_5"), QStringLiteral("verticalLayout_2"),
               QStringLiteral("horizontalLayout_8")},
              {&formLayout_2, &lbSndHeader, &horizontalLayout_2, &sndHeader, &sndHeaderAdd, &sndHeaderReset,
               &lbSndHeaderIcon, &horizontalLayout_3, &sndHeaderIcon, &sndHeaderIconAdd, &sndHeaderIconReset,
               &lbSndHeaderSize, &horizontalLayout_5, &sndHeaderWidth, &lbSndHeaderX, &sndHeaderHeight,
               &lbSndHeaderInfo, &verticalLayout_2, &lbHeader, &horizontalLayout_8, &headerFontSel,
               &headerColorSel, &header});
    verticalLayout_3->addWidget(grpHeader);

    grpTodo = new QGroupBox(dialog);
    grpTodo->setObjectName(QStringLiteral("grpTodo"));
    // The same construction with the task's members; every address here has to belong to the task
    // line, or the call would overwrite a pointer that the heading group has just set.
    buildLine(grpTodo, QStringLiteral("Todo"), QStringLiteral("todo"), QStringLiteral("formLayout"),
              {QStringLiteral("horizontalLayout"), QStringLiteral("horizontalLayout_4"),
               QStringLiteral("horizontalLayout_6"), QStringLiteral("verticalLayout"),
               QStringLiteral("horizontalLayout_9")},
              {&formLayout, &lbSndTodo, &horizontalLayout, &sndTodo, &sndTodoAdd, &sndTodoReset, &lbSndTodoIcon,
               &horizontalLayout_4, &sndTodoIcon, &sndTodoIconAdd, &sndTodoIconReset, &lbSndTodoSize,
               &horizontalLayout_6, &sndTodoWidth, &lbSndTodoX, &sndTodoHeight, &lbSndTodoInfo, &verticalLayout,
               &lbTodo, &horizontalLayout_9, &todoFontSel, &todoColorSel, &todo});
    verticalLayout_3->addWidget(grpTodo);

    horizontalLayout_11 = new QHBoxLayout();
    horizontalLayout_11->setObjectName(QStringLiteral("horizontalLayout_11"));
    lbMarginBottom = new QLabel(dialog);
    lbMarginBottom->setObjectName(QStringLiteral("lbMarginBottom"));
    // Shares the 0 to 9999 range of the icon sizes, though its parent is the dialog and not a
    // group.
    sbMarginBottom = sizeBox(dialog, QStringLiteral("sbMarginBottom"));
    horizontalLayout_11->addWidget(lbMarginBottom);
    horizontalLayout_11->addWidget(sbMarginBottom);
    horizontalLayout_11->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_3->addLayout(horizontalLayout_11);

    horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    // Added before the button, so the spare width lies on its left and the button sits at the
    // right edge.
    horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout_7->addWidget(btnOk);
    verticalLayout_3->addLayout(horizontalLayout_7);

    // Follows the creation of all widgets, because it dereferences the members.
    retranslateUi(dialog);
    // Looks up the existing children by object name, so a widget created or named after this call
    // would get no connection.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only and creates nothing, so it can be called again once setupUi has run.
void Ui_GameHeaderDialog::retranslateUi(QDialog *dialog)
{
    // Looks the texts up in the fixed context "GameHeaderDialog"; a text without a translation is
    // shown as written here.
    auto tr = [](const char *text) { return QCoreApplication::translate("GameHeaderDialog", text); };
    dialog->setWindowTitle(tr("Nastavení záhlaví"));
    grpHeader->setTitle(tr("Nadpis"));
    grpTodo->setTitle(tr("Úkol"));
    // Each loop gives both groups the same text, so their wording cannot drift apart.
    for (QLabel *label : {lbSndHeader, lbSndTodo})
        label->setText(tr("Zvuk:"));
    for (QLabel *label : {lbSndHeaderIcon, lbSndTodoIcon})
        label->setText(tr("Ikona zvuku:"));
    for (QLabel *label : {lbSndHeaderSize, lbSndTodoSize})
        label->setText(tr("Velikost ikony:"));
    for (QLabel *label : {lbSndHeaderX, lbSndTodoX})
        label->setText(tr("x"));
    // Tells the user what lineXml does with a 0: it writes the font's pixel size instead.
    for (QLabel *label : {lbSndHeaderInfo, lbSndTodoInfo})
        label->setText(tr("0 - velikost podle písma"));
    for (QLabel *label : {lbHeader, lbTodo})
        label->setText(tr("Text:"));
    lbMarginBottom->setText(tr("Odsazení dole:"));
    btnOk->setText(tr("Zavřít"));
}

} // namespace zt
