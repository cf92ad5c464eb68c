#pragma once
// "Losování a hrací kostka": a wheel of numbered fields that turns under a
// fixed pointer and stops at a drawn number, shown at the top in a white field.
// With six fields it is a die. Every window is independent, stays on top and
// deletes itself when closed; its draws come from a random generator of its own.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRectF>

class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zt {

class RouletteRot;

class Ui_Roulette {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QGraphicsView *graphicsView = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butSettings = nullptr;
    QPushButton *butThrow = nullptr;

    void setupUi(QDialog *dialog);
};

class Roulette : public QDialog {
    Q_OBJECT
public:
    // Below 2 fields the wheel has 6; above the settings' 99 it has 99.
    explicit Roulette(int fieldCount, QWidget *parent = nullptr);
    ~Roulette() override;

    Ui_Roulette *form() const { return ui; }
    int fieldCount() const { return m_fieldCount; }
    int topLabel() const { return m_topLabel; }
    bool isHighlighted() const { return m_highlighted; }
    bool isSpinning() const;
    RouletteRot *wheel() const { return m_wheel; }
    QRectF fitRect() const { return m_fitRect; }
    // Replaces the generator (tests draw from a known seed).
    void setGenerator(const QRandomGenerator &generator) { m_random = generator; }
    // "fields,top,underPointer,spinning,highlighted" for the state probe.
    QString probeText() const;

    void buildWheel(bool highlight);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

public slots:
    void on_butThrow_clicked();
    void on_butSettings_clicked();

public:
    // "Zavřít" of tablet mode: closes and deletes the window.
    void on_butClose_clicked();

private slots:
    void tic();

private:
    void fitView();

    Ui_Roulette *ui;
    HelpPageFilter helpFilter;
    QGraphicsScene *m_scene;
    int m_fieldCount;
    RouletteRot *m_wheel = nullptr;
    int m_topLabel = 1;
    double m_totalRotation = 0;
    QElapsedTimer m_spinClock;
    bool m_spinning = false;
    bool m_highlighted = false;
    QRectF m_fitRect;
    QRandomGenerator m_random;
};

} // namespace zt
