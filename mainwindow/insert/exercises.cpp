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
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "scene/loading/pageloader.h"
#include "templates/crossword/tmpl12dialog.h"
#include "templates/crossword/tmpl12wizard.h"
#include "templates/uncover/tmpl13dialog.h"
#include "templates/uncover/tmpl13wizard.h"
#include "templates/secretquiz/tmpl14dialog.h"
#include "templates/secretquiz/tmpl14wizard.h"
#include "templates/gaps/tmpl2dialog.h"
#include "templates/gaps/tmpl2wizard.h"
#include "templates/containers/tmpl8dialog.h"
#include "templates/containers/tmpl8wizard.h"
#include "templates/pairs/tmpl7dialog.h"
#include "templates/pairs/tmpl7wizard.h"
#include "templates/scene/tmpl10dialog.h"
#include "templates/scene/tmpl10wizard.h"
#include "templates/numberline/tmpl15dialog.h"
#include "templates/numberline/tmpl15wizard.h"
#include "templates/animfill/tmpl17dialog.h"
#include "templates/animfill/tmpl17wizard.h"
#include "templates/numberline-examples/tmpl20dialog.h"
#include "templates/pathplan/tmpl22dialog.h"
#include "templates/blink/tmpl23dialog.h"
#include "templates/hangman/tmpl19dialog.h"
#include "templates/hangman/tmpl19wizard.h"
#include "templates/quiz/tmpl11dialog.h"
#include "templates/quiz/tmpl11wizard.h"
#include "templates/counting/tmpl21dialog.h"

#include <QDir>
#include <QMainWindow>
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

// The template's wizard or dialog on the new folder.
template <typename Wizard, typename Dialog>
QDialog *mwexercisesConfigurator(bool home, const QString &folder, const QString &page, bool wizard, QWidget *parent)
{
    if (wizard)
        return new Wizard(home, folder, page, parent);
    return new Dialog(home, folder, page, parent);
}

// The new quiz (template 24): the quiz's wizard, or its configurator in the
// template-24 mode.
QDialog *mwexercisesQuiz24(bool home, const QString &folder, const QString &page, bool wizard, QWidget *parent)
{
    if (wizard)
        return new Tmpl11Wizard(home, folder, page, parent);
    return new Tmpl11Dialog(home, folder, page, parent, true);
}

} // namespace

bool InsertCommands::insertExerciseItem(const QString &source, QDialog *configurator)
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
        const QPointF centre = m_window.viewCenterInScene();
        FileItem row = FileItem::newRow(QStringLiteral("link"),
                                        QRect(int(centre.x() - 16), int(centre.y() - 16), 32, 32), source);
        row.name = name;
        row.home = home;
        if (!storeNewItemRow(row)) {
            modalCritical(dialogParentWindow(), tr("Chyba"), tr("Cvičení se nepodařilo vložit."));
            return false;
        }
        addNewRowItem(row);
        if (NavigPanel *panel = m_window.navigPanel())
            panel->exerciseInserted();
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
    // The page is an exercise page now, and hidden: the strips, the page
    // previews and the lists leave it out at once.
    m_window.refreshPanelsAfterPageChange();
    if (NavigPanel *panel = m_window.navigPanel())
        panel->exerciseInserted();
    return true;
}

void InsertCommands::insertTemplateExercise(const QString &page, TemplateConfiguratorMaker makeConfigurator)
{
    const bool home = homeFolderMode() != 0;
    const QString base = mediaBaseDir(home);
    const QString folder = mwexercisesNewFolder(base);
    if (folder.isEmpty())
        return;
    QDialog *configurator = makeConfigurator(home, folder, page, prefs().useWizards(), m_window.mainWindow());
    if (!insertExerciseItem(folder + QLatin1Char('/') + page, configurator))
        removeNewExerciseFolder(base, folder);
}

void InsertCommands::insertTemplate(int number)
{
    TemplateConfiguratorMaker maker = nullptr;
    switch (number) {
    case 13:
        maker = mwexercisesConfigurator<Tmpl13Wizard, Tmpl13Dialog>;
        break;
    case 2:
        maker = mwexercisesConfigurator<Tmpl2Wizard, Tmpl2Dialog>;
        break;
    case 8:
        maker = mwexercisesConfigurator<Tmpl8Wizard, Tmpl8Dialog>;
        break;
    case 12:
        maker = mwexercisesConfigurator<Tmpl12Wizard, Tmpl12Dialog>;
        break;
    case 7:
        maker = mwexercisesConfigurator<Tmpl7Wizard, Tmpl7Dialog>;
        break;
    case 10:
        maker = mwexercisesConfigurator<Tmpl10Wizard, Tmpl10Dialog>;
        break;
    case 17:
        maker = mwexercisesConfigurator<Tmpl17Wizard, Tmpl17Dialog>;
        break;
    case 15:
        maker = mwexercisesConfigurator<Tmpl15Wizard, Tmpl15Dialog>;
        break;
    // The number line with examples has no wizard.
    case 20:
        maker = mwexercisesConfigurator<Tmpl20Dialog, Tmpl20Dialog>;
        break;
    // Path planning has no wizard either.
    case 22:
        maker = mwexercisesConfigurator<Tmpl22Dialog, Tmpl22Dialog>;
        break;
    case 14:
        maker = mwexercisesConfigurator<Tmpl14Wizard, Tmpl14Dialog>;
        break;
    case 19:
        maker = mwexercisesConfigurator<Tmpl19Wizard, Tmpl19Dialog>;
        break;
    // The quiz ("Kvíz...") and the new quiz ("Nový kvíz...").
    case 11:
        maker = mwexercisesConfigurator<Tmpl11Wizard, Tmpl11Dialog>;
        break;
    case 24:
        maker = mwexercisesQuiz24;
        break;
    // The counting exercise has no wizard.
    case 21:
        maker = mwexercisesConfigurator<Tmpl21Dialog, Tmpl21Dialog>;
        break;
    // The blinking text has no wizard: its configurator opens at once.
    case 23:
        maker = mwexercisesConfigurator<Tmpl23Dialog, Tmpl23Dialog>;
        break;
    default:
        return;
    }
    insertTemplateExercise(QStringLiteral("tmpl%1.html").arg(number), maker);
}

} // namespace zt
