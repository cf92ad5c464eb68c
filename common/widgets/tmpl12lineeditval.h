#pragma once
// A line edit bound to a text held elsewhere: it starts with the text and
// writes every change back into it, so the text is always current. In
// upper-case mode every change is also turned into capitals (the crossword
// editor).

#include <QLineEdit>

namespace zt {

class Tmpl12LineEditVal : public QLineEdit {
    Q_OBJECT
public:
    // The bound text must outlive the line edit.
    Tmpl12LineEditVal(QString *boundText, QWidget *parent, bool upperCase);

private slots:
    void takeText(const QString &text);

private:
    QString *m_bound;
    bool m_upperCase;
};

} // namespace zt
