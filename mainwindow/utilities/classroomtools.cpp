// The classroom tools of the window: the roulette windows for random draws and
// dice, and the macro recorder behind the macro tool bar's start button, with
// the window's side of the recorder (its scene, tool, page scale and the store
// of the recorded script as a script item of the current page).

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/roulette/roulette.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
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

class MainWindowMacroHost : public QObject, public MacroRecHost {
public:
    explicit MainWindowMacroHost(MainWindow *window) : QObject(window), m_window(window) {}

    ScrivoScene *macroScene() override { return m_window->pageScene(); }
    int macroTool() override
    {
        GraphicsToolBar *tools = m_window->graphicsTools();
        return tools ? tools->currentTool() : 0;
    }
    double macroPageScale() override
    {
        ScrivoFile *document = currentDocument();
        return document && document->isOpen() ? document->actPageScaleFactor() : 1.0;
    }
    QString macroStoreBlocker() override
    {
        ScrivoFile *document = currentDocument();
        if (!document || !document->isOpen())
            return MainWindow::tr("není otevřen žádný dokument.");
        if (document->actPageId() <= 0 || !m_window->pageScene())
            return MainWindow::tr("není otevřena žádná stránka.");
        if (!isDocumentEditable())
            return MainWindow::tr("dokument nelze upravovat.");
        return QString();
    }
    int storeMacroScript(const QString &script, QString *why) override
    {
        const int id = m_window->insertScriptItem(script, true);
        if (id < 0)
            *why = MainWindow::tr("skript se nepodařilo vložit do stránky.");
        return id;
    }
    void reportMacroFailure(const QString &text) override
    {
        modalWarning(dialogParentWindow(), MainWindow::tr("Makrorekordér"), text);
    }

private:
    MainWindow *m_window;
};

QToolButton *classroomtoolsMacroButton(QToolBar *bar)
{
    return bar ? bar->findChild<QToolButton *>(QStringLiteral("macroRecButton")) : nullptr;
}

} // namespace

QWidget *MainWindow::showRoulette(int fields, QWidget *parent, const QPoint *at)
{
    auto *roulette = new Roulette(fields, parent);
    if (at)
        roulette->move(*at);
    roulette->show();
    return roulette;
}

void MainWindow::on_actionShowRoulette_triggered()
{
    showRoulette(6, dialogParentWindow());
}

void MainWindow::on_actionShowRoulette2_triggered()
{
    showRoulette(6, dialogParentWindow());
}

void MainWindow::on_actionStartMacroRec2_triggered()
{
    // One recorder at a time: the previous one goes with its recording.
    delete findChild<MacroRec *>();
    auto *host = dynamic_cast<MainWindowMacroHost *>(findChild<QObject *>(QStringLiteral("macroRecHost")));
    if (!host) {
        host = new MainWindowMacroHost(this);
        host->setObjectName(QStringLiteral("macroRecHost"));
    }
    auto *cursor = macroRecToolBar ? macroRecToolBar->findChild<QCheckBox *>(QStringLiteral("macroRecCursor")) : nullptr;
    auto *recorder = new MacroRec(this, cursor && cursor->isChecked(), host);
    recorder->start();
    if (QToolButton *button = classroomtoolsMacroButton(macroRecToolBar)) {
        button->removeAction(m_form->actionStartMacroRec2);
        button->setDefaultAction(m_form->actionStopMacroRec);
    }
}

QString MainWindow::classroomToolsProbe() const
{
    QStringList roulettes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *roulette = qobject_cast<Roulette *>(widget);
        if (roulette && roulette->isVisible()) {
            const QRect settings(roulette->form()->butSettings->mapToGlobal(QPoint(0, 0)),
                                 roulette->form()->butSettings->size());
            const QRect start(roulette->form()->butThrow->mapToGlobal(QPoint(0, 0)),
                              roulette->form()->butThrow->size());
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
    const MacroRec *recorder = findChild<MacroRec *>();
    const QString script = recorder ? recorder->script() : QString();
    return QStringLiteral("roulettes=") + roulettes.join(QLatin1Char(';')) + QStringLiteral("\nmacroRec=%1,%2,%3\n")
                                                                                  .arg(recorder && recorder->isRecording() ? 1 : 0)
                                                                                  .arg(script.count(QStringLiteral("q.drawFreeHand(")))
                                                                                  .arg(script.count(QStringLiteral("q.showRuler(")));
}

} // namespace zt
