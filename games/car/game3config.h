#pragma once
// What the car game holds of its configuration file game3_config.xml besides
// its questions: the record of the road, the arithmetic and the pickups that
// the game widget reads and the road and the drawing use.

#include "games/car/game3question.h"

#include <QColor>
#include <QPixmap>
#include <QString>

namespace zt {

struct Game3Config {
    bool hasQuestions = false;
    bool hasMath = false;
    // One character per permitted operation: "+", "-", "x", "/".
    QString operations;
    QString view = QStringLiteral("behind");
    int addMin = 0, addMax = 0;
    bool addOverTen = false;
    int subFirstMin = 0, subFirstMax = 0, subSecondMin = 0, subSecondMax = 0;
    bool subNegative = false;
    int mulMin = 0, mulMax = 0;
    int divFirstMin = 0, divFirstMax = 0, divSecondMin = 0, divSecondMax = 0;
    bool divFloat = false;
    QString itemType = QStringLiteral("circle");
    QColor itemColor = Qt::yellow;
    QPixmap itemImage;
    QColor backgroundColor;
    QPixmap backgroundImage;
};

} // namespace zt
