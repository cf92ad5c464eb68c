#pragma once
// The page shield: one coloured rectangle over part of the page that page
// scripts show, slide away with a motion curve and then remove, fade out or
// leave in place. Exactly one exists, made with the page view; it is not a
// document item, so it survives the scene's page clear, and showing another
// page hides it.
//
// Signals in order: a move reports movingStarted() and, when it ends,
// movingStopped(); the end then hides by the disappear type: 0 removes at once
// (wasHidden()), 1 fades out first (hidingStarted(), then movingStopped() and
// wasHidden() when the fade ends), 2 keeps the shield until the next hide.

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointer>
#include <QString>

class QGraphicsView;

namespace zt {

class Shield : public QObject, public QGraphicsRectItem {
    Q_OBJECT
public:
    // Becomes the program's shield (Shield::instance).
    explicit Shield(QGraphicsView *view);
    ~Shield() override;

    // The shield made last, or null when it is gone.
    static Shield *instance();

    // True while the shield is on no scene.
    bool isHidden() const { return m_hidden; }

    // Only while hidden: a rectangle of width x height at (left, top) on the
    // view's current scene, filled with the colour "#AARRGGBB" (a missing or
    // non-hexadecimal pair reads as 0, so "#FF" is opaque black).
    void showShield(int left, int top, int width, int height, const QString &colour);
    // Only while shown: slides by (dx, dy) over `duration` ms (1000 when not
    // positive) with curve `type` (0 even, 1 speeding up, 2 slowing down; other
    // types do not move), then hides by disappearType (fade length
    // disappearDuration ms). False when the shield is hidden.
    bool moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration);
    // Ends the shield according to the disappear type; nothing while hidden.
    void hideShield();

signals:
    void showed();
    void movingStarted();
    void movingStopped();
    void hidingStarted();
    void wasHidden();

public slots:
    void hideShieldAfterFinishedAnimation();

private:
    QPointer<QGraphicsView> m_view;
    bool m_hidden = true;
    int m_disappearType = 0;
    int m_disappearDuration = 0;
};

} // namespace zt
