#pragma once
// One row of the item picker: a page item, an item group ("group"), a cut-out
// of several items ("cut") or, in sound mode, the empty row that stands for no
// sound; with the sound shown beside it and whether it is checked.

#include "common/files/filenames.h"

#include <QList>
#include <QString>

namespace zt {

struct ImageMapDialog2Row {
    QString text;           // caption of rows without a preview picture
    QString type;           // item type word, "group", "cut", or empty
    QString path;           // source with the platform's separators
    QString highResPath;
    QString previewSource;  // preview-image text of a 3D model
    int id = 0;             // item id, group id, 0 for "cut" and the empty row
    QList<int> memberIds;   // items of a group or a cut-out
    QString brushColor;
    QString penColor;
    bool home = false;
    QString author;
    QString properties;     // prop column of a QR item
    int soundId = 0;
    QString soundType;
    QString soundPath;
    bool checked = false;

    ImageMapDialog2Row() = default;
    ImageMapDialog2Row(const QString &text, const QString &type, const QString &path, const QString &highResPath,
                       const QString &previewSource, int id, const QString &brushColor, const QString &penColor,
                       bool home, const QString &author, const QString &properties, int soundId,
                       const QString &soundType, const QString &soundPath)
        : text(text), type(type), path(toPlatformSeparators(path)), highResPath(highResPath),
          previewSource(previewSource), id(id), brushColor(brushColor), penColor(penColor), home(home),
          author(author), properties(properties), soundId(soundId), soundType(soundType), soundPath(soundPath)
    {
    }
};

} // namespace zt
