#pragma once
// The arithmetic of the roulette: the seed of a window's random generator, the
// draw of a field, the turn that brings the drawn number under the pointer and
// its slowing down, the field under the pointer at a turn, and the SVG texts of
// the wheel, the spacer strip and the pointer. No widgets.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace zt {

// The wheel turns for this long, at this nominal speed; every window shares them.
constexpr int rouletteSpinDuration = 3000;
constexpr double rouletteNominalSpeed = 180;
// Random bits taken from each call of the generator.
constexpr int rouletteBitsPerRand = 15;
constexpr quint32 rouletteRandMask = 0x7fff;
// The largest field count the settings offer.
constexpr int rouletteMaxFields = 99;
// The largest field count a page script gets: its labels stay in reach of the
// wheel's int arithmetic and the picture is drawn in a few seconds.
constexpr int rouletteMaxScriptFields = 10000;

// (ms << 22) ^ ((ms >> 10) * (days & 63)) in 32 bits: ms since midnight, days
// since 1 January 2011.
quint32 rouletteSeed(quint32 msSinceMidnight, quint32 daysSince2011);
// The seed from the local clock and today's date.
quint32 rouletteSeedNow();

// A field index in 0 .. fieldCount - 1, uniformly: 15-bit draws of next (each
// masked with 0x7fff) joined in 64 bits until they cover the field count's
// bits, XORed with ms and masked, drawn again while beyond the last field.
int rouletteDraw(int fieldCount, quint32 ms, const std::function<quint32()> &next);

// The fields the wheel turns clockwise to bring newTop to the top: (oldTop -
// newTop) modulo fieldCount, in 0 .. fieldCount - 1.
int rouletteSteps(int oldTop, int newTop, int fieldCount);
// Degrees of the whole spin: the steps' angle plus the whole turns of the
// nominal rotation (speed x duration); never 0.
double rouletteTotalRotation(int steps, int fieldCount, double speed = rouletteNominalSpeed,
                             int duration = rouletteSpinDuration);
// The wheel's rotation with rest ms of the spin left: (1 - x^2) x total with
// x = rest / duration, the total itself once no time is left.
double rouletteRotationAt(int rest, int duration, double total);
// The label of the field under the pointer of a wheel with top label topLabel
// turned clockwise by rotation degrees.
int rouletteFieldUnderPointer(int fieldCount, int topLabel, double rotation);

// Half the wheel picture's size for the field count.
int rouletteHalfSize(int fieldCount);
// The wheel's picture: fieldCount fields, topLabel at the top, the top field
// white when highlighted.
QString rouletteWheelSvg(int fieldCount, int topLabel, bool highlighted);
// The empty strip above the wheel, width x height.
QString rouletteSpacerSvg(int width, int height);
// The picture of the pointer: a black triangle pointing down at the wheel's top.
QString roulettePointerSvg(int width, int height, int strip);

} // namespace zt
