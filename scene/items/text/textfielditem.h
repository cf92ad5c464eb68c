#pragma once
// The one-line answer field of a "textfield" row. What a pupil types is never
// written to the document: the window keeps it per item id, so the answer is
// there again when the page is shown anew. The field is laid out at its zoomed
// size in device pixels and scaled back, so its text is sharp at every zoom.

#include "scene/items/graphicsproxywidgetfileitem.h"

namespace zt {

class LineEditBG;

class TextFieldItem : public GraphicsProxyWidgetFileItem {
    Q_OBJECT
public:
    TextFieldItem(QGraphicsView *view, const FileItem &row);
    ~TextFieldItem() override;

    QString text() const;
    // Also stores the text as the field's answer.
    void setText(const QString &text);
    // The background in the colour of a "#aarrggbb" text.
    void setBackgroundColorText(const QString &colour);
    // The row's brush colour as background, when it has one.
    void applyBackground();

    LineEditBG *lineEdit() const { return m_lineEdit; }

    // The pixel size of the field's font for a field height in device pixels.
    static int fontPixelSizeFor(int deviceHeight);

    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void fillAt(double x, double y, const QColor &colour) override;
    void adaptToZoom() override;
    void applyRow(const FileItem &row, bool write) override;
    bool resizesInPixels() const override { return true; }
    void resizeToPixels(int width, int height) override { resizeTo(width, height); }

public slots:
    void slot_lineEdit_textChanged(const QString &text);
    void editProp();

private:
    LineEditBG *m_lineEdit = nullptr;
};

} // namespace zt
