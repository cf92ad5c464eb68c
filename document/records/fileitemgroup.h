#pragma once
// One row of the item_groups table as a plain value: the stored part of a group
// of page items (its name, layer, flags and script), in the way FileItem is the
// stored part of one page item.

#include "document/records/audititems.h"

#include <QString>

namespace zt {

struct FileItemGroup : AuditItems {
    QString name;
    int layer = 0;
    bool visible = false;   // stored inverted in hidden
    bool locked = false;
    bool deactivated = false;
    bool ignoreMove = false;
    QString script;

    FileItemGroup() = default;
    // The group's row in the open document. A group without a row keeps the id,
    // reads as visible with layer 0, other flags off and empty texts.
    explicit FileItemGroup(int groupId);

    // Setters and flag reads; the fields themselves are read directly. None
    // writes to the database.
    void setId(int value) { id = value; }
    void setName(const QString &text) { name = text; }
    void setLayer(int value) { layer = value; }
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }
    bool isLocked() const { return locked; }
    void setLocked(bool on) { locked = on; }
    bool isDeactivated() const { return deactivated; }
    void setDeactivated(bool on) { deactivated = on; }
    void deactivate() { deactivated = true; }
    void activate() { deactivated = false; }
    bool isIgnoreMove() const { return ignoreMove; }
    void setCreatedBy(const QString &login) { createdBy = login; }
    void setScript(const QString &text) { script = text; }
};

} // namespace zt
