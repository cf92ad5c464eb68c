#pragma once
// A linked document ("zt" rows): an icon that opens another document of the
// data store, optionally at a page. src is "documents/<folder>/<file>.zt",
// optionally with "#" and a printed page number; region is a "|"-separated
// token list: "OpenReplace:1" opens the document in place of the current one,
// "OpenPageSyncId:<packed id>" names the page. Other tokens are kept.

#include "scene/items/action/actioniconitem.h"

#include <QByteArray>

namespace zt {

class ZTItem : public ActionIconItem {
    Q_OBJECT
public:
    ZTItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);

    static void initIcons();
    // The property editing of the row; item may be null where only the row is
    // at hand (content lists).
    static void editProperties(const FileItem &row, ZTItem *item);
    // The first "OpenReplace:" token decides: exactly "1" after it.
    static bool isOpenReplace(const QString &tokens);
    // The rest of the first "OpenPageSyncId:" token; null when there is none.
    static QString openPageSyncId(const QString &tokens);
    // Leaves exactly one "OpenReplace:1" when on, none otherwise; empty tokens
    // go, the others keep their order.
    static void setOpenReplace(QString &tokens, bool on);
    // Leaves one "OpenPageSyncId:" token with the packed id, none for an empty id.
    static void setOpenPageSyncId(QString &tokens, const QString &packedId);

    void doAction(bool force) override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;

protected:
    void editPropertiesWith(const FileItem &row) override;
};

} // namespace zt
