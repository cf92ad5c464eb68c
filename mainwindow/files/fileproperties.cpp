// The document properties: the file-properties command edits the open
// document's documents row and its four document preferences, and "Nový..."
// asks for the same properties before it creates a new document.

#include "mainwindow/files/filecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "dialogs/document/fileprop.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "scene/freehand/freehanditems.h"

#include <QFileDialog>

namespace zt {

namespace {

// The keys are shared by both commands below, which read and edit the same four preferences. A
// missing key has to work as well, because newDocument reads an empty string for each one when no
// document exists.
const QString filepropertiesBasicTools = QStringLiteral("basicTools");
// Stored the other way round from the dialog's check: "0" means panels off, and any other value,
// an empty one included, leaves them on.
const QString filepropertiesShowPanels = QStringLiteral("showPanels");
const QString filepropertiesFullscreen = QStringLiteral("fullscreen");
const QString filepropertiesFontSize = QStringLiteral("ImageMapFontPixelSize");

// The values of the documents row that the dialog shows and edits.
void filepropertiesFill(FileProp &dialog, const DocumentRecord &record)
{
    dialog.setName(record.name);
    dialog.setDescription(record.desc);
    dialog.setWidth(record.width);
    dialog.setHeight(record.height);
    dialog.setDoublePages(record.dblPg);
    dialog.setStartPage(record.startPage);
    dialog.setAssocFile(record.assocZtFile);
    dialog.setBgColors(record.bgcol1);
    // The resolution choice is derived from the width and height and is not read back;
    // filepropertiesRead takes the size itself from the dialog.
    dialog.setResolutionIndex(FileProp::resolutionIndexFor(record.width, record.height));
}

// The record fields the dialog edits, over the given record.
DocumentRecord filepropertiesRead(const FileProp &dialog, DocumentRecord record)
{
    // The record comes in by value, so fields not assigned here, such as createdBy or styles, keep
    // what the caller passed.
    record.name = dialog.name();
    record.desc = dialog.description();
    record.width = dialog.width();
    record.height = dialog.height();
    record.dblPg = dialog.doublePages();
    record.startPage = dialog.startPage();
    record.assocZtFile = dialog.assocFile();
    record.bgcol1 = dialog.bgColors();
    return record;
}

} // namespace

// Shows the current values, writes back the differences once the dialog is accepted, then brings
// the window up to date. Cancelling leaves before the first write.
void FileCommands::fileProperties()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    // This copy is taken before the dialog and serves twice afterwards: as the base of the updated
    // record and as the old state the associated file is compared with.
    const DocumentRecord record = document->document();
    FileProp dialog(dialogParentWindow());
    filepropertiesFill(dialog, record);
    dialog.setPublished(record.createdBy, record.createdOn);
    dialog.setUpdated(record.updatedOn);
    const bool basicTools = document->preference(filepropertiesBasicTools) == QLatin1String("1");
    const bool panelsOff = document->preference(filepropertiesShowPanels) == QLatin1String("0");
    const bool fullscreen = document->preference(filepropertiesFullscreen) == QLatin1String("1");
    const int fontSize = imageMapFontPixelSize();
    // The second argument tells the dialog whether this user may change the preference, asked
    // separately for each key.
    dialog.setBasicTools(basicTools, document->mayChangePreference(filepropertiesBasicTools));
    dialog.setPanelsOff(panelsOff, document->mayChangePreference(filepropertiesShowPanels));
    dialog.setFullscreen(fullscreen, document->mayChangePreference(filepropertiesFullscreen));
    dialog.setImageMapFontSize(fontSize, document->mayChangePreference(filepropertiesFontSize));
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;

    // Only what the user changed is written, so the rows of other owners and
    // the defaults nobody chose stay as they are.
    if (dialog.basicTools() != basicTools)
        document->setPreference(filepropertiesBasicTools, dialog.basicTools() ? QStringLiteral("1") : QStringLiteral("0"));
    // The value is inverted again on writing: panels off stores "0", panels on stores "1".
    if (dialog.panelsOff() != panelsOff)
        document->setPreference(filepropertiesShowPanels, dialog.panelsOff() ? QStringLiteral("0") : QStringLiteral("1"));
    if (dialog.fullscreen() != fullscreen)
        document->setPreference(filepropertiesFullscreen, dialog.fullscreen() ? QStringLiteral("1") : QStringLiteral("0"));
    if (dialog.imageMapFontSize() != fontSize)
        document->setPreference(filepropertiesFontSize, QString::number(dialog.imageMapFontSize()));

    // The store checks the owner first; the text-to-image flag stays.
    document->updateDocument(filepropertiesRead(dialog, record));
    // The record just passed on still carries the updatedOn read before the dialog, so a date
    // chosen there is set separately, after that call.
    if (!dialog.updatedOnText().isEmpty()) {
        document->deletePageScreenItems();
        document->setDocumentUpdatedOn(dialog.updatedOnText());
    }
    // Read back from the document rather than from the dialog, since the store may have turned the
    // update down.
    const QString assoc = document->document().assocZtFile;
    if (NavigPanel *panel = m_host->navigPanel()) {
        panel->setDocumentSwitchVisible(m_host->hasHandOverMemory() || !assoc.isEmpty());
        // The switch's visibility can change only without a hand-over memory. There, going from no
        // associated file to "a.zt" shows the switch and updates the page scroll; with the memory
        // the switch is visible either way.
        if (!m_host->hasHandOverMemory() && assoc != record.assocZtFile)
            panel->updatePageScrollVisibility();
    }
    // The page's width and height may have changed, so the view is fitted before the page is shown
    // again.
    m_host->fitPageToView();
    m_host->showCurrentPage();
    m_host->applyBasicTools();
    m_host->refreshPanelsAfterPageChange();
    unsavedChangeChanged();
}

void FileCommands::newFile()
{
    // An answer of 0 ends the command before the properties dialog appears, and the open document
    // stays.
    if (askSaveChanges(false, true) == 0)
        return;
    newDocument();
}

// Collects everything first: the properties, then the path. Cancelling either dialog returns false
// before createDocument is reached, and so does a failure of createDocument itself.
bool FileCommands::newDocument()
{
    ScrivoFile *document = currentDocument();
    // The open document's properties serve as suggestions; without a document the dialog starts
    // from a default record.
    const DocumentRecord record = document ? document->document() : DocumentRecord();
    FileProp dialog(dialogParentWindow());
    filepropertiesFill(dialog, record);
    dialog.hideUpdatedTodayButton();
    NewDocumentChoices choices;
    const auto preference = [document](const QString &key) {
        return document ? document->preference(key) : QString();
    };
    // Read before createDocument runs, while the earlier document is still the current one.
    choices.previousImageMapFontPixelSize = imageMapFontPixelSize();
    // A new document has no rows of other owners yet, so each preference is offered as changeable.
    dialog.setBasicTools(preference(filepropertiesBasicTools) == QLatin1String("1"), true);
    dialog.setPanelsOff(preference(filepropertiesShowPanels) == QLatin1String("0"), true);
    dialog.setFullscreen(preference(filepropertiesFullscreen) == QLatin1String("1"), true);
    dialog.setImageMapFontSize(choices.previousImageMapFontPixelSize, true);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;

    QFileDialog files(dialogParentWindow(), tr("Uložení nového souboru Quorvanu"), dataDocumentsPath(),
                      tr("Soubor Quorvanu (*.zt)"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets one: "atlas" becomes "atlas.zt". openFile refuses files
    // with any suffix but ZT.
    files.setDefaultSuffix(QStringLiteral("zt"));
    if (execModalDialog(&files) != QDialog::Accepted)
        return false;
    const QString path = files.selectedFiles().value(0);
    if (path.isEmpty())
        return false;

    choices.basicTools = dialog.basicTools();
    choices.hidePanels = dialog.panelsOff();
    choices.fullScreen = dialog.fullscreen();
    choices.imageMapFontPixelSize = dialog.imageMapFontSize();
    // Starts from a default record, so nothing of the open document gets in beyond what the dialog
    // showed and the user accepted.
    DocumentRecord created = filepropertiesRead(dialog, DocumentRecord());
    if (!createDocument(path, created, choices))
        return false;
    if (NavigPanel *panel = m_host->navigPanel()) {
        // Here the associated file alone decides, whereas fileProperties also asks for a hand-over
        // memory.
        panel->setDocumentSwitchVisible(!created.assocZtFile.isEmpty());
        panel->updateTitleListIcon();
        panel->updatePageScrollVisibility();
    }
    m_host->refreshPanelsAfterPageChange();
    return true;
}

} // namespace zt
