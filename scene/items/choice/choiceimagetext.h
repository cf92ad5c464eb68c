#pragma once
// The settings text of a picture question (the script column of a
// "singlechoice" row that begins with "##IMAGES##"): the candidate pictures
// with their marks, where the strip rolls out, whether and in which colours an
// answer is marked, and the items whose action follows a correct and a wrong
// choice.

#include <QColor>
#include <QString>
#include <QStringList>

namespace zt {

struct ChoiceImageSettings {
    QStringList paths;     // relative to the document folder, in strip order
    int correctIndex = 0;  // the last picture marked "Y"; 0 when none is
    int kind = 0;          // 0 right, 1 left, 2 at (x, y), 3 up, 4 down
    int x = 0;
    int y = 0;
    bool mark = false;
    QColor okColour;       // invalid until read
    QColor wrongColour;
    int okAction = 0;
    int wrongAction = 0;
};

// Reads the text into the settings; returns the correct index.
int parseChoiceImageText(const QString &text, ChoiceImageSettings &settings);
QString writeChoiceImageText(const ChoiceImageSettings &settings);

} // namespace zt
