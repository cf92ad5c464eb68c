#pragma once
// One listed item of the media tab: the values of its row that the list, the
// thumbnails and the slide show need, copied when the list is built.

#include <QString>

class QLabel;

namespace zt {

struct FileItem;

struct MediaPreviewData {
    int id = -1;
    QString type;
    bool home = false;
    QString src;
    QString highresImg;
    QString prevImg;
    int width = 0;
    int height = 0;
    QString name;
    QString brushColor;
    int albumId = 0;
    QString author;
    // The picture label while its thumbnail is still to be made (not owned).
    QLabel *thumbLabel = nullptr;
    bool waitingForDownload = false;

    MediaPreviewData() = default;
    explicit MediaPreviewData(const FileItem &row);

    // The key thumbnails are reused under: the home flag and the source.
    QString cacheKey() const { return (home ? QStringLiteral("1") : QStringLiteral("0")) + src; }
    bool isPending() const { return thumbLabel && !waitingForDownload; }
};

} // namespace zt
