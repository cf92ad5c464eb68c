#pragma once
// The dark covering of the reading game: a transparent layer over the text
// that sweeps a black covering across it line by line, top line first and left
// to right within a line, with a soft gradient edge one tenth of the game's
// width, then fades the covering out again so that the next text appears. It
// also holds the board dark for the pauses between texts. hidden() says that
// the text is covered (the next one may be set), shown() that the new text has
// appeared. Clicks pass through to the game widget below.

#include <QString>
#include <QTimer>
#include <QWidget>

namespace zt {

class Game4ItemFade : public QWidget {
    Q_OBJECT
public:
    // owner: the game widget, whose width sets the pace and the band.
    Game4ItemFade(QWidget *owner, QWidget *parent);
    ~Game4ItemFade() override;

    // Covers the text in duration ms from the edge position start; start -1
    // holds everything covered for duration ms (a pause). Only a resting
    // screen starts covering; a pause starts from any state. A duration of 0
    // or less covers at the quick pace of 500 ms.
    void start(int duration, int startPosition);
    // Uncovers at once and stops.
    void reset();
    // Ends a covering quickly, or reveals a fading text at once and covers it
    // again; stops a pause.
    void finish();
    bool isMoving() const;
    // The number of lines of the text; a text fading in stays covered whole.
    void setRows(int rows);
    // The covering's alpha at rest, held to 0 to 255; it applies from the next
    // return to rest.
    void setAlpha(int alpha);
    void setShowState();

    QString state() const { return m_state; }
    double position() const { return m_pos; }
    double step() const { return m_step; }
    int alpha() const { return m_alpha; }
    int alphaSetting() const { return m_alphaSetting; }
    int rows() const { return m_rows; }
    int rowsDone() const { return m_rowsDone; }
    const QTimer *moveTimer() const { return &m_moveTimer; }

signals:
    void hidden();
    void shown();

public slots:
    // One step of the sweep or the fade; the timer runs it every 50 ms.
    void on_moveTimer_timeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double bandWidth() const;
    void toRest();

    double m_pos = 0;
    int m_rowEnd = 0;
    QTimer m_moveTimer;
    double m_step = 0;
    int m_alpha = 255;
    int m_alphaSetting = 255;
    int m_rows = 1;
    int m_rowsDone = 0;
    QString m_state = QStringLiteral("visible");
    QWidget *m_owner = nullptr;
    int m_interval = 50;
};

} // namespace zt
