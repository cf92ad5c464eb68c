#pragma once
// The row widgets of the exercise list's lines: the buttons (delete, run,
// mark, set, edit) and the visibility box. Each knows its list, line and
// column and hands a click to the list, which looks up the row shown in that
// line at the moment of the click.

#include <QCheckBox>
#include <QPushButton>

namespace zt {

class ShowExcList;

class ShowExcListButton : public QPushButton {
    Q_OBJECT
public:
    ShowExcListButton(ShowExcList *list, int line, int column, const QString &text);

public slots:
    void ccc();

private:
    ShowExcList *m_list;
    int m_line;
    int m_column;
};

class ShowExcListChBox : public QCheckBox {
    Q_OBJECT
public:
    ShowExcListChBox(ShowExcList *list, int line, int column);

public slots:
    void ccc(bool checked);

protected:
    // The modifiers of the click (or key) that toggles the box: a Shift range
    // reads the click's own, not the keyboard's state afterwards.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    ShowExcList *m_list;
    int m_line;
    int m_column;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace zt
