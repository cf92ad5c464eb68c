/*
 * Keeps the marked words of a question box in step with one model per choice group. The number in
 * a link's address is the key of its model in m_groups, so the text and the models are joined by
 * that number alone. cursorMoved turns the text cursor into a place in the HTML, the place into an
 * id, and the id into the model that the table and the controls show. Changes made there go
 * straight into the model behind m_current. Saving passes the HTML and the models together to
 * tmpl17QuestionContent.
 */
#include "templates/animfill/tmpl17choices.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/widgets/lineeditval.h"
#include "templates/frame/configformwidgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace zt {

namespace {

// The lazy match ends at the nearest closing tag. A greedy one would take two links on one line as
// a single match and report the first id for both.
const QRegularExpression &tmpl17choicesLink()
{
    static const QRegularExpression link(QStringLiteral("<a\\s+href=\"(\\d+)\">.+?</a>"),
                                         QRegularExpression::CaseInsensitiveOption);
    return link;
}

} // namespace

// m_current is never null: it points to m_empty until a group is shown. The other methods
// therefore compare with the address of m_empty to learn whether a group is chosen.
Tmpl17ChoiceEditor::Tmpl17ChoiceEditor(QWidget *owner, const QDir &exerciseDir, const Tmpl17ChoiceWidgets &widgets)
    : QObject(owner), m_owner(owner), m_exerciseDir(exerciseDir), m_w(widgets), m_table(widgets.table),
      m_current(&m_empty)
{
    m_imageTitle = tr("Zvol obrázek");
    m_imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
}

// m_empty is a member and goes with the editor while the table may still be showing it. The
// QPointer reads null if the table was deleted first.
Tmpl17ChoiceEditor::~Tmpl17ChoiceEditor()
{
    // The table must not show a group that is going.
    if (m_table)
        m_table->setModel(nullptr);
}

void Tmpl17ChoiceEditor::setupWidgets()
{
    // The model comes first, because the header has no sections to size or fix until a model gives
    // it columns.
    m_w.table->setModel(&m_empty);
    m_w.table->setItemDelegateForColumn(1, &m_delegate);
    const QSize iconSize = m_w.add->iconSize();
    const QPixmap plus = plusIconPixmap(iconSize.width(), iconSize.height());
    QIcon icon(plus);
    icon.addPixmap(QPixmap::fromImage(fadedGrayImage(plus.toImage())), QIcon::Disabled);
    m_w.add->setIcon(icon);
    // The position in this list is the number kept in the group's animation, so "Kmitání vert. 1"
    // is stored as 3. Reordering the entries would change the meaning of stored groups.
    const QStringList entries{tr("Bez animace"),      tr("Kmitání horiz. 1"), tr("Kmitání horiz. 2"),
                              tr("Kmitání vert. 1"),  tr("Kmitání vert. 2"),  tr("Kmitání zoom 1"),
                              tr("Kmitání zoom 2"),   tr("Rotace 1"),         tr("Rotace 2")};
    m_w.animation->addItems(entries);
    m_w.animation->setMinimumWidth(m_w.animation->sizeHint().width());
    QHeaderView *header = m_w.table->horizontalHeader();
    m_w.table->setColumnWidth(0, 40);
    m_w.table->setColumnWidth(1, 30);
    m_w.table->setColumnWidth(2, 200);
    m_w.table->setColumnWidth(3, 200);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setStretchLastSection(true);
}

// Qt offers no way from a cursor to an offset in toHtml, so a probe number is typed into a copy at
// the cursor and searched for in the copy's HTML. The result is -1 when the probe is not found.
int Tmpl17ChoiceEditor::htmlPosOfCursor(const QTextCursor &cursor, QString *html) const
{
    const QString before = m_w.question->document()->toHtml();
    // The probe must not occur in the HTML beforehand, be it in the text, a style or a link, or
    // the search could hit the wrong place. With m_lastId = 3 the count starts at 9; if a 9 occurs
    // somewhere, 10 is tried next.
    int number = m_lastId + 6;
    while (before.contains(QString::number(number)))
        ++number;
    const QString probe = QString::number(number);
    std::unique_ptr<QTextDocument> copy(m_w.question->document()->clone());
    QTextCursor at(copy.get());
    // The last character of a document is its closing paragraph mark, and a cursor cannot stand
    // behind it.
    at.setPosition(qBound(0, cursor.position(), copy->characterCount() - 1));
    at.insertText(probe);
    QString text = copy->toHtml();
    const int position = text.indexOf(probe);
    // Without the probe, the HTML handed back matches the returned position again.
    if (position >= 0)
        text.remove(position, probe.size());
    if (html)
        *html = text;
    return position;
}

// Both ends count as inside: a link from 10 to 40 is found for positions 10 to 40, so a cursor
// right behind the word still selects it. Where two links touch, the earlier one wins.
int Tmpl17ChoiceEditor::choiceIdAt(const QString &html, int position)
{
    QRegularExpressionMatchIterator it = tmpl17choicesLink().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > position)
            break;
        if (m.capturedEnd() >= position)
            return m.captured(1).toInt();
    }
    return -1;
}

void Tmpl17ChoiceEditor::cursorMoved()
{
    const QTextCursor cursor = m_w.question->textCursor();
    QString html;
    const int position = htmlPosOfCursor(cursor, &html);
    m_selectedId = position < 0 ? -1 : choiceIdAt(html, position);
    // A selection can become a new group, and a cursor in a marked word can add a row to its
    // group. Elsewhere the button has nothing to do.
    m_w.add->setEnabled(cursor.hasSelection() || m_selectedId != -1);
    showChoiceGroup();
}

void Tmpl17ChoiceEditor::setControlsEnabled(bool enabled)
{
    m_w.background->setEnabled(enabled);
    m_w.animation->setEnabled(enabled);
    m_w.font->setEnabled(enabled);
    m_w.table->setEnabled(enabled);
}

// An id without a model, -1 included, gives a null pointer from the hash and is shown as the empty
// state.
void Tmpl17ChoiceEditor::showChoiceGroup()
{
    Tmpl17Model *group = m_groups.value(m_selectedId);
    if (!group) {
        m_current = &m_empty;
        setControlsEnabled(false);
        m_w.background->setStyleSheet(QStringLiteral("background: gray"));
        m_w.animation->setCurrentIndex(0);
    } else {
        // m_current is switched before the animation list is set, so an animationChanged set off
        // by that writes to the group now shown and not to the one just left.
        m_current = group;
        setControlsEnabled(true);
        m_w.background->setStyleSheet(QStringLiteral("background: ") + group->background.name());
        m_w.animation->setCurrentIndex(qBound(0, group->animation, m_w.animation->count() - 1));
    }
    if (m_w.table->model() != m_current)
        m_w.table->setModel(m_current);
    for (int row = m_current->rows.size() - 1; row >= 0; --row)
        setRowWidgets(row);
}

// The editors work on the addresses of the record's own fields. After rows have moved, they must
// be pointed to the record now in their row, or typing would change another one. A row that lacks
// either editor gets a new pair, which the table then owns.
void Tmpl17ChoiceEditor::setRowWidgets(int row)
{
    Tmpl17ModelRow *record = m_current->row(row);
    if (!record)
        return;
    auto *value = qobject_cast<LineEditVal *>(m_w.table->indexWidget(m_current->index(row, 2)));
    auto *picture = qobject_cast<FileSelect *>(m_w.table->indexWidget(m_current->index(row, 3)));
    const QString name = QStringLiteral("choiceValue%1").arg(row);
    if (value && picture) {
        value->setObjectName(name);
        value->setValue(&record->value);
        picture->setValue(&record->picture);
        return;
    }
    m_w.table->setRowHeight(row, 27);
    value = new LineEditVal(&record->value);
    value->setObjectName(name);
    m_w.table->setIndexWidget(m_current->index(row, 2), value);
    m_w.table->setIndexWidget(m_current->index(row, 3),
                              new FileSelect(&record->picture, m_imageTitle, &lastImageFolder(), m_imageFilter,
                                             m_exerciseDir, QStringLiteral("images"), 800, 600));
}

void Tmpl17ChoiceEditor::addChoice()
{
    if (m_selectedId == -1) {
        QTextCursor cursor = m_w.question->textCursor();
        if (!cursor.hasSelection())
            return;
        const QString text = cursor.selectedText();
        const int id = ++m_lastId;
        // The inserted link replaces the selection. Escaping keeps a text like a<b as text instead
        // of opening a tag.
        cursor.insertHtml(QStringLiteral("<a href=\"%1\">").arg(id) + text.toHtmlEscaped() + QLatin1String("</a>"));
        auto *group = new Tmpl17Model(m_owner);
        group->appendRow(text, QString());
        delete m_groups.value(id);
        m_groups.insert(id, group);
        // Inserting the link may already have run cursorMoved, before the group was in m_groups.
        // The new group is therefore selected and shown explicitly.
        m_selectedId = id;
        showChoiceGroup();
        setRowWidgets(0);
        return;
    }
    if (m_current == &m_empty)
        return;
    m_current->appendRow(QString(), QString());
    m_current->rowsRearranged();
    const int row = m_current->rows.size() - 1;
    setRowWidgets(row);
    // The table shows a few rows: the new one comes into view to be typed.
    m_w.table->scrollTo(m_current->index(row, 2));
}

void Tmpl17ChoiceEditor::removeChoiceLinks(const QString &pattern)
{
    // Inverted greediness makes the plain .+ of the patterns lazy, so a match stops at its own
    // closing tags and does not swallow the text up to the last link.
    const QRegularExpression link(pattern, QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::InvertedGreedinessOption);
    QString html = m_w.question->toHtml();
    html.replace(link, QStringLiteral("\\1"));
    // Only the marking goes; the models stay in m_groups. They do no harm to the saved content,
    // since tmpl17QuestionContent writes a group just where its link stands.
    m_w.question->setHtml(html);
}

void Tmpl17ChoiceEditor::resetAll()
{
    // toHtml puts the text of a link into a styled span, so the pattern takes off both and keeps
    // the inner text.
    removeChoiceLinks(QStringLiteral("<a\\s+href=\"\\d*\"><span\\s[^>]*>(.+)</span></a>"));
}

void Tmpl17ChoiceEditor::resetSelected()
{
    if (m_selectedId < 0)
        return;
    removeChoiceLinks(QStringLiteral("<a\\s+href=\"%1\"><span\\s[^>]*>(.+)</span></a>").arg(m_selectedId));
}

void Tmpl17ChoiceEditor::tableClicked(const QModelIndex &index)
{
    if (!index.isValid() || m_current == &m_empty)
        return;
    const int i = index.row();
    if (index.column() == 0) {
        // A group keeps at least one row.
        if (m_current->rows.size() <= 1)
            return;
        if (modalWarning(m_owner, tr("Smazání volby"), tr("Smazat řádek?"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        m_current->removeRowAt(i);
        m_current->rowsRearranged();
        if (i < m_current->rows.size()) {
            // The right answer moves up with its row: with row 3 right, deleting row 1 makes it
            // row 2. If the right row itself goes, the one that takes its place becomes right, or
            // the new last row if it was the last.
            if (i < m_current->correctRow)
                --m_current->correctRow;
            for (int row = i; row < m_current->rows.size(); ++row)
                setRowWidgets(row);
        } else if (m_current->correctRow >= m_current->rows.size()) {
            m_current->correctRow = m_current->rows.size() - 1;
        }
        m_current->correctColumnChanged();
    } else if (index.column() == 1) {
        // Both cells are reported, the old one to lose its mark and the new one to gain it.
        const int previous = m_current->correctRow;
        m_current->correctRow = i;
        m_current->cellChanged(m_current->index(previous, 1));
        m_current->cellChanged(index);
    }
}

void Tmpl17ChoiceEditor::chooseBackground(const QString &title)
{
    const QColor colour = modalGetColor(m_current->background, m_owner, title);
    if (!colour.isValid())
        return;
    m_current->background = colour;
    m_w.background->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

void Tmpl17ChoiceEditor::animationChanged(int index)
{
    // With no group chosen this lands in m_empty, which is not in m_groups and so is not saved.
    m_current->animation = index;
}

void Tmpl17ChoiceEditor::chooseGroupFont()
{
    chooseFont(m_current->font, m_owner);
}

QString Tmpl17ChoiceEditor::questionContent() const
{
    return tmpl17QuestionContent(m_w.question->toHtml(), m_groups);
}

void Tmpl17ChoiceEditor::load(const Tmpl17ReadResult &read, int lastId)
{
    // The groups go in before the text, because setting the HTML can move the cursor and have the
    // ids looked up.
    for (const Tmpl17ReadGroup &g : read.groups) {
        Tmpl17Model *group = Tmpl17Model::fromRead(g, m_owner);
        delete m_groups.value(g.id);
        m_groups.insert(g.id, group);
    }
    // addChoice counts on from here, so a new group cannot take the id of a loaded one.
    m_lastId = lastId;
    if (read.questionRead)
        m_w.question->setHtml(read.questionHtml);
}

} // namespace zt
