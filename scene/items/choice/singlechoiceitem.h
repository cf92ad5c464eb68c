#pragma once
// A single-choice question of radio buttons: a "singlechoice" row whose script
// lists answer items ("15:Y#16:N"); one button stands left of each answer item
// on the page and the buttons exclude each other. The checked button is the
// pupil's answer; it is never stored and starts afresh whenever the page is
// shown.

#include "scene/items/graphicsproxywidgetfileitem.h"
#include "scene/items/singlechoiceanswers.h"

class QGroupBox;

namespace zt {

class SingleChoiceItem : public GraphicsProxyWidgetFileItem {
    Q_OBJECT
public:
    SingleChoiceItem(QGraphicsView *view, const FileItem &row);

    // 'Y' when the checked answer is a correct one, else 'N'.
    char value() const;
    QString text() const;
    QString correctText() const;
    // Marks the checked answer in the colour (an invalid colour: no mark).
    void setHighlight(const QColor &colour);

    const SingleChoiceAnswers &answers() const { return m_answers; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void resizeTo(int, int) override {}
    void addTypeMenuEntries() override {}

private:
    QGroupBox *m_box = nullptr;
    SingleChoiceAnswers m_answers;
};

} // namespace zt
