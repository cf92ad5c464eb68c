#pragma once
// A combo box of whole numbers bound to one integer of a table row: the point
// value of a quiz question, the wrong-guess limit of a hangman question.

#include <QComboBox>

namespace zt {

class Tmpl11AnswerValueComboBox : public QComboBox
{
    Q_OBJECT
public:
    // Lists first, first + step, … up to last (first always, even past last),
    // selects the number nearest to `value` (the smaller one on a tie) and
    // stores it in `value` at once. `value` must outlive the box.
    Tmpl11AnswerValueComboBox(int &value, int first, int last, int step);

public slots:
    void slot_currentIndexChanged(int index);

private:
    int &m_value;
};

} // namespace zt
