/*
 * Builds the level editor window and moves one level into its widgets and back. The constructor
 * sets up the fixed form, adds one row of widgets per card and fills the rows from the level;
 * level() later reads the widgets into a new Tmpl23Level. The rows list is the state the methods
 * share, and a row's index is also stored on its buttons so that one slot can serve all rows. The
 * form must exist before any row is added, because rows go into its grid and its button group.
 */
#include "templates/blink/tmpl23dialogedit.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configdialogframe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

namespace {

// Name of the dynamic property that holds a row's index. addAnswerRow() writes it, and
// rowCorrectToggled() and rowImage() read it from the sender.
const char tmpl23editRowProperty[] = "tmpl23";

// The form struct is no QObject and has no tr(), so the translation context is given by hand. It
// must match the context in the translation files, or the Czech source text is shown.
QString tmpl23editTr(const char *text)
{
    return QCoreApplication::translate("Tmpl23DialogEdit", text);
}

// Returns the same pointer, so a widget can be created, named and stored in one expression. The
// names are needed by connectSlotsByName(). Spacers can't pass through here, as QSpacerItem is no
// QObject.
template <typename T>
T *tmpl23editNamed(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

QSpacerItem *tmpl23editStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void Ui_Tmpl23DialogEdit::setupUi(QDialog *dialog)
{
    // A name the dialog already has is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Tmpl23DialogEdit"));
    dialog->resize(630, 309);
    verticalLayout = tmpl23editNamed(new QVBoxLayout(dialog), "verticalLayout");

    horizontalLayout = tmpl23editNamed(new QHBoxLayout, "horizontalLayout");
    lbType = tmpl23editNamed(new QLabel(dialog), "lbType");
    horizontalLayout->addWidget(lbType);
    horizontalSpacer = tmpl23editStretch();
    horizontalLayout->addItem(horizontalSpacer);
    rbText = tmpl23editNamed(new QRadioButton(dialog), "rbText");
    rbText->setChecked(true);
    // rbText, rbImages and rbRandom share one parent, and Qt by default treats such radio buttons
    // as one exclusive set. The explicit groups keep the choice of type apart from the choice of
    // the right card.
    typeGroup = tmpl23editNamed(new QButtonGroup(dialog), "typeGroup");
    typeGroup->addButton(rbText);
    horizontalLayout->addWidget(rbText);
    rbImages = tmpl23editNamed(new QRadioButton(dialog), "rbImages");
    typeGroup->addButton(rbImages);
    horizontalLayout->addWidget(rbImages);
    verticalLayout->addLayout(horizontalLayout);

    grpChoices = tmpl23editNamed(new QGroupBox(dialog), "grpChoices");
    answerLayout = tmpl23editNamed(new QGridLayout(grpChoices), "answerLayout");
    // Grid row 0 is the heading; this spacer fills it above the column of radio buttons, which has
    // no title.
    horizontalSpacer_2 = new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    answerLayout->addItem(horizontalSpacer_2, 0, 0, 1, 1);
    label = tmpl23editNamed(new QLabel(grpChoices), "label");
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    answerLayout->addWidget(label, 0, 1, 1, 1);
    label_2 = tmpl23editNamed(new QLabel(grpChoices), "label_2");
    label_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    answerLayout->addWidget(label_2, 0, 2, 1, 1);
    label_3 = tmpl23editNamed(new QLabel(grpChoices), "label_3");
    label_3->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    answerLayout->addWidget(label_3, 0, 3, 1, 1);
    verticalLayout->addWidget(grpChoices);

    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);

    horizontalLayout_6 = tmpl23editNamed(new QHBoxLayout, "horizontalLayout_6");
    rbRandom = tmpl23editNamed(new QRadioButton(dialog), "rbRandom");
    rbRandom->setChecked(true);
    // The card buttons will be children of grpChoices while rbRandom belongs to the dialog.
    // Automatic exclusion works only within one parent, so this group is what makes them exclude
    // each other.
    correctGroup = tmpl23editNamed(new QButtonGroup(dialog), "correctGroup");
    correctGroup->addButton(rbRandom);
    horizontalLayout_6->addWidget(rbRandom);
    horizontalSpacer_3 = tmpl23editStretch();
    horizontalLayout_6->addItem(horizontalSpacer_3);
    btnCancel = tmpl23editNamed(new QPushButton(dialog), "btnCancel");
    horizontalLayout_6->addWidget(btnCancel);
    btnOk = tmpl23editNamed(new QPushButton(dialog), "btnOk");
    horizontalLayout_6->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout_6);

    retranslateUi(dialog);
    // Connects the on_ slots by object name, so it must follow the naming above. Card rows don't
    // exist yet, which is why addAnswerRow() connects their buttons itself.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Tmpl23DialogEdit::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(tmpl23editTr("Editace úrovně"));
    lbType->setText(tmpl23editTr("Typ:"));
    rbText->setText(tmpl23editTr("Text"));
    rbImages->setText(tmpl23editTr("Obrázky"));
    grpChoices->setTitle(tmpl23editTr("Možnosti"));
    label->setText(tmpl23editTr("Text / obrázek karty"));
    label_2->setText(tmpl23editTr("Blikající text"));
    label_3->setText(tmpl23editTr("První"));
    rbRandom->setText(tmpl23editTr("Náhodně"));
    btnCancel->setText(tmpl23editTr("Zrušit"));
    btnOk->setText(tmpl23editTr("OK"));
}

Tmpl23DialogEdit::Tmpl23DialogEdit(const Tmpl23Level &level, int minRows, bool showFirst, const QDir &folder,
                                   QWidget *parent)
    : QDialog(parent), ui(new Ui_Tmpl23DialogEdit), exerciseDir(folder), type(level.type), items(level.items)
{
    ui->setupUi(this);
    // Rejecting needs no undo: the level came in as a const reference and only copies are edited.
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (type == QLatin1String("images"))
        ui->rbImages->setChecked(true);
    else
        ui->rbText->setChecked(true);
    // For example, 3 cards with minRows 4 give 4 rows and 6 cards give 6, as long as
    // tmpl23MaxItems is not lower.
    const int count = qMin(qMax(items.size(), minRows), tmpl23MaxItems);
    for (int n = 0; n < count; ++n)
        addAnswerRow(showFirst);
    // All rows exist before the first is filled, because checking a right-answer button runs
    // rowCorrectToggled() over the whole list. The second bound covers a level with more cards
    // than the cap allowed rows.
    for (int i = 0; i < items.size() && i < rows.size(); ++i) {
        const Tmpl23Item &item = items.at(i);
        const Tmpl23AnswerRow &row = rows.at(i);
        row.card->setText(item.src);
        row.correct->setChecked(item.correct);
        row.blink->setText(item.hint);
        // Also while the column is hidden, so that a card barred from coming
        // first stays barred when answers are combined again.
        row.first->setChecked(item.mayBeFirst);
    }
}

Tmpl23DialogEdit::~Tmpl23DialogEdit() = default;

void Tmpl23DialogEdit::addAnswerRow(bool showFirst)
{
    // Taken before the append, so it equals the new row's index: the first row gets 0, the name
    // "correct_0" and grid row 1.
    const int n = rows.size();
    const QString suffix = QString::number(n);
    QWidget *box = ui->grpChoices;
    Tmpl23AnswerRow row;
    row.correct = new QRadioButton(box);
    row.correct->setObjectName(QStringLiteral("correct_") + suffix);
    row.correct->setProperty(tmpl23editRowProperty, n);
    ui->correctGroup->addButton(row.correct);
    connect(row.correct, &QRadioButton::toggled, this, &Tmpl23DialogEdit::rowCorrectToggled);
    row.card = new QLineEdit(box);
    row.card->setObjectName(QStringLiteral("card_") + suffix);
    row.blink = new QLineEdit(box);
    row.blink->setObjectName(QStringLiteral("blink_") + suffix);
    row.imageButton = new QPushButton(QStringLiteral("+"), box);
    row.imageButton->setObjectName(QStringLiteral("image_") + suffix);
    // Later changes of type go through on_rbImages_toggled(); this covers the state at creation,
    // so type must be set before rows are added.
    row.imageButton->setEnabled(type == QLatin1String("images"));
    row.imageButton->setMaximumSize(26, 26);
    row.imageButton->setProperty(tmpl23editRowProperty, n);
    connect(row.imageButton, &QPushButton::clicked, this, &Tmpl23DialogEdit::rowImage);
    auto *clear = new QPushButton(box);
    clear->setObjectName(QStringLiteral("clear_") + suffix);
    clear->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    clear->setMaximumSize(26, 26);
    QLineEdit *card = row.card;
    // Clears the card only; the flashed text stays in its field, though level() skips the row
    // while its card is empty.
    connect(clear, &QPushButton::clicked, card, &QLineEdit::clear);

    ui->answerLayout->addWidget(row.correct, n + 1, 0);
    auto *cardRow = new QHBoxLayout;
    cardRow->addWidget(row.card);
    cardRow->addWidget(row.imageButton);
    cardRow->addWidget(clear);
    ui->answerLayout->addLayout(cardRow, n + 1, 1);
    auto *blinkRow = new QHBoxLayout;
    blinkRow->addWidget(row.blink);
    ui->answerLayout->addLayout(blinkRow, n + 1, 2);
    row.first = new QCheckBox(box);
    row.first->setObjectName(QStringLiteral("first_") + suffix);
    // A row without a stored card may come first by default. The box keeps this value while
    // hidden, and level() still reads it.
    row.first->setChecked(true);
    row.first->setEnabled(showFirst);
    row.first->setVisible(showFirst);
    ui->answerLayout->addWidget(row.first, n + 1, 3);
    rows.append(row);
}

void Tmpl23DialogEdit::setMode(const QString &mode)
{
    if (mode == QLatin1String("memory")) {
        // This must be what clears a marked card: an exclusive group refuses to uncheck its
        // current button directly. It also enables every flashed-text field again through
        // on_rbRandom_toggled().
        ui->rbRandom->setChecked(true);
        for (const Tmpl23AnswerRow &row : rows) {
            row.correct->setChecked(false);
            row.correct->hide();
        }
    } else if (mode == QLatin1String("select")) {
        // Only shows the buttons; a mark cleared by "memory" mode does not come back. Any other
        // mode name changes nothing.
        for (const Tmpl23AnswerRow &row : rows)
            row.correct->show();
    }
}

Tmpl23Level Tmpl23DialogEdit::level()
{
    type = ui->rbText->isChecked() ? QStringLiteral("text") : QStringLiteral("images");
    // Starting from an empty list keeps repeated calls from adding the cards twice.
    items.clear();
    for (const Tmpl23AnswerRow &row : rows) {
        // Gaps close up: with rows 0 and 2 filled, the result holds items 0 and 1. Spaces are not
        // trimmed, so a lone space counts as filled.
        if (row.card->text().isEmpty())
            continue;
        Tmpl23Item item;
        item.src = row.card->text();
        item.correct = row.correct->isChecked();
        // Read even when the field is disabled, so texts flashed for cards not marked right are
        // kept.
        item.hint = row.blink->text();
        item.mayBeFirst = row.first->isChecked();
        items.append(item);
    }
    Tmpl23Level result;
    result.type = type;
    result.items = items;
    return result;
}

void Tmpl23DialogEdit::rowCorrectToggled(bool checked)
{
    // Moving the mark from one row to another fires this slot for both; only the newly checked row
    // counts.
    if (!checked)
        return;
    const int n = sender() ? sender()->property(tmpl23editRowProperty).toInt() : -1;
    // Leaves just the marked card's flashed text editable: with row 1 marked, rows 0, 2 and up are
    // disabled.
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i).blink->setEnabled(i == n);
}

void Tmpl23DialogEdit::on_rbRandom_toggled(bool checked)
{
    if (!checked)
        return;
    // With no card marked, any of them may be used, so each flashed text can be edited.
    for (const Tmpl23AnswerRow &row : rows)
        row.blink->setEnabled(true);
}

void Tmpl23DialogEdit::on_rbImages_toggled(bool checked)
{
    // Runs for both directions of the switch, so rbText needs no slot. Card texts are left as they
    // are.
    for (const Tmpl23AnswerRow &row : rows)
        row.imageButton->setEnabled(checked);
}

void Tmpl23DialogEdit::rowImage()
{
    const QVariant property = sender() ? sender()->property(tmpl23editRowProperty) : QVariant();
    // An invalid QVariant would convert to 0 and pass for the first row, so it is mapped to -1 and
    // stopped by the range check.
    const int n = property.isValid() ? property.toInt() : -1;
    if (n < 0 || n >= rows.size())
        return;
    const QString chosen = chooseConfigFile(this, tmpl23editTr("Zvol obrázek"), lastImageFolder(),
                                            ConfigDialogFrame::imageFilter());
    // An empty choice leaves the card's present text alone.
    if (chosen.isEmpty())
        return;
    rows.at(n).card->setText(importImage(chosen, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl23DialogEdit::on_btnOk_clicked()
{
    // Uses the same test as level(), so an accepted dialog yields at least one card. Otherwise
    // accept() is not reached and the window stays open after the message.
    for (const Tmpl23AnswerRow &row : rows) {
        if (!row.card->text().isEmpty()) {
            accept();
            return;
        }
    }
    modalInformation(nullptr, tmpl23editTr("Chyba"), tmpl23editTr("Vyplňte alespoň jednu možnost."));
}

} // namespace zt
