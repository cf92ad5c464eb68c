#pragma once
// What page scripts and the test generator ask of a single-choice question:
// whether the checked answer is a correct one, the text of the checked and of
// the correct answer, and the colour that marks the checked answer. The answer
// ids run parallel to the answer buttons; a negative id marks a correct answer
// and its absolute value is the id of the web item that holds the answer's
// text. The single-choice item keeps one of these.

#include <QList>
#include <QRgb>
#include <QString>

class QAbstractButton;
class QColor;

namespace zt {

class FreeHandScene;

struct SingleChoiceAnswers {
    QList<int> answerIds;
    QList<QAbstractButton *> answerButtons;
    QRgb highlightColour = 0;
    QAbstractButton *highlightedButton = nullptr;

    // 'Y' when the last checked button's answer is a correct one, else 'N'.
    char value() const;
    // The plain text of the checked answer's web item on the scene; empty when
    // nothing is checked or the item is missing or no web item.
    QString text(const FreeHandScene *scene) const;
    // The same for the correct answer (the last id that is not positive).
    QString correctText(const FreeHandScene *scene) const;
    // A valid colour becomes the highlight colour of the checked button; any
    // colour first removes the highlight. The item repaints itself afterwards.
    void setHighlight(const QColor &colour);
};

// The plain text of the page of the web item with that id on the scene.
QString webItemPlainText(const FreeHandScene *scene, int itemId);

} // namespace zt
