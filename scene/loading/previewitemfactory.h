#pragma once
// The page items of stored rows built into a scene that is not the page scene
// (the group detail window, the image map editor's item view): the ordinary
// item classes, made inert (deactivated, not movable, not selectable and, except
// 3D models and QR codes, deaf to the mouse). Rows whose type makes no item here
// are skipped.

#include <QImage>
#include <QList>
#include <QPair>
#include <functional>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;

namespace zt {

struct FileItem;

// The natively played games live above the scene; the program installs the
// maker of a "game" row's preview item at start. Without one, or when it
// answers null, game rows make no item here.
using GamePreviewItemMaker = std::function<QGraphicsItem *(QGraphicsView *view, const FileItem &row)>;
void setGamePreviewItemMaker(const GamePreviewItemMaker &maker);

// ids: the rows to build, in order. txt2Img: text rows with a preview picture
// are shown as that picture. images: per position in ids, a picture already in
// memory and whether it came from the high-resolution file (null: none).
// forceVisible: hidden rows are built visible as well.
void buildPreviewItems(const QList<int> &ids, bool txt2Img, QGraphicsView *view, QGraphicsScene *scene,
                       const QList<QPair<QImage, bool>> *images, bool forceVisible);

} // namespace zt
