#pragma once
// The numbers game of the game page as the program tests and the benchmark see
// it in the running program: the window runs ZtNumbers.describe() in its shown
// web pages ("eval-pages" of the command file) and the answer gives the round,
// the counter, the score and each card's label, value and place on the screen.

#include "programprobe.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QThread>
#include <cmath>

namespace zt::xtest {

struct NumbersCard {
    QString label;
    int value = 0; // whole, or tenths for the tenth styles
    QRect onScreen;
};

struct NumbersRound {
    bool valid = false;
    QString state; // "playing", "pause" (after a right card) or "done"
    int round = 0;
    int score = 0;
    int n = 0;   // the counter's number
    int end = 0; // the end value of the range
    int style = 0;
    QString counter;    // the counter as shown
    QString finalText;  // "Hotovo!Správně: k z 10Znovu" once done
    QList<NumbersCard> cards;

    // The card whose value is end - n, or the first other one; -1 without.
    int cardIndex(bool right) const
    {
        for (int i = 0; i < cards.size(); ++i)
            if ((cards.at(i).value == end - n) == right)
                return i;
        return -1;
    }
};

// The round of the first shown page that plays the numbers game, asked until
// one answers; invalid when none did within timeoutMs.
inline NumbersRound readNumbersRound(const QString &commandsPath, int timeoutMs = 20000)
{
    NumbersRound out;
    const QString path = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/numbersround.txt");
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        QFile::remove(path);
        if (!appendCommand(commandsPath, "eval-pages " + path.toUtf8()
                                             + " window.ZtNumbers && ZtNumbers.cfg ? ZtNumbers.describe() : ''"))
            return out;
        for (int i = 0; i < 100 && !QFile::exists(path); ++i)
            QThread::msleep(20);
        QFile f(path);
        const QString line = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0) {
            const QStringList place = line.left(tab).split(QLatin1Char(' '));
            const QJsonObject o = QJsonDocument::fromJson(line.mid(tab + 1).toUtf8()).object();
            if (place.size() == 3 && !o.isEmpty()) {
                const double x = place[0].toDouble(), y = place[1].toDouble(), scale = place[2].toDouble();
                out.valid = true;
                out.state = o.value(QStringLiteral("state")).toString();
                out.round = o.value(QStringLiteral("round")).toInt();
                out.score = o.value(QStringLiteral("score")).toInt();
                out.n = o.value(QStringLiteral("n")).toInt();
                out.end = o.value(QStringLiteral("end")).toInt();
                out.style = o.value(QStringLiteral("style")).toInt();
                out.counter = o.value(QStringLiteral("counter")).toString();
                out.finalText = o.value(QStringLiteral("final")).toString();
                for (const QJsonValue &v : o.value(QStringLiteral("cards")).toArray()) {
                    const QJsonObject c = v.toObject();
                    NumbersCard card;
                    card.label = c.value(QStringLiteral("label")).toString();
                    card.value = c.value(QStringLiteral("value")).toInt();
                    card.onScreen = QRect(int(std::lround(x + c.value(QStringLiteral("x")).toInt() * scale)),
                                          int(std::lround(y + c.value(QStringLiteral("y")).toInt() * scale)),
                                          int(std::lround(c.value(QStringLiteral("width")).toInt() * scale)),
                                          int(std::lround(c.value(QStringLiteral("height")).toInt() * scale)));
                    out.cards << card;
                }
                return out;
            }
        }
        QThread::msleep(100);
    }
    return out;
}

} // namespace zt::xtest
