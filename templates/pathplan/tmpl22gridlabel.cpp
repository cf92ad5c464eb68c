/*
 * Turns mouse input on one card into a click, a drag or a removal, and keeps the card's picture
 * fitted to its size. A left press only arms the card; the next large enough move makes it a drag,
 * and a release before that makes it a click. Every removal goes through setImage with a null
 * picture, which also drops what the card stands for.
 */
#include "templates/pathplan/tmpl22gridlabel.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTransform>

namespace zt {

namespace {

// Shared by every card and empty by default, in which case startDrag runs a real QDrag.
Tmpl22DialogGridLabel::DragRunner tmpl22gridlabelDragRunner;

// A move of more than this many pixels after the press starts a drag.
const int kTmpl22DragThreshold = 5;

} // namespace

Tmpl22DialogGridLabel::Tmpl22DialogGridLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setStyleSheet(QStringLiteral("border: 1px solid black; background: white;"));
    setImage(QPixmap());
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void Tmpl22DialogGridLabel::setDragRunnerForTest(const DragRunner &runner)
{
    tmpl22gridlabelDragRunner = runner;
}

// QTransform turns clockwise for positive angles, hence 360 - angle: for 90 it rotates by 270
// clockwise, which is 90 counter-clockwise.
QPixmap Tmpl22DialogGridLabel::turned(const QPixmap &pixmap, int angle)
{
    if (pixmap.isNull() || angle % 360 == 0)
        return pixmap;
    QTransform turn;
    turn.rotate(360 - angle);
    return pixmap.transformed(turn, Qt::FastTransformation);
}

void Tmpl22DialogGridLabel::setImage(const QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        m_image = QPixmap();
        m_kind.clear();
        m_src.clear();
        m_altSrc.clear();
        m_action.clear();
        m_angle = 0;
        m_pressed = false;
        clear();
        return;
    }
    // The angle is applied here and not later, so setAngle has to come before setImage. m_image
    // already holds the turned picture.
    m_image = turned(pixmap, m_angle);
    showScaled();
}

void Tmpl22DialogGridLabel::showScaled()
{
    if (m_image.isNull() || width() < 1 || height() < 1) {
        if (!m_image.isNull())
            setPixmap(m_image);
        return;
    }
    // Scales from m_image and not from the pixmap on show, so repeated resizing loses no detail.
    setPixmap(m_image.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void Tmpl22DialogGridLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (isFilled()) {
            m_pressX = qRound(event->localPos().x());
            m_pressY = qRound(event->localPos().y());
            m_pressed = true;
        }
        return;
    }
    if (event->button() == Qt::RightButton && !isFree()) {
        if (m_palette) {
            QMessageBox box;
            box.setText(QCoreApplication::translate("zt::Tmpl22Dialog", "Smazat položku?"));
            box.setInformativeText(QCoreApplication::translate("zt::Tmpl22Dialog", "Opravdu chcete smazat tuto položku?"));
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            // exec() runs its own event loop, in which the card may be destroyed; the guarded
            // pointer keeps setImage from running on a dead object.
            QPointer<Tmpl22DialogGridLabel> self(this);
            if (box.exec() != QMessageBox::Ok || !self)
                return;
        }
        setImage(QPixmap());
    }
}

void Tmpl22DialogGridLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const int x = qRound(event->localPos().x());
    const int y = qRound(event->localPos().y());
    if (qAbs(x - m_pressX) > kTmpl22DragThreshold || qAbs(y - m_pressY) > kTmpl22DragThreshold) {
        // Disarmed before the drag starts, so that later moves don't start a second drag and the
        // release emits no click.
        m_pressed = false;
        startDrag();
    }
}

void Tmpl22DialogGridLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed) {
        m_pressed = false;
        emit clicked(this);
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void Tmpl22DialogGridLabel::startDrag()
{
    auto *mime = new QMimeData;
    mime->setText(QStringLiteral("tmpl22label"));
    QPointer<Tmpl22DialogGridLabel> self(this);
    Qt::DropAction result = Qt::IgnoreAction;
    if (tmpl22gridlabelDragRunner) {
        result = tmpl22gridlabelDragRunner(this, mime);
        // The runner only borrows the data, while in the other branch the QDrag takes ownership of
        // it.
        delete mime;
    } else {
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(m_image.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));
        result = drag->exec(Qt::MoveAction);
    }
    // A palette card hands out copies; every other card moves.
    if (self && result != Qt::IgnoreAction && !m_palette)
        setImage(QPixmap());
}

void Tmpl22DialogGridLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!m_image.isNull())
        showScaled();
}

} // namespace zt
