/*
 * Edits the texts of a fill-in game, one QTextEdit per tab, together with its colours, font,
 * pictures and positions. A gap is an anchor in the text whose href is the position of its
 * Game6Option in that text's options list. m_texts runs parallel to the tabs, and m_current is the
 * index of the text being edited, or -1. Each cursor move and each click on the set or delete
 * button runs analyseSelection, which leaves its result in the m_sel fields; the buttons' state,
 * gapRange and the edits are taken from there, so it has to run first.
 */
#include "games/fillin/game6dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "document/scrivofile.h"
#include "games/caterpillar/game1choosers.h"
#include "games/fillin/game6dialoganswers.h"
#include "games/items/gameclasses.h"
#include "scene/items/graphicsfileitem.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace zt {

namespace {

// One character of a text as the selection analysis walks it: paragraph
// boundaries included, each with the number of the gap it lies in (-1 outside).
struct Game6Char {
    QChar c;
    int gap;
};

// The index of an entry equals its position in the document, which is what lets the callers hand
// indexes to QTextCursor. Each paragraph break takes one entry: "ab" and "c" in two paragraphs
// give four, with "c" at 3. A break carries -1, so a run of one gap number ends with its
// paragraph.
QVector<Game6Char> game6Chars(const QTextDocument *document)
{
    QVector<Game6Char> chars;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            chars.append({QChar::ParagraphSeparator, -1});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const int gap = format.isAnchor() ? game6GapNumber(format.anchorHref()) : -1;
            for (const QChar c : fragment.text())
                chars.append({c, gap});
        }
    }
    return chars;
}

// The number written into the href here is read back by game6GapNumber; the blue underline only
// shows the gap to the user.
QTextCharFormat game6GapFormat(int number)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(QString::number(number));
    format.setFontUnderline(true);
    format.setForeground(QColor(0x00, 0x00, 0xff));
    return format;
}

} // namespace

// Takes the leading ASCII digits: "12abc" gives 12. An href with no digit in front counts as gap
// 0, and a number too large for int gives -1, the value for text outside any gap.
int game6GapNumber(const QString &href)
{
    int digits = 0;
    while (digits < href.size() && href.at(digits).isDigit() && href.at(digits).unicode() < 128)
        ++digits;
    if (digits == 0)
        return 0;
    bool ok = false;
    const int number = href.left(digits).toInt(&ok);
    return ok ? number : -1;
}

QString game6ButtonStyle(const QColor &colour)
{
    // name() gives the colour as #rrggbb without its alpha, so 00aaff at alpha 0x88 is shown on
    // the button as plain #00aaff.
    return QStringLiteral("background: ") + colour.name();
}

Game6Dialog::Game6Dialog(const QDir &gameFolder, QWidget *parent)
    : GameConfigDialog(6, gameFolder, parent), m_ui(new Ui_Game6Dialog), m_folder(gameFolder)
{
    m_ui->setupUi(this);
    m_borderColour = QColor(0x60, 0x88, 0x6c);
    m_font = QApplication::font();
    m_textColour = QColor(Qt::black);
    m_bgColour = QColor(0x7f, 0xbe, 0x89);
    m_colours[Choice] = QColor(Qt::black);
    m_colours[ChoiceBg] = QColor(0x00, 0xaa, 0xff, 0x88);
    m_colours[Hover] = QColor(Qt::black);
    m_colours[HoverBg] = QColor(0xff, 0xaa, 0x00, 0x88);
    m_colours[Corrected] = QColor(Qt::red);
    m_colours[CorrectedBg] = QColor(Qt::transparent);
    m_colours[SelectText] = QColor(Qt::black);
    m_colours[SelectBg] = QColor(Qt::white);
    m_colours[SelectHover] = QColor(0xa0, 0xa0, 0xa4);
    m_ui->btnFontColor->setStyleSheet(game6ButtonStyle(m_textColour));
    m_ui->btnBgColor->setStyleSheet(game6ButtonStyle(m_bgColour));
    m_ui->btnBorderColor->setStyleSheet(game6ButtonStyle(m_borderColour));
    for (int colour = 0; colour < ColourCount; ++colour)
        colourButton(colour)->setStyleSheet(game6ButtonStyle(m_colours[colour]));

    addNewTabButton(m_ui->twLevels, tr("Add page"), [this]() { tabAdd(); });
    m_ui->twLevels->setTabsClosable(true);
    connect(m_ui->twLevels, &QTabWidget::tabCloseRequested, this, &Game6Dialog::tabClose);
    connect(m_ui->sbAnimLeft, QOverload<int>::of(&QSpinBox::valueChanged), this, &Game6Dialog::animWasEdited);
    connect(m_ui->sbAnimTop, QOverload<int>::of(&QSpinBox::valueChanged), this, &Game6Dialog::animWasEdited);

    // There must be a text before any file is read, so that the editing slots have a current
    // editor from the start.
    tabAdd();
    m_current = 0;
    on_btnTextFit_clicked();
    on_btnAnimFit_clicked();
}

Game6Dialog::~Game6Dialog()
{
    // This frees the records only; the editors are children of the tab widget and go with it.
    qDeleteAll(m_texts);
    delete m_ui;
}

QPushButton *Game6Dialog::colourButton(int colour) const
{
    switch (colour) {
    case Choice: return m_ui->btnChoiceColor;
    case ChoiceBg: return m_ui->btnChoiceBg;
    case Hover: return m_ui->btnHoverColor;
    case HoverBg: return m_ui->btnHoverBg;
    case Corrected: return m_ui->btnCorrectedColor;
    case CorrectedBg: return m_ui->btnCorrectedBg;
    case SelectText: return m_ui->btnSelectTextColor;
    case SelectBg: return m_ui->btnSelectBgColor;
    // SelectHover has no case of its own and comes through here, as would any new colour left
    // without one.
    default: return m_ui->btnSelectHoverColor;
    }
}

QTextEdit *Game6Dialog::textEditor(int index) const
{
    // With no tab left m_current is -1, which gives null here; the slots that edit text test for
    // that before they touch m_texts.
    return index >= 0 && index < m_texts.size() ? m_texts.at(index)->editor : nullptr;
}

QList<Game6Option> Game6Dialog::options(int index) const
{
    return index >= 0 && index < m_texts.size() ? m_texts.at(index)->options : QList<Game6Option>();
}

// --- The text tabs --------------------------------------------------------

void Game6Dialog::tabAdd()
{
    auto *editor = new QTextEdit();
    editor->setObjectName(QStringLiteral("textEdit"));
    editor->setAcceptRichText(false);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &Game6Dialog::textEdit_cursorPositionChanged);
    auto *text = new Game6Text;
    text->editor = editor;
    // The record goes into the list before the tab exists, because addTab can emit currentChanged
    // and its slot accepts only an index that m_texts already has.
    m_texts << text;
    m_ui->twLevels->addTab(editor, QString::number(m_texts.size()));
}

void Game6Dialog::tabClose(int index)
{
    if (index < 0 || index >= m_texts.size())
        return;
    // The record leaves the list before its tab goes, so that a currentChanged fired by removeTab
    // is checked against the shortened list. removeTab does not delete the page, hence the
    // deleteLater below.
    Game6Text *text = m_texts.takeAt(index);
    m_ui->twLevels->removeTab(index);
    text->editor->hide();
    text->editor->deleteLater();
    delete text;
    // The captions are positions: after the second of three tabs is closed, the one called "3"
    // becomes "2".
    renumberTabs();
    // The text shown now is the current one; with no tab left there is none
    // until one is added and chosen.
    if (!m_loading) {
        const int shown = m_ui->twLevels->currentIndex();
        m_current = shown >= 0 && shown < m_texts.size() ? shown : -1;
    }
}

void Game6Dialog::renumberTabs()
{
    for (int i = 0; i < m_ui->twLevels->count(); ++i)
        m_ui->twLevels->setTabText(i, QString::number(i + 1));
}

void Game6Dialog::clearTexts()
{
    // The tabs go first, while the records still hold the editors: removeTab only takes a page out
    // and leaves its deletion to the loop below.
    while (m_ui->twLevels->count() > 0)
        m_ui->twLevels->removeTab(0);
    for (Game6Text *text : m_texts) {
        text->editor->hide();
        text->editor->deleteLater();
    }
    qDeleteAll(m_texts);
    m_texts.clear();
}

void Game6Dialog::on_twLevels_currentChanged(int index)
{
    // While a file is being loaded, tabs come and go without moving the current text.
    if (m_loading)
        return;
    if (index >= 0 && index < m_texts.size())
        m_current = index;
    else if (index < 0)
        m_current = -1;
}

// --- The gaps -------------------------------------------------------------

void Game6Dialog::analyseSelection(int from, int to)
{
    QTextEdit *editor = textEditor(m_current);
    if (!editor)
        return;
    // Walks the whole text once and turns the selection from..to into m_selStart..m_selEnd,
    // without spaces at its ends and widened to take in whole any gap it cuts into. m_selOption
    // becomes the first gap touched, or -1. In a text with a gap at 3..6, a bare cursor at 4 gives
    // 3..6, and a selection 1..4 gives 1..6. Equal start and end mean there is nothing to work on.
    m_selStart = 0;
    m_selEnd = 0;
    m_selOption = -1;
    m_selText.clear();
    QString buffer;
    // A cursor at position 0 has no character before it to end the search, so the search starts
    // out as done; only a gap that begins right there is still taken.
    bool done = to == 0;
    int count = 0;
    const QVector<Game6Char> chars = game6Chars(editor->document());
    int previous = -1;
    for (int i = 0; i <= chars.size(); ++i) {
        // The extra turn after the last character counts as outside, so that a gap reaching the
        // end of the text is closed like any other.
        const int gap = i < chars.size() ? chars.at(i).gap : -1;
        if (previous != -1 && gap != previous) {
            // The end of a gap: count is the position after its last character.
            if (to <= count) {
                m_selEnd = count - buffer.size();
                return;
            }
            // A selection that begins after the gap leaves it out whole.
            if (from >= count) {
                m_selOption = -1;
                m_selStart = count;
                m_selText.clear();
                buffer.clear();
            }
        }
        // Only the first gap met is remembered, even if the selection covers several. When the
        // selection starts at or inside this gap, the start moves back to the gap's beginning and
        // the text collected so far is dropped.
        if (gap != -1 && gap != previous && m_selOption == -1) {
            m_selOption = gap;
            if (from >= count) {
                m_selStart = count;
                m_selText.clear();
                buffer.clear();
            }
        }
        previous = gap;
        if (i == chars.size())
            break;
        if (gap == -1 && done)
            return;
        ++count;
        const QChar c = chars.at(i).c;
        // Spaces in front move the start on; later ones wait in buffer and join the text only when
        // another character follows. In "one two x" a selection 3..8 covers " two ": the start
        // moves from 3 to 4, the last space stays in buffer, and the end becomes 8 - 1 = 7,
        // leaving "two".
        if (c.isSpace()) {
            if (m_selText.isEmpty())
                m_selStart = count;
            else
                buffer += c;
        } else {
            m_selText += buffer + c;
            buffer.clear();
        }
        // Inside a gap neither end of the selection is looked at; that is settled at the gap's
        // borders, which keeps a gap from being split.
        if (gap != -1)
            continue;
        if (count == from) {
            m_selStart = count;
            m_selText.clear();
            buffer.clear();
        }
        if (count >= to) {
            m_selEnd = count - buffer.size();
            if (from != to)
                return;
            // A bare cursor does not stop here: a gap may begin right behind it. If the next
            // character is outside any gap, the search ends there with an empty range.
            done = true;
        }
    }
    // Reached when the text runs out first, as with an empty text or a bare cursor at the very
    // end.
    m_selEnd = count - buffer.size();
}

bool Game6Dialog::gapRange(int number, int *begin, int *end) const
{
    QTextEdit *editor = textEditor(m_current);
    if (!editor)
        return false;
    // Finds the full extent of a gap, including spaces at its ends that analyseSelection trims
    // away. The same number can stand in several places, for instance with plain text between
    // them, so the run that touches the selection is the one taken. On false, begin and end are
    // left alone.
    const QVector<Game6Char> chars = game6Chars(editor->document());
    int i = 0;
    while (i < chars.size()) {
        if (chars.at(i).gap != number) {
            ++i;
            continue;
        }
        int j = i;
        while (j < chars.size() && chars.at(j).gap == number)
            ++j;
        if (j >= m_selStart && i <= m_selEnd) {
            *begin = i;
            *end = j;
            return true;
        }
        i = j;
    }
    return false;
}

void Game6Dialog::textEdit_cursorPositionChanged()
{
    QTextEdit *editor = textEditor(m_current);
    if (!editor) {
        m_ui->btnSet->setEnabled(false);
        m_ui->btnDel->setEnabled(false);
        return;
    }
    const QTextCursor cursor = editor->textCursor();
    // The anchor lies behind the position when the user selects backwards, so the two are put in
    // order first.
    analyseSelection(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    const bool range = m_selStart < m_selEnd;
    m_ui->btnSet->setEnabled(range);
    m_ui->btnDel->setEnabled(range && m_selOption != -1);
}

void Game6Dialog::on_btnSet_clicked()
{
    QTextEdit *editor = textEditor(m_current);
    if (!editor)
        return;
    Game6Text *text = m_texts.at(m_current);
    QTextCursor cursor = editor->textCursor();
    analyseSelection(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    if (m_selStart >= m_selEnd)
        return;
    // A number beyond the options list has no answers to edit; such a gap is set up as a new one
    // with the next free number.
    const bool existing = m_selOption >= 0 && m_selOption < text->options.size();
    int number = text->options.size();
    QString gapText = m_selText;
    QList<Game6Answer> answers;
    if (existing) {
        // The whole range becomes the gap again, with the gap's own
        // characters as the editor shows them.
        number = m_selOption;
        int gapBegin = 0;
        int gapEnd = 0;
        if (!gapRange(number, &gapBegin, &gapEnd))
            return;
        QTextCursor gap(editor->document());
        gap.setPosition(gapBegin);
        gap.setPosition(gapEnd, QTextCursor::KeepAnchor);
        gapText = gap.selectedText();
        answers = text->options.at(number).answers;
    }
    cursor.setPosition(m_selStart);
    cursor.setPosition(m_selEnd, QTextCursor::KeepAnchor);
    // A gap stays on one line.
    gapText.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    // A paragraph break inside the gap would split it into two runs for game6Chars.
    gapText.replace(QChar::LineSeparator, QLatin1Char(' '));
    // Shows the range while the answers are edited. This can fire textEdit_cursorPositionChanged,
    // which writes the m_sel fields again, so number, gapText and the cursor's range have to be
    // fixed before this line.
    editor->setTextCursor(cursor);

    std::unique_ptr<Game6DialogAnswers> dialog(new Game6DialogAnswers(answers, this));
    dialog->setMode(m_ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("fix"));
    // Up to here neither the text nor the options have changed, so a cancelled dialog leaves the
    // gap as it was.
    if (execModalDialog(dialog.get()) != QDialog::Accepted)
        return;
    cursor.insertText(gapText, game6GapFormat(number));
    // Without this, text typed next could carry on the gap's anchor and become part of it.
    editor->setCurrentCharFormat(QTextCharFormat());
    Game6Option option;
    option.text = gapText;
    option.answers = dialog->answers();
    if (existing)
        text->options[number] = option;
    else
        text->options << option;
}

void Game6Dialog::on_btnDel_clicked()
{
    QTextEdit *editor = textEditor(m_current);
    if (!editor)
        return;
    QTextCursor cursor = editor->textCursor();
    analyseSelection(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    if (m_selStart >= m_selEnd)
        return;
    cursor.setPosition(m_selStart);
    cursor.setPosition(m_selEnd, QTextCursor::KeepAnchor);
    // The same characters go back in without the anchor. The option stays in the list: anchors
    // hold list positions, so removing entry 1 of three would leave the anchor "2" pointing past
    // the end.
    cursor.insertText(m_selText, QTextCharFormat());
}

// --- Settings -------------------------------------------------------------

void Game6Dialog::on_btnOk_clicked()
{
    // A file that cannot be written keeps the dialog open.
    storeAndAccept();
}

void Game6Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game6Dialog::on_btnFontSelect_clicked()
{
    chooseFont(m_font, this);
}

void Game6Dialog::chooseColour(QColor &colour, QPushButton *button, const QString &title, bool alpha)
{
    const QColor chosen = modalGetColor(colour, this, title,
                                        alpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions());
    // A cancelled colour dialog gives an invalid colour; the old one and its button then stay.
    if (!chosen.isValid())
        return;
    colour = chosen;
    button->setStyleSheet(game6ButtonStyle(colour));
}

void Game6Dialog::on_btnFontColor_clicked()
{
    chooseColour(m_textColour, m_ui->btnFontColor, tr("Zvol barvu písma"), false);
}

void Game6Dialog::on_btnBgColor_clicked()
{
    chooseColour(m_bgColour, m_ui->btnBgColor, tr("Zvol barvu pozadí"), true);
}

void Game6Dialog::on_btnBorderColor_clicked()
{
    chooseColour(m_borderColour, m_ui->btnBorderColor, tr("Zvol barvu obrysu"), true);
}

void Game6Dialog::on_btnChoiceColor_clicked()
{
    chooseColour(m_colours[Choice], m_ui->btnChoiceColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnChoiceBg_clicked()
{
    chooseColour(m_colours[ChoiceBg], m_ui->btnChoiceBg, tr("Zvol pozadí textu"), true);
}

void Game6Dialog::on_btnHoverColor_clicked()
{
    chooseColour(m_colours[Hover], m_ui->btnHoverColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnHoverBg_clicked()
{
    chooseColour(m_colours[HoverBg], m_ui->btnHoverBg, tr("Zvol pozadí textu"), true);
}

void Game6Dialog::on_btnCorrectedColor_clicked()
{
    chooseColour(m_colours[Corrected], m_ui->btnCorrectedColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnCorrectedBg_clicked()
{
    chooseColour(m_colours[CorrectedBg], m_ui->btnCorrectedBg, tr("Zvol pozadí textu"), true);
}

void Game6Dialog::on_btnSelectTextColor_clicked()
{
    chooseColour(m_colours[SelectText], m_ui->btnSelectTextColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnSelectBgColor_clicked()
{
    chooseColour(m_colours[SelectBg], m_ui->btnSelectBgColor, tr("Zvol barvu pozadí"), true);
}

void Game6Dialog::on_btnSelectHoverColor_clicked()
{
    chooseColour(m_colours[SelectHover], m_ui->btnSelectHoverColor, tr("Zvol barvu pozadí"), true);
}

void Game6Dialog::chooseImage(QLineEdit *field)
{
    bool chosen = false;
    // The field takes the result only when chosen was set, so its old path survives otherwise.
    const QString stored = game1ChooseImageFile(this, m_folder, tr("Zvol obrázek"), &chosen);
    if (chosen)
        field->setText(stored);
}

void Game6Dialog::on_btnBgAdd_clicked()
{
    chooseImage(m_ui->bg);
}

void Game6Dialog::on_btnAnimNeutralAdd_clicked()
{
    chooseImage(m_ui->animNeutral);
}

void Game6Dialog::on_btnAnimCorrectAdd_clicked()
{
    chooseImage(m_ui->animCorrect);
}

void Game6Dialog::on_btnAnimWrongAdd_clicked()
{
    chooseImage(m_ui->animWrong);
}

void Game6Dialog::on_btnBgReset_clicked()
{
    m_ui->bg->clear();
}

void Game6Dialog::on_btnAnimNeutralReset_clicked()
{
    m_ui->animNeutral->clear();
}

void Game6Dialog::on_btnAnimCorrectReset_clicked()
{
    m_ui->animCorrect->clear();
}

void Game6Dialog::on_btnAnimWrongReset_clicked()
{
    m_ui->animWrong->clear();
}

void Game6Dialog::on_rbFix_toggled(bool checked)
{
    m_ui->cbPunCross->setEnabled(checked);
}

void Game6Dialog::on_btnTextFit_clicked()
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const int width = document->actPageWidth();
    const int height = document->actPageHeight();
    // The text gets 90 % of the page width, centred, and half its height: a page of 1000 by 800
    // gives left 50, top 160, width 900 and height 400. Fractions are cut off.
    m_ui->sbTextLeft->setValue(int(width * 0.05));
    m_ui->sbTextTop->setValue(int(height * 0.2));
    m_ui->sbTextWidth->setValue(int(width * 0.9));
    m_ui->sbTextHeight->setValue(int(height * 0.5));
}

void Game6Dialog::on_btnAnimFit_clicked()
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const int width = document->actPageWidth();
    const int height = document->actPageHeight();
    m_ui->sbAnimLeft->setValue(int(width * 0.75));
    m_ui->sbAnimTop->setValue(int(height * 0.75));
    // Both sides come from the page height, which keeps the area square: 160 by 160 at 750, 600 on
    // a page of 1000 by 800.
    m_ui->sbAnimWidth->setValue(int(height * 0.2));
    m_ui->sbAnimHeight->setValue(int(height * 0.2));
}

void Game6Dialog::animWasEdited()
{
    // valueChanged also fires when code sets a new value, so the fit button raises this flag just
    // as typing does.
    m_positionSet = true;
}

int runGame6Dialog(const QString &configPath, GraphicsFileItem *item)
{
    // Over the main window, run from the game or its icon on the page.
    std::unique_ptr<Game6Dialog> dialog(new Game6Dialog(QFileInfo(configPath).dir(), gameConfiguratorParent()));
    // The result is not needed here: the dialog opens even after a failed reading, and
    // m_readInPart makes OK ask before it replaces a file that was not read whole. Only the folder
    // of configPath counts, since the frame builds the file name from the game number.
    dialog->loadConfig();
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

} // namespace zt
