#pragma once
// Shared set-up of the page item tests: a new document with "teacher" signed
// in, rows written straight into its items table, a view and a page scene, and
// mouse events delivered to one item the way the scene delivers them.

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/scrivoview.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QSqlQuery>
#include <QVariant>
#include <QtTest/QtTest>
#include <memory>

namespace scenefixture {

struct Page {
    std::unique_ptr<zt::ScrivoFile> doc;
    std::unique_ptr<zt::ScrivoView> view;
    std::unique_ptr<zt::FreeHandScene> scene;
    int pageId = -1;

    explicit Page(const QString &name)
    {
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        doc.reset(new zt::ScrivoFile(zt::test::TestEnv::freshDir(name) + QStringLiteral("/p.zt"),
                                     zt::DocumentRecord()));
        zt::setCurrentDocument(doc.get());
        pageId = doc->actPageId();
        view.reset(new zt::ScrivoView);
        scene.reset(new zt::FreeHandScene(view.get(), true));
        scene->setSceneRect(0, 0, 1000, 800);
        view->setScene(scene.get());
        view->resize(600, 500);
    }
    ~Page()
    {
        view->setScene(nullptr);
        scene.reset();
        view.reset();
        zt::setCurrentDocument(nullptr);
        doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }
};

// Columns of a row to write; the rest take the table's defaults.
inline int insertRow(int pageId, const QVariantMap &columns)
{
    QStringList names{QStringLiteral("pg_id")};
    QStringList marks{QStringLiteral(":pg_id")};
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        names << it.key();
        marks << QLatin1Char(':') + it.key();
    }
    for (const char *geometry : {"left", "top", "width", "height", "layer"}) {
        if (!columns.contains(QLatin1String(geometry))) {
            names << QLatin1String(geometry);
            marks << QStringLiteral("0");
        }
    }
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(%1) values(%2)").arg(names.join(QLatin1Char(',')),
                                                                       marks.join(QLatin1Char(','))));
    q.bindValue(QStringLiteral(":pg_id"), pageId);
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) {
        qWarning() << "insert failed" << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

inline QVariant value(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// Answers a warning of the document (a dialog with a check box) with its
// default button and keeps the texts of its labels.
inline zt::test::ModalAnswerer::Answer readAndAccept(QStringList *texts)
{
    return [texts](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                *texts << label->text();
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    };
}

// One mouse event for the item, with screen positions that follow the scene
// positions one to one.
inline void send(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &scenePos,
                 const QPointF &pressPos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setScreenPos(scenePos.toPoint());
    event.setButtonDownScenePos(button, pressPos);
    event.setButtonDownScreenPos(button, pressPos.toPoint());
    event.setButtonDownPos(button, item->mapFromScene(pressPos));
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    event.setModifiers(modifiers);
    event.setAccepted(true);
    scene->sendEvent(item, &event);
}

// Press at from, move to to (in steps beyond the drag distance), release there.
inline void drag(QGraphicsScene *scene, QGraphicsItem *item, const QPointF &from, const QPointF &to)
{
    send(scene, item, QEvent::GraphicsSceneMousePress, from, from);
    send(scene, item, QEvent::GraphicsSceneMouseMove, to, from);
    send(scene, item, QEvent::GraphicsSceneMouseRelease, to, from);
}

} // namespace scenefixture
