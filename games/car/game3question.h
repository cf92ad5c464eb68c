#pragma once
// The questions of the car game as the configurator edits them and the game
// file stores them: a question's text and its answers, each answer with its
// text and whether it is right.

#include <QList>
#include <QString>

namespace zt {

struct Game3Answer {
    QString text;
    bool correct = false;
};

struct Game3Question {
    QList<Game3Answer> answers;
    QString text;
};

} // namespace zt
