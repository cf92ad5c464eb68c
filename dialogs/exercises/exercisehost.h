#pragma once
// What the exercise configurators need of the main window: the scene of the
// page shown (its selection and items), inserting a script item, showing the
// current page again from the document and switching pages. The main window
// installs its host; tests install a recorder. Without a host there is no page
// scene, inserts fail and the page calls do nothing.

#include <QString>

namespace zt {

class FreeHandScene;

class ExerciseHost {
public:
    virtual ~ExerciseHost();
    virtual FreeHandScene *pageScene() = 0;
    // The new "script" row's id on the current page; -1 when not stored.
    virtual int insertScriptItem(const QString &script, bool visible) = 0;
    // Rebuilds the shown page's items from the document.
    virtual void showCurrentPage() = 0;
    // Shows the page; false when it cannot be shown.
    virtual bool gotoPageById(int pageId) = 0;
};

void setExerciseHost(ExerciseHost *host);
ExerciseHost *exerciseHost();

} // namespace zt
