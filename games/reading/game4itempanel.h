#pragma once
// The strip of controls at the bottom of the reading game while the texts run:
// play, pause and stop, then the six speed digits 0 to 5. It only reports the
// presses; the game tells it which digit to light and whether pause is on.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPushButton;

namespace zt {

// The picture with the colour's red, green and blue ORed into every pixel:
// black parts take the colour, white stays white, transparency is kept.
QPixmap tintedPixmap(const QString &path, const QColor &colour);

class Game4ItemPanel : public QWidget {
    Q_OBJECT
public:
    explicit Game4ItemPanel(QWidget *parent);
    ~Game4ItemPanel() override;

    // Nine square buttons of side a in a row; the digits at 0.7 a pixels.
    void setButtonSize(int a);
    // Lights digit k (0 to 5); any other k changes nothing.
    void setSpeed(int k);
    void setFontFamily(const QString &family);
    void setPaused(bool paused);

    QPushButton *playButton() const { return m_btnPlay; }
    QPushButton *pauseButton() const { return m_btnPause; }
    QPushButton *stopButton() const { return m_btnStop; }
    QPushButton *speedButton(int k) const;
    QFont digitFont() const { return m_font; }

signals:
    void playPressed();
    void pausePressed();
    void stopPressed();
    void speedPressed(int value);

private slots:
    void on_btnPlay_clicked();
    void on_btnPause_clicked();
    void on_btnStop_clicked();
    void on_btnSpd0_clicked();
    void on_btnSpd1_clicked();
    void on_btnSpd2_clicked();
    void on_btnSpd3_clicked();
    void on_btnSpd4_clicked();
    void on_btnSpd5_clicked();

private:
    void pressSpeed(int k);
    QString restingStyle() const;

    QColor m_colour = QColor(0xAA, 0xAA, 0xAA);
    QString m_style = QStringLiteral("background: #00000000; border: 0;");
    QFont m_font;
    QPushButton *m_btnPlay = nullptr;
    QPushButton *m_btnPause = nullptr;
    QPushButton *m_btnStop = nullptr;
    QPushButton *m_btnSpd[6] = {};
};

} // namespace zt
