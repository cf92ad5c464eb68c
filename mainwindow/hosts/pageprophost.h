#pragma once
// What the page property dialog asks of the main window (PagePropHost): the
// grid menu's actions and showing the current page again. Made by the window's
// scene host as its child; installed while it lives.

#include "dialogs/pages/pageprophost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowPagePropHost : public QObject, public PagePropHost {
    Q_OBJECT
public:
    MainWindowPagePropHost(MainWindow *window, QObject *parent);
    ~MainWindowPagePropHost() override;

    QList<QAction *> gridMenuActions() override;
    void showCurrentPage() override;

private:
    MainWindow *m_window;
};

} // namespace zt
