/*
 * Lets the user pick pages, item types and a period, then either writes a stripped copy of the
 * open document with its media to a new .zt or .zip, or hands the choice to a registered import
 * function. Control runs from runExportZT or runImportZTUserData through the dialog's OK slot,
 * which gathers the widgets into a UserItemsChoice. exportUserItems picks a free target, copies
 * the database under a temporary name, prunes it in one transaction, copies the media and takes
 * the target's name last. List rows are tied to data by index: page rows to m_pages, type rows to
 * m_typeStrings, with the questions row after the last type.
 */
#include "dialogs/transfer/exportzt.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/diskfull.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/newziparchive.h"
#include "common/files/temporaries.h"
#include "common/files/writtenrecord.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/mylistwidget.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/transfer/pageimport.h"
#include "document/documenthost.h"
#include "document/files/datedbackup.h"
#include "document/files/documentcheck.h"
#include "document/files/rowsnamefile.h"
#include "document/records/documentrecords.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "document/transfer/documentmediacopy.h"
#include "document/transfer/exportprune.h"
#include "document/transfer/sourcedocument.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace zt {

namespace {

// Holds the one import function for the whole process, created on first use, so registering it
// does not depend on the order in which static objects are built. It is returned by reference
// because setUserItemsImporter assigns through it. Nothing may be registered yet, so callers test
// it before calling.
UserItemsImporter &exportztImporter()
{
    static UserItemsImporter importer;
    return importer;
}

// Works the same way for a replacement of the save dialog; while it is unset, exportUserItems
// falls back to QFileDialog.
ExportTargetChooser &exportztTargetChooser()
{
    static ExportTargetChooser chooser;
    return chooser;
}

QString exportztTr(const char *text)
{
    return QCoreApplication::translate("ExportZT", text);
}

// One row of the type list: label is translated and shown, type is the key that ends up in
// UserItemsChoice::types.
struct ExportztType {
    const char *label;
    const char *type;
};

// The order here is the order of the rows on screen, and the constructor appends the keys to
// m_typeStrings in step with it. QT_TRANSLATE_NOOP only marks a label for extraction; the
// translation happens when the row is added. Freehand and the questions row are absent because the
// constructor adds them itself, the first only under a condition.
const ExportztType exportztTypes[] = {
    {QT_TRANSLATE_NOOP("ExportZT", "Obrázek"), "image"},
    {QT_TRANSLATE_NOOP("ExportZT", "Zvuk"), "audio"},
    {QT_TRANSLATE_NOOP("ExportZT", "Odkaz na video"), "video"},
    {QT_TRANSLATE_NOOP("ExportZT", "Video"), "video2"},
    {QT_TRANSLATE_NOOP("ExportZT", "Animace"), "flash"},
    {QT_TRANSLATE_NOOP("ExportZT", "Odkaz WWW"), "link"},
    {QT_TRANSLATE_NOOP("ExportZT", "Odkaz ZT"), "zt"},
    {QT_TRANSLATE_NOOP("ExportZT", "Odkaz na ext. soubor"), "extapp"},
    {QT_TRANSLATE_NOOP("ExportZT", "Text"), "text"},
    {QT_TRANSLATE_NOOP("ExportZT", "Poznámka"), "note"},
    {QT_TRANSLATE_NOOP("ExportZT", "Skript"), "script"},
    {QT_TRANSLATE_NOOP("ExportZT", "Album"), "album"},
    {QT_TRANSLATE_NOOP("ExportZT", "Skok"), "jump"},
    {QT_TRANSLATE_NOOP("ExportZT", "Čára"), "line"},
    {QT_TRANSLATE_NOOP("ExportZT", "Bod"), "point"},
    {QT_TRANSLATE_NOOP("ExportZT", "Obdélník"), "rect"},
    {QT_TRANSLATE_NOOP("ExportZT", "Polygon"), "poly"},
    {QT_TRANSLATE_NOOP("ExportZT", "Lomená čára"), "polyline"},
    {QT_TRANSLATE_NOOP("ExportZT", "Oblouk"), "arc"},
    {QT_TRANSLATE_NOOP("ExportZT", "Elipsa"), "ellipse"},
    {QT_TRANSLATE_NOOP("ExportZT", "Webová stránka"), "web"},
    {QT_TRANSLATE_NOOP("ExportZT", "Matematický výraz"), "mathml"},
    {QT_TRANSLATE_NOOP("ExportZT", "Posuvný obrázek"), "timeline"},
    {QT_TRANSLATE_NOOP("ExportZT", "3D model"), "model3d"},
    {QT_TRANSLATE_NOOP("ExportZT", "OCR"), "ocr"},
    {QT_TRANSLATE_NOOP("ExportZT", "Textové pole"), "textfield"},
    {QT_TRANSLATE_NOOP("ExportZT", "Skupina radiobuttonů"), "singlechoice"},
    {QT_TRANSLATE_NOOP("ExportZT", "SVG"), "svg"},
    {QT_TRANSLATE_NOOP("ExportZT", "Hra"), "game"},
};

// The finished database at temporary, on the disk, takes the name target,
// which must still be free.
bool exportztPutInPlace(const QString &temporary, const QString &target, QString *error)
{
    const QString folder = QFileInfo(target).absolutePath();
    {
        // The data must be on the disk before the rename: a new name can reach the disk ahead of
        // the contents, and after a power cut the target could then be an empty or partial file.
        // The block closes the file again before it is renamed.
        QFile file(temporary);
        if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0) {
            *error = isDiskFullError(errno) ? diskFullText(folder)
                                            : exportztTr("Export se nepodařilo zapsat na disk do složky \"%1\".")
                                                  .arg(QDir::toNativeSeparators(folder));
            return false;
        }
    }
    // rename() replaces an existing file without a word, so the name is looked up again here;
    // copying may have taken long since the user chose it. isSymLink adds the dangling link, for
    // which exists() is false.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        *error = exportztTr("Soubor \"%1\" mezitím vznikl, export jej nenahradí.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // The temporary lies in the target's own folder, so this stays within one file system and the
    // finished file appears under its name in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = exportztTr("Export se nepodařilo přejmenovat na \"%1\".").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // Flushing the file did not cover its new name, which is an entry of the folder.
    syncFolderOf(target);
    return true;
}

// The signed-in user as the window's session names him, empty for nobody
// (the login record of the process names the administrator account in use,
// which for a teacher, a pupil or "Anonymous" is someone else).
QMap<QString, QString> exportztUserMap()
{
    // With nobody signed in the map still has one entry, whose key is empty; it is not an empty
    // map. Code that looks up an owner in it must rule out an empty owner first.
    const QString login = ownerOfLogin(signedInLogin());
    return {{login, login}};
}

// The title's icon: the first picture named "index" in the folder.
QString exportztTitleIcon(const QString &folder)
{
    // imageFormat looks into the file, not at its suffix, so an index.html is passed over. With
    // both index.jpg and index.png present, the sort by name makes index.jpg win if it is a
    // readable picture.
    const QStringList names = QDir(folder).entryList({QStringLiteral("index.*")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        if (!QImageReader::imageFormat(QDir(folder).filePath(name)).isEmpty())
            return name;
    return QString();
}

} // namespace

// The importer is looked up when it is used, so a change also reaches a dialog that is already
// open, although its OK button is judged again only when a selection changes.
void setUserItemsImporter(const UserItemsImporter &importer)
{
    exportztImporter() = importer;
}

// The chooser gets the parent, caption, proposed path and filter and returns a path; an empty path
// counts as cancelled and ends the export with 0.
void setExportTargetChooser(const ExportTargetChooser &chooser)
{
    exportztTargetChooser() = chooser;
}

// Builds the widgets, then adapts them to the mode. The source is borrowed and must outlive the
// dialog. In import mode without a source the window keeps the export captions and OK does
// nothing.
ExportZT::ExportZT(bool importMode, SourceDocument *source, QWidget *parent)
    : QDialog(parent)
    , m_helpPage(QStringLiteral("pages/usermenu.html#sync"))
    , m_importMode(importMode)
    , m_source(source)
    , m_document(currentDocument())
{
    setObjectName(QStringLiteral("ExportZT"));
    resize(630, 630);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto *labelPages = new QLabel(tr("Stránky:"), this);
    labelPages->setObjectName(QStringLiteral("labelPages"));
    auto *labelTypes = new QLabel(tr("Typy položek:"), this);
    labelTypes->setObjectName(QStringLiteral("labelTypes"));
    grid->addWidget(labelPages, 0, 0);
    grid->addWidget(labelTypes, 0, 1);
    m_pageList = new MyListWidget(this);
    m_pageList->setObjectName(QStringLiteral("pageList"));
    m_pageList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_typeList = new MyListWidget(this);
    m_typeList->setObjectName(QStringLiteral("typeList"));
    m_typeList->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->addWidget(m_pageList, 1, 0);
    grid->addWidget(m_typeList, 1, 1);
    layout->addLayout(grid);
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("labelRange"));
    layout->addWidget(m_range);
    auto *period = new QHBoxLayout;
    period->addStretch();
    m_from = new QDateTimeEdit(this);
    m_from->setObjectName(QStringLiteral("dateTimeFrom"));
    m_from->setCalendarPopup(true);
    // Together with the end date set below, this makes the import period run from 2000 to 7999, so
    // the filter leaves out practically nothing until the user narrows it. Export mode replaces
    // both dates further down.
    m_from->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    m_to = new QDateTimeEdit(this);
    m_to->setObjectName(QStringLiteral("dateTimeTo"));
    m_to->setCalendarPopup(true);
    m_to->setDateTime(QDateTime(QDate(7999, 9, 9), QTime(0, 0)));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(m_to);
    layout->addLayout(period);
    m_delete = new QCheckBox(tr("Smazat položky a prázdné podstránky, které ve zdrojovém dokumentu neexistují\n"
                                "(možná proto, že byly smazány) a byly naposled změněny před"),
                             this);
    m_delete->setObjectName(QStringLiteral("cbDelete"));
    layout->addWidget(m_delete);
    auto *deletion = new QHBoxLayout;
    deletion->addStretch();
    m_deleteBefore = new QDateTimeEdit(this);
    m_deleteBefore->setObjectName(QStringLiteral("dateTimeDel"));
    m_deleteBefore->setCalendarPopup(true);
    // With this default the condition "last changed before" holds for practically everything, so
    // ticking the box alone sets no real limit. The date goes into the choice even when the box is
    // clear; deleteMissing carries the box itself.
    m_deleteBefore->setDateTime(QDateTime(QDate(7999, 9, 9), QTime(0, 0)));
    deletion->addWidget(m_deleteBefore);
    layout->addLayout(deletion);
    auto *options = new QHBoxLayout;
    m_letterCoords = new QCheckBox(tr("Zahrnout souřadnice písmen"), this);
    m_letterCoords->setObjectName(QStringLiteral("cbLetterCoords"));
    m_icon = new QCheckBox(tr("Zahrnout ikonu"), this);
    m_icon->setObjectName(QStringLiteral("cbIcon"));
    options->addWidget(m_letterCoords);
    options->addWidget(m_icon);
    layout->addLayout(options);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *keyboard = new QToolButton(this);
    keyboard->setObjectName(QStringLiteral("keybButton"));
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("butOK"));
    m_ok->setEnabled(false);
    // Return in a list or a date field presses OK with what was chosen; left
    // to Qt, the first button of the row ("Zrušit") would take it and drop it.
    m_ok->setDefault(true);
    buttons->addWidget(keyboard);
    buttons->addWidget(cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    // Connects on_butOK_clicked to the child named "butOK", so it has to run after the children
    // exist and have their object names. Renaming the slot or the object breaks the button without
    // a compile error.
    QMetaObject::connectSlotsByName(this);
    setupDialogKeybButton(keyboard, false);

    // Stays true for an import and for an export by someone other than the document's author.
    bool freehand = true;
    if (m_importMode && m_source) {
        setWindowTitle(tr("Import ZT"));
        m_range->setText(tr("Importovat se budou položky, které byly naposled změněny v období"));
    } else {
        setWindowTitle(tr("Export ZT"));
        m_range->setText(tr("Exportovat se budou položky, které byly naposled změněny v období"));
        m_from->setDateTime(QDateTime(QDate(2012, 6, 20), QTime(0, 0)));
        // The period ends at the moment the dialog opens; items changed after that fall outside it
        // unless the user moves the end.
        m_to->setDateTime(QDateTime::currentDateTime());
    }
    resize(428, height());
    if (m_importMode) {
        fillPageList(m_source ? m_source->database() : nullptr);
    } else {
        fillPageList(nullptr);
        m_delete->hide();
        m_deleteBefore->hide();
        const QString author = m_document ? m_document->document().createdBy : QString();
        // The test for an empty author keeps a document without one from matching the empty login
        // of nobody signed in.
        if (!author.isEmpty() && author == ownerOfLogin(signedInLogin()))
            freehand = false;
    }
    for (const ExportztType &row : exportztTypes) {
        m_typeList->addItem(tr(row.label));
        m_typeList->item(m_typeList->count() - 1)->setSelected(true);
        m_typeStrings << QString::fromLatin1(row.type);
    }
    // Hiding the two boxes also leaves them unchecked, so exportUserItems then gets false for the
    // letter coordinates and the icon. Only an author exporting his own document sees them, and he
    // gets no freehand row.
    if (freehand) {
        m_typeList->addItem(tr("Volný tah"));
        m_typeList->item(m_typeList->count() - 1)->setSelected(true);
        m_typeStrings << QStringLiteral("freehand");
        m_letterCoords->hide();
        m_icon->hide();
    }
    // This row has no key in m_typeStrings, so its index equals m_typeStrings.size(). The table
    // gives 29 types in rows 0 to 28; with freehand in row 29 the questions stand in row 30,
    // without it in row 29. Anything added after this row, or a key without a row, would break
    // that rule.
    m_typeList->addItem(tr("Otázky a odpovědi"));
    m_typeList->item(m_typeList->count() - 1)->setSelected(true);

    // Connected only after both lists are full: enabButOK reads the questions row without a null
    // check, so a selection signal during filling would reach it before that row exists. The call
    // at the end settles the button once.
    connect(m_pageList, &QListWidget::itemSelectionChanged, this, &ExportZT::enabButOK);
    connect(m_typeList, &QListWidget::itemSelectionChanged, this, &ExportZT::enabButOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    enabButOK();
}

// The dialog owns the page objects through m_pageKeys; m_pages is made by sorting that list and is
// not deleted separately.
ExportZT::~ExportZT()
{
    qDeleteAll(m_pageKeys);
}

// Fills the list from the given database, or from the open document when it is null. m_pages keeps
// the order of the rows, so a selected row can be used directly as an index into it.
void ExportZT::fillPageList(QSqlDatabase *database)
{
    m_pageList->clear();
    qDeleteAll(m_pageKeys);
    m_pageKeys.clear();
    // Serves when there are no pages; otherwise the last page taken names the document whose
    // record is read for the labels.
    int documentId = 1;
    for (const PageRow &row : ScrivoFile::allPages(database)) {
        // Rows with a sub get no line of their own, so the choice passes on only the ids of pages
        // without one.
        if (!row.sub.isEmpty())
            continue;
        m_pageKeys << new ImportZTBalancedSortTreePage(row);
        documentId = row.docId;
    }
    m_pages = sortPagesByOrd(m_pageKeys);
    DocumentRecord record;
    if (database)
        record = readDocumentRecord(*database, documentId);
    else if (m_document)
        record = m_document->document();
    for (const ImportZTBalancedSortTreePage *page : m_pages) {
        m_pageList->addItem(importPageLabel(record, page->ord));
        m_pageList->item(m_pageList->count() - 1)->setSelected(true);
    }
}

// The rows come in the order of the selection model, which need not be ascending; a caller that
// needs page order must sort them.
QList<int> ExportZT::selectedPageRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_pageList->selectionModel()->selectedIndexes())
        rows << index.row();
    return rows;
}

// Questions alone are enough for OK, even with no page selected, while item types need at least
// one page as well. With "image" selected, no page and questions off, the button stays disabled.
void ExportZT::enabButOK()
{
    const int questionsRow = m_typeStrings.size();
    bool enabled = m_typeList->item(questionsRow)->isSelected();
    if (!enabled) {
        bool anyType = false;
        for (int i = 0; i < questionsRow; ++i)
            anyType = anyType || m_typeList->item(i)->isSelected();
        enabled = anyType && !selectedPageRows().isEmpty();
    }
    // The import needs the merge engine.
    if (m_importMode && !exportztImporter())
        enabled = false;
    m_ok->setEnabled(enabled);
}

// Takes a snapshot of the widgets for the importer or for exportUserItems. The pointers in pages
// still belong to the dialog, so the result must not be used after the dialog is gone.
UserItemsChoice ExportZT::choice() const
{
    UserItemsChoice c;
    c.users = exportztUserMap();
    c.pageRows = selectedPageRows();
    c.pages = m_pages;
    for (int i = m_typeStrings.size() - 1; i >= 0; --i) {
        const bool chosen = m_typeList->item(i)->isSelected();
        // An import lists each type with 1 or 0, an export only the chosen ones. With "image"
        // deselected the import map holds "image" with 0 and the export map has no such key, so a
        // reader of an import choice must look at the value, not just at the presence of the key.
        if (m_importMode)
            c.types.insert(m_typeStrings.at(i), chosen ? 1 : 0);
        else if (chosen)
            c.types.insert(m_typeStrings.at(i), 1);
    }
    // The index one past the last key is the questions row, as the constructor laid it out.
    c.questions = m_typeList->item(m_typeStrings.size())->isSelected();
    c.from = m_from->dateTime();
    c.to = m_to->dateTime();
    c.deleteMissing = m_delete->isChecked();
    c.deleteBefore = m_deleteBefore->dateTime();
    return c;
}

// Returns true when the export may go on. The question comes only when the signed-in user is the
// document's author and items of others exist; it covers the whole document, not just the pages,
// types and period chosen in the dialog.
bool ExportZT::warnAuthorOfOtherItems()
{
    if (!m_document)
        return true;
    const DocumentRecord record = m_document->document();
    const QMap<QString, QString> users = exportztUserMap();
    // An empty author has to be caught first, since for nobody signed in the map contains the
    // empty key and would match it.
    if (record.createdBy.isEmpty() || !users.contains(record.createdBy))
        return true;
    QSqlQuery q(m_document->connection());
    // In SQL a null owner compared with <> gives null, which would drop the row; ifnull turns it
    // into an empty text that differs from the author. Such items are listed below as "anonymous".
    q.prepare(QStringLiteral("select p.ord, i.id, i.created_by from pages p, items i "
                             "where p.id = i.pg_id and ifnull(i.created_by, '') <> :author order by p.ord, i.id"));
    q.bindValue(QStringLiteral(":author"), record.createdBy);
    // A failed read stops the export, because the author could not be told whose items are
    // concerned.
    if (!q.exec()) {
        modalCritical(this, tr("Chyba zdrojové databáze"), tr("Nepodařilo se načíst položky ze zdrojové databáze."));
        return false;
    }
    QString lines;
    while (q.next()) {
        QString owner = q.value(2).toString();
        if (owner.isEmpty())
            owner = QStringLiteral("anonymous");
        lines += tr("Strana ") + pageNumberTextOf(record, q.value(0).toInt())
                 + tr(" - položka %1 patřící uživateli %2").arg(q.value(1).toInt()).arg(userDisplayName(CurrentLogin{owner, QString(), QString()}))
                 + QLatin1Char('\n');
    }
    if (lines.isEmpty())
        return true;
    // Only Yes goes on; Cancel makes the slot return with the dialog still open.
    return MessageBoxWithSB::warning(this, tr("Varování - pokračovat?"), lines + tr("\nPokračovat?"),
                                     QMessageBox::Yes | QMessageBox::Cancel)
           == QMessageBox::Yes;
}

// In import mode the registered function does all the work; in export mode the author is warned
// first and exportUserItems follows. Either way the dialog closes only on success, so after an
// error the user can change the choice and try again.
void ExportZT::on_butOK_clicked()
{
    if (m_importMode) {
        if (!exportztImporter() || !m_source)
            return;
        QString caption;
        // An empty result means success. Otherwise it is the message to show, under the caption
        // the importer filled in through the reference.
        const QString error = exportztImporter()(*m_source, choice(), caption);
        if (!error.isEmpty()) {
            modalCritical(this, caption, error);
            return;
        }
        accept();
        return;
    }
    if (!warnAuthorOfOtherItems())
        return;
    const UserItemsChoice c = choice();
    // Selected rows become page ids here, because exportUserItems knows nothing of the list.
    QList<int> pageIds;
    for (int row : c.pageRows)
        pageIds << m_pages.at(row)->id;
    // Only 1 closes the dialog; 0, a cancelled choice of file, and -1, a failure, leave it open.
    if (exportUserItems(c.users, pageIds, &c.types, c.questions, c.from, c.to, m_letterCoords->isChecked(),
                        m_icon->isChecked(), this)
        == 1)
        accept();
}

// The help page sees the event first, and QDialog still gets it whatever the help page did with
// it.
bool ExportZT::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

// Returns 1 when the target holds the export, 0 when the user cancels the choice of file and -1 on
// failure. A given sourceFile is exported in place of the open document's file, but a document
// must be open even then, because its methods take part in stripping the copy.
int exportUserItems(const QMap<QString, QString> &users, const QList<int> &pageIds, const QHash<QString, int> *types,
                    bool questions, const QDateTime &from, const QDateTime &to, bool letterCoords, bool icon,
                    QWidget *parent, const QString &sourceFile)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return -1;
    const QString sourcePath = sourceFile.isEmpty() ? document->fileName() : sourceFile;
    const QString sourceFolder = QFileInfo(sourcePath).absolutePath() + QLatin1Char('/');

    // 1-4. The target, which must not exist yet.
    const QString proposed = dataDocumentsDir() + QLatin1Char('/') + QFileInfo(sourcePath).completeBaseName()
                             + QStringLiteral(".zip");
    QString target;
    // Asks again until the name is free; an empty answer is the way out. Qt's own overwrite
    // question is turned off in the call because an existing file is refused below, not replaced.
    for (;;) {
        const QString caption = exportztTr("Zvolte výstupní soubor ZT nebo archiv ZIP");
        const QString filter = exportztTr("Výstupní soubor ZT / archiv ZIP (*.zt *.zip)");
        target = exportztTargetChooser()
                     ? exportztTargetChooser()(parent, caption, proposed, filter)
                     : QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
        if (target.isEmpty())
            return 0;
        if (QFileInfo::exists(target)) {
            modalWarning(parent, exportztTr("Zvolený soubor existuje"),
                         exportztTr("Zvolený soubor existuje.\nZvolte, prosím, neexistující soubor."));
            continue;
        }
        // For lesson.zt this concerns lesson.files in the same folder, and a false answer leads
        // back to the choice of a name. An archive skips it, since its media go inside the zip.
        if (QFileInfo(target).suffix().toLower() != QLatin1String("zip")) {
            const QFileInfo info(target);
            if (!askAndDeleteFile(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".files"),
                                  parent))
                continue;
        }
        break;
    }
    const QFileInfo targetInfo(target);
    const bool isArchive = targetInfo.suffix().toLower() == QLatin1String("zip");
    const QString targetFolder = targetInfo.absolutePath() + QLatin1Char('/');
    // What an interrupted export left in the folder goes first: its
    // temporaries, and the media it had copied for a database it never put
    // in place.
    removeStaleTemporaries(targetFolder);
    removeStaleWrittenRecords(targetFolder, rowsNameFile);

    // 5. The archive, and the database, each written under a hidden temporary
    // name beside the target: the target's name is taken only by a finished
    // export, so that an interrupted one never looks like one.
    NewZipArchive newArchive(target);
    // Doubles as a switch for the steps below: while it is null, media and icon are written beside
    // the target instead of into the zip.
    zipFile archive = nullptr;
    QString entryName;
    if (isArchive) {
        QString error;
        if (!newArchive.open(&error)) {
            modalCritical(parent, exportztTr("Vytvoření archivu"), error);
            return -1;
        }
        archive = newArchive.handle();
        // The database keeps the archive's base name, so lesson.zip holds lesson.zt.
        entryName = targetInfo.completeBaseName() + QStringLiteral(".zt");
    }
    QFile databaseReserved;
    if (!openNewTemporary(databaseReserved,
                          temporaryPrefixFor(isArchive ? targetFolder + entryName : target),
                          TemporaryName::SixLettersOrDigits)) {
        modalCritical(parent, exportztTr("Chyba"),
                      isDiskFullError(errno) ? diskFullText(targetFolder)
                                             : exportztTr("Ve složce \"%1\" nelze vytvořit soubor.")
                                                   .arg(QDir::toNativeSeparators(targetFolder)));
        return -1;
    }
    const QString databasePath = databaseReserved.fileName();
    // The media copied beside the export are listed there until it is in place.
    WrittenRecord mediaRecord;
    // An archive needs no such record, as its media never lie loose in the folder.
    if (!isArchive)
        mediaRecord.open(target, WrittenRecord::Kind::Export);
    QStringList createdMedia;
    bool failed = false;
    // Undoes what was written so far, whichever step failed. It leaves the target's name alone;
    // that is handled at the end with the help of placed.
    auto removeWritten = [&]() {
        newArchive.discard();
        archive = nullptr;
        databaseReserved.close();
        QFile::remove(databasePath);
        // SQLite names its rollback journal after the database, and a broken-off transaction can
        // leave it behind.
        QFile::remove(databasePath + QStringLiteral("-journal"));
        // Goes backwards so that what was created last is removed first. isDir() follows links, so
        // the extra test makes a link to a folder go as a link, without touching the folder's
        // contents.
        for (int i = createdMedia.size() - 1; i >= 0; --i) {
            const QFileInfo info(createdMedia.at(i));
            if (info.isDir() && !info.isSymLink())
                removeDirRecursive(createdMedia.at(i));
            else
                QFile::remove(createdMedia.at(i));
        }
    };
    // Becomes true once this export has taken the target's name. Until then a file of that name
    // came from elsewhere and must not be deleted on failure.
    bool placed = false;

    // 6. A checked copy of the saved document.
    if (sourceFile.isEmpty())
        document->save();
    QString copyError;
    if (!backupDatabaseFile(sourcePath, databasePath, &copyError)) {
        modalCritical(parent, exportztTr("Chyba"),
                      exportztTr("Aktuálně otevřený soubor ") + QDir::toNativeSeparators(sourcePath)
                          + exportztTr(" se nepodařilo zkopírovat do ")
                          + QDir::toNativeSeparators(isArchive ? targetFolder + entryName : target)
                          + QStringLiteral(".\n") + copyError);
        removeWritten();
        return -1;
    }

    // Qt keeps the connection registered under this name. The block below makes the database and
    // query objects disappear before removeDatabase, which would otherwise find the connection
    // still in use.
    const QString connection = QStringLiteral("qt_sql_export_connection");
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        copy.setDatabaseName(databasePath);
        // 7. Open the copy.
        if (!copy.open()) {
            modalCritical(parent, exportztTr("Soubor nelze otevřít"),
                          exportztTr("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(QDir::toNativeSeparators(databasePath))
                              + copy.lastError().text());
            failed = true;
        }
        // 8-10. Strip it.
        if (!failed) {
            // The deletions, the pruning and the export time share one transaction, so they are
            // committed together or rolled back together.
            copy.transaction();
            QSqlQuery q(copy);
            // A statement that found the disk full says so first.
            auto rollBack = [&](const QString &title, const QString &text, const QSqlError &error = QSqlError()) {
                copy.rollback();
                copy.close();
                QString shown = text;
                if (isDiskFullError(error))
                    shown = text.isEmpty() ? diskFullText(targetFolder) : diskFullText(targetFolder) + QLatin1Char('\n') + text;
                modalCritical(parent, title, shown);
                // The flag takes the place of a return: the later steps are skipped, but the
                // connection is still removed and the written files are cleaned up at the end.
                failed = true;
            };
            if (!q.exec(QStringLiteral("delete from users;"))) {
                rollBack(exportztTr("Chyba při mazání uživatelů"),
                         exportztTr("V databázi \"%1\" se nepodařilo smazat uživatele.")
                             .arg(QDir::toNativeSeparators(databasePath)),
                         q.lastError());
            } else {
                // Pages, chapters, categories and the document's preferences
                // come along whole; only the rows of users are stripped.
                if (!letterCoords)
                    document->clearLetterCoords(&copy);
                // An empty text means success; otherwise it is the reason shown to the user. The
                // users map decides here whose rows are kept, independently of the users table
                // emptied above.
                const QString pruned =
                    pruneExportedDocument(*document, copy, users, pageIds, types, questions, from, to);
                if (!pruned.isEmpty())
                    rollBack(exportztTr("Chyba při promazání databáze"), pruned);
            }
            // 11. The export time goes into the copy only.
            if (!failed) {
                document->setDocumentUpdatedOn(
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), &copy);
                // A full disk may show itself only at the commit. The empty text then makes
                // rollBack show the disk-full message alone, without the database's own wording
                // below it.
                if (!copy.commit()) {
                    const QSqlError error = copy.lastError();
                    rollBack(exportztTr("Chyba"), isDiskFullError(error) ? QString() : error.text(), error);
                }
            }
            // 12. The media.
            if (!failed) {
                // Runs after the commit and before the copy is closed, so it works from the pruned
                // rows. createdMedia collects what was made, for removeWritten to delete if a
                // later step fails.
                const QString mediaError =
                    copyDocumentMediaFiles(copy, sourceFolder, archive, targetFolder, -1, &createdMedia, &mediaRecord);
                copy.close();
                if (!mediaError.isEmpty()) {
                    modalCritical(parent, exportztTr("Chyba při kopírování souborů"), mediaError);
                    failed = true;
                }
            }
        }
        // 13. The title's icon.
        if (!failed && icon) {
            const QString iconName = exportztTitleIcon(sourceFolder);
            if (!iconName.isEmpty()) {
                QString problem;
                // Beside a plain target, a file that already has the icon's name is kept and
                // raises no warning; only a newly copied icon joins createdMedia, so a failed
                // export cannot delete the older file.
                if (archive) {
                    const QString error = addFileToZip(archive, sourceFolder + iconName, iconName);
                    if (!error.isEmpty())
                        problem = exportztTr("Nepodařilo se zkopírovat ikonu. Chyba: ") + error;
                } else if (!QFileInfo::exists(targetFolder + iconName)) {
                    if (copyNewFile(sourceFolder + iconName, targetFolder + iconName, &mediaRecord))
                        createdMedia << targetFolder + iconName;
                    else
                        problem = exportztTr("Nepodařilo se zkopírovat ikonu.");
                }
                // A missing icon need not spoil the export, so the user decides: Yes ends it as
                // failed, No goes on without the icon.
                if (!problem.isEmpty()
                    && modalWarning(parent, exportztTr("Ikona nezkopírována"),
                                    problem + exportztTr("\nUkončit kvůli tomu export?"),
                                    QMessageBox::Yes | QMessageBox::No)
                           == QMessageBox::Yes)
                    failed = true;
            }
        }
        copy = QSqlDatabase();
    }
    // 14.
    QSqlDatabase::removeDatabase(connection);

    // 15, 16. The database goes into the archive, and the archive, or the
    // database itself, takes the target's name.
    if (!failed && archive) {
        // The file is read under its temporary name but stored as entryName. The connection is
        // closed by now, so the file holds the committed state.
        const QString error = addFileToZip(archive, databasePath, entryName);
        if (!error.isEmpty()) {
            modalCritical(parent, exportztTr("Ukládání databáze do archivu"), error);
            failed = true;
        } else {
            databaseReserved.close();
            removeFile(databasePath);
        }
    }
    if (!failed && archive) {
        QString error;
        // Cleared before finish so that the handle is not used once the archive is being closed.
        archive = nullptr;
        if (!newArchive.finish(&error)) {
            modalCritical(parent, exportztTr("Chyba při zavírání archivu"), error);
            failed = true;
        } else {
            placed = true;
        }
    }
    // isArchive has to be tested here, not archive, which is null by now for a zip as well;
    // otherwise a finished zip export would try to rename the database it has just removed.
    if (!failed && !isArchive) {
        QString error;
        if (!exportztPutInPlace(databasePath, target, &error)) {
            modalCritical(parent, exportztTr("Chyba"), error);
            failed = true;
        } else {
            placed = true;
        }
        databaseReserved.close();
    }
    // Success only when the chosen file holds the export.
    if (!failed) {
        const QFileInfo written(target);
        if (!written.isFile() || written.size() == 0) {
            modalCritical(parent, exportztTr("Chyba"),
                          exportztTr("Export se nepodařilo zapsat do souboru \"%1\".")
                              .arg(QDir::toNativeSeparators(target)));
            failed = true;
        }
    }
    if (failed) {
        // Nothing of a failed export stays behind.
        removeWritten();
        // removeWritten deletes only temporaries and copied media, so a target this export put in
        // place but then found empty or missing goes here.
        if (placed)
            QFile::remove(target);
        return -1;
    }
    modalInformation(parent, exportztTr("Hotovo"), exportztTr("Export proběhl úspěšně."));
    return 1;
}

void runExportZT()
{
    ExportZT dialog(false, nullptr, dialogMainWindow());
    execModalDialog(&dialog);
}

// Asks for a file until one opens as a source or the user cancels, then runs the import dialog
// once, whatever its outcome.
void runImportZTUserData()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QString start = dataDocumentsDir() + QLatin1Char('/') + QFileInfo(document->fileName()).fileName();
    for (;;) {
        const QString path = QFileDialog::getOpenFileName(dialogParentWindow(), exportztTr("Zvolte vstupní soubor ZT"),
                                                          start, exportztTr("Soubor ZT / v archivu (*.zt *.zip)"));
        if (path.isEmpty())
            return;
        // Declared before the dialog, so it is destroyed after it; the dialog keeps a pointer to
        // it and reads pages from its database.
        SourceDocument source(path);
        // A file that gives no database leads back to the file dialog, with a fresh source for the
        // next path.
        if (!source.database())
            continue;
        ExportZT dialog(true, &source, dialogMainWindow());
        execModalDialog(&dialog);
        return;
    }
}

} // namespace zt
