#pragma once
// The shutter exercise's page script: a marker comment, a settings comment of
// '$'-separated fields that the configurator reads back, and the JavaScript
// that prints each step's word, shows the shutter and drives it away.
//
// Words and the font family reach the script's printText calls as JavaScript
// string literals. In the settings comment a word or family holding "$" or "*/"
// would shift the fields or end the comment early: a script with such texts
// marks its settings comment ("/*cfg%") and writes '%', '$' and '*' of those
// texts as %25, %24 and %2A; every other script is written unmarked with its
// texts as typed.

#include <QList>
#include <QString>

namespace zt {

struct ShieldMove {
    QString word;
    QString duration = QStringLiteral("1000"); // milliseconds, as typed
};

struct ShieldSettings {
    QString colour = QStringLiteral("#000000");
    int transparency = 0;
    int x = 0;
    int y = 0;
    int width = 1600;
    int height = 1200;
    int dx = 1600;
    int dy = 0;
    int moveType = 0;
    int disappearType = 0;
    int fadeMs = 0;
    QString fontFamily;
    QList<ShieldMove> moves;
};

namespace shieldscript {

// Whether the text is a duration the script may carry: decimal digits only.
bool isWholeDuration(const QString &duration);
// The script laid out for a page of that height (pixels).
QString write(const ShieldSettings &settings, int pageHeight);

// The settings of the comment over the defaults; the colour only when it names
// a valid colour. Moves are read only as far as the comment holds them.
ShieldSettings read(const QString &script);

} // namespace shieldscript

} // namespace zt
