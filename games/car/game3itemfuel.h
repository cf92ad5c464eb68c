#pragma once
// The fuel gauge of the car game: a grey box with a bar that turns from green
// to yellow to red as the tank empties.

#include <QWidget>

namespace zt {

class Game3ItemFuel : public QWidget {
    Q_OBJECT
public:
    explicit Game3ItemFuel(QWidget *parent = nullptr) : QWidget(parent) {}

    // A full tank of n.
    void setMax(int n);
    // Takes n; false, with the tank at 0, when nothing would be left.
    bool consume(int n);
    // Adds n up to the maximum.
    void refill(int n);

    int fuel() const { return m_fuel; }
    int fuelMax() const { return m_fuelMax; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_fuel = 0;
    int m_fuelMax = 0;
};

} // namespace zt
