/*
 * Builds the font chooser and keeps m_font as the working copy that the controls edit and the
 * preview draws. Choosing a list row fills the family or size field; the size reaches m_font
 * through the size field alone, which in turn selects the matching row with the list's signals
 * blocked. The slots are bound by object name, so the names given in setupUi and the slot names
 * have to agree. An event filter adds letter jumps and pasting, and getFont returns m_font or the
 * initial font.
 */
#include "dialogs/fontdialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The function-local static exists from the first call on, whatever the order in which static
// objects are built. It is empty until setKeyboardButtonSetup fills it.
std::function<void(QToolButton *)> &fontdialogKeyboardSetup()
{
    static std::function<void(QToolButton *)> setup;
    return setup;
}

} // namespace

void Ui_FontDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FontDialog"));
    dialog->resize(470, 450);
    dialog->setWindowTitle(QCoreApplication::translate("FontDialog", "Font"));
    verticalLayout_5 = new QVBoxLayout(dialog);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayoutFamily = new QVBoxLayout;
    verticalLayoutFamily->setObjectName(QStringLiteral("verticalLayoutFamily"));
    verticalLayoutFamily->setSpacing(0);
    family = new QLineEdit(dialog);
    family->setObjectName(QStringLiteral("family"));
    // Key presses in this read-only field still have an effect: eventFilter applies them to the
    // family list.
    family->setReadOnly(true);
    verticalLayoutFamily->addWidget(family);
    families = new QListWidget(dialog);
    families->setObjectName(QStringLiteral("families"));
    verticalLayoutFamily->addWidget(families);
    horizontalLayout->addLayout(verticalLayoutFamily);
    verticalLayoutSize = new QVBoxLayout;
    verticalLayoutSize->setObjectName(QStringLiteral("verticalLayoutSize"));
    verticalLayoutSize->setSpacing(0);
    size = new QLineEdit(dialog);
    size->setObjectName(QStringLiteral("size"));
    size->setMaximumWidth(100);
    verticalLayoutSize->addWidget(size);
    sizes = new QListWidget(dialog);
    sizes->setObjectName(QStringLiteral("sizes"));
    sizes->setMaximumWidth(100);
    verticalLayoutSize->addWidget(sizes);
    horizontalLayout->addLayout(verticalLayoutSize);
    verticalLayout_5->addLayout(horizontalLayout);

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    verticalLayout_3 = new QVBoxLayout;
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    bold = new QCheckBox(QCoreApplication::translate("FontDialog", "Tučné"), dialog);
    bold->setObjectName(QStringLiteral("bold"));
    verticalLayout_3->addWidget(bold);
    italic = new QCheckBox(QCoreApplication::translate("FontDialog", "Kurzíva"), dialog);
    italic->setObjectName(QStringLiteral("italic"));
    verticalLayout_3->addWidget(italic);
    strikeout = new QCheckBox(QCoreApplication::translate("FontDialog", "Přeškrtnutí"), dialog);
    strikeout->setObjectName(QStringLiteral("strikeout"));
    verticalLayout_3->addWidget(strikeout);
    underline = new QCheckBox(QCoreApplication::translate("FontDialog", "Podtržení"), dialog);
    underline->setObjectName(QStringLiteral("underline"));
    verticalLayout_3->addWidget(underline);
    horizontalLayout_2->addLayout(verticalLayout_3);
    verticalLayout_4 = new QVBoxLayout;
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    preview = new QLabel(QStringLiteral("AaBbYyZz"), dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setMinimumSize(365, 55);
    preview->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    verticalLayout_4->addWidget(preview);
    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout_3->addWidget(keybButton);
    butCancel = new QPushButton(QCoreApplication::translate("FontDialog", "Storno"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout_3->addWidget(butCancel);
    butOK = new QPushButton(QCoreApplication::translate("FontDialog", "OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout_3->addWidget(butOK);
    verticalLayout_4->addLayout(horizontalLayout_3);
    horizontalLayout_2->addLayout(verticalLayout_4);
    verticalLayout_5->addLayout(horizontalLayout_2);
    // Has to follow the setObjectName calls, because slots are matched by those names. From here
    // on the constructor's own changes to lists and boxes run the slots too.
    QMetaObject::connectSlotsByName(dialog);
}

FontDialog::FontDialog(const QFont &initial, QWidget *parent, bool showBold, bool showItalic, bool showUnderline,
                       bool showStrikeout)
    : QDialog(parent), ui(new Ui_FontDialog), m_font(initial)
{
    ui->setupUi(this);
    // Read once per dialog, so a setup installed later reaches only dialogs built after it.
    if (fontdialogKeyboardSetup())
        fontdialogKeyboardSetup()(ui->keybButton);
    else
        ui->keybButton->hide();
    ui->preview->setFont(m_font);

    // Families in case-insensitive order; of two that differ only in case the
    // later one stays.
    QMap<QString, QString> byLower;
    const QStringList installed = QFontDatabase().families();
    for (const QString &name : installed)
        byLower.insert(name.toLower(), name);
    // Inserted last, so the initial font's spelling replaces an installed name that differs only
    // in case, and a family that is not installed still gets a row. The exact comparison below
    // relies on that.
    byLower.insert(initial.family().toLower(), initial.family());
    for (auto it = byLower.constBegin(); it != byLower.constEnd(); ++it) {
        if (it.value().isEmpty())
            continue;
        ui->families->addItem(it.value());
        if (it.value() == initial.family())
            ui->families->setCurrentRow(ui->families->count() - 1);
    }

    const int s = initial.pointSize();
    int first = 6;
    int last = 72;
    if (s > 5) {
        // Rounds up to a full ten so that the list reaches the size itself: 73 gives 82 / 10 * 10
        // = 80, while 80 and 200 stay as they are.
        if (s >= 73 && s <= 200)
            last = (s + 9) / 10 * 10;
    } else {
        // Sizes 1 to 5 begin the list themselves, so 3 gives 3 to 72. A font set in pixels reports
        // -1: the list then begins at 6 and no row is selected.
        first = s < 1 ? 6 : s;
    }
    for (int n = first; n <= last; ++n) {
        ui->sizes->addItem(QString::number(n));
        if (n == s)
            ui->sizes->setCurrentRow(ui->sizes->count() - 1);
    }
    // A larger size becomes one extra row instead of a very long list: 250 gives 6 to 72 and then
    // 250. The upper bound is nine digits, the length to which on_size_textChanged cuts its input.
    if (s >= 201 && s <= 999999999) {
        ui->sizes->addItem(QString::number(s));
        ui->sizes->setCurrentRow(ui->sizes->count() - 1);
    }

    // Checking a box runs its slot, so a weight of 63 enters m_font as 75 and an oblique style as
    // italic. A box that stays unchecked leaves m_font alone.
    ui->bold->setChecked(initial.weight() > 57);
    ui->italic->setChecked(initial.style() != QFont::StyleNormal);
    ui->strikeout->setChecked(initial.strikeOut());
    ui->underline->setChecked(initial.underline());
    // A hidden box keeps its state, so a style the caller does not offer still passes through to
    // the result.
    ui->bold->setVisible(showBold);
    ui->italic->setVisible(showItalic);
    ui->underline->setVisible(showUnderline);
    ui->strikeout->setVisible(showStrikeout);

    // adjustSize would change the height as well; the old one is put back so that only the width
    // follows the visible widgets.
    const int h = height();
    adjustSize();
    resize(sizeHint().width(), h);

    // The size field gets no filter, since digits typed there have to reach the field itself.
    ui->family->installEventFilter(this);
    ui->families->installEventFilter(this);
    ui->sizes->installEventFilter(this);
    // Closing a visible dialog rejects it, so getFont treats this button like the window's close
    // button.
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->butOK, &QPushButton::clicked, this, &QDialog::accept);
}

FontDialog::~FontDialog()
{
    delete ui;
}

void FontDialog::setKeyboardButtonSetup(std::function<void(QToolButton *)> setup)
{
    fontdialogKeyboardSetup() = std::move(setup);
}

void FontDialog::showPreview()
{
    ui->preview->setFont(m_font);
}

void FontDialog::on_families_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (!current)
        return;
    m_font.setFamily(current->text());
    ui->family->setText(current->text());
    ui->family->selectAll();
    showPreview();
}

// Writes the field only; m_font and the preview follow through on_size_textChanged.
void FontDialog::on_sizes_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (!current)
        return;
    ui->size->setText(current->text());
    ui->size->selectAll();
}

// Reduces the text to a number without leading zeros and takes it as the point size. Text not yet
// in that form is written back, which runs this slot again: "0a12b" becomes "12", and the second
// pass finds it equal and selects row 12.
void FontDialog::on_size_textChanged(const QString &text)
{
    int start = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) >= QLatin1Char('1') && text.at(i) <= QLatin1Char('9')) {
            start = i;
            break;
        }
    }
    // Without a digit from 1 to 9 there is no size: OK is disabled and m_font keeps its last one.
    // Clearing a non-empty field runs this slot once more with empty text, which ends here too.
    if (start < 0) {
        ui->butOK->setEnabled(false);
        ui->size->clear();
        const QSignalBlocker block(ui->sizes);
        ui->sizes->setCurrentRow(-1);
        return;
    }
    ui->butOK->setEnabled(true);
    QString digits = text.mid(start);
    // The cursor moves with the digits: back by the length of the cut prefix, then by one for each
    // character removed in front of it.
    int cursor = std::max(0, ui->size->cursorPosition() - start);
    for (int i = 1; i < digits.size();) {
        // isDigit also accepts the digits of other scripts; the limit of 128 leaves 0 to 9, which
        // toInt can read.
        if (digits.at(i).isDigit() && digits.at(i).unicode() < 128) {
            ++i;
            continue;
        }
        digits.remove(i, 1);
        if (i < cursor)
            --cursor;
    }
    // Nine digits give at most 999999999, which fits an int.
    digits.truncate(9);
    cursor = std::min(cursor, int(digits.size()));
    m_font.setPointSize(digits.toInt());
    showPreview();
    const QString written = QString::number(m_font.pointSize());
    if (written == text) {
        int row = -1;
        for (int i = ui->sizes->count() - 1; i >= 0; --i) {
            if (ui->sizes->item(i)->text() == written) {
                row = i;
                break;
            }
        }
        // Without the blocker the row change would write the field again and select its text while
        // the user is typing. A size that is not listed clears the selection with row -1.
        const QSignalBlocker block(ui->sizes);
        ui->sizes->setCurrentRow(row);
        return;
    }
    ui->size->setText(written);
    ui->size->setCursorPosition(cursor);
}

void FontDialog::on_bold_toggled(bool on)
{
    m_font.setWeight(on ? 75 : 50);
    showPreview();
}

void FontDialog::on_italic_toggled(bool on)
{
    m_font.setStyle(on ? QFont::StyleItalic : QFont::StyleNormal);
    showPreview();
}

void FontDialog::on_strikeout_toggled(bool on)
{
    m_font.setStrikeOut(on);
    showPreview();
}

void FontDialog::on_underline_toggled(bool on)
{
    m_font.setUnderline(on);
    showPreview();
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress
        || (watched != ui->family && watched != ui->families && watched != ui->sizes))
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QListWidget *list = watched == ui->sizes ? ui->sizes : ui->families;
    // The keypad flag is dropped so that Shift+Insert on the keypad counts as pasting too.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool paste = (key->key() == Qt::Key_V && mods == Qt::ControlModifier)
        || (key->key() == Qt::Key_Insert && mods == Qt::ShiftModifier);
    if (paste) {
        const QString pasted = QApplication::clipboard()->text().toLower();
        if (!pasted.isEmpty()) {
            for (int i = 0; i < list->count(); ++i) {
                // Compares as many leading characters as were pasted, ignoring case: "2" in a list
                // from 6 selects 20, the first row that begins with it.
                if (list->item(i)->text().left(pasted.size()).toLower() == pasted) {
                    list->setCurrentRow(i);
                    return true;
                }
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (!(mods & Qt::ControlModifier) && key->text().size() == 1 && list->count() > 1) {
        const QString letter = key->text().toLower();
        const bool backwards = mods & Qt::ShiftModifier;
        const int count = list->count();
        const int current = list->currentRow();
        // With a current row only the other rows are tried, without one all of them. For 5 rows
        // and row 4, forwards visits 0, 1, 2, 3 and backwards 3, 2, 1, 0.
        const int steps = current < 0 ? count : count - 1;
        int row = current;
        // Start values just outside the list, so that the first step lands on row 0 going forwards
        // or on the last row going backwards.
        if (current < 0)
            row = backwards ? count : -1;
        for (int k = 0; k < steps; ++k) {
            row = backwards ? (row - 1 + count) % count : (row + 1) % count;
            if (list->item(row)->text().toLower().startsWith(letter)) {
                list->setCurrentRow(row);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QFont FontDialog::getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title, bool showBold,
                          bool showItalic, bool showUnderline, bool showStrikeout)
{
    FontDialog dialog(initial, parent, showBold, showItalic, showUnderline, showStrikeout);
    dialog.setWindowTitle(title);
    const bool accepted = execModalDialog(&dialog) == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.currentFont() : initial;
}

void installFontDialog()
{
    setFontDialogRunner([](bool *ok, const QFont &initial, QWidget *parent, const QString &title, bool bold,
                           bool italic, bool strikeout, bool underline) {
        // The runner passes strikeout before underline, getFont takes underline before strikeout.
        // The swap has to stay: all four are bool, so the compiler would accept a wrong order.
        return FontDialog::getFont(ok, initial, parent, title, bold, italic, underline, strikeout);
    });
}

} // namespace zt
