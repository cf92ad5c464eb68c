/*
 * Runs the photo database search: it fetches the folder list, sends the search, filters and sorts
 * the answer and shows it either as pages of 100 rows or as a thumbnail grid. m_loaded owns the
 * rows of the last server answer; m_shown borrows those that pass the current filter, and the row
 * model and the grid both point to that list. A search therefore runs from
 * on_butApplyFilter_clicked through filterRows and sortRows to showPage. Thumbnails are fetched in
 * the background and matched to rows by type and id. Rows must leave m_shown before they are
 * deleted.
 */
#include "dialogs/photodb/searchdialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/tables/balancedsorttree.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "dialogs/photodb/downloaddialog.h"
#include "dialogs/photodb/photodbprotocol.h"
#include "dialogs/photodb/thumbnailcache.h"
#include "net/transport/netobjall.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVector>
#include <climits>

namespace zt {

// One folder for the whole program run, empty at first; the reference lets callers both read and
// replace it.
QString &photodbLastSaveFolder()
{
    static QString folder;
    return folder;
}

PhotodbSearchDialog::PhotodbSearchDialog(const QString &base, QWidget *parent)
    : QDialog(parent), m_base(base), m_tablet(prefs().flag(16))
{
    buildForm();
    m_folderArea->verticalScrollBar()->setStyleSheet(QStringLiteral("background:#f5f5f5"));
    // Connected after buildForm has ticked the boxes, so that those first ticks don't run the slot
    // before m_folders exists.
    for (QCheckBox *box : {m_cbImage, m_cbIlust, m_cbVideo})
        connect(box, &QCheckBox::toggled, this, &PhotodbSearchDialog::slot_uiTopLevelDirs);

    m_folders = new PhotodbSearchDialogPosW(m_folderArea);
    // The area's frame plus three check box heights: up to three lines of folders are visible,
    // further ones scroll.
    m_folderArea->setMaximumHeight(m_folderArea->height() - m_folderArea->viewport()->height()
                                   + 3 * m_cbImage->sizeHint().height());
    m_folderArea->setWidget(m_folders);

    m_header = new PhotodbSearchDialogTVH(this);
    findChild<QHBoxLayout *>(QStringLiteral("centralLayoutHead"))->addWidget(m_header);
    const int toolsSize = prefs().tabletToolsSize;
    if (m_tablet) {
        for (QPushButton *button : m_pageButtons) {
            button->setMaximumWidth(toolsSize);
            button->setMaximumHeight(int(toolsSize * 0.5));
        }
    }

    m_table = new PhotodbSearchDialogTV(this);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    findChild<QHBoxLayout *>(QStringLiteral("centralLayout"))->addWidget(m_table);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    QFont tableFont = m_table->font();
    applySansSerifFallback(tableFont);
    m_model = new PhotodbSearchDialogModel(tableFont);
    // The dialog owns the model: it goes with the dialog, after the table.
    m_model->setParent(this);
    m_table->setModel(m_model);
    // The header has no frame of its own, so its column 0 takes the width of the table's frame and
    // the titles line up with the cells.
    m_header->setColumnWidth(0, m_table->frameWidth());
    connect(m_table, &PhotodbSearchDialogTV::signalColumnExplicitlyResized, this,
            &PhotodbSearchDialog::slot_tableView_columnExplicitlyResized);

    const QString sizeSheet = QStringLiteral("font-size:%1px").arg(toolsSize / 2);
    const char *texts[3] = {QT_TR_NOOP("Zobrazit"), QT_TR_NOOP("Vložit"), QT_TR_NOOP("Stáhnout")};
    const char *tips[3] = {QT_TR_NOOP("Zobrazí obrázek ve vyskakovacím okně"),
                           QT_TR_NOOP("Vloží obrázek do aktuální stránky"), QT_TR_NOOP("Uloží obrázek na disk")};
    void (PhotodbSearchDialog::*handlers[3])() = {&PhotodbSearchDialog::slot_butShow_clicked,
                                              &PhotodbSearchDialog::slot_butInsert_clicked,
                                              &PhotodbSearchDialog::slot_butSave_clicked};
    for (int row = 0; row < 100; ++row) {
        for (int which = 0; which < 3; ++which) {
            static const char *const names[3] = {"butShow_%1", "butInsert_%1", "butSave_%1"};
            auto *button = new QPushButton(tr(texts[which]));
            button->setObjectName(QString::fromLatin1(names[which]).arg(row));
            button->setToolTip(tr(tips[which]));
            if (m_tablet)
                button->setStyleSheet(sizeSheet);
            // The property holds the view row, not the index of a result, because the buttons stay
            // in place while pages change beneath them. A handler has to add the page start.
            button->setProperty("i", row);
            // Queued, so a handler runs from the event loop after the button has finished its own
            // mouse handling.
            connect(button, &QPushButton::clicked, this, handlers[which], Qt::QueuedConnection);
            // Needs the model to be set already, as the index must belong to it. The table takes
            // ownership of the button.
            m_table->setIndexWidget(m_model->index(row, 6 + which), button);
            m_rowButtons[row][which] = button;
        }
        m_table->setRowHeight(row, 64);
    }
    connect(m_table, &QTableView::doubleClicked, this, [](const QModelIndex &) {});
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &PhotodbSearchDialog::slot_vsbRangeChanged);
    // The header's own scroll bar is hidden, so it is moved along with the table's to keep the
    // titles above their columns.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_header->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PhotodbSearchDialog::slot_scrollAreaVerticallyScrolled);
    if (m_tablet) {
        m_butApplyFilter->setStyleSheet(sizeSheet);
        m_header->setRowHeight(0, int(toolsSize * 0.7));
        m_header->setFixedHeight(int(toolsSize * 0.7));
    }

    // The files can be reached as local folders only when the server is this very machine. The
    // menu is made only if the configured root exists; otherwise m_rowMenu stays unset and
    // showRowMenu does nothing.
    if (QUrl(m_base, QUrl::TolerantMode).host(QUrl::FullyDecoded) == QLatin1String("localhost")) {
        const QString root = iniValue(QStringLiteral("photodb_root"));
        if (!root.isEmpty()) {
            m_localRoot = QDir(root);
            m_hasLocalRoot = true;
            if (m_localRoot.exists()) {
                m_rowMenu = new QMenu(this);
                m_rowMenu->addAction(tr("Otevřít složku"), this, &PhotodbSearchDialog::slot_contextMenuOpenFolder);
                m_rowMenu->addAction(QStringLiteral("Copy"), this, &PhotodbSearchDialog::slot_contextMenuCopy);
            }
        }
    }

    m_preview = new PhotodbSearchDialogPreviewSID(this);
    m_table->setItemDelegateForColumn(0, m_preview);
    m_grid = new PhotodbSearchDialogThumbnails(m_scrollArea, &m_shown, this);
    m_scrollArea->setWidget(m_grid);
    // Connects the on_..._clicked and on_..._toggled slots by the object names given in buildForm,
    // so the widgets must exist by now and a renamed one would lose its slot.
    QMetaObject::connectSlotsByName(this);
    // Called by hand because the box's initial state sends no signal. The grid must exist first,
    // since showPage lays it out when the box is not ticked.
    on_cbShowModeRows_toggled(m_cbShowModeRows->isChecked());
}

// The order matters. Requests go first so that none reports to a dialog half gone; the model and
// the grid let go of the rows before these are deleted; the cache goes last because rows point to
// its entries.
PhotodbSearchDialog::~PhotodbSearchDialog()
{
    qDeleteAll(m_pending);
    m_pending.clear();
    m_model->setRows(nullptr);
    m_shown.clear();
    delete m_grid;
    m_grid = nullptr;
    qDeleteAll(m_loaded);
    m_loaded.clear();
    thumbnailCacheClear();
}

void PhotodbSearchDialog::buildForm()
{
    setWindowTitle(tr("Databanka obrázků"));
    resize(1024, 520);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *kinds = new QVBoxLayout;
    kinds->setObjectName(QStringLiteral("verticalLayout_2"));
    kinds->setSpacing(0);
    QFont bold = font();
    bold.setWeight(75);
    const auto kind = [&](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setFont(bold);
        // Ticked from the start, so all three kinds of folder are offered once the list arrives.
        box->setChecked(true);
        kinds->addWidget(box);
        return box;
    };
    m_cbImage = kind("cbImage", tr("Obrázky"));
    m_cbIlust = kind("cbIlust", tr("Ilustrace"));
    m_cbVideo = kind("cbVideo", tr("Videa"));
    horizontalLayout->addLayout(kinds);
    m_folderArea = new QScrollArea(this);
    m_folderArea->setObjectName(QStringLiteral("scrollAreaWithCheckboxes"));
    m_folderArea->setFrameShape(QFrame::NoFrame);
    m_folderArea->setWidgetResizable(true);
    horizontalLayout->addWidget(m_folderArea);
    m_pgLabel = new QLabel(tr("Zobrazeno 0-100 z 0"), this);
    m_pgLabel->setObjectName(QStringLiteral("pgLabel"));
    m_pgLabel->setTextFormat(Qt::PlainText);
    m_pgLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(m_pgLabel);
    const char *names[4] = {"pgLL", "pgL", "pgR", "pgRR"};
    const char *arrows[4] = {"<<", "<", ">", ">>"};
    QFont small = font();
    small.setPointSize(10);
    small.setWeight(50);
    small.setKerning(false);
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(QLatin1String(arrows[i]), this);
        button->setObjectName(QLatin1String(names[i]));
        button->setMaximumSize(26, 26);
        button->setFont(small);
        // Push buttons in a QDialog are auto-default, so a focused arrow would otherwise take
        // Enter for itself.
        button->setAutoDefault(false);
        horizontalLayout->addWidget(button);
        m_pageButtons[i] = button;
    }
    m_cbShowModeRows = new QCheckBox(tr("Jednotlivé řádky"), this);
    m_cbShowModeRows->setObjectName(QStringLiteral("cbShowModeRows"));
    horizontalLayout->addWidget(m_cbShowModeRows);
    verticalLayout->addLayout(horizontalLayout);

    auto *horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_textFilter = new QLineEdit(this);
    m_textFilter->setObjectName(QStringLiteral("textFilter"));
    horizontalLayout2->addWidget(m_textFilter);
    m_butApplyFilter = new QPushButton(tr("OK"), this);
    m_butApplyFilter->setObjectName(QStringLiteral("butApplyFilter"));
    m_butApplyFilter->setDefault(true);
    horizontalLayout2->addWidget(m_butApplyFilter);
    verticalLayout->addLayout(horizontalLayout2);

    auto *head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("centralLayoutHead"));
    verticalLayout->addLayout(head);
    auto *central = new QHBoxLayout;
    central->setObjectName(QStringLiteral("centralLayout"));
    verticalLayout->addLayout(central);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    verticalLayout->addWidget(m_scrollArea);
}

// Returns the boxes in creation order, which is the sorted order on screen. The list is separate
// from the widget's children, so a caller may delete the boxes while walking through it.
QList<QCheckBox *> PhotodbSearchDialog::folderBoxes() const
{
    QList<QCheckBox *> boxes;
    for (QObject *child : m_folders->children()) {
        if (auto *box = qobject_cast<QCheckBox *>(child))
            boxes << box;
    }
    return boxes;
}

void PhotodbSearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        // Set before the first page is shown: until then resizeEvent and the scroll range slot
        // leave the columns alone.
        m_shownOnce = true;
        showPage();
    }
    m_textFilter->setFocus(Qt::OtherFocusReason);
    // Queued, so the window gets on screen before the modal download of the folder list starts. It
    // is posted at each show; slot_afterShow returns at once when the folders are there.
    QMetaObject::invokeMethod(this, "slot_afterShow", Qt::QueuedConnection);
}

// Blocks in a modal dialog until the reply is in. On failure or cancel it returns false and leaves
// bytes as they were.
bool PhotodbSearchDialog::download(const QUrl &url, qint64 cap, QByteArray &bytes)
{
    PhotodbSearchDialogPHP dialog(url, this, cap);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    bytes = dialog.reply();
    return true;
}

void PhotodbSearchDialog::slot_afterShow()
{
    if (m_foldersLoaded)
        return;
    QByteArray reply;
    // Without a folder list no search is possible, so a failed or cancelled download closes the
    // dialog. An unreadable reply leaves it open with no folders, and the next show asks again.
    if (!download(QUrl(photodbTopDirsAddress(m_base), QUrl::TolerantMode), kPhotodbReplyCap, reply)) {
        reject();
        return;
    }
    if (photodbParseTopDirs(reply, m_imageFolders, m_videoFolders)) {
        m_foldersLoaded = true;
        slot_uiTopLevelDirs();
    } else {
        // The parser leaves in the lists what it read before the fault, so they are emptied here.
        m_imageFolders.clear();
        m_videoFolders.clear();
        modalCritical(this, tr("Chyba dat"), tr("Složky nejvyšší úrovně vrácené serverem mají neznámý formát."));
    }
}

// Rebuilds the folder boxes for the ticked kinds. Each tick is first remembered under the folder's
// name, so folders that vanish when Videos is unticked come back later as the user left them.
void PhotodbSearchDialog::slot_uiTopLevelDirs()
{
    for (QCheckBox *box : folderBoxes()) {
        m_rememberedFolders.insert(box->text(), box->isChecked());
        delete box;
    }
    // The map sorts the names and merges a folder that occurs among both pictures and videos into
    // one box.
    QMap<QString, bool> names;
    for (const QString &folder : m_imageFolders) {
        const bool illustration = folder.startsWith(QLatin1String("I-"));
        if ((illustration && m_cbIlust->isChecked()) || (!illustration && m_cbImage->isChecked()))
            names.insert(folder, true);
    }
    if (m_cbVideo->isChecked()) {
        for (const QString &folder : m_videoFolders)
            names.insert(folder, true);
    }
    // One or two folders start ticked, three or more start unticked; a remembered tick overrides
    // this.
    const bool checkedByDefault = names.size() <= 2;
    int position = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        auto *box = new QCheckBox(m_folders);
        box->setObjectName(QStringLiteral("folder_%1").arg(position++));
        box->setText(it.key());
        box->show();
        box->setChecked(m_rememberedFolders.value(it.key(), checkedByDefault));
    }
    m_folders->relayout();
}

// The model must forget the list before it is emptied. Call this before the rows in m_loaded are
// deleted, as m_shown points to them.
void PhotodbSearchDialog::dropShownRows()
{
    m_model->setRows(nullptr);
    m_shown.clear();
}

void PhotodbSearchDialog::on_butApplyFilter_clicked()
{
    QString types;
    // Illustrations are pictures to the server; it is the choice of folders that tells the two
    // apart.
    if (m_cbImage->isChecked() || m_cbIlust->isChecked())
        types += QLatin1Char('I');
    if (m_cbVideo->isChecked())
        types += QLatin1Char('V');
    if (types.isEmpty()) {
        modalWarning(this, tr("Není vybráno"), tr("Nejsou zaškrtnuty ani Obrázky, Ilustrace ani Videa."));
        return;
    }
    QStringList folders;
    for (QCheckBox *box : folderBoxes()) {
        if (box->isChecked())
            folders << box->text();
    }
    if (folders.isEmpty()) {
        modalWarning(this, tr("Není vybráno"), tr("Není zaškrtnuta žádná kořenová složka."));
        return;
    }
    static const QRegularExpression blank(QStringLiteral("\\s"));
    const QStringList words =
        removeDiacritics(m_textFilter->text()).toLower().split(blank, Qt::SkipEmptyParts);

    // A search that can only narrow the last answer is served from m_loaded. That holds when its
    // types and folders were all asked for before and each old word lies inside some new one:
    // after "hrad", "hrady zima" is filtered here, while "hra" goes to the server.
    bool narrowing = !m_loaded.isEmpty() && m_lastTypes.contains(types);
    for (const QString &folder : folders)
        narrowing = narrowing && m_lastFolders.contains(folder);
    for (const QString &last : m_lastWords) {
        bool inside = false;
        for (const QString &word : words)
            inside = inside || word.contains(last);
        narrowing = narrowing && inside;
    }
    if (narrowing) {
        // The m_last values are left alone here: they describe what m_loaded was fetched with, so
        // going back from the narrower search needs no download either.
        dropShownRows();
        filterRows(types, folders, words);
        return;
    }
    QByteArray reply;
    // If the download fails or is cancelled, the previous result stays on screen and usable.
    if (!download(QUrl(photodbSearchAddress(m_base, folders, types, words), QUrl::TolerantMode), kPhotodbReplyCap,
                  reply))
        return;
    dropShownRows();
    // Thumbnail batches still under way hold no row pointers. Their replies are matched by type
    // and id, so deleting the rows doesn't hurt them.
    qDeleteAll(m_loaded);
    m_loaded.clear();
    m_lastTypes = types;
    m_lastFolders = folders;
    m_lastWords = words;
    // Rows read before the fault are thrown away as well, and the empty page is shown before the
    // message box, so no old result stands behind it. With m_loaded empty the next search goes to
    // the server again.
    if (!photodbParseFilterReply(reply, m_loaded)) {
        qDeleteAll(m_loaded);
        m_loaded.clear();
        showPage();
        modalCritical(this, tr("Chyba dat"), tr("Data vrácená serverem mají neznámý formát."));
        return;
    }
    filterRows(types, folders, words);
}

// Appends to m_shown, so dropShownRows must have run before. A row passes when its type is wanted,
// each word occurs somewhere in its path and name, and its top folder is ticked.
void PhotodbSearchDialog::filterRows(const QString &types, const QStringList &folders, const QStringList &words)
{
    for (PhotodbSearchDialogData *row : m_loaded) {
        if (!types.contains(QLatin1Char(row->type)))
            continue;
        // Brought to the same form as the search words, without diacritics and in lower case, so
        // that the two can be compared as plain text.
        const QString text = removeDiacritics(row->path + QLatin1Char('/') + row->name).toLower();
        bool all = true;
        for (const QString &word : words)
            all = all && text.contains(word);
        if (!all)
            continue;
        // The top folder is the path up to its first slash, so "2023/leto" belongs to "2023"; a
        // path without a slash is its own top folder.
        const int slash = row->path.indexOf(QLatin1Char('/'));
        if (!folders.contains(slash < 0 ? row->path : row->path.left(slash)))
            continue;
        m_shown << row;
    }
    // An empty result leaves the model without a list, as dropShownRows set it.
    if (!m_shown.isEmpty()) {
        m_model->setRows(&m_shown);
        sortRows();
    }
    showPage();
}

// Sorts an array of base class pointers and writes them back into the same list, so the model's
// and the grid's pointers to m_shown stay valid. The view returns to the first page, as the old
// page number means nothing in a new order.
void PhotodbSearchDialog::sortRows()
{
    QVector<BalancedSortTreeData *> sorted;
    sorted.reserve(m_shown.size());
    for (PhotodbSearchDialogData *row : m_shown)
        sorted << row;
    BalancedSortTree::sort(sorted.data(), sorted.size(), m_header->sortOrder());
    for (int i = 0; i < sorted.size(); ++i)
        m_shown[i] = static_cast<PhotodbSearchDialogData *>(sorted.at(i));
    m_page = 0;
}

// Called by the header after a title click. With nothing shown, the new order just waits in the
// header for the next search.
void PhotodbSearchDialog::resortAndShow()
{
    if (m_shown.isEmpty())
        return;
    sortRows();
    showPage();
}

QString PhotodbSearchDialog::pageLabelText(const QString &range) const
{
    const int count = m_shown.size();
    if (count == 0)
        return QString();
    // Czech says "ze" instead of "z" before some numbers, depending on how they are spoken.
    return tr("Zobrazeno ") + range + (needsSeBeforeNumber(count) ? tr(" ze ") : tr(" z ")) + QString::number(count);
}

void PhotodbSearchDialog::showPage()
{
    if (!m_scrollArea->isHidden()) {
        // Muted, because going back to the top would otherwise make the scroll slot request
        // thumbnails for a layout that relayout is about to replace.
        m_gridScrollMuted = true;
        m_scrollArea->verticalScrollBar()->setValue(0);
        m_gridScrollMuted = false;
        m_grid->relayout();
        return;
    }
    const int count = m_shown.size();
    if (count > 0) {
        // Brings m_page into range, which lets the page buttons overshoot. With 250 results the
        // last page is 249 / 100 = 2, starting at 200 and holding 50 rows; with 200 it is 1, so no
        // empty page follows.
        m_page = qBound(0, m_page, (count - 1) / 100);
        const int start = 100 * m_page;
        m_model->setPageStart(start);
        const int onPage = qMin(100, count - start);
        for (int row = onPage; row < 100; ++row)
            m_table->setRowHidden(row, true);
        QList<PhotodbSearchDialogData *> wanted;
        for (int row = 0; row < onPage; ++row) {
            m_table->setRowHidden(row, false);
            PhotodbSearchDialogData *data = m_shown.at(start + row);
            if (data->thumbnailEntry) {
                m_preview->setPixmap(row, data->thumbnailEntry->pixmap64());
            } else {
                // Clears the slot, as it may still hold the thumbnail of the row that stood here
                // on the page before.
                m_preview->setPixmap(row, QPixmap());
                wanted << data;
            }
        }
        requestThumbnails(wanted);
        m_model->refreshAll();
    } else {
        m_page = 0;
        for (int row = 0; row < 100; ++row)
            m_table->setRowHidden(row, true);
    }
    m_table->scrollToTop();
    m_pageButtons[0]->setEnabled(m_page != 0);
    m_pageButtons[1]->setEnabled(m_page != 0);
    m_pageButtons[2]->setEnabled(100 * m_page + 100 < count);
    m_pageButtons[3]->setEnabled(100 * m_page + 100 < count);
    m_pgLabel->setText(pageLabelText(QStringLiteral("%1-%2").arg(100 * m_page + 1).arg(qMin(100 * m_page + 100, count))));
    // Comes after the rows are filled and hidden, since the fit measures the contents of the
    // cells. Widths dragged by the user are kept.
    if (!m_table->widthsSetByHand)
        fitColumns();
    m_textFilter->setFocus(Qt::OtherFocusReason);
}

void PhotodbSearchDialog::showThumbnailCount(int tiles)
{
    m_pgLabel->setText(pageLabelText(QString::number(tiles)));
}

void PhotodbSearchDialog::on_pgLL_clicked()
{
    if (m_page > 0) {
        m_page = 0;
        showPage();
    }
}

void PhotodbSearchDialog::on_pgL_clicked()
{
    if (m_page > 0) {
        --m_page;
        showPage();
    }
}

void PhotodbSearchDialog::on_pgR_clicked()
{
    // The guard avoids an overflow; showPage brings a page behind the end back to the last one.
    if (m_page < INT_MAX)
        ++m_page;
    showPage();
}

void PhotodbSearchDialog::on_pgRR_clicked()
{
    // Stands for the last page: showPage cuts it down to the real number.
    m_page = INT_MAX;
    showPage();
}

void PhotodbSearchDialog::on_cbShowModeRows_toggled(bool rows)
{
    for (QPushButton *button : m_pageButtons)
        button->setVisible(rows);
    m_header->setVisible(rows);
    m_table->setVisible(rows);
    // Must be set before showPage, which picks the mode by this area's isHidden(). Unlike
    // isVisible(), that also works while the dialog itself is not yet on screen.
    m_scrollArea->setVisible(!rows);
    showPage();
}

void PhotodbSearchDialog::showTableRowMenu(const QPoint &globalPos, int viewRow)
{
    if (viewRow < 0)
        return;
    // A click below the last row comes in as -1 and was turned away above; the page start turns
    // the remaining view rows into positions in m_shown.
    const int at = m_model->pageStart() + viewRow;
    if (at < 0 || at >= m_shown.size())
        return;
    showRowMenu(globalPos, m_shown.at(at));
}

void PhotodbSearchDialog::showRowMenu(const QPoint &globalPos, PhotodbSearchDialogData *row)
{
    if (!m_rowMenu || !row)
        return;
    // Path and name are copied because exec() runs an event loop; the menu's actions then need no
    // pointer to the row.
    m_menuRowPath = row->path;
    m_menuRowName = row->name;
    m_rowMenu->exec(globalPos);
}

void PhotodbSearchDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter starts the search from here, whichever button is the default.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        on_butApplyFilter_clicked();
        return;
    }
    if (!m_scrollArea->isHidden()) {
        QScrollBar *bar = m_scrollArea->verticalScrollBar();
        if (bar->maximum() > 0) {
            if (key == Qt::Key_Home)
                bar->setValue(0);
            else if (key == Qt::Key_End)
                bar->setValue(bar->maximum());
            else if (key == Qt::Key_PageUp)
                bar->setValue(qMax(0, bar->value() - bar->pageStep()));
            else if (key == Qt::Key_PageDown)
                bar->setValue(qMin(bar->maximum(), bar->value() + bar->pageStep()));
        }
    }
    // Nothing else reaches the base class: Escape does not close the search.
}

void PhotodbSearchDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The first resize stretches the window to the height of the screen, less the window frame.
    // The flag is cleared first because resize() leads back into this method.
    if (m_firstResize) {
        m_firstResize = false;
        if (QScreen *screen = this->screen()) {
            const int frame = frameGeometry().height() - height();
            resize(width(), qMax(100, screen->availableGeometry().height() - frame));
        }
    }
    if (!m_shownOnce)
        return;
    // A new width makes the user's column widths pointless, so they are given up and fitted
    // afresh. If only the height grows, the grid has new space in view and asks for the thumbnails
    // there.
    if (event->size().width() != event->oldSize().width()) {
        m_table->widthsSetByHand = false;
        if (!m_scrollArea->isHidden())
            m_grid->relayout();
        else
            fitColumns();
    } else if (event->size().height() > event->oldSize().height() && !m_scrollArea->isHidden()) {
        m_grid->requestVisibleThumbnails();
    }
}

void PhotodbSearchDialog::slot_vsbRangeChanged(int, int)
{
    // A vertical scroll bar that appears or vanishes changes the width left for the columns.
    if (m_shownOnce && !m_table->widthsSetByHand)
        fitColumns();
}

void PhotodbSearchDialog::slot_scrollAreaVerticallyScrolled()
{
    if (m_gridScrollMuted)
        return;
    // The tiles move beneath a mouse that stands still, so the hovered one has to be found again.
    m_grid->updateHover();
    m_grid->requestVisibleThumbnails();
}

void PhotodbSearchDialog::focusFilter()
{
    m_textFilter->setFocus(Qt::OtherFocusReason);
}

void PhotodbSearchDialog::beginHeaderResize(int column)
{
    m_resizeColumn = column;
    m_resizeStartWidth = m_table->columnWidth(column);
}

void PhotodbSearchDialog::dragHeaderResize(int distance)
{
    // Reckoned from the width at the press, so the result depends on the total distance and not on
    // the steps between.
    const int width = qMax(16, m_resizeStartWidth + distance);
    if (width == m_table->columnWidth(m_resizeColumn))
        return;
    m_table->widthsSetByHand = true;
    m_table->setColumnWidth(m_resizeColumn, width);
    // The title gets one pixel less because the border line after it takes that pixel: a data
    // column of 150 becomes a title of 149 and a line of 1.
    m_header->setColumnWidth(2 * m_resizeColumn + 1, width - 1);
}

// Copies the widths of all nine data columns to the header. For a hidden column both its title and
// its border line are hidden, or stray lines would stay behind.
void PhotodbSearchDialog::slot_tableView_columnExplicitlyResized()
{
    for (int n = 8; n >= 0; --n) {
        const bool hidden = m_table->isColumnHidden(n);
        m_header->setColumnHidden(2 * n + 1, hidden);
        m_header->setColumnHidden(2 * n + 2, hidden);
        if (!hidden)
            m_header->setColumnWidth(2 * n + 1, m_table->columnWidth(n) - 1);
    }
}

// Columns 3 to 8 take their contents' width with a minimum, and path and name share the rest. With
// a table 1000 wide, no scroll bar and all the others at their minimum, 64 + 2 * 80 + 4 * 64 = 480
// is taken and 520 remains.
void PhotodbSearchDialog::fitColumns()
{
    m_table->setColumnWidth(0, 64);
    for (int column = 3; column <= 8; ++column) {
        m_table->resizeColumnToContents(column);
        const int least = column <= 4 ? 80 : 64;
        if (m_table->columnWidth(column) < least)
            m_table->setColumnWidth(column, least);
    }
    int available = m_table->contentsRect().width();
    if (m_table->verticalScrollBar()->maximum() > 0)
        available -= m_table->verticalScrollBar()->sizeHint().width();
    available -= m_table->columnWidth(0);
    for (int column = 3; column <= 8; ++column)
        available -= m_table->columnWidth(column);
    // These two are resized only to measure what their contents need; the shared-out widths
    // replace the measured ones right after.
    m_table->resizeColumnToContents(1);
    m_table->resizeColumnToContents(2);
    int width1 = 100, width2 = 100;
    photodbFitWidths(available, m_table->columnWidth(1), m_table->columnWidth(2), width1, width2);
    m_table->setColumnWidth(1, width1);
    m_table->setColumnWidth(2, width2);
    slot_tableView_columnExplicitlyResized();
}

// Asks for one batch of thumbnails. Rows in another state than 0 add nothing to it, so showing a
// page again while its thumbnails are on their way sends no second request.
void PhotodbSearchDialog::requestThumbnails(const QList<PhotodbSearchDialogData *> &rows)
{
    QList<int> pictures, videos;
    photodbThumbnailIds(rows, pictures, videos);
    if (pictures.isEmpty() && videos.isEmpty())
        return;
    const QUrl url(m_base + QStringLiteral("/photodb/thumbs.php?") + photodbThumbsQuery(pictures, videos),
                   QUrl::TolerantMode);
    QString error;
    NetObjAll *request = NetObjAll::createGet(error, QNetworkRequest(url), kPhotodbReplyCap);
    // No request was made, so the rows stay in state 0 and are asked for again when they are next
    // shown.
    if (!request)
        return;
    // Kept with the request because the address tells which thumbnails were asked for, even if the
    // network object has no valid one at the end.
    request->setProperty("photodbUrl", url);
    m_pending << request;
    for (PhotodbSearchDialogData *row : rows) {
        if (row->requestState == 0)
            row->requestState = 1;
    }
    connect(request, &NetObjAll::finished, this, &PhotodbSearchDialog::slot_netObjAll, Qt::DirectConnection);
}

void PhotodbSearchDialog::slot_netObjAll()
{
    auto *request = qobject_cast<NetObjAll *>(sender());
    // Taking the request off the list ensures that it is handled once and that the destructor
    // won't delete it as well.
    if (!request || !m_pending.removeOne(request))
        return;
    const QUrl url = request->netObj() && request->netObj()->url().isValid() ? request->netObj()->url()
                                                                             : request->property("photodbUrl").toUrl();
    const bool failed = request->hasError();
    const QByteArray reply = request->data();
    // Deleted later, as this slot runs directly inside the request's own signal; address, state
    // and data have been read by then.
    request->deleteLater();
    // All loaded rows are passed, not just those in view, so thumbnails for a page the user has
    // left are linked too and appear when it is shown again.
    const QList<QPair<char, int>> received = photodbTakeThumbnails(url, failed, reply, m_loaded);
    if (received.isEmpty())
        return;
    if (m_scrollArea->isHidden()) {
        const int start = m_model->pageStart();
        const int onPage = qMin(100, m_shown.size() - start);
        // Only rows on the current page need repainting. In state 2 the text cells are refreshed
        // to turn red; otherwise the thumbnail goes into its slot and just that cell is redrawn.
        for (int row = onPage - 1; row >= 0; --row) {
            PhotodbSearchDialogData *data = m_shown.at(start + row);
            if (!received.contains(qMakePair(data->type, data->id)))
                continue;
            if (data->requestState == 2) {
                m_model->refreshCells(row, 1, 8);
            } else if (data->thumbnailEntry) {
                m_preview->setPixmap(row, data->thumbnailEntry->pixmap64());
                m_model->refreshCells(row, 0, 0);
            }
        }
    } else {
        // The grid is laid out anew with the thumbnails that have just arrived.
        m_grid->relayout();
    }
}

} // namespace zt
