#pragma once
// One crossword word and the editors of its fields: the word (a
// Tmpl12LineEditVal in word mode), the letter that lies in the secret-word
// column, and the clue picture. Each editor writes into the record at once;
// the records belong to the dialog's word list or the wizard's Words page.

#include "common/widgets/fileselect.h"

#include <QComboBox>
#include <QList>
#include <QString>

namespace zt {

class Tmpl12CharacterOrderComboBox;

struct Tmpl12WordRow {
    // In capitals; "+" before a letter: shown from the start. "CH" is one letter.
    QString word;
    // The letter in the secret-word column, counted in letters from 0.
    int secretIndex = 0;
    QString clueText;
    FileSelectValue clueImage;
    // The row's combo box in the dialog, refreshed when the word changes; null
    // in the wizard and in copies.
    Tmpl12CharacterOrderComboBox *orderBox = nullptr;
};

// One letter of a word as the pupil's grid has it.
struct Tmpl12Letter {
    QString text;
    bool prefilled = false;
};

// The letters of a word: a "+" marks the next letter as prefilled, an "H"
// after a "C" (markers not counted) makes the one letter "CH". Only the capitals
// count for CH.
QList<Tmpl12Letter> tmpl12Letters(const QString &word);

// Every "CH" of the word prefilled exactly once: "CH" becomes "+CH" and
// "++CH" then "+CH". The player always shows the CH cell filled in.
QString tmpl12MarkDigraph(const QString &word);

// The choice of the word's letter that belongs to the secret word, bound to
// the record's index: one item per letter ("CH" one item), the item "0" for
// an empty word.
class Tmpl12CharacterOrderComboBox : public QComboBox {
    Q_OBJECT
public:
    Tmpl12CharacterOrderComboBox(int *boundIndex, const QString &word, QWidget *parent = nullptr);

    // The items of a new word; the bound index stays when the word still has
    // that letter, otherwise it becomes 0.
    void setWord(const QString &word);

private slots:
    void slot_currentIndexChanged(int index);

private:
    int *m_bound;
};

// The clue picture of a word: the table file chooser with a "Vyber" button,
// whose Tab from the last cell and Backtab from the first leave it.
class Tmpl12FileSelect : public FileSelect {
    Q_OBJECT
public:
    Tmpl12FileSelect(FileSelectValue *value, const QString &caption, QString *lastFolder, const QString &filter,
                     const QDir &exerciseFolder, QWidget *parent, const QString &kind, int maxWidth, int maxHeight);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace zt
