#pragma once
// One card of the path-planning editor grids: the picture of an item, the
// figure or a command, scaled into the cell, with what the card stands for
// (its kind, picture sources, angle and command action). A card is pressed and
// dragged onto another grid, clicked, or removed with the right button.

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <functional>

class QMimeData;

namespace zt {

class Tmpl22DialogGridLabel : public QLabel {
    Q_OBJECT
public:
    explicit Tmpl22DialogGridLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // A null picture empties the card: kind, sources and action become empty
    // and the angle 0 (the palette and showsAlt flags stay). A card whose angle
    // is not 0 keeps and shows the picture turned by it.
    void setImage(const QPixmap &pixmap);
    const QPixmap &image() const { return m_image; }
    bool isFilled() const { return !m_image.isNull(); }
    // Free for the next card: no picture and no kind. A card whose picture
    // file is missing looks empty but keeps its place and what it stands for.
    bool isFree() const { return m_image.isNull() && m_kind.isEmpty(); }

    bool isPalette() const { return m_palette; }
    void setPalette(bool palette) { m_palette = palette; }
    const QString &kind() const { return m_kind; }
    void setKind(const QString &kind) { m_kind = kind; }
    int angle() const { return m_angle; }
    void setAngle(int angle) { m_angle = angle; }
    const QString &src() const { return m_src; }
    void setSrc(const QString &src) { m_src = src; }
    const QString &altSrc() const { return m_altSrc; }
    void setAltSrc(const QString &altSrc) { m_altSrc = altSrc; }
    const QString &action() const { return m_action; }
    void setAction(const QString &action) { m_action = action; }
    bool showsAlt() const { return m_showsAlt; }
    void setShowsAlt(bool showsAlt) { m_showsAlt = showsAlt; }

    // The picture turned counter-clockwise by angle degrees.
    static QPixmap turned(const QPixmap &pixmap, int angle);

    // Test seam: runs a drag in place of QDrag::exec (which needs a real
    // pointer); given the card and the drag's data, answers the drop's action.
    using DragRunner = std::function<Qt::DropAction(Tmpl22DialogGridLabel *, QMimeData *)>;
    static void setDragRunnerForTest(const DragRunner &runner);

signals:
    void clicked(Tmpl22DialogGridLabel *cell);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startDrag();
    void showScaled();

    QPixmap m_image;
    bool m_palette = false;
    QString m_kind;
    int m_angle = 0;
    QString m_src;
    QString m_altSrc;
    QString m_action;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_pressed = false;
    bool m_showsAlt = false;
};

} // namespace zt
