/*
 * Fills and edits the table of pictures chosen for the search game, ten to a page, together with
 * the form around it. m_entries owns the whole list; showPage puts the pointers of one page into
 * the model and addRow builds the widgets of each row, so a change to the list has to be followed
 * by showPage. Row buttons carry their row number, which entryOfRow turns into a place in
 * m_entries. Names and snap marks go into the document as soon as they are chosen, while values,
 * companion marks and settings wait until the dialog is accepted.
 */
#include "games/search/game2dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/pictures/imagehelpers.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/lists/showmedialist.h"
#include "document/scrivofile.h"
#include "games/search/game2dialogedit.h"
#include "games/search/game2dialogmodel.h"
#include "games/search/game2entry.h"
#include "games/search/game2marks.h"
#include "scene/items/itemimages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace zt {

namespace {

// The property under which a row's buttons keep their row on the shown page, 0 to 9, not the
// position in m_entries.
const char *const kGame2RowProperty = "game2";

// HexRgb leaves the alpha out, so the swatch of a half-transparent red, #80ff0000, is painted as
// #ff0000.
QString game2dialogStyle(const QColor &colour)
{
    return QStringLiteral("background: ") + colour.name(QColor::HexRgb);
}

int game2dialogCurrentPage()
{
    ScrivoFile *document = currentDocument();
    return document ? document->actPageId() : -1;
}

void game2dialogError(const QString &text)
{
    modalInformation(nullptr, Game2Dialog::tr("Chyba"), text);
}

} // namespace

Game2Dialog::Game2Dialog(const QDir &gameFolder, QWidget *parent)
    : GameConfigDialog(2, gameFolder, parent), ui(new Ui_Game2Dialog), m_gameDir(gameFolder),
      m_menuBackground(QColor(0xff, 0xff, 0xff, 0xff)), m_menuTextColor(QColor(0, 0, 0, 0xff))
{
    ui->setupUi(this);
    m_tableView = ui->tableView;
    m_model = new Game2DialogModel(this);
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->hide();
    // Set after setModel, as the header has no columns before that. fitColumns takes these two
    // widths as fixed and shares out the rest.
    m_tableView->setColumnWidth(0, 24);
    m_tableView->setColumnWidth(6, 150);
    showPage(0);
}

Game2Dialog::~Game2Dialog()
{
    // Takes back a highlight still set by markRow, since its id and flag are lost with the dialog.
    restoreMarkedItem();
    qDeleteAll(m_entries);
    delete ui;
}

bool Game2Dialog::loadConfig()
{
    const bool read = GameConfigDialog::loadConfig();
    // The reader fills only m_entries and the form, so the table has to be rebuilt afterwards,
    // even when the reading failed part of the way.
    showPage(0);
    return read;
}

void Game2Dialog::on_pgFirst_clicked()
{
    showPage(0);
}

void Game2Dialog::on_pgPrev_clicked()
{
    showPage(m_currentPage - 1);
}

void Game2Dialog::on_pgNext_clicked()
{
    showPage(m_currentPage + 1);
}

void Game2Dialog::on_pgLast_clicked()
{
    // May name an empty page: 20 entries give page 2, from which showPage steps back to page 1,
    // while 23 give page 2 with three rows.
    showPage(m_entries.size() / 10);
}

void Game2Dialog::on_typeMenu_toggled(bool checked)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->menuLeft), static_cast<QWidget *>(ui->menuTop),
                            static_cast<QWidget *>(ui->menuWidth), static_cast<QWidget *>(ui->header),
                            static_cast<QWidget *>(ui->menuColor), static_cast<QWidget *>(ui->menuFontColor)})
        widget->setEnabled(checked);
}

void Game2Dialog::on_headerFont_clicked()
{
    chooseFont(m_headerTextFont, this, false, false, 0, 0);
}

void Game2Dialog::on_menuFont_clicked()
{
    chooseFont(m_menuTextFont, this, false, false, 0, 0);
}

void Game2Dialog::on_menuFontColor_clicked()
{
    const QColor colour = modalGetColor(m_menuTextColor, this, tr("Zvol barvu pozadí"));
    // An invalid colour means that the choice was cancelled; the former colour and swatch then
    // stay.
    if (!colour.isValid())
        return;
    m_menuTextColor = colour;
    ui->menuFontColor->setStyleSheet(game2dialogStyle(colour));
}

void Game2Dialog::on_menuColor_clicked()
{
    const QColor colour = modalGetColor(m_menuBackground, this, tr("Zvol barvu pozadí"));
    if (!colour.isValid())
        return;
    m_menuBackground = colour;
    ui->menuColor->setStyleSheet(game2dialogStyle(colour));
}

bool Game2Dialog::pickObject(FileItem &row, bool modal)
{
    // The picker gets no parent that would delete it, so the unique_ptr does so on each return.
    std::unique_ptr<ShowMediaList> picker(new ShowMediaList(false, 6, -1, game2dialogCurrentPage(), nullptr));
    const int result = modal ? execModalDialog(picker.get()) : picker->exec();
    if (result != 1)
        return false;
    // Only the id comes from the picker. The row is looked up by it and overwritten even when
    // nothing is found, which an id of -1 tells.
    row = ScrivoFile::selectItemsById(picker->selectedId);
    return row.id != -1;
}

void Game2Dialog::on_addItem_clicked()
{
    FileItem row;
    if (!pickObject(row, false))
        return;
    if (row.type != QLatin1String("image")) {
        game2dialogError(tr("Objekt musí být obrázek."));
        return;
    }
    if (!isNewEntry(row.id)) {
        game2dialogError(tr("Duplicitní položka."));
        return;
    }
    if (row.pgId != game2dialogCurrentPage()) {
        game2dialogError(tr("Objekt se nachází na jiné stránce."));
        return;
    }
    // Comes after the checks, so that a refused object gets no mark, and before the copy into the
    // entry, so that the entry holds the mark.
    if (!game2MarkObject(row))
        return;
    auto *entry = new Game2Entry;
    entry->item = row;
    m_entries.append(entry);
    // The page shown stays the same: an eleventh entry added on page 0 is not seen there but
    // enables the button to the next page.
    showPage(m_currentPage);
}

void Game2Dialog::on_done_clicked()
{
    storeAndAccept();
}

void Game2Dialog::on_cancel_clicked()
{
    // Marks and names already written to the document are not taken back here.
    reject();
}

// sender() is set only during a call through a signal. A direct call of a row slot therefore
// yields -1, for which entryOfRow gives null and the command does nothing.
int Game2Dialog::rowOfSender() const
{
    const QObject *button = sender();
    if (!button)
        return -1;
    const QVariant row = button->property(kGame2RowProperty);
    return row.isValid() ? row.toInt() : -1;
}

// Maps a row of the shown page to the whole list: row 3 of page 2 is entry 23. A row past the last
// entry gives null, which each row command has to check.
Game2Entry *Game2Dialog::entryOfRow(int row) const
{
    const int position = 10 * m_currentPage + row;
    return row >= 0 && position < m_entries.size() ? m_entries.at(position) : nullptr;
}

void Game2Dialog::rowDelete()
{
    deleteRow(rowOfSender());
}

void Game2Dialog::rowMark()
{
    markRow(rowOfSender());
}

void Game2Dialog::rowAction()
{
    editRow(rowOfSender());
}

void Game2Dialog::rowPreviewClicked()
{
    replaceRow(rowOfSender());
}

void Game2Dialog::deleteRow(int row)
{
    Game2Entry *entry = entryOfRow(row);
    if (!entry)
        return;
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // showPage has to follow at once, since the model's list still holds this pointer until the
    // page is rebuilt.
    m_entries.removeOne(entry);
    delete entry;
    showPage(m_currentPage);
}

void Game2Dialog::markRow(int row)
{
    Game2Entry *entry = entryOfRow(row);
    if (!entry)
        return;
    // There is one pair of id and flag to restore from, so the former highlight has to go before
    // the call below gets their addresses.
    restoreMarkedItem();
    QString source = entry->item.src;
    highlightListItem(entry->item.id, entry->item.home, entry->item.pgId, source, this, &m_markedItemId,
                      &m_markedItemFlag);
}

void Game2Dialog::editRow(int row)
{
    Game2Entry *entry = entryOfRow(row);
    if (!entry)
        return;
    std::unique_ptr<Game2DialogEdit> editor(new Game2DialogEdit(entry->value, entry->item, entry->highlightMark,
                                                                entry->detailMark, entry->labelMark,
                                                                entry->moveLayer, this));
    if (execModalDialog(editor.get()) != QDialog::Accepted)
        return;
    // The entry's fields are assigned only from here on, so a cancelled edit leaves them as they
    // were.
    entry->value = editor->value();
    entry->highlightMark = editor->highlightMark();
    entry->detailMark = editor->detailMark();
    entry->labelMark = editor->labelMark();
    entry->moveLayer = editor->moveLayer();
    FileItem changed = entry->item;
    changed.name = editor->name();
    changed.snapMark = editor->snapMark();
    if (changed.name != entry->item.name || changed.snapMark != entry->item.snapMark) {
        // The entry keeps the object's row as the store holds it: a refused
        // write leaves its former name and mark.
        ScrivoFile *document = currentDocument();
        if (document && document->updateItem(changed))
            entry->item = changed;
    }
    // Called whether or not the document was written, since the value and the marks may have
    // changed anyway.
    m_model->rowChanged(row);
}

void Game2Dialog::replaceRow(int row)
{
    Game2Entry *entry = entryOfRow(row);
    if (!entry)
        return;
    FileItem chosen;
    if (!pickObject(chosen, false))
        return;
    if (chosen.type != QLatin1String("image")) {
        game2dialogError(tr("Objekt musí být obrázek."));
        return;
    }
    if (!canReplaceEntry(chosen.id, entry->item.id)) {
        game2dialogError(tr("Duplicitní položka."));
        return;
    }
    if (chosen.pgId != game2dialogCurrentPage()) {
        game2dialogError(tr("Objekt se nachází na jiné stránce."));
        return;
    }
    if (!game2MarkObject(chosen))
        return;
    // Only the object is exchanged; the value, the companion marks and the layer flag stay with
    // the entry.
    entry->item = chosen;
    showPage(m_currentPage);
}

void Game2Dialog::on_soundRightSel_clicked()
{
    const int mark = pickSoundSnapMark();
    if (mark >= 1)
        ui->soundRight->setText(QString::number(mark));
}

void Game2Dialog::on_soundWrongSel_clicked()
{
    const int mark = pickSoundSnapMark();
    if (mark >= 1)
        ui->soundWrong->setText(QString::number(mark));
}

// Returns the snap mark of a chosen sound, or 0 when the choice was cancelled, refused or could
// not be marked. The callers take only 1 and above, so 0 leaves their field alone.
int Game2Dialog::pickSoundSnapMark()
{
    FileItem row;
    if (!pickObject(row, false))
        return 0;
    if (row.pgId != game2dialogCurrentPage()) {
        game2dialogError(tr("Objekt se nachází na jiné stránce."));
        return 0;
    }
    if (row.type != QLatin1String("audio")) {
        game2dialogError(tr("Objekt musí být zvuk."));
        return 0;
    }
    return game2MarkObject(row) ? row.snapMark : 0;
}

void Game2Dialog::on_finalItemSel_clicked()
{
    FileItem row;
    if (!pickObject(row, true))
        return;
    if (row.type != QLatin1String("image") && row.type != QLatin1String("audio")) {
        game2dialogError(tr("Objekt musí být obrázek, zvuk."));
        return;
    }
    if (row.pgId != game2dialogCurrentPage()) {
        game2dialogError(tr("Objekt se nachází na jiné stránce."));
        return;
    }
    if (game2MarkObject(row))
        ui->finalItem->setText(QString::number(row.snapMark));
}

void Game2Dialog::on_soundRightReset_clicked()
{
    ui->soundRight->clear();
}

void Game2Dialog::on_soundWrongReset_clicked()
{
    ui->soundWrong->clear();
}

void Game2Dialog::on_finalItemReset_clicked()
{
    ui->finalItem->clear();
}

void Game2Dialog::showPage(int page)
{
    restoreMarkedItem();
    clearRows();
    m_currentPage = std::max(0, page);
    int added = 0;
    // With 23 entries page 2 takes i from 0 to 2, that is entries 20 to 22, and the counter reads
    // 21-23 of 23. Each entry goes into the model before addRow, which reads it at the index of
    // the new row.
    for (int i = 0; i < 10 && 10 * m_currentPage + i < m_entries.size(); ++i) {
        m_model->entries().append(m_entries.at(10 * m_currentPage + i));
        addRow();
        ++added;
    }
    // An emptied last page, as after deleting its single row, falls back to the one before; page 0
    // ends the descent even with an empty list.
    if (m_currentPage > 0 && added == 0) {
        showPage(m_currentPage - 1);
        return;
    }
    ui->pgFirst->setEnabled(m_currentPage != 0);
    ui->pgPrev->setEnabled(m_currentPage != 0);
    // False when the page ends exactly with the list: 20 entries on page 1 compare 20 < 20.
    const bool more = 10 * m_currentPage + 10 < m_entries.size();
    ui->pgNext->setEnabled(more);
    ui->pgLast->setEnabled(more);
    ui->lbPages->setText(tr("Zobrazeno %1-%2 z %3")
                             .arg(10 * m_currentPage + 1)
                             .arg(10 * m_currentPage + added)
                             .arg(m_entries.size()));
    fitColumns();
}

// Rows are hidden, not removed: the model goes on reporting them and addRow uncovers them again.
// The hiding comes first, since the loop needs the old count.
void Game2Dialog::clearRows()
{
    for (int row = 0; row < m_model->shownRows(); ++row)
        m_tableView->setRowHidden(row, true);
    m_model->setShownRows(0);
    m_model->entries().clear();
}

void Game2Dialog::addRow()
{
    const int row = m_model->shownRows();
    m_model->setShownRows(row + 1);
    // A row number used for the first time has to be reported to the view; one used before is only
    // uncovered. If 3 rows were the most so far, a page of 10 uncovers rows 0 to 2 and reports 3
    // to 9.
    if (row + 1 > m_model->reportedRows()) {
        m_model->setReportedRows(row + 1);
        m_model->layoutGrew();
    } else {
        m_tableView->setRowHidden(row, false);
    }
    if (row > 0)
        m_model->rowChanged(row - 1);
    const Game2Entry *entry = m_model->entries().at(row);

    auto *remove = new QToolButton();
    remove->setText(QStringLiteral("\u00d7"));
    remove->setProperty(kGame2RowProperty, row);
    remove->setObjectName(QStringLiteral("rowDelete%1").arg(row));
    connect(remove, &QToolButton::clicked, this, &Game2Dialog::rowDelete);
    m_tableView->setIndexWidget(m_model->index(row, 0), remove);

    // Made as a child, so that its icon takes a child's first size.
    auto *preview = new QPushButton(m_tableView->viewport());
    preview->setFlat(true);
    preview->setObjectName(QStringLiteral("rowPreview%1").arg(row));
    bool pending = false;
    signed char level = 0;
    // pending tells a picture that is not ready from none at all: the first gets a checkerboard,
    // the second no icon, and its row keeps the height it had.
    const QImage image = itemImageById(&pending, &level, entry->item.pgId, 0, 50, false, entry->item.id,
                                       entry->item.home, entry->item.src, entry->item.highresImg,
                                       entry->item.createdBy);
    QPixmap picture;
    if (!image.isNull())
        picture = QPixmap::fromImage(image).scaledToHeight(50, Qt::SmoothTransformation);
    else if (pending)
        picture = checkerboardPixmap(100, 50);
    preview->setIconSize(preview->size());
    if (!picture.isNull()) {
        preview->setIcon(QIcon(picture));
        m_tableView->setRowHeight(row, picture.height() + 1);
    }
    preview->setProperty(kGame2RowProperty, row);
    connect(preview, &QPushButton::clicked, this, &Game2Dialog::rowPreviewClicked);
    m_tableView->setIndexWidget(m_model->index(row, 3), preview);

    auto *buttons = new QWidget();
    auto *layout = new QHBoxLayout(buttons);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *mark = new QPushButton(tr("Označit"), buttons);
    mark->setObjectName(QStringLiteral("rowMark%1").arg(row));
    mark->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mark->setProperty(kGame2RowProperty, row);
    // Push buttons in a QDialog are auto-default otherwise, and Enter could press this one.
    mark->setAutoDefault(false);
    connect(mark, &QPushButton::clicked, this, &Game2Dialog::rowMark);
    auto *edit = new QPushButton(tr("Upravit"), buttons);
    edit->setObjectName(QStringLiteral("rowAction%1").arg(row));
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    edit->setProperty(kGame2RowProperty, row);
    edit->setAutoDefault(false);
    connect(edit, &QPushButton::clicked, this, &Game2Dialog::rowAction);
    layout->addWidget(mark);
    layout->addWidget(edit);
    m_tableView->setIndexWidget(m_model->index(row, 6), buttons);
}

void Game2Dialog::fitColumns()
{
    int c = m_tableView->contentsRect().width() - m_tableView->columnWidth(0) - m_tableView->columnWidth(6);
    if (m_tableView->verticalScrollBar()->maximum() != 0)
        c -= m_tableView->verticalScrollBar()->sizeHint().width();
    const int d = c / 10;
    // Too narrow to share out, so the columns keep their widths.
    if (d <= 0)
        return;
    m_tableView->setColumnWidth(1, d);
    m_tableView->setColumnWidth(2, d);
    m_tableView->setColumnWidth(3, 2 * d);
    // The shares are 1, 1, 2, 4 and 2 tenths, and this column also takes the remainder. For c =
    // 437, d is 43 and the widths are 43, 43, 86, 179 and 86, again 437 in all.
    m_tableView->setColumnWidth(4, 4 * d + (c - 10 * d));
    m_tableView->setColumnWidth(5, 2 * d);
}

void Game2Dialog::resizeEvent(QResizeEvent *event)
{
    GameConfigDialog::resizeEvent(event);
    fitColumns();
}

void Game2Dialog::restoreMarkedItem()
{
    if (m_markedItemId == -1)
        return;
    restoreHighlightedItem(m_markedItemId, m_markedItemFlag);
    // Back to -1, so that a second call does not restore the same object again.
    m_markedItemId = -1;
}

void Game2Dialog::clearEntries()
{
    qDeleteAll(m_entries);
    m_entries.clear();
    // The model's list points at the entries just deleted, so it has to be emptied along with
    // m_entries.
    m_model->entries().clear();
    m_model->setShownRows(0);
}

bool Game2Dialog::isNewEntry(int id) const
{
    for (const Game2Entry *entry : m_entries)
        if (entry->item.id == id)
            return false;
    return true;
}

// Unlike isNewEntry it lets the replaced object itself pass. With objects 5 and 8 in the list,
// replacing 5 by 8 is refused, while 5 by 5 or by an unused 9 is allowed.
bool Game2Dialog::canReplaceEntry(int newId, int replacedId) const
{
    for (const Game2Entry *entry : m_entries)
        if (entry->item.id == newId && entry->item.id != replacedId)
            return false;
    return true;
}

} // namespace zt
