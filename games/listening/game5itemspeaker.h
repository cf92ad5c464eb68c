#pragma once
// The speaker of the listening game: its picture fitted into its place, the
// hint and hint text of the running round, and the pulse that shows where to
// click (it grows to 1.4 times its size about its centre and shrinks back).

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>

// Outside the program's namespace, like the games' arrow pad.
class Game5ItemSpeaker : public QObject {
    Q_OBJECT
public:
    Game5ItemSpeaker();

    // The picture fitted (never enlarged, aspect kept) and centred in the
    // rectangle from (x1, y1) to (x2, y2); nothing without a picture.
    void setRect(int x1, int y1, int x2, int y2);
    void startAnimation();
    // The rectangle drawn: the speaker's grown by the pulse about its centre.
    QRect scaledRect() const;
    const QTimer *animationTimer() const { return &m_timer; }

    QRect rect;
    QPixmap pixmap;
    QString hint;
    QString text;
    QString halign = QStringLiteral("left");
    QString valign = QStringLiteral("top");
    double scale = 1.0;
    bool growing = false;

public slots:
    void slot_animation();

private:
    QTimer m_timer;
};
