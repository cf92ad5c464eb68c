/*
 * Splits a document link into path, printed page number and packed sync id, shows them in widgets
 * the dialog owns, and joins them again in getResult. Each change of the source text, typed or set
 * by the file chooser, runs slot_src_textChanged, which saves the combo's choice through
 * readPageChoice, reads the named document and fills the page list anew. loadedSource ties the
 * remembered page to one path: the page is preselected or returned only while the trimmed text
 * equals it. Picking a page runs no slot, so getResult reads the combo once more.
 */
#include "dialogs/ztitemsrc.h"

#include "common/paths/documentpaths.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/packedtext.h"
#include "common/files/pathtests.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/records/scrivofilecache.h"
#include "scene/items/action/ztitem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <algorithm>

namespace zt {

namespace {

struct ZTItemSrcPage {
    int ord;
    int id;
    QByteArray syncId;
};

// The master pages of the cached document by ascending ord.
QList<ZTItemSrcPage> ztitemsrcMasterPages(const ScrivoFileCache &cache)
{
    QList<ZTItemSrcPage> list;
    for (auto it = cache.pageCache().constBegin(); it != cache.pageCache().constEnd(); ++it)
        if (it.value()->masterId < 1)
            list.append({it.value()->ord, it.key(), it.value()->syncId});
    // Equal ord values fall back to the id, so the entries do not depend on the order in which the
    // cache yields its pages.
    std::sort(list.begin(), list.end(), [](const ZTItemSrcPage &a, const ZTItemSrcPage &b) {
        return a.ord != b.ord ? a.ord < b.ord : a.id < b.id;
    });
    return list;
}

} // namespace

ZTItemSrc::ZTItemSrc(QLineEdit *srcEdit, QPushButton *selSrc, QPushButton *butFolder, QComboBox *cbPage,
                     QCheckBox *cbOpenReplace, QString src, const QString &prop, QWidget *dialog)
    : srcEdit(srcEdit), butFolder(butFolder), cbPage(cbPage), cbOpenReplace(cbOpenReplace), dialog(dialog),
      prop(prop)
{
    butFolder->setIcon(butFolder->style()->standardIcon(QStyle::SP_DirIcon));
    src = src.trimmed();
    // The last "#" counts, and the tail is cut off only when it is a whole number: "a#b.zt#12"
    // gives page 12 and "a#b.zt", while "a#b.zt" alone stays whole.
    const int hash = src.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0) {
        bool ok = false;
        const int number = src.mid(hash + 1).toInt(&ok, 10);
        if (ok) {
            pageNumber = number;
            src.truncate(hash);
        }
    }
    src.replace(QLatin1Char('/'), QDir::separator());
    pageSyncId = ZTItem::openPageSyncId(prop);
    loadedSource = src;

    srcEdit->setText(src);
    // The combo must be disabled before the first fill: readPageChoice would otherwise read the
    // empty combo and wipe the page number and sync id just taken from the link.
    cbPage->setEnabled(false);
    slot_src_textChanged(src);

    // Connected only after the first text is set, so the document is not read twice while the
    // dialog opens.
    connect(srcEdit, &QLineEdit::textChanged, this, &ZTItemSrc::slot_src_textChanged);
    connect(selSrc, &QPushButton::clicked, this, &ZTItemSrc::slot_selSrc_clicked);
    connect(butFolder, &QPushButton::clicked, this, &ZTItemSrc::slot_butFolder_clicked);
    if (ZTItem::isOpenReplace(prop))
        cbOpenReplace->setChecked(true);
}

void ZTItemSrc::readPageChoice()
{
    if (!cbPage->isEnabled())
        return;
    const QString text = cbPage->currentText();
    int digits = 0;
    // Only leading ASCII digits form the number, so an entry "12a" gives 12. With no digits, or
    // too many for an int, ok stays false and the choice is cleared.
    while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 128)
        ++digits;
    bool ok = false;
    const int number = digits > 0 ? text.left(digits).toInt(&ok, 10) : 0;
    if (ok) {
        pageNumber = number;
        pageSyncId = QString::fromUtf8(cbPage->currentData().toByteArray());
    } else {
        pageNumber = noPage;
        pageSyncId.clear();
    }
}

void ZTItemSrc::slot_src_textChanged(const QString &text)
{
    const QString t = text.trimmed();
    // Must come before clear(), which would drop the entry the user picked.
    readPageChoice();
    cbPage->clear();
    if (t.isEmpty()) {
        folder.clear();
        cbPage->setEnabled(false);
        butFolder->hide();
        return;
    }

    // A stored path must stay inside the data store: one that climbs out of it
    // resolves to nothing, and then no page list is read and no folder shown.
    const QString resolved = resolveDocumentsPath(t);
    ScrivoFileCache cache;
    if (t.right(3).toLower() == QLatin1String(".zt") && !resolved.isEmpty())
        cache.initFromFile(resolved);
    const QList<ZTItemSrcPage> pages = ztitemsrcMasterPages(cache);
    if (pages.isEmpty()) {
        // Without a page list the stored number is only displayed; the disabled combo keeps number
        // and sync id as they are. loadedSource is not touched either, so going from "a.zt" to
        // "a.z" and back finds the chosen page again.
        if (t == loadedSource && pageNumber != noPage)
            cbPage->addItem(QString::number(pageNumber));
        cbPage->setEnabled(false);
    } else {
        const bool same = t == loadedSource;
        // The stored sync id is packed text while the records hold raw bytes, so it is unpacked
        // once before the comparison.
        const QByteArray wantedSync = same ? unpackText6(pageSyncId.toUtf8()) : QByteArray();
        const int wantedOrd = same && pageNumber != noPage ? cache.ordOfPageNumber(pageNumber) : -1;
        int syncMatch = -1;
        int numberMatch = -1;
        cbPage->addItem(QString());
        for (const ZTItemSrcPage &page : pages) {
            const int index = cbPage->count();
            if (!wantedSync.isEmpty() && wantedSync == page.syncId)
                syncMatch = index;
            if (page.ord == wantedOrd)
                numberMatch = index;
            cbPage->addItem(cache.pageNumberText(page.ord), packText6(page.syncId));
        }
        // The sync id wins over the number: if the linked page 5 is now printed as 7, entry 7 is
        // selected, not the page that became 5. Index 0 is the empty entry, meaning no page.
        cbPage->setCurrentIndex(syncMatch >= 0 ? syncMatch : numberMatch >= 0 ? numberMatch : 0);
        loadedSource = t;
        cbPage->setEnabled(true);
    }

    folder = resolved.isEmpty() ? QString() : QFileInfo(resolved).absolutePath();
    if (folder.isEmpty()) {
        butFolder->hide();
    } else {
        butFolder->setToolTip(tr("Zobrazit složku\n") + QDir::toNativeSeparators(folder));
        butFolder->show();
    }
}

void ZTItemSrc::getResult(QString &src, QString &prop)
{
    // Starts from the stored text on each call, so a second call does not build on the first
    // result.
    prop = this->prop;
    readPageChoice();
    src = srcEdit->text().trimmed();
    // A page belongs to the path whose list it came from; for another path both number and sync id
    // are dropped, or the link would carry a page of the former document.
    if (src == loadedSource) {
        if (pageNumber != noPage)
            src += QLatin1Char('#') + QString::number(pageNumber);
        ZTItem::setOpenPageSyncId(prop, pageSyncId);
    } else {
        ZTItem::setOpenPageSyncId(prop, QString());
    }
    ZTItem::setOpenReplace(prop, cbOpenReplace->isChecked());
}

void ZTItemSrc::slot_selSrc_clicked()
{
    QString chosen;
    {
        // The chooser is destroyed at the end of this block, before the new text makes the
        // document be read.
        QFileDialog files(dialog, tr("Zvol soubor"), dataDocumentsDir(), tr("Soubor Quorvanu (*.zt)"));
        files.setAcceptMode(QFileDialog::AcceptOpen);
        files.setFileMode(QFileDialog::ExistingFile);
        if (execModalDialog(&files) != QDialog::Accepted)
            return;
        chosen = files.selectedFiles().value(0);
    }
    if (chosen.isEmpty())
        return;
    QString relative;
    // With the preference set, a file x/y.zt under the home documents becomes "documents/x/y.zt",
    // the same form as a path relative to the data root.
    if (prefs().flag(PrefCreateItemInHome) && isInsideDir(chosen, QDir(homeDocumentsPath())))
        relative = QStringLiteral("documents/") + QDir(homeDocumentsPath()).relativeFilePath(chosen);
    else
        relative = QDir(dataRootPath()).relativeFilePath(chosen);
    srcEdit->setText(QDir::toNativeSeparators(relative));
}

void ZTItemSrc::slot_butFolder_clicked()
{
    if (folder.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The folder was derived from the path text alone, so its existence is tested only here.
    if (QFileInfo(folder).isDir()) {
        // A folder is shown by the desktop's file manager; nothing in it is run.
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    modalWarning(dialog, tr("Složka neexistuje"), tr("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(folder)),
                 QMessageBox::Ok);
}

} // namespace zt
