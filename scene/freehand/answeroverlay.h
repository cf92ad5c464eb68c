#pragma once
// The answers of the image maps of a page's image and web items, placed in
// scene coordinates and coloured, for painting over the page by the scene's
// drawing surface. Built in one go and never changed afterwards.

#include "document/records/fileitem.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace zt {

class AnswerOverlay {
public:
    struct ImageAnswer {
        QRectF rect;
        QImage image;
    };
    struct TextAnswer {
        QRectF rect;
        QString text;
    };

    // The answers of the visible image and web items of the open document's
    // current page; empty without a document or page.
    AnswerOverlay(const QColor &colour, int fontPixelSize, const QString &fontFamily);
    // The answers of the given rows in list order, visible or not.
    AnswerOverlay(const QColor &colour, int fontPixelSize, const QString &fontFamily, const QList<FileItem> &rows);

    void addImageItemAnswers(const FileItem &row);
    void addWebItemAnswers(const FileItem &row);
    // With recolour every pixel takes the overlay colour, keeping its alpha
    // (scaled by a translucent colour's alpha).
    void addImageAnswer(const QRectF &rect, bool recolour, const QImage &image);

    // Whether the item's region text yields any answer ("image" and "web" only).
    static bool hasAnswers(const QString &type, const QString &regionText);

    const QColor &colour() const { return m_colour; }
    int fontPixelSize() const { return m_fontPixelSize; }
    const QString &fontFamily() const { return m_fontFamily; }
    const QList<ImageAnswer> &imageAnswers() const { return m_images; }
    const QList<TextAnswer> &textAnswers() const { return m_texts; }

private:
    void addAnswers(const FileItem &row, double sx, double sy);

    QColor m_colour;
    int m_fontPixelSize;
    QString m_fontFamily;
    QList<ImageAnswer> m_images;
    QList<TextAnswer> m_texts;
};

} // namespace zt
