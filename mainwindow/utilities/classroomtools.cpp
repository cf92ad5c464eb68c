// The classroom tools of the window: the roulette windows for random draws and
// dice, and the macro recorder behind the macro tool bar's start button, with
// the window's side of the recorder (its scene, tool, page scale and the store
// of the recorded script as a script item of the current page).

#include "mainwindow/utilities/utilitycommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/roulette/roulette.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/utilities/utilityhost.h"
#include "scripting/macro/macrorec.h"
#include "scripting/macro/macrorechost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace zt {

namespace {

// The recorder's side of the window, a child of the window found again by its
// name; it goes with the window.
class ClassroomToolsMacroHost : public QObject, public MacroRecHost {
public:
    // The window owns this object as its QObject parent; the UtilityHost is only borrowed and must
    // outlive the calls made here.
    explicit ClassroomToolsMacroHost(UtilityHost *host) : QObject(host->window()), m_host(host) {}

    ScrivoScene *macroScene() override { return m_host->pageScene(); }
    int macroTool() override
    {
        GraphicsToolBar *tools = m_host->graphicsTools();
        return tools ? tools->currentTool() : 0;
    }
    // Without an open document the scale is the neutral 1.0, so the caller needs no case of its
    // own.
    double macroPageScale() override
    {
        ScrivoFile *document = currentDocument();
        return document && document->isOpen() ? document->actPageScaleFactor() : 1.0;
    }
    // An empty answer means the script can be stored. The tests go from the document to the page
    // to the right to edit, so the text names the first thing that is missing; a page id of 0 or
    // less counts as no page.
    QString macroStoreBlocker() override
    {
        ScrivoFile *document = currentDocument();
        if (!document || !document->isOpen())
            return UtilityCommands::tr("není otevřen žádný dokument.");
        if (document->actPageId() <= 0 || !m_host->pageScene())
            return UtilityCommands::tr("není otevřena žádná stránka.");
        if (!isDocumentEditable())
            return UtilityCommands::tr("dokument nelze upravovat.");
        return QString();
    }
    // A negative id is the failure mark. The reason is written through the pointer only then and
    // without a null check, so the caller must pass a string.
    int storeMacroScript(const QString &script, QString *why) override
    {
        const int id = m_host->insertScriptItem(script, true);
        if (id < 0)
            *why = UtilityCommands::tr("skript se nepodařilo vložit do stránky.");
        return id;
    }
    void reportMacroFailure(const QString &text) override
    {
        modalWarning(dialogParentWindow(), UtilityCommands::tr("Makrorekordér"), text);
    }

private:
    UtilityHost *m_host;
};

QToolButton *classroomtoolsMacroButton(QToolBar *bar)
{
    return bar ? bar->findChild<QToolButton *>(QStringLiteral("macroRecButton")) : nullptr;
}

} // namespace

// Needs no UtilityCommands object and keeps no pointer to the window, so several roulettes can be
// open at once. The move comes before show(), so the window does not first appear elsewhere and
// then jump.
QWidget *UtilityCommands::showRoulette(int fields, QWidget *parent, const QPoint *at)
{
    auto *roulette = new Roulette(fields, parent);
    if (at)
        roulette->move(*at);
    roulette->show();
    return roulette;
}

void UtilityCommands::showRouletteWindow()
{
    showRoulette(6, dialogParentWindow());
}

void UtilityCommands::startMacroRec2()
{
    // One recorder at a time: the previous one goes with its recording.
    QWidget *window = m_host->window();
    // Found by type among the window's children, so no member has to follow it; with no recorder
    // there the pointer is null and the delete does nothing.
    delete window->findChild<MacroRec *>();
    // The host class has no Q_OBJECT macro, so it cannot be searched for by its type: it is found
    // by name as a plain QObject and the dynamic_cast checks what it is. Once made, it serves
    // later recordings too.
    auto *host = dynamic_cast<ClassroomToolsMacroHost *>(window->findChild<QObject *>(QStringLiteral("macroRecHost")));
    if (!host) {
        host = new ClassroomToolsMacroHost(m_host.get());
        host->setObjectName(QStringLiteral("macroRecHost"));
    }
    QToolBar *macroRecToolBar = m_host->macroRecToolBar();
    // A missing tool bar or check box counts as the cursor option being off.
    auto *cursor = macroRecToolBar ? macroRecToolBar->findChild<QCheckBox *>(QStringLiteral("macroRecCursor")) : nullptr;
    auto *recorder = new MacroRec(window, cursor && cursor->isChecked(), host);
    recorder->start();
    if (QToolButton *button = classroomtoolsMacroButton(macroRecToolBar)) {
        // setDefaultAction adds the new action but leaves the old one among the button's actions,
        // so the start action is taken out first and the button then offers the stop.
        button->removeAction(m_host->form()->actionStartMacroRec2);
        button->setDefaultAction(m_host->form()->actionStopMacroRec);
    }
}

// With no roulette open and no recorder the text is "roulettes=", a line break, "macroRec=0,0,0"
// and a final line break. Several roulettes are parted by semicolons.
QString UtilityCommands::classroomToolsProbe() const
{
    QStringList roulettes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *roulette = qobject_cast<Roulette *>(widget);
        if (roulette && roulette->isVisible()) {
            // Both buttons are measured in screen coordinates, so the reader of the probe can aim
            // at them. A settings button at 100,200 sized 40 x 20 gives the centre 119,209, as
            // QRect counts its last pixel as 139,219 and halves downwards.
            const QRect settings(roulette->form()->butSettings->mapToGlobal(QPoint(0, 0)),
                                 roulette->form()->butSettings->size());
            const QRect start(roulette->form()->butThrow->mapToGlobal(QPoint(0, 0)),
                              roulette->form()->butThrow->size());
            // Six numbers follow the roulette's own text: the centre of the settings button, the
            // centre of the throw button, 1 for the active window and 1 when the throw button has
            // the focus.
            roulettes << roulette->probeText()
                             + QStringLiteral(",%1,%2,%3,%4,%5,%6")
                                   .arg(settings.center().x())
                                   .arg(settings.center().y())
                                   .arg(start.center().x())
                                   .arg(start.center().y())
                                   .arg(roulette->isActiveWindow() ? 1 : 0)
                                   .arg(roulette->form()->butThrow->hasFocus() ? 1 : 0);
        }
    }
    // The recorder: recording or not, and the draw and ruler lines so far.
    const MacroRec *recorder = m_host->window()->findChild<MacroRec *>();
    // A recorder that has stopped but still exists is read too, so its line counts can stand
    // beside a 0 for recording.
    const QString script = recorder ? recorder->script() : QString();
    return QStringLiteral("roulettes=") + roulettes.join(QLatin1Char(';')) + QStringLiteral("\nmacroRec=%1,%2,%3\n")
                                                                                  .arg(recorder && recorder->isRecording() ? 1 : 0)
                                                                                  .arg(script.count(QStringLiteral("q.drawFreeHand(")))
                                                                                  .arg(script.count(QStringLiteral("q.showRuler(")));
}

} // namespace zt
