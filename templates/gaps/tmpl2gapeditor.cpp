/*
 * Turns words of a text field into gaps and back, keeping the choices of each gap in a list whose
 * index is the link target in the text. Every command first runs locateGap, which walks the
 * field's HTML and leaves the range, its text and its gap number in the m_sel members. selectFound
 * then selects that range, and the slots that set or cancel a gap replace the selection, so they
 * rely on both steps having run. Cancelling a gap leaves its list in place, since removing one
 * would shift the numbers in later links. Changes to the text or cursor repeat the search to
 * update the buttons.
 */
#include "templates/gaps/tmpl2gapeditor.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/gaps/tmpl2genmath.h"
#include "templates/gaps/tmpl2options.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>

namespace zt {

namespace {

// The next-line character and the no-break space count as blanks too, so locateGap trims them from
// the ends of a range.
bool tmpl2gapeditorSpace(QChar c)
{
    return c.isSpace() || c.unicode() == 0x85 || c.unicode() == 0xA0;
}

} // namespace

Tmpl2GapEditor::Tmpl2GapEditor(QTextEdit *edit, QComboBox *mode, QPushButton *set, QPushButton *reset,
                               QWidget *dialog)
    : QObject(dialog), m_edit(edit), m_mode(mode), m_set(set), m_reset(reset), m_dialog(dialog)
{
    // The original labels are kept because mode 1 replaces them and leaving that mode must bring
    // them back.
    m_setText = set->text();
    m_resetText = reset->text();
    // Pasted text arrives plain and so cannot bring links of its own; the gaps made here go in
    // through insertHtml, which this setting does not affect.
    m_edit->setAcceptRichText(false);
    m_edit->setAutoFormatting(QTextEdit::AutoNone);
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    m_actChange = new QAction(tr("Změnit"), dialog);
    m_actChange->setObjectName(QStringLiteral("actChange"));
    m_actCancel = new QAction(tr("Zrušit"), dialog);
    m_actCancel->setObjectName(QStringLiteral("actCancel"));
    m_actMath = new QAction(tr("Matematika"), dialog);
    m_actMath->setObjectName(QStringLiteral("actMath"));
    connect(m_actChange, &QAction::triggered, this, &Tmpl2GapEditor::slot_zadatMoznosti);
    connect(m_actCancel, &QAction::triggered, this, &Tmpl2GapEditor::slot_zrusitMoznosti);
    connect(m_actMath, &QAction::triggered, this, &Tmpl2GapEditor::slot_generMath);
    connect(m_edit, &QWidget::customContextMenuRequested, this, &Tmpl2GapEditor::slot_contextMenu);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &Tmpl2GapEditor::slot_changed);
    connect(m_edit, &QTextEdit::textChanged, this, &Tmpl2GapEditor::slot_changed);
    connect(m_set, &QPushButton::clicked, this, &Tmpl2GapEditor::on_zadatButton_clicked);
    connect(m_reset, &QPushButton::clicked, this, &Tmpl2GapEditor::on_zrusitButton_clicked);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl2GapEditor::on_mode_currentIndexChanged);
}

// The gap lists are plain pointers owned by this object, including those the dialog filled from a
// file.
Tmpl2GapEditor::~Tmpl2GapEditor()
{
    deleteGapLists(m_gaps);
}

// In mode 1 the learner has no wrong choices to pick from, so a choice made from the selected text
// starts out as right.
bool Tmpl2GapEditor::onlyRight() const
{
    return m_mode->currentIndex() == 1;
}

// Finds the range a command would act on for the cursor range from..to, trimmed of blanks and
// widened to a whole gap where it touches one. In "1 + 2 = 3" with the 3 as a gap, a caret at 8
// gives start 8, end 9 and text "3". Start and end stay equal when there is nothing to act on, and
// m_selGap is -1 outside a gap.
void Tmpl2GapEditor::locateGap(int from, int to)
{
    m_selStart = m_selEnd = 0;
    m_selGap = -1;
    m_selText.clear();
    const QString html = m_edit->toHtml();
    const int body = html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return;
    const int bodyEnd = html.indexOf(QLatin1Char('>'), body);
    if (bodyEnd < 0)
        return;
    const int size = html.size();
    int i = bodyEnd + 1;
    // White space between the body tag and the first paragraph is not document text; counting it
    // would shift every position.
    while (i < size && tmpl2gapeditorSpace(html.at(i)))
        ++i;
    // Counts document positions passed so far. Tags add nothing, while the line break between two
    // paragraphs adds one, just as the paragraph end does in the editor.
    int pos = 0;
    QString pending;
    bool inLink = false;
    bool done = false;
    while (i < size) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const QStringRef after = html.midRef(i + 1);
            if (after.startsWith(QLatin1String("/a>"))) {
                // The range ends inside this link or at its edge, so the whole gap has been
                // collected and the search is over.
                if (to <= pos) {
                    m_selEnd = pos - pending.size();
                    return;
                }
                inLink = false;
                // The link lies wholly before the range, so its number is forgotten. If the range
                // began inside it and runs on, the number is kept.
                if (from >= pos)
                    m_selGap = -1;
                i += 4;
                continue;
            }
            if (after.startsWith(QLatin1String("a href=\""))) {
                inLink = true;
                // Only the first gap touched by the range counts. When the range starts at or
                // after the link's opening, the start moves back or stays at that opening, so a
                // caret within a gap takes in the whole word.
                if (m_selGap == -1) {
                    if (from >= pos) {
                        m_selStart = pos;
                        m_selText.clear();
                        pending.clear();
                    }
                    int number = 0;
                    // The digits start 9 characters after the tag's opening bracket. The cap keeps
                    // the next step within int: 100000000 * 10 + 9 still fits.
                    for (int d = i + 9; d < size && html.at(d).isDigit() && html.at(d).unicode() < 128; ++d)
                        number = qMin(number * 10 + (html.at(d).unicode() - '0'), 100000000);
                    m_selGap = number;
                }
            }
            const int close = html.indexOf(QLatin1Char('>'), i);
            if (close < 0)
                return;
            i = close + 1;
            continue;
        }
        // A bare caret has been passed and no link followed directly, so there is no gap to pick
        // up.
        if (!inLink && done)
            return;
        ++pos;
        QString character;
        // An entity such as &amp; is one position in the editor but several characters in the
        // HTML. It is kept in its escaped form, so m_selText is HTML source.
        if (c == QLatin1Char('&')) {
            const int semi = html.indexOf(QLatin1Char(';'), i);
            if (semi < 0)
                return;
            character = html.mid(i, semi - i + 1);
            i = semi + 1;
        } else {
            character = c;
            ++i;
        }
        // Leading blanks push the start forward. Later ones wait in pending and join the text only
        // when another visible character follows, so trailing blanks never enter it.
        if (tmpl2gapeditorSpace(c)) {
            if (m_selText.isEmpty())
                m_selStart = pos;
            else
                pending += character;
        } else {
            m_selText += pending + character;
            pending.clear();
        }
        if (!inLink) {
            // The range begins after this character, so all collected before it is dropped. For
            // "ab cd" with from 3 and to 5 this leaves start 3, then "cd" and end 5.
            if (pos == from) {
                m_selStart = pos;
                m_selText.clear();
                pending.clear();
            }
            if (pos >= to) {
                m_selEnd = pos - pending.size();
                // A bare caret goes on for one more step, because a gap may open right after it.
                if (from != to)
                    return;
                done = true;
            }
        }
    }
    m_selEnd = pos - pending.size();
}

// Runs after each cursor move and edit. Setting needs a non-empty range, cancelling also needs a
// gap in it.
void Tmpl2GapEditor::slot_changed()
{
    const QTextCursor cursor = m_edit->textCursor();
    locateGap(cursor.selectionStart(), cursor.selectionEnd());
    m_set->setEnabled(m_selStart < m_selEnd);
    m_reset->setEnabled(m_selStart < m_selEnd && m_selGap >= 0);
    if (onGapsPresent)
        onGapsPresent(m_edit->toHtml().contains(QLatin1String("<a")));
}

// Selects the found range so that a following insertHtml replaces it.
void Tmpl2GapEditor::selectFound()
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(m_selStart);
    cursor.setPosition(m_selEnd, QTextCursor::KeepAnchor);
    const int start = m_selStart, end = m_selEnd, gap = m_selGap;
    const QString text = m_selText;
    m_edit->setTextCursor(cursor);
    // Selecting runs slot_changed, which finds the same range again.
    m_selStart = start;
    m_selEnd = end;
    m_selGap = gap;
    m_selText = text;
}

void Tmpl2GapEditor::on_zadatButton_clicked()
{
    const QTextCursor cursor = m_edit->textCursor();
    locateGap(cursor.selectionStart(), cursor.selectionEnd());
    if (m_selStart < m_selEnd) {
        selectFound();
        slot_zadatMoznosti();
    }
}

void Tmpl2GapEditor::on_zrusitButton_clicked()
{
    const QTextCursor cursor = m_edit->textCursor();
    locateGap(cursor.selectionStart(), cursor.selectionEnd());
    if (m_selStart < m_selEnd && m_selGap >= 0) {
        selectFound();
        slot_zrusitMoznosti();
    }
}

// Edits the choices of the selected gap or makes a new gap. Expects the range to be found and
// selected already. The text and m_gaps change only after the dialog is accepted.
void Tmpl2GapEditor::slot_zadatMoznosti()
{
    const bool right = onlyRight();
    // A link number beyond the lists is treated like no gap: the range gets a new list and a new
    // number.
    const bool fresh = m_selGap < 0 || m_selGap >= m_gaps.size();
    std::unique_ptr<GapChoiceList> made;
    GapChoiceList *list = nullptr;
    int gap = m_selGap;
    if (fresh) {
        gap = m_gaps.size();
        // A run of gaps with the same choices needs them entered once: a new
        // gap starts from the last edited gap's choices, the first one from
        // the selected text.
        if (m_lastGap >= 0 && m_lastGap < m_gaps.size()) {
            made.reset(copyGapChoices(*m_gaps.at(m_lastGap)));
        } else {
            made.reset(new GapChoiceList);
            made->append(new GapChoice{m_selText, right});
        }
        list = made.get();
    } else {
        list = m_gaps.at(gap);
    }
    int result = QDialog::Rejected;
    {
        Tmpl2Options options(list, m_dialog, right);
        result = execModalDialog(&options);
    }
    if (result != QDialog::Accepted) {
        // The smart pointer frees only the list; the choices are separate objects and must be
        // deleted first.
        if (made)
            deleteGapChoices(*made);
        return;
    }
    QTextCursor cursor = m_edit->textCursor();
    // Taken before the insertion and stripped of link traits, because the cursor may stand in an
    // existing gap whose format would otherwise carry on.
    QTextCharFormat plain = cursor.charFormat();
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    plain.clearForeground();
    plain.setFontUnderline(false);
    // Replaces the selection with the link. The shown text is escaped, so a choice such as "a < b"
    // cannot turn into markup.
    cursor.insertHtml(QStringLiteral("<a href=\"") + QString::number(gap) + QStringLiteral("\">")
                      + gapDisplayText(*list).toHtmlEscaped() + QStringLiteral("</a>"));
    m_edit->setTextCursor(cursor);
    // Typing after the gap writes plain text, not more of the link.
    m_edit->setCurrentCharFormat(plain);
    m_lastGap = gap;
    // The list takes the index already written into the link, so nothing may be appended to m_gaps
    // between choosing that number and this line.
    if (made)
        m_gaps.append(made.release());
    if (onGapsPresent)
        onGapsPresent(true);
}

void Tmpl2GapEditor::slot_zrusitMoznosti()
{
    QTextCursor cursor = m_edit->textCursor();
    // m_selText holds no tags, so the link disappears, and its entities are decoded again on
    // insertion: "a &amp; b" returns as "a & b".
    cursor.insertHtml(m_selText);
    m_edit->setTextCursor(cursor);
}

// Inserts one paragraph per generated example, each with its result as a gap. With three lists
// present, 7 + 5 becomes "7 + 5 = 12" where 12 links to number 3, and the next example uses 4.
void Tmpl2GapEditor::slot_generMath()
{
    QList<MathExample> examples;
    {
        Tmpl2GenMath generator(m_dialog);
        if (execModalDialog(&generator) != QDialog::Accepted)
            return;
        examples = generateExamples(generator.settings);
    }
    QString html;
    for (const MathExample &example : examples) {
        const int gap = m_gaps.size();
        // The gap's one right choice is the example's result.
        auto *list = new GapChoiceList;
        list->append(new GapChoice{QString::number(example.result), true});
        m_gaps.append(list);
        html += QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                               "-qt-block-indent:0; text-indent:0px;\">");
        html += QString::number(example.first) + QLatin1Char(' ') + QLatin1Char(example.op) + QLatin1Char(' ')
                + QString::number(example.second) + QStringLiteral(" = <a href=\"") + QString::number(gap)
                + QStringLiteral("\">") + QString::number(example.result) + QStringLiteral("</a>");
        html += QStringLiteral("</p>\n");
    }
    // All examples go in with one insertion at the cursor, replacing a selection if there is one.
    m_edit->textCursor().insertHtml(html);
    if (onGapsPresent)
        onGapsPresent(true);
}

// Returns a menu the caller must delete, or null when there is nothing to offer. Deleting it
// leaves the three actions alive, since they belong to the dialog.
QMenu *Tmpl2GapEditor::contextMenuAt(const QPoint &point)
{
    const int click = m_edit->cursorForPosition(point).position();
    const QTextCursor cursor = m_edit->textCursor();
    int from = cursor.selectionStart();
    int to = cursor.selectionEnd();
    // A click outside the selection asks about the clicked place, not about the selected text.
    if (click < from || click > to)
        from = to = click;
    locateGap(from, to);
    const bool typing = onlyRight();
    // A bare click on ordinary text does not count; it has to hit a gap, or there has to be a
    // selection.
    const bool found = m_selStart < m_selEnd && (from != to || m_selGap >= 0);
    if (!found && !typing)
        return nullptr;
    auto *menu = new QMenu(m_edit);
    menu->setObjectName(QStringLiteral("gapMenu"));
    if (found) {
        selectFound();
        m_actCancel->setEnabled(m_selGap >= 0);
        menu->addAction(m_actChange);
        menu->addAction(m_actCancel);
    }
    if (typing) {
        QMenu *generate = menu->addMenu(tr("Generuj"));
        generate->addAction(m_actMath);
    }
    return menu;
}

void Tmpl2GapEditor::slot_contextMenu(const QPoint &point)
{
    const std::unique_ptr<QMenu> menu(contextMenuAt(point));
    // The point is in the viewport's coordinates, as for every scroll area.
    if (menu)
        menu->exec(m_edit->viewport()->mapToGlobal(point));
}

// Mode 1 uses shorter button texts; the other modes share the remembered ones.
void Tmpl2GapEditor::on_mode_currentIndexChanged(int index)
{
    if (index == 1) {
        m_set->setText(tr("Zadat"));
        m_reset->setText(tr("Zrušit"));
    } else {
        m_set->setText(m_setText);
        m_reset->setText(m_resetText);
    }
}

} // namespace zt
