// The workbooks of the open title: downloading the missing ones in the
// foreground and the window's first workbook switch button, which asks to
// fetch what is missing and then shows a workbook (through the chooser when
// the title has several).

#include "mainwindow/titles/titlecommands.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/scrivofile.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/titles/titlecommandshost.h"
#include "scene/scenehost.h"
#include "titles/dialogs/assocztfiles.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/openordownload.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace zt {

namespace {

// The ":"-separated workbook entries of the open document, empty parts left out.
QStringList workbooksOfOpenDocument()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return {};
    return document->document().assocZtFile.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

} // namespace

void TitleCommands::downloadWorkbooks(const QStringList &entries)
{
    const QString prefix = QStringLiteral("documents/");
    for (const QString &entry : entries) {
        ScrivoFile *document = currentDocument();
        const bool baseOnly = document && document->isOpen()
                              && document->preference(QStringLiteral("downloadType")) == QLatin1String("base");
        // An entry names its database below the documents folder.
        QString titlePath = QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (titlePath.startsWith(prefix))
            titlePath = titlePath.mid(prefix.size());
        MessageWithDetail report;
        if (!downloadTitleModally(report, prefs().flag(PrefCreateItemInHome), titlePath,
                                  tr("Stahování pracovního sešitu"), nullptr, baseOnly, 0, false))
            report.showMessageWithLink(dialogParentWindow(), tr("Chyba"));
    }
    if (NavigPanel *panel = m_host->navigPanel())
        panel->updatePageScrollVisibility();
}

void TitleCommands::openWorkbook(const QString &entry)
{
    const QString resolved = resolveDocumentsPath(entry);
    if (resolved.isEmpty())
        return;
    if (SceneHost *host = sceneHost())
        host->openDocumentInSeparateProcess(resolved, 1, QByteArray());
    // The workbook chosen last for this title.
    ScrivoFile *document = currentDocument();
    if (settings() && document && document->isOpen()) {
        const QString own = QDir::current().relativeFilePath(document->fileName());
        const QString key = QStringLiteral("assocZTFiles");
        QString value = settings()->value(key).toString();
        const QString stored = value;
        const QString item = own + QLatin1Char(':') + entry;
        if (value.isEmpty()) {
            value = item;
        } else {
            const QString search = QLatin1Char('|') + own + QLatin1Char(':');
            const int at = (QLatin1Char('|') + value).indexOf(search);
            if (at < 0) {
                value += QLatin1Char('|') + item;
            } else {
                const int from = at + own.size() + 1; // into value, after "<own>:"
                int to = value.indexOf(QLatin1Char('|'), from);
                if (to < 0)
                    to = value.size();
                value.replace(from, to - from, entry);
            }
        }
        if (value != stored)
            settings()->setValue(key, value);
    }
    // The workbook strip reads its document again only when it shows another
    // one: the same workbook keeps its strip and the page marked there.
    if (NavigPanel *panel = m_host->navigPanel())
        if (panel->assocDocumentFileName() != resolved)
            panel->updatePageScrollVisibility();
}

void TitleCommands::switchZTFileBtn(QWidget *pressed)
{
    // In a workbook window the button hands the front back to the title's
    // window, carrying out what that window left in the mailbox meanwhile.
    if (m_host->hasHandOverMemory()) {
        m_host->leaveToParent();
        return;
    }
    const QStringList entries = workbooksOfOpenDocument();
    if (entries.isEmpty())
        return;
    ScrivoFile *document = currentDocument();
    QStringList missing;
    for (const QString &relative : document->missingAssociatedDocuments())
        missing << QStringLiteral("documents/") + relative;
    if (!missing.isEmpty()) {
        const QString text = missing.size() == 1 ? tr("Bude stažen pracovní sešit...")
                                                 : tr("Všechny pracovní sešity budou staženy...");
        if (modalWarning(dialogParentWindow(), tr("Stáhnout"), text, QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return;
        downloadWorkbooks(missing);
    }
    if (entries.size() == 1) {
        const QString resolved = resolveDocumentsPath(entries.first());
        if (!resolved.isEmpty())
            if (SceneHost *host = sceneHost())
                host->openDocumentInSeparateProcess(resolved, 1, QByteArray());
        return;
    }
    const int chosen = chooseWorkbook(entries, pressed);
    if (chosen >= 0)
        openWorkbook(entries.at(chosen));
}

void TitleCommands::switchZTFileBtn2(QWidget *pressed)
{
    // Only a workbook window of a title with several workbooks picks another.
    const QStringList entries = m_host->handOverWorkbooks();
    if (!m_host->hasHandOverMemory() || entries.size() < 2)
        return;
    const int chosen = chooseWorkbook(entries, pressed);
    if (chosen < 0)
        return;
    const QString entry = entries.at(chosen);
    const QString prefix = QStringLiteral("documents/");
    if (entry.startsWith(prefix)
        && entry.mid(prefix.size()).compare(currentDocumentRelativePath(), Qt::CaseInsensitive) == 0)
        return; // that workbook is the one shown here
    m_host->postWorkbookRequest(entry);
}

int TitleCommands::chooseWorkbook(const QStringList &entries, QWidget *pressed)
{
    QRect area;
    QWidget *shown = m_host->view() ? m_host->view() : m_host->window();
    if (QScreen *screen = QGuiApplication::screenAt(shown->mapToGlobal(shown->rect().center())))
        area = screen->availableGeometry();
    else if (QScreen *primary = QGuiApplication::primaryScreen())
        area = primary->availableGeometry();
    QPoint anchor;
    if (pressed)
        anchor = pressed->mapToGlobal(QPoint(0, 0));
    AssocZTFiles chooser(entries, area, anchor.x(), anchor.y(), dialogParentWindow());
    const int result = prefs().flag(PrefTabletOpt) ? execInCustomWindow(&chooser) : execDialogOnStack(&chooser);
    if (result == QDialog::Accepted && chooser.chosenRow() >= 0 && chooser.chosenRow() < entries.size())
        return chooser.chosenRow();
    return -1;
}

bool TitleCommands::openOrDownloadTitlePath(const QString &titlePath)
{
    const QString folder = titlePath.section(QLatin1Char('/'), 0, 0);
    const QString file = titlePath.section(QLatin1Char('/'), 1);
    const QString documents = prefs().flag(PrefCreateItemInHome) ? homeDocumentsPath() : dataDocumentsPath();
    return openOrDownloadTitle(QDir(documents + folder), folder, file, QString(), QString(), true, false, -1,
                               dialogParentWindow());
}

} // namespace zt
