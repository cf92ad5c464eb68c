#pragma once
// How the shape, group, snap-mark and movement-limit dialogs are run on the
// values of the layers below: the window's scene host answers its dialog calls
// through the run... routines, and installShapeDialogs gives lines, arcs,
// curves and points their dialogs (the main window calls it at start-up).

#include "scene/itemdialogs.h"

#include <QList>

class QDialog;

namespace zt {

struct GroupProperties;
struct MoveRestrictions;
struct ShapeProperties;

class ShapePropertyEditors : public ShapeDialogs {
public:
    bool editLineRow(FileItem &row, GraphicsFileItem *item) override;
    bool editArcRow(FileItem &row, double &radius, double &start, double &span, GraphicsFileItem *item) override;
    bool editPathRow(FileItem &row, GraphicsFileItem *item) override;
    bool editPointRow(FileItem &row, GraphicsFileItem *item) override;
};

void installShapeDialogs();

// The live item runs the dialog as its own (it rejects it when it goes away);
// without one the program's modal sequence runs it. True when accepted.
bool runShapeDialog(QDialog *dialog, GraphicsFileItem *item);
// "Vlastnosti položky" of rectangles, ellipses, polygons and polylines on the
// values; the item of that id on the window's page, when given, runs it.
bool runRectProp(ShapeProperties &values, GraphicsFileItem *item);
bool runGroupProp(GroupProperties &values);
bool runItemRestr(MoveRestrictions &values);
// "Změnit značku..." on the records; whether OK was pressed.
bool runItemSnapMark(const QList<FileItem *> &items);

} // namespace zt
