#pragma once
// The strip above a game's playing surface: a heading and a task line, each a
// word-wrapped text in its own font, pixel size and colour, each after an
// optional flat button that plays the line's sound from the game folder. It
// belongs to the game's item, which stacks it above the game widget.

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpacerItem;
class QXmlStreamReader;

namespace zt {

class GameItem;

class GameHeaderWidget : public QWidget {
    Q_OBJECT
public:
    GameHeaderWidget(GameItem *item, QWidget *parent = nullptr);
    ~GameHeaderWidget() override;

    void setBackgroundColor(const QColor &colour);
    QColor backgroundColor() const { return m_backgroundColor; }

    // Reads the header-widget element the reader stands on (another element
    // leaves widget and reader as they are); false when the reading failed.
    bool readHeaderWidget(QXmlStreamReader &reader);

    QLabel *headerLabel() const { return m_headerLabel; }
    QLabel *taskLabel() const { return m_taskLabel; }
    QPushButton *headerSoundButton() const { return m_headerSoundButton; }
    QPushButton *taskSoundButton() const { return m_taskSoundButton; }
    QString headerSound() const { return m_headerSound; }
    QString taskSound() const { return m_taskSound; }
    QSpacerItem *bottomSpacer() const { return m_bottomSpacer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_headerSound_clicked();
    void slot_todoSound_clicked();

private:
    bool readLines(QXmlStreamReader &reader, const QString &endName);
    void readLine(QXmlStreamReader &reader, QLabel *label, QPushButton *button, QString &sound);

    GameItem *m_item;
    QLabel *m_headerLabel;
    QLabel *m_taskLabel;
    QPushButton *m_headerSoundButton;
    QPushButton *m_taskSoundButton;
    QColor m_backgroundColor = Qt::white;
    QString m_headerSound;
    QString m_taskSound;
    QSpacerItem *m_bottomSpacer = nullptr;
};

} // namespace zt
