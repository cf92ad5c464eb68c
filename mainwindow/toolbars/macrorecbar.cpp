// The macro tool bar "MacroRecToolBar": the start/stop button of the macro
// recorder, "Kurzor" (record the pointer too) and "Zavřít". It is made on the
// first use of "Makrorekordér" and only shown and hidden afterwards. The start
// action begins a recording (mainwindow/utilities/classroomtools.cpp).
#include "mainwindow/toolbars/macrorecbar.h"

#include "mainwindow/mainwindowinstance.h"
#include "scripting/macro/macrorec.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace zt {

QToolBar *showMacroRecToolBar(QMainWindow *window, QToolBar *bar, QAction *startRecording)
{
    if (bar) {
        bar->show();
        return bar;
    }
    bar = new QToolBar(window);
    auto *button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("macroRecButton"));
    button->setDefaultAction(startRecording);
    auto *cursor = new QCheckBox(QCoreApplication::translate("zt::MainWindow", "Kurzor"), bar);
    cursor->setObjectName(QStringLiteral("macroRecCursor"));
    auto *close = new QPushButton(QCoreApplication::translate("zt::MainWindow", "Zavřít"), bar);
    close->setObjectName(QStringLiteral("macroRecClose"));
    if (isTabletOpt()) {
        bar->setIconSize(QSize(40, 40));
        button->setFixedSize(48, 48);
    }
    bar->addWidget(button);
    bar->addWidget(cursor);
    bar->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, bar, &QToolBar::hide);
    window->addToolBar(bar);
    bar->setObjectName(QStringLiteral("MacroRecToolBar"));
    bar->show();
    return bar;
}

void stopMacroRecording(QMainWindow *window, QToolBar *bar, QAction *startRecording, QAction *stopRecording)
{
    if (MacroRec *recorder = window->findChild<MacroRec *>())
        recorder->stop();
    if (!bar)
        return;
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (button->defaultAction() != stopRecording)
            continue;
        button->removeAction(stopRecording);
        button->setDefaultAction(startRecording);
        break;
    }
}

} // namespace zt
