#pragma once
// The start screen of a game that can run by itself: a row of square buttons,
// one per speed, laid over the game widget, and under them a two-line legend
// that the game's item draws into the widget's picture while the menu shows.
// A click reports the button's speed.

#include <QFont>
#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>

class QPainter;
class QPushButton;
class QWidget;

namespace zt {

class GameSpeedSelectMenu : public QObject {
    Q_OBJECT
public:
    explicit GameSpeedSelectMenu(QWidget *owner);
    ~GameSpeedSelectMenu() override;

    void addButton(const QString &text, int speed);
    void showMenu();
    void hideMenu();
    void clear();
    // Places the buttons in one centred row and the legend under them.
    void layoutButtons();
    void drawLegend(QPainter *painter);

    bool isShown() const { return m_shown; }
    const QList<QPushButton *> &buttons() const { return m_buttons; }
    QRect legendRect() const { return m_legendRect; }
    QFont legendFont() const { return m_font; }
    // The legend as drawn, "%n" replaced by the highest speed.
    QString legendText() const;

signals:
    void selected(int speed);

private slots:
    void slot_button_clicked();

private:
    QList<QPushButton *> m_buttons;
    bool m_shown = false;
    QFont m_font;
    QStringList m_texts;
    QRect m_legendRect;
    QWidget *m_owner;
};

} // namespace zt
