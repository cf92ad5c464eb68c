// The Generate commands: the generator dialogs that turn items of the current
// page into exercises, the solution switch (a pair of buttons that show and
// hide the page's answers) and the text-field tool.
#include "mainwindow/generate/generatecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "common/paths/documentpaths.h"
#include "dialogs/itemprop.h"
#include "dialogs/itempropertyeditors.h"
#include "mainwindow/generate/generatehost.h"
#include "scene/items/choice/choiceimagetext.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "scripting/generators/cyclicitems.h"
#include "scripting/generators/dropfield.h"
#include "scripting/generators/generatorrun.h"
#include "scripting/generators/randomvisible.h"
#include "scripting/generators/selectone.h"

#include <memory>

namespace zt {

namespace {

// One button of the solution switch: a script item at its fixed place.
FileItem generatorsSwitchRow(bool visible, const QString &preview)
{
    FileItem row = FileItem::newRow(QStringLiteral("script"), QRect(1420, 165, 148, 63));
    row.visible = visible;
    row.prevImg = preview;
    return row;
}

} // namespace

GenerateHost::~GenerateHost() = default;

GenerateCommands::GenerateCommands(std::unique_ptr<GenerateHost> host) : m_host(std::move(host)) {}

GenerateCommands::~GenerateCommands() = default;

void GenerateCommands::genDropField()
{
    // One dialog for the window's lifetime: its rows stay between uses.
    QWidget *window = m_host->window();
    if (!m_dropField)
        m_dropField = new DropField(window);
    execModalDialog(m_dropField);
    // The tablet frame leaves the dialog without a parent: the window keeps it.
    if (m_dropField->parentWidget() != window)
        m_dropField->setParent(window, m_dropField->windowFlags());
}

void GenerateCommands::genRandomVisible()
{
    RandomVisible dialog(dialogParentWindow());
    execModalDialog(&dialog);
}

void GenerateCommands::genCyclicItems()
{
    CyclicItems dialog(dialogParentWindow());
    execModalDialog(&dialog);
}

void GenerateCommands::genSelectOne()
{
    SelectOne dialog(dialogParentWindow());
    execModalDialog(&dialog);
}

bool GenerateCommands::insertSolutionSwitch(int *showId, int *hideId)
{
    ScrivoFile *document = currentDocument();
    GeneratorRun run;
    if (!document || !run.isOpen())
        return false;
    FileItem show = generatorsSwitchRow(true, QStringLiteral(":/exc/resources/images/reseni2.png"));
    FileItem hide = generatorsSwitchRow(false, QStringLiteral(":/exc/resources/images/skryt.png"));
    if (!m_host->storeNewItemRow(show) || !m_host->storeNewItemRow(hide))
        return false;
    QString showScript = QStringLiteral("q.hideFreeHand();\nq.show(%1);\nq.hide(%2);\nq.showAnswers();\n")
                             .arg(hide.id)
                             .arg(show.id);
    QString hideScript = QStringLiteral("q.showFreeHand();\nq.show(%1);\nq.hide(%2);\nq.hideAnswers();\n")
                             .arg(show.id)
                             .arg(hide.id);
    if (!document->setItemSource(show.id, show.home, showScript)
        || !document->setItemSource(hide.id, hide.home, hideScript) || !run.finish())
        return false;
    show.src = showScript;
    hide.src = hideScript;
    m_host->addNewRowItem(show);
    m_host->addNewRowItem(hide);
    if (showId)
        *showId = show.id;
    if (hideId)
        *hideId = hide.id;
    return true;
}

void GenerateCommands::genSolSwitch()
{
    if (!insertSolutionSwitch(nullptr, nullptr))
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Přepínač správných odpovědí se nepodařilo vložit: dokument odmítl zápis."));
}

void GenerateCommands::genSingleChoiceImageItem()
{
    FileItem row = FileItem::newRow(QStringLiteral("singlechoice"), QRect(0, 0, 100, 100));
    row.layer = 112;
    row.penWidth = 1;
    // The selected pictures of the page, in the order the scene lists them.
    ChoiceImageSettings settings;
    if (ScrivoScene *scene = m_host->pageScene()) {
        for (QGraphicsItem *item : scene->selectedItems()) {
            auto *stored = dynamic_cast<GraphicsFileItem *>(item);
            if (stored && stored->type == QLatin1String("image"))
                settings.paths.append(stored->src);
        }
    }
    settings.mark = true;
    ItemProp dialog(-1, QString(), &lastImageFolder(), QString());
    fillChoiceImageDialog(&dialog, row, settings);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;
    if (dialog.getSCIIImages().isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Nevybrány obrázky"), tr("Nebyly vybrány žádné obrázky."));
        return;
    }
    takeChoiceImageDialog(&dialog, row);
    row.home = homeFolderMode() != 0;
    if (!m_host->storeNewItemRow(row)) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Výběr z obrázků se nepodařilo vložit: dokument odmítl zápis."));
        return;
    }
    m_host->addNewRowItem(row);
}

void GenerateCommands::insTextField()
{
    // The page scene makes the text field where the user presses next.
    if (GraphicsToolBar *tools = m_host->graphicsTools())
        tools->selectTool(15);
}

} // namespace zt
