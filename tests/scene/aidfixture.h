#pragma once
// A page scene of 1000 x 800 in a frameless view of the same size at zoom 1,
// driven like a user: mouse events on the view's viewport at scene points. The
// window side records the hide slots the aids call by name and holds the
// compass action; snapping follows the host's switch.

#include "common/geometry/snapping.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QtTest/QtTest>
#include <memory>

namespace aidfixture {

// The window side: the object the aids call by name (a test may put its own
// there) with the compass action among its children.
class Host : public zt::test::RecordingSceneHost {
public:
    QObject plainWindow;
    QObject *window = &plainWindow;
    QAction *compassAction;
    Host() : compassAction(new QAction(&plainWindow))
    {
        compassAction->setObjectName(QStringLiteral("compassAction"));
        compassAction->setCheckable(true);
        compassAction->setChecked(true);
    }
    QObject *commandWindow() override { return window; }
    QColor penColor() override { return QColor(200, 0, 0); }
    int penWidth() override { return 3; }
    QString userLogin() override { return QStringLiteral("teacher"); }
};

// A rectangle that attracts points, as the page's shapes do.
class SnapRect : public QGraphicsRectItem, public zt::SnapShape {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    Kind snapKind() const override { return Rect; }
};

// Counts the presses that reach it.
class PressTarget : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

struct Page {
    std::unique_ptr<zt::ScrivoFile> doc;
    std::unique_ptr<Host> host;
    std::unique_ptr<zt::ScrivoView> view;
    std::unique_ptr<zt::ScrivoScene> scene;

    explicit Page(const QString &name)
    {
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        doc.reset(new zt::ScrivoFile(zt::test::TestEnv::freshDir(name) + QStringLiteral("/a.zt"),
                                     zt::DocumentRecord()));
        zt::setCurrentDocument(doc.get());
        host.reset(new Host);
        view.reset(new zt::ScrivoView);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scene.reset(new zt::ScrivoScene(view.get(), 1000, 800));
        view->setScene(scene.get());
        view->resize(1000, 800);
        view->show();
        QApplication::processEvents();
        Host *h = host.get();
        zt::setSnapToPointsQuery([h] { return h->snapToPoints; });
    }
    ~Page()
    {
        zt::setSnapToPointsQuery(nullptr);
        view->setScene(nullptr);
        scene.reset();
        view.reset();
        host.reset();
        zt::setCurrentDocument(nullptr);
        doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at = view->mapFromScene(scenePos);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease || (type == QEvent::MouseMove && hovering) ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void press(const QPointF &p, Qt::KeyboardModifiers m = Qt::NoModifier) { mouse(QEvent::MouseButtonPress, p, m); }
    void move(const QPointF &p, Qt::KeyboardModifiers m = Qt::NoModifier) { mouse(QEvent::MouseMove, p, m); }
    void release(const QPointF &p) { mouse(QEvent::MouseButtonRelease, p); }
    // A move without a button held.
    void hover(const QPointF &p)
    {
        hovering = true;
        mouse(QEvent::MouseMove, p);
        hovering = false;
    }
    bool hovering = false;
    // Press, moves in steps to each point, release at the last.
    void drag(const QList<QPointF> &points, Qt::KeyboardModifiers m = Qt::NoModifier, int steps = 4)
    {
        press(points.first(), m);
        for (int i = 1; i < points.size(); ++i)
            for (int s = 1; s <= steps; ++s)
                move(points.at(i - 1) + (points.at(i) - points.at(i - 1)) * s / steps, m);
        release(points.last());
    }
    void doubleClick(const QPointF &p)
    {
        press(p);
        release(p);
        mouse(QEvent::MouseButtonDblClick, p);
        release(p);
    }

    int rows(const QString &type) const
    {
        QSqlQuery q;
        q.prepare(QStringLiteral("select count(*) from items where type = :type"));
        q.bindValue(QStringLiteral(":type"), type);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
};

// The point rotated about the centre by degrees (clockwise on the screen).
inline QPointF turned(const QPointF &point, const QPointF &centre, double degrees)
{
    const double a = degrees * M_PI / 180;
    const QPointF d = point - centre;
    return centre + QPointF(d.x() * std::cos(a) - d.y() * std::sin(a), d.x() * std::sin(a) + d.y() * std::cos(a));
}

} // namespace aidfixture
