/*
 * Works out the state of a single-choice question from its two parallel lists, the buttons and the
 * ids. The checked index is searched anew on each call, so it follows the buttons without being
 * told of a change; value, text and highlight build on it, while the correct text depends on the
 * ids alone. Both texts are read from a web item on the scene.
 */
#include "scene/items/singlechoiceanswers.h"

#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicswebviewopt.h"

#include <QAbstractButton>
#include <QColor>
#include <QGraphicsWebView>
#include <QWebFrame>
#include <QWebPage>
#include <cstdlib>

namespace zt {

namespace {

int singlechoiceCheckedIndex(const SingleChoiceAnswers &answers)
{
    // Runs from the end, so the last of several checked buttons wins; null entries are passed
    // over.
    for (int i = answers.answerButtons.size() - 1; i >= 0; --i) {
        QAbstractButton *b = answers.answerButtons.at(i);
        if (b && b->isChecked())
            return i;
    }
    return -1;
}

} // namespace

QString webItemPlainText(const FreeHandScene *scene, int itemId)
{
    if (!scene)
        return QString();
    auto *web = dynamic_cast<QGraphicsWebView *>(scene->itemById(itemId));
    if (!web || !web->page())
        return QString();
    // A text that shows a kept picture puts its HTML into its page first.
    if (auto *tuned = dynamic_cast<GraphicsWebViewOpt *>(web))
        tuned->prepareContent();
    return web->page()->mainFrame()->toPlainText();
}

char SingleChoiceAnswers::value() const
{
    const int i = singlechoiceCheckedIndex(*this);
    // With ids 3 and -4 and the second button checked, i is 1 and the result is 'Y'.
    return i >= 0 && i < answerIds.size() && answerIds.at(i) < 0 ? 'Y' : 'N';
}

QString SingleChoiceAnswers::text(const FreeHandScene *scene) const
{
    const int i = singlechoiceCheckedIndex(*this);
    if (i < 0 || i >= answerIds.size())
        return QString();
    return webItemPlainText(scene, std::abs(answerIds.at(i)));
}

QString SingleChoiceAnswers::correctText(const FreeHandScene *scene) const
{
    for (int i = answerIds.size() - 1; i >= 0; --i) {
        if (answerIds.at(i) <= 0)
            return webItemPlainText(scene, -answerIds.at(i));
    }
    return QString();
}

void SingleChoiceAnswers::setHighlight(const QColor &colour)
{
    // Cleared before the colour is tested, so an invalid colour still removes the mark.
    highlightedButton = nullptr;
    if (!colour.isValid())
        return;
    highlightColour = colour.rgba();
    const int i = singlechoiceCheckedIndex(*this);
    if (i >= 0)
        highlightedButton = answerButtons.at(i);
}

} // namespace zt
