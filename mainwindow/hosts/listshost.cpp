#include "mainwindow/hosts/listshost.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/lists/showexclist.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/sciiimagesdialog.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbars/proppanel.h"
#include "scene/exerciseeditor.h"
#include "scene/items/action/linkitem.h"

namespace zt {

MainWindowListsHost::MainWindowListsHost(MainWindow *window, QObject *parent) : QObject(parent), m_window(window)
{
    setListsHost(this);
    // "Editovat" of the exercise list: a link row's exercise as the link's
    // "Upravit cvičení", a page row's template item as its "Upravit
    // cvičení..." (with the item of the shown page when it is there).
    setShowExcListEditHandler([window](const FileItem &item, QWidget *) {
        if (item.type == QLatin1String("link")) {
            LinkItem::editExercise(item);
            return;
        }
        if (ExerciseEditor *editor = exerciseEditor())
            editor->editWebExercise(item, window->findItem(item.id));
    });
    // "Přidat volbu" and "Změnit" of the picture question take a picture of
    // the current page from the document's item picker.
    SCIIImagesDialog::setImagePicker([](QWidget *, QString *type, QString *source) {
        const ScrivoFile *document = currentDocument();
        ShowMediaList picker(false, 6, -1, document ? document->actPageId() : -1, nullptr);
        picker.setTypeFilter(QStringLiteral("image"));
        picker.reload(true, false, false);
        if (execModalDialog(&picker) != QDialog::Accepted)
            return false;
        *type = picker.selectedType;
        *source = picker.selectedSource;
        return true;
    });
}

MainWindowListsHost::~MainWindowListsHost()
{
    if (listsHost() == this)
        setListsHost(nullptr);
    setShowExcListEditHandler(nullptr);
    SCIIImagesDialog::setImagePicker(SCIIImagePicker());
}

void MainWindowListsHost::showGroupDetail(int groupId)
{
    m_window->showGroupDetailById(groupId);
}

void MainWindowListsHost::refreshGroupPanel(FileItemGroup *record)
{
    auto *panel = qobject_cast<PropPanel *>(m_window->dockToolBar(QStringLiteral("PropPanel")));
    if (panel && panel->isVisible() && record)
        panel->showGroup(record);
}

} // namespace zt
