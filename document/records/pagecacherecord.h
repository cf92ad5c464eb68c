#pragma once
// One cached page of a document: the stored values of its pages row, its letter
// data for searching, its preview state and its icon, decoded and scaled lazily.

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QString>

namespace zt {

class PageCacheRecord {
public:
    int ord = 0;            // position of the page
    int masterId = 0;       // 0 or less for a master page, else the master's id
    bool hidden = false;
    QString sub;            // sub-page name; empty for master pages
    QString name;
    int catId = 0;
    int gridType = 0;       // grid kind and step packed
    bool exc = false;       // exercise page
    QString icon;           // Base64 of the icon image file; change it with setIcon
    QString scale;          // "a:b", optionally "#" and the decimals of measurements
    QString unit;           // measuring unit
    int width = 0;          // 0 or less: the document's size
    int height = 0;
    int fitHeight = 0;      // display height; 0 or less when not set
    QString createdBy;      // may be "Anonymous"
    QByteArray syncId;
    QString letters;        // page text for searching
    QString lettersFolded;  // letters as plain lower-case ASCII
    QString coords;         // letter positions, a point list
    // 0: the stored preview is current; 1: the page changed since; -1: a new
    // preview was stored since the last commit.
    int previewState = 0;

    PageCacheRecord() = default;
    PageCacheRecord(int ord, int masterId, bool hidden, const QString &sub, const QString &name,
                    int catId, int gridType, bool exc, const QString &icon, const QString &scale,
                    const QString &unit, int width, int height, int fitHeight,
                    const QString &createdBy, const QByteArray &syncId);

    // Icon text and the pixmap just made from a picture, stored together.
    void setIconImage(const QString &iconText, const QPixmap &pixmap);
    // A new icon text; it is decoded again when next asked for.
    void setIcon(const QString &iconText);
    // Decodes the icon text once (null pixmap for no icon or data that is no image).
    void decodeIcon();
    QPixmap iconPixmap();
    int iconWidth();
    // The icon scaled to fit a size x size square, made once per size; the icon
    // itself (not stored) when it is not wider than size.
    QPixmap scaledIcon(int size);

    // The page scale and grid values.
    QString scaleText() const;
    int scaleDecimals() const;
    double scaleFactor() const;
    QString measurementText(double length) const;
    int gridKind() const;
    int gridStep() const;
    // The typical distance between neighbouring letters of the page; 0 when the
    // letter data do not fit together.
    double averageLetterAdvance() const;

private:
    QPixmap m_iconPixmap;
    bool m_iconDecoded = false;
    QHash<int, QPixmap> m_scaledIcons;
};

} // namespace zt
