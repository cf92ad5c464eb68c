// Steering the media list: the type and author filters, "Hledat", the switch
// between objects and the textbook text, the entry points of the main window
// and the navigation panel, "Další >", the page buttons and the bulk replace.

#include "dialogs/lists/showmedialist.h"

#include "common/dialogs/modaldialogs.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/lists/searchmarks.h"
#include "dialogs/lists/showexclistnamelabel.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/loading/pageloader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <climits>

namespace zt {

namespace {

// Turns user actions on the list's controls into changes of the filter state, followed by reload()
// for the contents or showPage() for another page of 20 rows. Switching between objects and
// textbook text goes through switchMode(), which refits the table before it reloads. The flags
// typeFilterSilent and rbTxtSilent hold back the reload while code changes the widgets itself. The
// order in the model holds indexes into rows, and pageIndex counts pages of that order. The bulk
// replace collects its items first, asks for the new text, and clears the rows before it writes.
QString showmedialistfiltersTr(const char *text)
{
    return QCoreApplication::translate("ShowMediaList", text);
}

} // namespace

// Index 0 is the entry without a filter. A new style sheet replaces the old one whole, so the font
// style is repeated with the yellow.
void ShowMediaList::setActiveFilterStyle(QComboBox *combo)
{
    combo->setStyleSheet(combo->currentIndex() != 0 ? fontStyle + QStringLiteral("; background: yellow") : fontStyle);
}

// The colour, the replace button and the heading follow the combo even in silence; only the reload
// is held back. In modes 2 to 4 the type combo is not coloured.
void ShowMediaList::slot_typeFilter_currentIndexChanged(int)
{
    if (mode < 2 || mode > 4)
        setActiveFilterStyle(typeFilter);
    slot_enabButReplace();
    updateHeading();
    if (!typeFilterSilent)
        reload(true, false, false);
}

// The reload must be forced: reloadObjects() does not compare the author when it tests for
// unchanged filters, so an unforced call could keep the old rows.
void ShowMediaList::slot_createdByFilter_currentIndexChanged(int)
{
    setActiveFilterStyle(createdByFilter);
    if (!typeFilterSilent)
        reload(true, false, false);
}

void ShowMediaList::butApplyFilter_clicked()
{
    reload(true, false, false);
}

bool ShowMediaList::eventFilter(QObject *watched, QEvent *event)
{
    // The authors are refilled on the press, before the combo handles it and opens. The event is
    // passed on, not consumed, or the popup would stay shut.
    if (watched == createdByFilter && event->type() == QEvent::MouseButtonPress)
        fillCreatedByFilter();
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the author combo and keeps the choice. With the login u1 the entries are 0 empty, 1 u1,
// 2 Anonymous, then the other authors; without a login Anonymous moves to 1.
void ShowMediaList::fillCreatedByFilter()
{
    // clear() and setCurrentIndex() both send the index signal, which would otherwise reload the
    // list in the middle of the refill.
    typeFilterSilent = true;
    const int current = createdByFilter->currentIndex();
    bool keepAnonymous = false;
    QString keptText;
    // Anonymous is remembered as a role, not as an index, because anonymousIndex may change below.
    // This test must run while it still has the value of the old entries.
    if (current >= 1 && current == anonymousIndex)
        keepAnonymous = true;
    else if (current >= 1)
        keptText = createdByFilter->itemText(current);
    createdByFilter->clear();
    createdByFilter->addItem(QString(), QString());
    ScrivoFile *document = currentDocument();
    const QString login = document ? document->currentCreatedBy() : QString();
    if (!login.isEmpty() && login != QLatin1String("Anonymous")) {
        createdByFilter->addItem(userDisplayName(CurrentLogin{login, QString(), QString()}), login);
        anonymousIndex = 2;
    } else {
        anonymousIndex = 1;
    }
    createdByFilter->addItem(QStringLiteral("Anonymous"), QStringLiteral("Anonymous"));
    if (document) {
        const QMultiMap<QString, QString> layers = document->userLayers();
        QStringList types;
        for (const TypeEntry &entry : qAsConst(typeEntries))
            types << entry.type;
        for (const QString &author : layers.uniqueKeys()) {
            if (author.isEmpty() || author == QLatin1String("Anonymous") || author == login)
                continue;
            // An author is offered only when at least one of his layers has a type from the type
            // table of this list.
            bool listed = false;
            for (const QString &type : layers.values(author))
                listed = listed || types.contains(type);
            if (listed)
                createdByFilter->addItem(userDisplayName(CurrentLogin{author, QString(), QString()}), author);
        }
    }
    if (keepAnonymous)
        createdByFilter->setCurrentIndex(anonymousIndex);
    else if (!keptText.isEmpty())
        createdByFilter->setCurrentIndex(createdByFilter->findText(keptText, Qt::MatchExactly | Qt::MatchCaseSensitive));
    typeFilterSilent = false;
}

void ShowMediaList::slot_rbTxt_toggled(bool checked)
{
    // The same slot serves both directions: checked leads to the text, unchecked back to the
    // objects.
    if (!rbTxtSilent)
        switchMode(checked, false);
}

// Refits columns, cell widgets and title to the new mode, then reloads. The mode itself has
// already been changed by the radio button.
void ShowMediaList::switchMode(bool text, bool gotoCurrentPage)
{
    tableView->scrollToTop();
    applyColumnVisibility();
    updateHeading();
    model->refreshLayout();
    if (text) {
        // Leaving the objects also takes the highlight off the page. The id is set to -1
        // afterwards so that the same item is not restored again.
        model->currentRow = -1;
        restoreHighlightedItem(highlightedItem, highlightState);
        highlightedItem = -1;
        setWindowTitle(textSearchTitle);
        // Setting a null widget removes the name label of the cell and lets the view delete it.
        for (int row = 19; row >= 0; --row)
            tableView->setIndexWidget(model->index(row, 4), nullptr);
        // A page row left hidden by the object mode would hide the hit that now falls on it.
        for (int row = 0; row < 20; ++row)
            tableView->setRowHidden(row, false);
    } else {
        clearTextHitMarks();
        setWindowTitle(titleText);
        for (int row = 0; row < model->rowCount(); ++row)
            tableView->setIndexWidget(model->index(row, 10), nullptr);
        for (int row = 19; row >= 0; --row) {
            auto *label = new ShowExcListNameLabel;
            label->setFont(listFont);
            label->setTextFormat(Qt::RichText);
            // The label covers its cell, so clicks have to pass through it to reach the table.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setContentsMargins(3, 0, 0, 0);
            tableView->setIndexWidget(model->index(row, 4), label);
            tableView->setIndexWidget(model->index(row, 10), new ShowMediaListButton(this, row, 10, QString()));
        }
    }
    // Not forced: each mode remembers its own last filters, so with nothing changed the rows are
    // kept and only the display is refilled.
    reload(false, true, gotoCurrentPage);
    // reloadObjects() resets the page only after a rebuild; an empty list with unchanged filters
    // needs it here.
    if (!text && rows.isEmpty())
        resetPage();
    slot_enabButReplace();
    // Text hits stand in one long table without pages. The casts give the differently typed
    // widgets one common type for the list.
    for (QWidget *widget : {static_cast<QWidget *>(ui->pgLabel), static_cast<QWidget *>(ui->pgLL),
                            static_cast<QWidget *>(ui->pgL), static_cast<QWidget *>(ui->pgR),
                            static_cast<QWidget *>(ui->pgRR)})
        widget->setVisible(!text);
}

// Returns false, without a reload, when there is no chapter filter or it does not accept the page.
bool ShowMediaList::selectFilterPage(int pageId)
{
    if (!chaptersFilter)
        return false;
    if (!chaptersFilter->selectPage(pageId))
        return false;
    reload(false, false, false);
    return true;
}

void ShowMediaList::showTextSearch()
{
    if (chaptersFilter)
        chaptersFilter->refreshChapters();
    if (!loaded)
        return;
    // Checking the button reaches switchMode() through the toggled slot, and that reloads by
    // itself; a direct reload is needed only when the mode already fits.
    if (textMode())
        reload(false, false, false);
    else
        ui->rbTxt->setChecked(true);
}

void ShowMediaList::showObjectList()
{
    if (!loaded)
        return;
    if (ui->rbObj->isChecked())
        reload(false, false, false);
    else
        ui->rbObj->setChecked(true);
}

void ShowMediaList::setTypeFilter(const QString &type)
{
    presetIconsOnly = false;
    showType(type);
}

void ShowMediaList::showType(const QString &type)
{
    if (chaptersFilter) {
        if (type == QLatin1String("video"))
            chaptersFilter->fillChapterCombo();
        else
            chaptersFilter->refreshChapters();
    }
    // Before the list is loaded the wish is only stored in presetType; the combo and the rows stay
    // untouched.
    if (!loaded) {
        typePresetPending = true;
        presetType = type;
        return;
    }
    // The type is set before the list is shown, because the reload reads the types from the combo.
    presetTypeFilter(type);
    showObjectList();
}

void ShowMediaList::butNext_clicked()
{
    const QList<int> &order = model->order;
    if (order.isEmpty() || textMode())
        return;
    int position = 0;
    // Finds the first entry above the current row, else wraps to the start. With the order 0, 2, 5
    // and current row 2 it takes 5; from 5 it returns to 0. The last entry being larger guarantees
    // that the loop finds one.
    if (order.last() > model->currentRow) {
        while (position < order.size() && order.at(position) <= model->currentRow)
            ++position;
    }
    model->currentRow = order.at(position);
    const int page = position / 20;
    // On the page already shown a refresh is enough. Position 45 lies on page 2, whose offset is
    // 40.
    if (page == pageIndex && model->pageOffset == page * 20) {
        model->refreshAll();
        refreshPageRows();
    } else {
        pageIndex = page;
        showPage();
    }
    ShowMediaListData *row = rows.at(model->currentRow);
    QString text = row->src;
    // The placement is highlighted, not the item, since it is what sits on the page. The last two
    // arguments receive what switchMode() later needs to undo it.
    highlightListItem(row->placementId, false, row->pageId, text, searchEdit, false, this, &highlightedItem,
                      &highlightState);
}

void ShowMediaList::on_pgLL_clicked()
{
    if (pageIndex > 0) {
        pageIndex = 0;
        showPage();
    }
}

void ShowMediaList::on_pgL_clicked()
{
    if (pageIndex > 0) {
        --pageIndex;
        showPage();
    }
}

void ShowMediaList::on_pgR_clicked()
{
    ++pageIndex;
    showPage();
}

void ShowMediaList::on_pgRR_clicked()
{
    // The largest index whose product with 20 still fits an int: 107374182 times 20 is 2147483640.
    // Finding the real last page is left to showPage().
    pageIndex = INT_MAX / 20;
    showPage();
}

void ShowMediaList::butReplace_clicked()
{
    if (textMode() || !replaceButton)
        return;
    const QString search = searchEdit->text();
    if (search.isEmpty())
        return;
    // A set of item ids, because one item may have several rows, one for each placement, but must
    // be changed once.
    QSet<int> listed;
    for (const ShowMediaListData *row : qAsConst(rows)) {
        if (row->isListed() && (row->type == QLatin1String("text") || row->type == QLatin1String("note")))
            listed.insert(row->itemId);
    }
    struct Replaceable {
        int id;
        bool home;
        QString html;
    };
    QList<Replaceable> replaceable;
    int refused = 0;
    int texts = 0;
    const QList<FileItem> items = ScrivoFile::findItems(-1, -1, QString(), QString(), QString());
    for (const FileItem &item : items) {
        if ((item.type != QLatin1String("text") && item.type != QLatin1String("note")) || !listed.contains(item.id))
            continue;
        // Negative means no hit, positive a hit in an item with a mathematical expression, which
        // is counted and refused; 0 lets the item through.
        const int check = searchHitMathCheck(item.src, search);
        if (check < 0)
            continue;
        if (check > 0) {
            ++refused;
            continue;
        }
        replaceable.append({item.id, item.home, item.src});
        if (item.type == QLatin1String("text"))
            ++texts;
    }
    const QString title = showmedialistfiltersTr("Hromadná náhrada");
    if (replaceable.isEmpty()) {
        QString text;
        if (refused == 0) {
            text = showmedialistfiltersTr("Žádná vyfiltrovaná položka neobsahuje text \"%1\".").arg(search);
        } else {
            text = (refused == 1 ? showmedialistfiltersTr("Text \"%1\" obsahuje jen položka, ve které je matematický výraz.")
                                 : showmedialistfiltersTr("Text \"%1\" obsahují jen položky, ve kterých je matematický výraz."))
                       .arg(search)
                   + QLatin1Char('\n') + showmedialistfiltersTr("V položkách s matematickým výrazem není náhrada podporována.");
        }
        modalWarning(this, title, text, QMessageBox::Ok);
        return;
    }
    const int count = replaceable.size();
    const char *label;
    // The wording depends on the mix: 3 texts and 2 notes give texts 3 and count 5, so both kinds
    // are named. The label stays an untranslated key until it is passed on below.
    if (refused == 0)
        label = texts == count ? "V %1 textech změnit \"%2\" na:"
                               : (texts > 0 ? "V %1 textech a poznámkách změnit \"%2\" na:" : "V %1 poznámkách změnit \"%2\" na:");
    else
        label = texts == count ? "V %1 textech neobsahujících matematický výraz změnit \"%2\" na:"
                               : (texts > 0 ? "V %1 textech a poznámkách neobsahujících matematický výraz změnit \"%2\" na:"
                                            : "V %1 poznámkách neobsahujících matematický výraz změnit \"%2\" na:");
    bool ok = false;
    // The search text is filled in last, so a percent sign with a digit inside it is not taken for
    // a placeholder. The flag tells a cancelled dialog from an empty replacement, which is valid
    // and deletes the hits.
    const QString replacement = modalGetText(this, title, showmedialistfiltersTr(label).arg(count).arg(search),
                                             QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    // The rows still carry the old sources, so they go before the first item changes. The loop
    // works from its own copies.
    clearRows();
    ScrivoFile *document = currentDocument();
    for (const Replaceable &item : qAsConst(replaceable)) {
        QString html = replaceSearchHits(item.html, search, replacement);
        if (document)
            document->setItemSource(item.id, item.home, html);
    }
    // The page is redrawn with the new sources, then the load is forced, since unchanged filters
    // could otherwise leave the cleared list empty.
    showActPage();
    reload(true, false, false);
}

} // namespace zt
