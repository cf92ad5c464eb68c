#pragma once
// "Předvyplněná písmena": one check box per letter of a crossword word; a
// checked letter is shown in the pupil's grid from the start. A "CH" is one
// box, checked and fixed, since the callers always prefill it.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>

class QCheckBox;

namespace zt {

class Tmpl12LettersDialog : public QDialog {
    Q_OBJECT
public:
    Tmpl12LettersDialog(const QString &word, QWidget *parent = nullptr);

    // The word again, "+" before every checked letter.
    QString lettersText() const;
    const QList<QCheckBox *> &letterBoxes() const { return m_boxes; }

protected:
    bool event(QEvent *event) override;

private:
    HelpPageFilter m_help;
    QList<QCheckBox *> m_boxes;
};

} // namespace zt
