#pragma once
// What the program tests of the exercise players read off the screen: the
// text in a rectangle (a counter, a message), through the text recognition.

#include "scene/items/ocr/textrecognition.h"

#include <QImage>
#include <QRect>

namespace zt::xtest {

// The Czech text in the rectangle of the screen, spaces left out; empty when
// nothing was read.
inline QString playerScreenText(const QImage &screen, const QRect &area)
{
    const QImage picture = screen.copy(area).scaled(area.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString text;
    if (!zt::recognizeText(text, picture, "ces"))
        return QString();
    return text.remove(QLatin1Char(' '));
}

} // namespace zt::xtest
