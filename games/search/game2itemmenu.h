#pragma once
// The answer menu of the search game in pick mode: the values of all questions,
// one row each, on a transparent widget the game puts into the page scene; a
// press on a row gives the row's text.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace zt {

class Game2Item;

struct Game2MenuRow {
    QString text;
    int height = 0;
    int x = 0;
};

class Game2ItemMenu : public QWidget {
    Q_OBJECT
public:
    Game2ItemMenu(int left, int top, int width, const QString &fontFamily, int fontSize, const QColor &textColour,
                  const QColor &backgroundColour, Game2Item *owner);

    void clear();
    void addRow(const QString &text);
    const QList<Game2MenuRow> &rows() const { return m_rows; }

signals:
    void signal_clicked(QString val);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont rowFont() const;

    Game2Item *m_owner;
    QList<Game2MenuRow> m_rows;
    QString m_fontFamily;
    int m_fontSize;
    QColor m_textColour;
    QColor m_backgroundColour;
};

} // namespace zt
