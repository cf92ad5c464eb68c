#pragma once
// An external file ("extapp" rows): an icon that opens a file of the
// document's "ext/" media folder with the program the desktop associates with
// it. A title's file that is not on the computer yet is fetched on the first
// click. Only files inside an "ext/" folder of the document (or of its home
// copy) open, and never programs, scripts or desktop entries.

#include "scene/items/action/actioniconitem.h"

namespace zt {

class ExtAppItem : public ActionIconItem {
    Q_OBJECT
public:
    ExtAppItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);

    static void initIcons();
    // The property editing of the row; item may be null where only the row is
    // at hand (content lists).
    static void editProperties(const FileItem &row, ExtAppItem *item);
    // The usable path of a stored src: "\" read as "/"; a path under "ext/"
    // below the media base (the home copy with the home flag or when the file
    // is missing in the document's own folder); any other path unchanged.
    static QString resolveExtPath(bool home, const QString &path, const QString &author = QString());
    // Whether the file may be handed to the desktop: an existing regular file
    // that, with links resolved, lies inside the "ext" folder of one of the two
    // media bases, and that is no program, script or desktop entry.
    static bool isOpenableExtFile(const QString &path);

    void doAction(bool force) override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;

private:
    void openFile(const QString &path);

protected:
    void editPropertiesWith(const FileItem &row) override;
};

} // namespace zt
