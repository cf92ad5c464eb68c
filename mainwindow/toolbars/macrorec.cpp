// The macro tool bar "MacroRecToolBar": the start/stop button of the macro
// recorder, "Kurzor" (record the pointer too) and "Zavřít". It is made on the
// first use of "Makrorekordér" and only shown and hidden afterwards. The start
// action begins a recording (mainwindow/utilities/classroomtools.cpp).
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"
#include "scripting/macro/macrorec.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace zt {

void MainWindow::on_actionStartMacroRec_triggered()
{
    if (macroRecToolBar) {
        macroRecToolBar->show();
        return;
    }
    auto *bar = new QToolBar(this);
    auto *button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("macroRecButton"));
    button->setDefaultAction(m_form->actionStartMacroRec2);
    auto *cursor = new QCheckBox(tr("Kurzor"), bar);
    cursor->setObjectName(QStringLiteral("macroRecCursor"));
    auto *close = new QPushButton(tr("Zavřít"), bar);
    close->setObjectName(QStringLiteral("macroRecClose"));
    if (isTabletOpt()) {
        bar->setIconSize(QSize(40, 40));
        button->setFixedSize(48, 48);
    }
    bar->addWidget(button);
    bar->addWidget(cursor);
    bar->addWidget(close);
    connect(close, &QPushButton::clicked, bar, &QToolBar::hide);
    addToolBar(bar);
    bar->setObjectName(QStringLiteral("MacroRecToolBar"));
    macroRecToolBar = bar;
    bar->show();
}

void MainWindow::on_actionStopMacroRec_triggered()
{
    // The recording ends and its script is stored; the button shows the start
    // action again.
    if (MacroRec *recorder = findChild<MacroRec *>())
        recorder->stop();
    if (!macroRecToolBar)
        return;
    for (QToolButton *button : macroRecToolBar->findChildren<QToolButton *>()) {
        if (button->defaultAction() != m_form->actionStopMacroRec)
            continue;
        button->removeAction(m_form->actionStopMacroRec);
        button->setDefaultAction(m_form->actionStartMacroRec2);
        break;
    }
}

} // namespace zt
