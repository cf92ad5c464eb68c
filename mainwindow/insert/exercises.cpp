// The exercise template commands: a new exercise folder in the document's
// media, the template's wizard or configurator writing its configuration
// there, "Nové cvičení" for the name and the form, then the page item. A
// cancelled or failed insertion takes the new folder away again.

#include "common/dialogs/modaldialogs.h"
#include "common/files/exercisefolder.h"
#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insexcprop.h"
#include "mainwindow/mainwindow.h"
#include "scene/pageloader.h"
#include "templates/tmpl13/tmpl13dialog.h"
#include "templates/tmpl13/tmpl13wizard.h"
#include "templates/tmpl2/tmpl2dialog.h"
#include "templates/tmpl2/tmpl2wizard.h"
#include "templates/tmpl15/tmpl15dialog.h"
#include "templates/tmpl15/tmpl15wizard.h"
#include "templates/tmpl20/tmpl20dialog.h"

#include <QDir>
#include <memory>

namespace zt {

namespace {

// The relative folder of a new exercise ("swf/user_swf/exc0001"), made on disk;
// empty when there is no document or the folder cannot be made (reported).
QString mwexercisesNewFolder(const QString &base)
{
    if (!currentDocument() || base.isEmpty())
        return QString();
    const QString name = ScrivoFile::newUserExerciseFolder(base);
    if (name.isEmpty())
        return QString();
    const QString relative = QStringLiteral("swf/") + name;
    if (!makePathOrWarn(base + relative))
        return QString();
    return relative;
}

} // namespace

bool MainWindow::insertExerciseItem(const QString &source, QDialog *configurator)
{
    {
        std::unique_ptr<QDialog> owned(configurator);
        if (!owned || execModalDialog(owned.get()) != QDialog::Accepted)
            return false;
    }
    QString name;
    bool icon = true;
    {
        InsExcProp properties(dialogParentWindow());
        properties.setShowAsIcon();
        if (execModalDialog(&properties) != QDialog::Accepted)
            return false;
        name = properties.exerciseName();
        icon = properties.showAsIcon();
    }
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    const int pageId = document->actPageId();
    const bool home = homeFolderMode() != 0;

    if (icon) {
        const QPointF centre = viewCenterInScene();
        FileItem row = FileItem::newRow(QStringLiteral("link"),
                                        QRect(int(centre.x() - 16), int(centre.y() - 16), 32, 32), source);
        row.name = name;
        row.home = home;
        if (!storeNewItemRow(row)) {
            modalCritical(dialogParentWindow(), tr("Chyba"), tr("Cvičení se nepodařilo vložit."));
            return false;
        }
        addNewRowItem(row);
        return true;
    }

    FileItem row = FileItem::newRow(QStringLiteral("web"),
                                    QRect(0, 0, document->actPageWidth(), document->actPageHeight()), source);
    row.name = name;
    row.home = home;
    row.setScript(QStringLiteral("jquery.js"));
    row.lock();
    if (!storeNewItemRow(row)) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Cvičení se nepodařilo vložit."));
        return false;
    }
    document->setPageExc(pageId, true);
    document->setPageName(pageId, name);
    if (document->pageSub(pageId).isEmpty())
        document->setPageHidden(pageId, true);
    showActPage();
    return true;
}

void MainWindow::on_actionInsTmpl13Cfg_triggered()
{
    const bool home = homeFolderMode() != 0;
    const QString base = mediaBaseDir(home);
    const QString folder = mwexercisesNewFolder(base);
    if (folder.isEmpty())
        return;
    const QString page = QStringLiteral("tmpl13.html");
    QDialog *configurator = nullptr;
    if (prefs().useWizards())
        configurator = new Tmpl13Wizard(home, folder, page, this);
    else
        configurator = new Tmpl13Dialog(home, folder, page, this);
    if (!insertExerciseItem(folder + QLatin1Char('/') + page, configurator))
        removeNewExerciseFolder(base, folder);
}

void MainWindow::on_actionInsTmpl2Cfg_triggered()
{
    const bool home = homeFolderMode() != 0;
    const QString base = mediaBaseDir(home);
    const QString folder = mwexercisesNewFolder(base);
    if (folder.isEmpty())
        return;
    const QString page = QStringLiteral("tmpl2.html");
    QDialog *configurator = nullptr;
    if (prefs().useWizards())
        configurator = new Tmpl2Wizard(home, folder, page, this);
    else
        configurator = new Tmpl2Dialog(home, folder, page, this);
    if (!insertExerciseItem(folder + QLatin1Char('/') + page, configurator))
        removeNewExerciseFolder(base, folder);
}

// The number line: its wizard or its configurator.
void MainWindow::on_actionInsTmpl15Cfg_triggered()
{
    const bool home = homeFolderMode() != 0;
    const QString base = mediaBaseDir(home);
    const QString folder = mwexercisesNewFolder(base);
    if (folder.isEmpty())
        return;
    const QString page = QStringLiteral("tmpl15.html");
    QDialog *configurator = nullptr;
    if (prefs().useWizards())
        configurator = new Tmpl15Wizard(home, folder, page, this);
    else
        configurator = new Tmpl15Dialog(home, folder, page, this);
    if (!insertExerciseItem(folder + QLatin1Char('/') + page, configurator))
        removeNewExerciseFolder(base, folder);
}

// The number line with examples has no wizard.
void MainWindow::on_actionInsTmpl20Cfg_triggered()
{
    const bool home = homeFolderMode() != 0;
    const QString base = mediaBaseDir(home);
    const QString folder = mwexercisesNewFolder(base);
    if (folder.isEmpty())
        return;
    const QString page = QStringLiteral("tmpl20.html");
    if (!insertExerciseItem(folder + QLatin1Char('/') + page, new Tmpl20Dialog(home, folder, page, this)))
        removeNewExerciseFolder(base, folder);
}

} // namespace zt
