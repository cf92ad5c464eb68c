#pragma once
// A text field of a table cell bound to a text held elsewhere: it starts with
// the text and writes every change back, typed or set by the program. The
// cell's background shows through; a focus-in and a mouse release are
// announced (the quiz editors select the whole text on them).

#include <QLineEdit>

namespace zt {

class LineEditVal : public QLineEdit {
    Q_OBJECT
public:
    // The text must outlive the field.
    LineEditVal(QString *value, QWidget *parent = nullptr);

    // Binds the field to another text and shows it.
    void setValue(QString *value);

signals:
    void signal_focusIn();
    void signal_mouseReleased();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void slot_textChanged(const QString &text);

private:
    QString *m_value;
};

} // namespace zt
