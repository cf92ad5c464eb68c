#include "mainwindow/toolbars/graphicstoolbar.h"

#include "common/tables/constanttables.h"
#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "mainwindow/previews/detail/detaildialog.h"
#include "config/prefs.h"
#include "config/resourceinit.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/slideshow.h"
#include "common/widgets/scrollbox.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QAction>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMetaObject>
#include <QToolBar>
#include <QToolButton>

static void graphicstoolbarInitResources()
{
    Q_INIT_RESOURCE(toolbaricons);
}

namespace zt {

namespace {

struct GraphicstoolbarToolText {
    const char *toolTip;
    const char *shortcut; // empty: none
};

// Tool tips and single-letter shortcuts by tool number.
const GraphicstoolbarToolText graphicstoolbarTexts[ToolIdCount] = {
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj výběr\nklávesa Esc"), ""},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj obdélník\nklávesa R"), "R"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj text\nklávesa T"), "T"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj volný tah\nklávesa F"), "F"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj elipsa\nklávesa E"), "E"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj čára\nklávesa L"), "L"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj ruka\nklávesa mezerník"), " "},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj výplň (kyblík)\nklávesa B"), "B"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj kapátko\nklávesa D"), "D"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj guma\nklávesa S"), "S"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj zvýrazňovač\nklávesa H"), "H"},
    {"", ""},
    {"", ""},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj polygon\nklávesa P"), "P"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj bod"), ""},
    {"", ""},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Sejmutí oblasti do obrázku"), ""},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Nástroj křivka"), ""},
};

bool graphicstoolbarHasNoButton(int tool)
{
    return tool == ToolNone || tool == ToolOcrRegion || tool == ToolTextField;
}

// The exercise types of the new-exercise button and the commands they run.
struct GraphicstoolbarExercise {
    const char *text;
    const char *slot;
};

const GraphicstoolbarExercise graphicstoolbarExercises[] = {
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Kontejnery"), "on_actionInsTmpl8Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Doplňovací"), "on_actionInsTmpl2Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Pexeso"), "on_actionInsTmpl7Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Scéna"), "on_actionInsTmpl10Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Kvíz"), "on_actionInsTmpl11Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Křížovka"), "on_actionInsTmpl12Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Odkrývačka"), "on_actionInsTmpl13Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Kvíz s tajenkou"), "on_actionInsTmpl14Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Číselná osa"), "on_actionInsTmpl15Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Animované doplňovací cvičení"), "on_actionInsTmpl17Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Šibenice"), "on_actionInsTmpl19Cfg_triggered"},
    {QT_TRANSLATE_NOOP("GraphicsToolBar", "Číselná osa s příklady"), "on_actionInsTmpl20Cfg_triggered"},
};

// Whether the window carries the command slot (the insertion commands arrive
// with their own work; until then their buttons stay disabled).
bool graphicstoolbarWindowHas(const char *slot)
{
    PanelHost *window = existingPanelHost();
    if (!window)
        return false;
    const QByteArray signature = QByteArray(slot) + "()";
    return window->mainWindow()->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

bool graphicstoolbarRun(const char *slot)
{
    PanelHost *window = existingPanelHost();
    return window && graphicstoolbarWindowHas(slot) && QMetaObject::invokeMethod(window->mainWindow(), slot);
}

QToolButton *graphicstoolbarButton(QToolBar *bar, const char *icon, const QString &toolTip, const QString &shortcut)
{
    auto *button = new QToolButton(bar);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(toolTip);
    if (!shortcut.isEmpty())
        button->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    return button;
}

} // namespace

GraphicsToolBar::GraphicsToolBar(QToolBar *bar, QObject *parent) : QObject(parent), toolBar(bar)
{
    ensureResources();
    graphicstoolbarInitResources();
    for (int tool = 0; tool < ToolIdCount; ++tool) {
        auto *action = new QAction(this);
        action->setCheckable(true);
        toolActions[tool] = action;
        if (graphicstoolbarHasNoButton(tool))
            continue;
        action->setIcon(QIcon(toolIconPaths[tool]));
        action->setToolTip(tr(graphicstoolbarTexts[tool].toolTip));
        action->setText(action->toolTip().section(QLatin1Char('\n'), 0, 0));
        if (tool == ToolSelect)
            action->setShortcut(QKeySequence(Qt::Key_Escape));
        else if (graphicstoolbarTexts[tool].shortcut[0])
            action->setShortcut(
                QKeySequence(QString::fromLatin1(graphicstoolbarTexts[tool].shortcut), QKeySequence::NativeText));
        action->setProperty("t", tool);
        connect(action, &QAction::triggered, this, &GraphicsToolBar::slot_selTool);
    }

    m_noActionButton = graphicstoolbarButton(toolBar, ":/graphicstoolbox/resources/images/no_action.png",
                                             tr("Vypnutí akce při kliknutí na objekt"), QString());
    m_noActionButton->setCheckable(true);
    m_newNoteButton = graphicstoolbarButton(toolBar, ":/graphicstoolbox/resources/images/add_note.png",
                                            tr("Nová poznámka\nklávesa N"), QStringLiteral("N"));
    m_newImageButton = graphicstoolbarButton(toolBar, ":/graphicstoolbox/resources/images/new_image.png",
                                             tr("Nový obrázek\nklávesa I"), QStringLiteral("I"));
    m_newExerciseButton = graphicstoolbarButton(toolBar, ":/graphicstoolbox/resources/images/add_exc.png",
                                                tr("Nové cvičení\nklávesa X"), QStringLiteral("X"));

    if (toolBar) {
        toolBar->setContextMenuPolicy(Qt::NoContextMenu);
        toolBar->addAction(toolActions[ToolSelect]);
        toolBar->addWidget(m_noActionButton);
        for (int tool : {ToolHand, ToolFreeHand, ToolHighlighter, ToolEraser})
            toolBar->addAction(toolActions[tool]);
        toolBar->addSeparator();
        for (int tool : {ToolLine, ToolRect, ToolPolygon, ToolEllipse, ToolCurve})
            toolBar->addAction(toolActions[tool]);
        toolBar->addSeparator();
        toolBar->addAction(toolActions[ToolText]);
        toolBar->addWidget(m_newNoteButton);
        toolBar->addWidget(m_newImageButton);
        toolBar->addWidget(m_newExerciseButton);
        toolBar->addAction(toolActions[ToolCaptureImage]);
        toolBar->addSeparator();
        toolBar->addAction(toolActions[ToolFill]);
        toolBar->addAction(toolActions[ToolDropper]);
    }
    toolActions[ToolSelect]->setChecked(true);

    // The insertion buttons offer what the window can insert.
    m_newNoteButton->setEnabled(graphicstoolbarWindowHas("on_actionInsNote_triggered"));
    m_newImageButton->setEnabled(graphicstoolbarWindowHas("on_actionCreateImg_triggered"));
    bool anyExercise = false;
    for (const GraphicstoolbarExercise &exercise : graphicstoolbarExercises)
        anyExercise = anyExercise || graphicstoolbarWindowHas(exercise.slot);
    m_newExerciseButton->setEnabled(anyExercise);
    connect(m_newNoteButton, &QToolButton::clicked, this, &GraphicsToolBar::on_insNote_clicked);
    connect(m_newImageButton, &QToolButton::clicked, this, &GraphicsToolBar::on_insImage_clicked);
    connect(m_newExerciseButton, &QToolButton::clicked, this, &GraphicsToolBar::on_insExc_clicked);
}

GraphicsToolBar::~GraphicsToolBar()
{
    delete m_noActionButton;
    for (QAction *&action : toolActions) {
        delete action;
        action = nullptr;
    }
    delete m_newNoteButton;
    delete m_newImageButton;
    delete m_newExerciseButton;
}

QAction *GraphicsToolBar::toolAction(int tool) const
{
    if (tool < 0 || tool >= ToolIdCount)
        return nullptr;
    return toolActions[tool];
}

void GraphicsToolBar::selectTool(int tool)
{
    if (tool < 0 || tool >= ToolIdCount)
        return;

    if (tool == ToolFill && !prefs().flag(PrefSuppressWarningToolFill)) {
        bool checked = false;
        MessageBoxWithCheckBox::warning(&checked, tr("Toto upozornění už příště nezobrazovat"), dialogParentWindow(),
                                        tr("Upozornění"),
                                        tr("Pozor! Vybarvení objektů cizích uživatelů nebude uloženo."),
                                        QMessageBox::Ok);
        if (checked)
            prefs().setFlag(PrefSuppressWarningToolFill, true);
    }

    PanelHost *window = existingPanelHost();
    ScrivoScene *scene = window ? window->pageScene() : nullptr;
    // Leaving the hand tool ends its drag: the items get back the flags a
    // drag took (in tablet mode the view stops a pan that still runs), and the
    // view selects by rubber band again.
    if (m_currentTool == ToolHand && scene) {
        const auto *pageView = dynamic_cast<const ScrivoView *>(scene->view());
        if (!prefs().flag(PrefTabletOpt) || (pageView && pageView->isPanning()))
            scene->endHandDrag();
        if (scene->view())
            scene->view()->setDragMode(QGraphicsView::RubberBandDrag);
    }

    m_currentTool = tool;
    if (tool != ToolDropper)
        m_previousTool = tool;
    for (int t = ToolIdCount - 1; t >= 0; --t)
        toolActions[t]->setChecked(t == tool);

    if (tool != ToolFill && m_colours)
        m_colours->restoreToolSettings();

    if (scene)
        scene->toolChanged(tool);
    slideShowSetTool(tool);
    if (m_floatToolBox)
        m_floatToolBox->highlightTool(tool);

    if (window && window->mainWindow()->centralWidget())
        window->mainWindow()->centralWidget()->setCursor(Qt::ArrowCursor);
    if (scene && scene->pageRectItem()) {
        if (tool == ToolHand)
            scene->pageRectItem()->setCursor(Qt::OpenHandCursor);
        else
            scene->pageRectItem()->unsetCursor();
    }
    // A copy: a window may leave the list while it takes the tool.
    const QList<DetailDialog *> details = m_detailWindows;
    for (DetailDialog *detail : details) {
        detail->setDrawingTool(tool);
        detail->setCursor(Qt::ArrowCursor);
    }
    emit toolSelected(tool);
}

void GraphicsToolBar::registerDetailDialog(DetailDialog *window)
{
    if (window && !m_detailWindows.contains(window))
        m_detailWindows.append(window);
}

bool GraphicsToolBar::unregisterDetailDialog(DetailDialog *window)
{
    const int index = m_detailWindows.indexOf(window);
    if (index < 0)
        return false;
    m_detailWindows.removeAt(index);
    return true;
}

bool GraphicsToolBar::isToolNoAction() const
{
    return m_noActionButton->isEnabled() && m_noActionButton->isChecked();
}

bool GraphicsToolBar::itemActionsSuppressed() const
{
    return isToolNoAction() || m_currentTool == ToolCaptureImage;
}

void GraphicsToolBar::setNoActionChecked(bool on)
{
    m_noActionButton->setChecked(on);
}

void GraphicsToolBar::showNoActionButton()
{
    m_noActionButton->setVisible(true);
    m_noActionButton->setEnabled(true);
}

void GraphicsToolBar::hideNoActionButton()
{
    m_noActionButton->setVisible(false);
    m_noActionButton->setEnabled(false);
}

void GraphicsToolBar::resetToolOnPageChange()
{
    PanelHost *window = existingPanelHost();
    ScrivoScene *scene = window ? window->pageScene() : nullptr;
    if (scene && scene->turningByHand)
        return;
    selectTool(ToolSelect);
}

void GraphicsToolBar::restorePreviousTool()
{
    selectTool(m_previousTool);
}

void GraphicsToolBar::slot_selTool()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        selectTool(action->property("t").toInt());
}

void GraphicsToolBar::on_insNote_clicked()
{
    if (graphicstoolbarRun("on_actionInsNote_triggered"))
        selectTool(ToolSelect);
}

void GraphicsToolBar::on_insImage_clicked()
{
    if (graphicstoolbarRun("on_actionCreateImg_triggered"))
        selectTool(ToolSelect);
}

void GraphicsToolBar::on_insExc_clicked()
{
    QStringList items;
    for (const GraphicstoolbarExercise &exercise : graphicstoolbarExercises)
        items << tr(exercise.text);
    bool ok = false;
    const QString chosen =
        modalGetItem(dialogParentWindow(), tr("Typ cvičení"), tr("Typ cvičení: "), items, 0, false, &ok);
    if (!ok)
        return;
    const int index = items.indexOf(chosen);
    if (index < 0)
        return;
    graphicstoolbarRun(graphicstoolbarExercises[index].slot);
    selectTool(ToolSelect);
}

} // namespace zt
