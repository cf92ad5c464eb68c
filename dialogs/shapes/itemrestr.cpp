/*
 * Edits four optional integer limits and one of three directions and hands them back through
 * getters. The constructor turns the extreme int values into empty fields and the getters turn
 * empty fields back into them, so a limit left alone returns as it came. Each edit by the user
 * runs slot_textEdited, which checks the texts, recolours them and enables or disables OK. The
 * getters read the widgets directly, so they also reflect edits that were then cancelled.
 */
#include "dialogs/shapes/itemrestr.h"

#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/shapes/shapeform.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace zt {

namespace {

// The field's limit, or the no-limit value when the text is no whole number
// of 32 bits (empty included).
int itemrestrLimit(const QLineEdit *field, int none)
{
    // toInt reports failure for overflow as well as for bad text: "-20" gives -20, while "12.5"
    // and "2147483648" both give the no-limit value.
    bool read = false;
    const int n = field->text().toInt(&read, 10);
    return read ? n : none;
}

// Empty text counts as valid although it does not parse, because it stands for no limit. A field
// holding only spaces is not empty and does not parse, so it is invalid.
bool itemrestrValid(const QLineEdit *field)
{
    bool read = false;
    field->text().toInt(&read, 10);
    return read || field->text().isEmpty();
}

void itemrestrPaint(QLineEdit *field, const QColor &colour)
{
    // Works on a copy of the field's own palette, so its other colours survive. Only the text
    // colour of the active window state is replaced.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    field->setPalette(palette);
}

} // namespace

// Pointers to widgets that the dialog owns as their Qt parent; the destructor of ItemRestr frees
// just this struct.
struct ItemRestr::Form {
    QLineEdit *limitLeft = nullptr;
    QLineEdit *limitRight = nullptr;
    QLineEdit *limitTop = nullptr;
    QLineEdit *limitBottom = nullptr;
    QRadioButton *ortogFree = nullptr;
    QRadioButton *ortogVertical = nullptr;
    QRadioButton *ortogHorizontal = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;

    void setup(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("ItemRestr"));
        dialog->resize(400, 157);
        dialog->setWindowTitle(QObject::tr("Omezení přesunu"));
        auto *columns = new QHBoxLayout(dialog);

        auto *leftColumn = new QVBoxLayout;
        auto *limits = makeNamedWidget<QGroupBox>(dialog, "groupBox_2");
        limits->setTitle(QObject::tr("Limity"));
        auto *rows = new QFormLayout(limits);
        // Builds one labelled row inside the limits group and returns its field, so the four
        // limits differ only in names and caption.
        auto limit = [&](const char *labelName, const QString &text, const char *name) {
            auto *field = makeNamedWidget<QLineEdit>(limits, name);
            rows->addRow(shapeFormLabel(limits, labelName, text), field);
            return field;
        };
        limitLeft = limit("label", QObject::tr("Levý:"), "limitLeft");
        limitRight = limit("label_2", QObject::tr("Pravý:"), "limitRight");
        limitTop = limit("label_3", QObject::tr("Horní:"), "limitTop");
        limitBottom = limit("label_4", QObject::tr("Spodní:"), "limitBottom");
        leftColumn->addWidget(limits);
        leftColumn->addStretch();
        columns->addLayout(leftColumn);

        auto *rightColumn = new QVBoxLayout;
        // The three radio buttons share this group box as parent, and Qt makes sibling radio
        // buttons exclusive, so checking one clears the others.
        auto *direction = makeNamedWidget<QGroupBox>(dialog, "groupBox");
        direction->setTitle(QObject::tr("Směr přesunu"));
        auto *choices = new QVBoxLayout(direction);
        ortogFree = makeNamedWidget<QRadioButton>(direction, "ortogFree");
        ortogFree->setText(QObject::tr("Bez omezení"));
        ortogVertical = makeNamedWidget<QRadioButton>(direction, "ortogVertical");
        ortogVertical->setText(QObject::tr("Jen vertikálně"));
        ortogHorizontal = makeNamedWidget<QRadioButton>(direction, "ortogHorizontal");
        ortogHorizontal->setText(QObject::tr("Jen horizontálně"));
        for (QRadioButton *b : {ortogFree, ortogVertical, ortogHorizontal})
            choices->addWidget(b);
        rightColumn->addWidget(direction);
        rightColumn->addStretch();
        keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
        butCancel = makeNamedWidget<QPushButton>(dialog, "butCancel");
        butCancel->setText(QObject::tr("Storno"));
        butOK = makeNamedWidget<QPushButton>(dialog, "butOK");
        butOK->setText(QObject::tr("OK"));
        butOK->setDefault(true);
        rightColumn->addLayout(shapeFormLine({keybButton, butCancel, butOK}, false));
        columns->addLayout(rightColumn);
    }
};

ItemRestr::ItemRestr(int ortogMove, int leftLimit, int rightLimit, int topLimit, int bottomLimit)
    : QDialog(nullptr), form(new Form)
{
    form->setup(this);
    setupDialogKeybButton(form->keybButton, false);
    // Values other than 1 and 2 fall back to free movement, and ortogMove() then returns 0 for
    // them.
    if (ortogMove == 1)
        form->ortogVertical->setChecked(true);
    else if (ortogMove == 2)
        form->ortogHorizontal->setChecked(true);
    else
        form->ortogFree->setChecked(true);
    // A value equal to the side's no-limit number leaves the field empty. The number has to match
    // the one in the getter of that side: INT_MIN for left and top, INT_MAX for right and bottom.
    // With a left limit of INT_MIN nothing is shown, and leftLimit() gives INT_MIN again.
    auto fill = [](QLineEdit *field, int value, int none) {
        if (value != none)
            field->setText(QString::number(value));
    };
    fill(form->limitLeft, leftLimit, INT_MIN);
    fill(form->limitRight, rightLimit, INT_MAX);
    fill(form->limitTop, topLimit, INT_MIN);
    fill(form->limitBottom, bottomLimit, INT_MAX);
    // Taken before any field has been painted red, so it is the colour that a corrected field gets
    // back.
    normalTextColor = form->limitLeft->palette().color(QPalette::Active, QPalette::Text);
    // textEdited reports typing but not setText, so filling the fields above would not run the
    // check in any order.
    for (QLineEdit *field : {form->limitLeft, form->limitRight, form->limitTop, form->limitBottom})
        connect(field, &QLineEdit::textEdited, this, &ItemRestr::slot_textEdited);
    // Closing a visible QDialog rejects it, so the caller sees the same result as after Escape.
    connect(form->butCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(form->butOK, &QPushButton::clicked, this, &QDialog::accept);
    // The focus starts on OK and not in the first limit, so Enter or Space confirms at once.
    form->butOK->setFocus();
}

ItemRestr::~ItemRestr()
{
    delete form;
}

// Reads the button state back to the constructor's numbers; free movement needs no test of its own
// because it is what remains.
int ItemRestr::ortogMove() const
{
    if (form->ortogVertical->isChecked())
        return 1;
    if (form->ortogHorizontal->isChecked())
        return 2;
    return 0;
}

// Returns INT_MIN for an empty field, so a caller can compare against the result without a
// separate flag for no limit.
int ItemRestr::leftLimit() const
{
    return itemrestrLimit(form->limitLeft, INT_MIN);
}

int ItemRestr::rightLimit() const
{
    return itemrestrLimit(form->limitRight, INT_MAX);
}

int ItemRestr::topLimit() const
{
    return itemrestrLimit(form->limitTop, INT_MIN);
}

int ItemRestr::bottomLimit() const
{
    return itemrestrLimit(form->limitBottom, INT_MAX);
}

void ItemRestr::slot_textEdited()
{
    QLineEdit *const fields[] = {form->limitLeft, form->limitRight, form->limitTop, form->limitBottom};
    bool valid[4];
    for (int i = 0; i < 4; ++i)
        valid[i] = itemrestrValid(fields[i]);
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        itemrestrPaint(fields[i], valid[i] ? normalTextColor : QColor(255, 0, 0));
        all = all && valid[i];
    }
    form->butOK->setEnabled(all);
}

} // namespace zt
