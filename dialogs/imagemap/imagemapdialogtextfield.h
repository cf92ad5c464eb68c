#pragma once
// The answer field of an answer box in the editor's correct-answers mode: a
// line edit laid over the box, in which the author types the box's text
// answer. It is laid out in screen pixels and scaled back into map units, so
// it stays crisp at every zoom and covers exactly its box.

#include <QGraphicsProxyWidget>
#include <QStringList>

class QMenu;

namespace zt {

class ImageMapDialog;
class ImageMapDialogUndolog;
class LineEditBG;
struct AnswerImage;

// The editor's forms of the answer store: the undo history is emptied first.
void setAnswerText(ImageMapDialogUndolog *undoLog, QStringList &values, const QString &text);
void replaceAnswerImages(ImageMapDialogUndolog *undoLog, QStringList &values, const QList<AnswerImage> &images);

class ImageMapDialogTextField : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    ImageMapDialogTextField(ImageMapDialog *dialog, int left, int top, int width, int height,
                            QStringList *answers);

    // Line edit height and font from the view's scale; the item scaled back.
    void adaptToZoom();
    // White, or grey while the box has formula or picture answers.
    void setPlainBackground(bool plain);
    // A box with an extent; otherwise "Políčko má nulový rozměr." and false.
    bool checkSize();
    LineEditBG *lineEdit() const { return m_edit; }
    QMenu *menu() const { return m_menu; }

public slots:
    void slot_lineEdit_textChanged(const QString &text);
    // "MathML o obrázky": the box's formula and picture answers in their editor.
    void slot_math();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    ImageMapDialog *m_dialog;
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    QStringList *m_answers;
    LineEditBG *m_edit = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace zt
