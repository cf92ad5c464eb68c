#pragma once
// The small list that opens at a gap of the fill-in game: one row per offered
// option, the row under the mouse highlighted, the pressed row's text reported,
// and the loss of the focus reported so that the game closes it.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

namespace zt {

// One offered option of a gap; correct: it is one of the gap's right answers.
struct Game6ItemOption {
    QString text;
    bool correct = false;
};

// Where the mouse pointer stands in the widget's coordinates. A widget shown
// through a proxy on a scene maps the pointer through the scene's view (a
// proxied widget's own mapFromGlobal knows nothing of the page); a widget of
// its own maps it directly.
QPoint game6CursorPoint(const QWidget *widget);

class Game6ItemSelect : public QWidget {
    Q_OBJECT
public:
    explicit Game6ItemSelect(QWidget *parent = nullptr);

    void setTextFont(const QFont &font);
    QFont textFont() const { return m_font; }
    void setColours(const QColor &text, const QColor &background, const QColor &hover);
    // Replaces the rows and takes the size from them: the widest text followed
    // by two blanks, and 1.2 font heights a row.
    void setOptions(const QList<Game6ItemOption> &options);
    const QList<Game6ItemOption> &options() const { return m_options; }
    int hovered() const { return m_hovered; }
    int rowHeight() const;

public slots:
    // Hover tracking, driven by the game's timer.
    void on_update();

signals:
    void signal_closed();
    // The text of the row under the mouse, empty when none is under it.
    void signal_clicked(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    int m_hovered = -1;
    QList<Game6ItemOption> m_options;
    QColor m_textColour;
    QColor m_background;
    QColor m_hoverColour;
};

} // namespace zt
