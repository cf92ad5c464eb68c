#pragma once
// The delegate of one page cell of a page strip: the cell filled with its
// colour and framed, the page's label centred on one line.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStyledItemDelegate>

namespace zt {

class PageScrollSIDPage : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PageScrollSIDPage(const QFont &font);

    void setColor(const QColor &color) { m_color = color; }
    void setText(const QString &text) { m_text = text; }
    QColor color() const { return m_color; }
    QString text() const { return m_text; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QFont m_font;
    QColor m_color = Qt::white;
    QString m_text;
};

} // namespace zt
