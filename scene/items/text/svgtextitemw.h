#pragma once
// The widget a glyph-text item hosts on the page: it has no background of its
// own and hands its painting to the item.

#include <QWidget>

namespace zt {

class SvgTextItem;

class SvgTextItemW : public QWidget {
    Q_OBJECT
public:
    explicit SvgTextItemW(SvgTextItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SvgTextItem *m_item;
};

} // namespace zt
