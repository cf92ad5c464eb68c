#pragma once
// A picture question: a "singlechoice" row whose script begins with
// "##IMAGES##". The box shows the chosen picture; a click on a locked box
// rolls out a strip of the candidate pictures (right, left, at a position, up
// or down), a click on one chooses it, marks the box in the correct or wrong
// colour and performs the action configured for that answer. The answer is
// never stored and starts afresh whenever the page is shown. Candidate paths
// are confined to the document folder; one that leaves it shows an empty cell.

#include "scene/items/choice/choiceimagetext.h"
#include "scene/items/graphicsproxywidgetfileitem.h"

#include <QPixmap>

class QLabel;

namespace zt {

class SingleChoiceImageItem : public GraphicsProxyWidgetFileItem {
    Q_OBJECT
public:
    SingleChoiceImageItem(QGraphicsView *view, const FileItem &row);

    // 'Y' after a correct choice, else 'N'.
    char value() const { return m_answerState == 0 ? 'Y' : 'N'; }
    int answerState() const { return m_answerState; }
    bool isRolledOut() const { return m_rolledOut; }
    const ChoiceImageSettings &settings() const { return m_settings; }
    const QPixmap &chosenPicture() const { return m_chosen; }
    void rollOut();
    void rollIn();
    // Reads a new settings text into the item.
    void setSettingsText(const QString &text);
    // The candidate's picture; null when it cannot be loaded or leaves the
    // document folder.
    QPixmap candidatePicture(int index) const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void adaptToZoom() override;

public slots:
    void editProp();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void moveQuietly(const QPointF &to);
    void setBoxSize(int w, int h);
    void drawCell(QPainter *painter, const QPixmap &picture, const QPointF &origin, int margin) const;

    QLabel *m_label = nullptr;
    QPixmap m_chosen;
    ChoiceImageSettings m_settings;
    bool m_rolledOut = false;
    int m_count = 0;
    bool m_hovered = false;
    int m_hoveredCell = -1;
    QString m_baseFolder;
    int m_answerState = 2;
    QPointF m_savedPos;
};

// Writes the changed columns of the row (with write) and applies them to the
// item, which may be null. A write the owner rule refuses changes the item
// on the page only.
void applyChoiceImageRow(const FileItem &row, SingleChoiceImageItem *item, bool write);
// The property dialog of picture questions (through the item dialogs).
void editSingleChoiceImageProp(const FileItem &row, SingleChoiceImageItem *item);

} // namespace zt
