#pragma once
// What the exercise configurators ask of the main window (ExerciseHost): the
// page scene, inserting script items, showing the current page again and
// switching pages; and what the media list asks (MediaListHost). Made by the window's scene host as its child; installed
// while it lives.

#include "dialogs/exercises/exercisehost.h"
#include "dialogs/lists/medialisthost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowExerciseHost : public QObject, public ExerciseHost, public MediaListHost {
    Q_OBJECT
public:
    MainWindowExerciseHost(MainWindow *window, QObject *parent);
    ~MainWindowExerciseHost() override;

    FreeHandScene *pageScene() override;
    int insertScriptItem(const QString &script, bool visible) override;
    void showCurrentPage() override;
    bool gotoPageById(int pageId) override;
    // The media list's needs.
    void showItemDetail(const MediaListItemValues &values) override;
    void queuePageSwitch(int ord) override;
    void mediaChanged(const QString &type) override;

private:
    MainWindow *m_window;
};

} // namespace zt
