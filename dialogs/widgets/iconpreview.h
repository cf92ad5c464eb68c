#pragma once
// What the item dialogs share about an item's preview picture ("Náhled:") and
// its proportions: reading the stored picture, choosing a new one into the
// document's "images/user_images", telling what the field holds at OK, and the
// other side of a size kept in proportion.

#include <QSize>
#include <QString>

class QWidget;

namespace zt {

// The stored preview: a resource (":/...") shown as it is, or a file of the
// media folder (its home copy with home, or when the document's own file is
// missing) shown by its file name. shown gets the field's text (empty when
// there is no such file); the picture's size, invalid when unknown.
QSize readPreviewImage(bool home, const QString &preview, const QString &author, QString *shown);

// What the preview field's text stands for: 1 for a resource (both paths the
// text) or for no picture of the "images" folder (both empty); -1 for an
// existing file there ("images/..." and its full path).
int previewFieldResult(const QString &text, QString *relative, QString *absolute);

// Asks for a PNG or JPEG (the image folder of the choosers follows) and stores
// it below "images/user_images"; its path relative to "images" and its size,
// empty when cancelled, too large (the user was told) or not stored.
QString choosePreviewImage(QWidget *parent, QSize *size);

// The other side for a new side under the aspect (side : other), rounded half
// away from zero.
int proportionalSide(int aspectSide, int aspectOther, int side);

} // namespace zt
