#pragma once
// The item factory's part for the icons that navigate or act.

#include "document/records/fileitem.h"

#include <QString>

class QGraphicsItem;
class QGraphicsView;

namespace zt {

// A new note, jump, script, link, linked-document or external-file item for
// the factory's class name; null for any other class.
QGraphicsItem *makeActionIconItem(QGraphicsView *view, const QString &className, const FileItem &row);

} // namespace zt
