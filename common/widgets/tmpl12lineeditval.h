#pragma once
// A line edit bound to a text held elsewhere: it starts with the text and
// writes every change back into it, so the text is always current.
//
// In word mode (the crossword's words) the bound text is a word in capitals
// in which a "+" before a letter marks that letter as shown from the start.
// The field shows the word without the markers and in capitals; an edit is
// merged into the bound word so that the markers of the letters the edit left
// alone stay where they were.

#include <QLineEdit>

namespace zt {

class Tmpl12LineEditVal : public QLineEdit {
    Q_OBJECT
public:
    // The bound text must outlive the line edit. In word mode the bound text
    // is trimmed and put in capitals at once.
    Tmpl12LineEditVal(QString *boundText, QWidget *parent, bool wordMode);

    // The bound word after the field showed clean (capitals, no "+"): the
    // letters of the common start and end keep their markers, the changed
    // middle is taken from clean.
    static QString mergeWord(const QString &bound, const QString &clean);

private slots:
    void slot_textChanged(const QString &text);

private:
    QString *m_bound;
    bool m_wordMode;
};

} // namespace zt
