#pragma once
// One row of the items table as a plain value: the audit part, the source part
// and the item's own columns, with the small operations on the record's texts
// (region points, zoom ratio, brush colour, snap references, page ranges).

#include "document/records/audititems.h"
#include "document/records/fileitemcache.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <climits>

class QAbstractGraphicsShapeItem;

namespace zt {

class ScrivoFileCache;

// What a copy of items collects per copied item for the later rewriting of ids
// in scripts and snap rules.
struct ItemScriptRef {
    int itemId = -1;        // taken from the caller (the new item id)
    QString login;          // taken from the caller (the row's author)
    bool home = false;
    QString script;         // src for script items, the script column otherwise
    bool isScript = false;  // the item is of type "script"
    QString snapAccept;
    QString snapRevoke;
};

struct FileItem : AuditItems, FileItemCache {
    int pgId = -1;
    int groupId = -1;       // below 1: no group
    int albumId = -1;       // below 1: no album
    bool locked = false;
    bool deactivated = false;
    bool ignoreMove = false;
    bool visible = false;   // stored inverted in hidden
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int layer = 0;
    int exposeLayer = 0;    // 1 or more: the brush of shapes is left alone
    QString name;
    QString brushColor;
    QString penColor;
    int penWidth = 0;
    int penStyle = 1;       // 1 = solid line
    QString script;
    int angle = 0;
    QString href;
    QString zoom;           // "A:B", optionally followed by "&" and more
    QString region;         // "x,y;x,y..." or, for arcs, "radius;start;span"
    bool measure = false;
    bool keepAspectRatio = false;
    int snapMark = 0;
    int snapTarget = 0;
    QString snapAccept = QStringLiteral("2"); // a number, or a reference "...:itemId"
    QString snapRevoke = QStringLiteral("1");
    int ortogMove = 0;
    int leftLimit = INT_MIN;  // the minimum stands for NULL
    int topLimit = INT_MIN;
    int rightLimit = INT_MAX; // the maximum stands for NULL
    int bottomLimit = INT_MAX;
    int refPoint = 4;         // point of the nine-point reference selector; never stored
    QString imId;             // image map id, optionally "#" and a part number
    QString src2;
    QString prop;             // property tokens

    FileItem() = default;

    // The record a tool builds for a new or replaced item. The columns not given
    // (script, lock, deactivation, movability, visibility, author, angle, link,
    // zoom) are read from the open document's row of that id.
    FileItem(int id, int pgId, const QString &type, int left, int top, int width, int height,
             const QString &src, int layer, const QString &prevImg, const QString &name,
             const QString &brushColor, const QString &penColor, int penWidth, bool home,
             const QString &region, int exposeLayer, bool measure, bool keepAspectRatio,
             int snapMark, int snapTarget, const QString &snapAccept, const QString &snapRevoke,
             int ortogMove, int leftLimit, int rightLimit, int topLimit, int bottomLimit);

    // A new row as an insertion command starts it: no id and no page yet, the
    // place and size given, layer 112, pen width 1, and every other column at
    // the value a new row starts from (no limits, snap rules "2" and "1").
    // The caller sets what differs by name: row.home, row.prevImg, row.name ...
    static FileItem newRow(const QString &type, const QRect &geometry, const QString &src = QString());
    // The row's shape is drawn without fill (its prop holds "NoFill").
    static bool hasNoFill(const FileItem &row);

    // Every stored value, as the page loaders read a row.
    FileItem(int id, int pgId, const QString &type, int left, int top, int width, int height,
             const QString &src, int layer, const QString &prevImg, const QString &highresImg,
             const QString &name, const QString &brushColor, const QString &penColor,
             int penWidth, int penStyle, const QString &script, bool locked, bool deactivated,
             bool ignoreMove, int groupId, bool visible, const QString &createdBy, int angle,
             const QString &href, const QString &zoom, int albumId, const QString &createdOn,
             const QString &updatedOn, bool home, const QString &region, int exposeLayer,
             bool measure, bool keepAspectRatio, int snapMark, int snapTarget,
             const QString &snapAccept, const QString &snapRevoke, int ortogMove, int leftLimit,
             int rightLimit, int topLimit, int bottomLimit, const QByteArray &syncId,
             const QString &imId, const QString &src2, const QString &prop);

    // Setters; the fields themselves are read directly.
    void setId(int value) { id = value; }
    bool isLocked() const { return locked; }
    void setLocked(bool on) { locked = on; }
    void lock() { locked = true; }
    void unlock() { locked = false; }
    bool isDeactivated() const { return deactivated; }
    void setDeactivated(bool on) { deactivated = on; }
    void deactivate() { deactivated = true; }
    void activate() { deactivated = false; }
    bool isIgnoreMove() const { return ignoreMove; }
    void setIgnoreMove(bool on) { ignoreMove = on; }
    void setCreatedBy(const QString &login) { createdBy = login; }
    void setAngle(int degrees) { angle = degrees; }
    void setHref(const QString &text) { href = text; }
    void setName(const QString &text) { name = text; }
    void setKeepAspectRatio(bool on) { keepAspectRatio = on; }
    void setScript(const QString &text) { script = text; }

    // The script that runs: src for script items, nothing for web items, else script.
    QString effectiveScript() const;
    // Visible items, and the hidden page-event scripts ("onPageLoad", "onPageReload",
    // "onDrag", "onDrop").
    bool isLoadedOnScene() const;
    // "id:type" and a line feed: one line of the clipboard text of copied items.
    QString idTypeLine() const;

    // The brush colour; transparent black when the text is empty or unreadable.
    QColor brushQColor() const;
    // Sets a solid brush of brushQColor on the shape, except for items with an
    // expose layer and for "polyline" and "arc" items.
    void applyBrush(QAbstractGraphicsShapeItem *shape) const;

    // The item id after the first ":" of the acceptance (or revocation) rule; -1
    // when the rule holds no such reference.
    int snapTargetId(bool accept) const;

    void setRegionFromPoints(const QList<QPointF> &points);
    QList<QPointF> regionPoints() const;
    // regionLeftOf of left and region.
    double regionLeft() const;

    // Whether the item belongs to a run of pages such as a chapter. The run starts
    // at the page of firstOrd (-1: every item belongs), only with its right half when
    // firstRightHalfOnly is set; endOrd is the first page of the next run (-1: none),
    // whose left half still belongs to this run when endRightHalfStarts is set.
    bool isInPageRange(int firstOrd, bool firstRightHalfOnly, int endOrd, bool endRightHalfStarts,
                       const ScrivoFileCache &cache) const;

    // Appends the item's script record when it has a script or a snap reference.
    void appendScriptInfo(QList<ItemScriptRef> &list, int itemId, const QString &login) const;

    // The audit part, the source part, then one debug message per own field.
    void dump() const;
};

// a / b of a zoom text "a:b" or "a:b&...", 1 when it does not read or the
// ratio is not positive and finite.
double zoomRatio(const QString &zoom);
// The two numbers of a zoom text, each positive and finite; else both are 1.
void parseRatio(const QString &zoom, double &a, double &b);
// 0 < x <= the largest double.
bool isPositiveFinite(double x);

// "x,y;x,y" with 6 significant digits.
QString pointsToText(const QList<QPointF> &points);
// Radius, start and span of an arc region "r;start;span"; all 0 when unreadable.
void parseArcGeometry(const QString &region, double &radius, double &start, double &span);
// The leftmost x of a region: the smallest point x (left when the region is
// empty or has no readable point), or for arc geometry the left of the arc's bounds.
double regionLeftOf(int left, const QString &region);

} // namespace zt
