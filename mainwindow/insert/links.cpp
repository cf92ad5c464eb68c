// Putting links on the current page: a linked document ("zt") and an external
// file ("extapp"), each a 32 x 32 icon at the view centre.
#include "common/paths/documentpaths.h"
#include "common/dialogs/modaldialogs.h"
#include "common/dialogs/radiobuttonsdialog.h"
#include "dialogs/extappfile.h"
#include "dialogs/ztitemedit.h"
#include "document/records/fileitem.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "scene/items/action/extappitem.h"
#include "scene/items/action/ztitem.h"

#include <climits>

namespace zt {

namespace {

// A new 32 x 32 icon row with the values every inserted item starts from, its
// top-left corner 16 left of and above the centre, the fraction dropped.
FileItem mwinsertlinksIconRow(const QString &type, const QPointF &centre, const QString &src, bool home)
{
    FileItem row = FileItem::newRow(type, QRect(int(centre.x() - 16), int(centre.y() - 16), 32, 32), src);
    row.home = home;
    return row;
}

} // namespace

int InsertCommands::insertZTLinkItem(const QString &src, const QString &options)
{
    FileItem row = mwinsertlinksIconRow(QStringLiteral("zt"), m_window.viewCenterInScene(), src, false);
    row.region = options;
    if (!storeNewItemRow(row))
        return -1;
    addNewRowItem(row);
    return row.id;
}

void InsertCommands::insertZTLink()
{
    {
        RadioButtonsDialog choice({tr("Zadat .zt soubor a stránku"), tr(".zt soubor s aktuální vypublikovanou stránkou")},
                                  0, dialogParentWindow());
        choice.setWindowTitle(tr("Vložit odkaz na ZT soubor"));
        choice.setButtonEnabled(1, false);
        if (execModalDialog(&choice) != QDialog::Accepted || choice.checkedIndex() != 0)
            return;
    }
    QString src;
    QString options;
    ZTItem::setOpenReplace(options, true);
    {
        ZTItemEdit edit(src, options);
        if (execModalDialog(&edit) != QDialog::Accepted)
            return;
        edit.getResult(src, options);
    }
    insertZTLinkItem(src, options);
}

ExtAppItem *InsertCommands::insertExtAppItem(QWidget *parent)
{
    const QString src = ExtAppFile::chooseFile(parent);
    if (src.isEmpty())
        return nullptr;
    FileItem row = mwinsertlinksIconRow(QStringLiteral("extapp"), m_window.viewCenterInScene(), src, homeFolderMode() != 0);
    if (!storeNewItemRow(row))
        return nullptr;
    return dynamic_cast<ExtAppItem *>(addNewRowItem(row));
}

} // namespace zt
