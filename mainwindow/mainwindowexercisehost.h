#pragma once
// What the exercise configurators ask of the main window (ExerciseHost): the
// page scene, inserting script items, showing the current page again and
// switching pages. Made by the window's scene host as its child; installed
// while it lives.

#include "dialogs/exercises/exercisehost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowExerciseHost : public QObject, public ExerciseHost {
    Q_OBJECT
public:
    MainWindowExerciseHost(MainWindow *window, QObject *parent);
    ~MainWindowExerciseHost() override;

    FreeHandScene *pageScene() override;
    int insertScriptItem(const QString &script, bool visible) override;
    void showCurrentPage() override;
    bool gotoPageById(int pageId) override;

private:
    MainWindow *m_window;
};

} // namespace zt
