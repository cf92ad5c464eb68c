/*
 * Builds a row of nine flat buttons whose icons are tinted from resource pictures, and turns their
 * clicks into signals. A digit's click passes through pressSpeed, which lights the digit before
 * the signal leaves; play, pause and stop change nothing here until the owner answers, for
 * instance with setPaused. setButtonSize and setFontFamily both edit one stored font and hand it
 * to the digits again, so they may be called in either order.
 */
#include "games/reading/game4itempanel.h"

#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <algorithm>

namespace zt {

namespace {

const char game4panelPlay[] = ":/panel/resources/images/play2.png";
const char game4panelPause[] = ":/panel/resources/images/pause.png";
const char game4panelStop[] = ":/panel/resources/images/stoprec.png";

} // namespace

QPixmap tintedPixmap(const QString &path, const QColor &colour)
{
    QImage image(path);
    if (image.isNull())
        return QPixmap();
    // The loop below treats a scan line as an array of QRgb, which holds only for a 32-bit format;
    // the picture file may have any other.
    image = image.convertToFormat(QImage::Format_ARGB32);
    QColor tint = colour;
    // With alpha 0 the OR leaves each pixel's own alpha alone: 0xFF000000 with the grey 0xAAAAAA
    // gives 0xFFAAAAAA, and a fully transparent pixel stays transparent.
    tint.setAlpha(0);
    const QRgb bits = tint.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= bits;
    }
    return QPixmap::fromImage(image);
}

Game4ItemPanel::Game4ItemPanel(QWidget *parent) : QWidget(nullptr)
{
    setParent(parent);
    // Every button is a child of the panel, which deletes it; the destructor has nothing to free.
    auto iconButton = [this](const char *picture) {
        auto *button = new QPushButton(this);
        button->setFlat(true);
        button->setIcon(QIcon(tintedPixmap(QLatin1String(picture), m_colour)));
        button->setStyleSheet(m_style);
        return button;
    };
    m_btnPlay = iconButton(game4panelPlay);
    m_btnPlay->setObjectName(QStringLiteral("btnPlay"));
    m_btnPause = iconButton(game4panelPause);
    m_btnPause->setObjectName(QStringLiteral("btnPause"));
    m_btnStop = iconButton(game4panelStop);
    m_btnStop->setObjectName(QStringLiteral("btnStop"));
    for (int k = 0; k < 6; ++k) {
        m_btnSpd[k] = new QPushButton(QString::number(k), this);
        m_btnSpd[k]->setObjectName(QStringLiteral("btnSpd%1").arg(k));
        m_btnSpd[k]->setFlat(true);
        m_btnSpd[k]->setStyleSheet(restingStyle());
    }
    connect(m_btnPlay, &QPushButton::clicked, this, &Game4ItemPanel::on_btnPlay_clicked);
    connect(m_btnPause, &QPushButton::clicked, this, &Game4ItemPanel::on_btnPause_clicked);
    connect(m_btnStop, &QPushButton::clicked, this, &Game4ItemPanel::on_btnStop_clicked);
    connect(m_btnSpd[0], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd0_clicked);
    connect(m_btnSpd[1], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd1_clicked);
    connect(m_btnSpd[2], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd2_clicked);
    connect(m_btnSpd[3], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd3_clicked);
    connect(m_btnSpd[4], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd4_clicked);
    connect(m_btnSpd[5], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd5_clicked);
}

Game4ItemPanel::~Game4ItemPanel() = default;

QPushButton *Game4ItemPanel::speedButton(int k) const
{
    return k >= 0 && k < 6 ? m_btnSpd[k] : nullptr;
}

QString Game4ItemPanel::restingStyle() const
{
    return m_style + QStringLiteral(" color:") + m_colour.name();
}

void Game4ItemPanel::setButtonSize(int a)
{
    // A QFont takes only pixel sizes above 0, so a tiny a is held to 1. For a = 32 the digits get
    // int(22.4) = 22 pixels and the strip is 288 by 32.
    m_font.setPixelSize(std::max(1, int(a * 0.7)));
    setFixedSize(9 * a, a);
    QPushButton *buttons[] = {m_btnPlay, m_btnPause, m_btnStop, m_btnSpd[0], m_btnSpd[1],
                              m_btnSpd[2], m_btnSpd[3], m_btnSpd[4], m_btnSpd[5]};
    for (int i = 0; i < 9; ++i) {
        buttons[i]->setFixedSize(a, a);
        buttons[i]->move(i * a, 0);
    }
    for (QPushButton *button : {m_btnPlay, m_btnPause, m_btnStop})
        button->setIconSize(QSize(a, a));
    for (QPushButton *digit : m_btnSpd)
        digit->setFont(m_font);
}

// Restyles all six digits, so the one lit before goes back to grey. It emits nothing, so the game
// can call it without getting a speed press back.
void Game4ItemPanel::setSpeed(int k)
{
    if (k < 0 || k > 5)
        return;
    for (int i = 0; i < 6; ++i)
        m_btnSpd[i]->setStyleSheet(i == k ? m_style + QStringLiteral(" color: #FF55FF00") : restingStyle());
}

void Game4ItemPanel::setFontFamily(const QString &family)
{
    m_font.setFamily(family);
    for (QPushButton *digit : m_btnSpd)
        digit->setFont(m_font);
}

void Game4ItemPanel::setPaused(bool paused)
{
    // The icon is tinted afresh from the resource, because an OR cannot be undone: green 0x55FF00
    // over the grey 0xAAAAAA would give 0xFFFFAA.
    m_btnPause->setIcon(
        QIcon(tintedPixmap(QLatin1String(game4panelPause), paused ? QColor(0x55, 0xFF, 0x00) : m_colour)));
}

void Game4ItemPanel::pressSpeed(int k)
{
    setSpeed(k);
    emit speedPressed(k);
}

void Game4ItemPanel::on_btnPlay_clicked()
{
    emit playPressed();
}

void Game4ItemPanel::on_btnPause_clicked()
{
    emit pausePressed();
}

void Game4ItemPanel::on_btnStop_clicked()
{
    emit stopPressed();
}

void Game4ItemPanel::on_btnSpd0_clicked()
{
    pressSpeed(0);
}

void Game4ItemPanel::on_btnSpd1_clicked()
{
    pressSpeed(1);
}

void Game4ItemPanel::on_btnSpd2_clicked()
{
    pressSpeed(2);
}

void Game4ItemPanel::on_btnSpd3_clicked()
{
    pressSpeed(3);
}

void Game4ItemPanel::on_btnSpd4_clicked()
{
    pressSpeed(4);
}

void Game4ItemPanel::on_btnSpd5_clicked()
{
    pressSpeed(5);
}

} // namespace zt
