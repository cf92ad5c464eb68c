#pragma once
// The single-line text field of the page items. Some styles ignore the palette's
// Base colour and paint the field white; this field paints itself from a picture
// of its own rendering in which the white background was recoloured to Base,
// keeping the text, the frame and the selection highlight.

#include <QImage>
#include <QLineEdit>

namespace zt {

class LineEditBG : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEditBG(const QString &text, QWidget *parent = nullptr);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QImage renderCapture(bool opaqueBackground);

    // While set the field paints as a plain QLineEdit (until the first update
    // request, and while a picture is being captured).
    bool capturing = true;
    QImage picture;
};

} // namespace zt
