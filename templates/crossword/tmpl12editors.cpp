#include "templates/crossword/tmpl12editors.h"

#include "config/userpreffunctions.h"

#include <QKeyEvent>
#include <QToolButton>

namespace zt {

QList<Tmpl12Letter> tmpl12Letters(const QString &word)
{
    QList<Tmpl12Letter> letters;
    bool pending = false;
    bool afterC = false;
    for (const QChar c : word) {
        if (c == QLatin1Char('+')) {
            pending = true;
            continue;
        }
        if (c == QLatin1Char('H') && afterC && !letters.isEmpty()) {
            letters.last().text = QStringLiteral("CH");
            afterC = false;
            pending = false;
            continue;
        }
        letters.append({QString(c), pending});
        pending = false;
        afterC = c == QLatin1Char('C');
    }
    return letters;
}

QString tmpl12MarkDigraph(const QString &word)
{
    QString marked = word;
    marked.replace(QLatin1String("CH"), QLatin1String("+CH"));
    marked.replace(QLatin1String("++CH"), QLatin1String("+CH"));
    return marked;
}

Tmpl12CharacterOrderComboBox::Tmpl12CharacterOrderComboBox(int *boundIndex, const QString &word, QWidget *parent)
    : QComboBox(parent), m_bound(boundIndex)
{
    adjustComboBox(this);
    setWord(word);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl12CharacterOrderComboBox::slot_currentIndexChanged);
}

void Tmpl12CharacterOrderComboBox::setWord(const QString &word)
{
    const int kept = *m_bound;
    clear();
    const QList<Tmpl12Letter> letters = tmpl12Letters(word);
    if (letters.isEmpty())
        addItem(QStringLiteral("0"));
    for (const Tmpl12Letter &letter : letters)
        addItem(letter.text);
    *m_bound = (kept < 0 || kept >= count()) ? 0 : kept;
    setCurrentIndex(*m_bound);
}

void Tmpl12CharacterOrderComboBox::slot_currentIndexChanged(int index)
{
    *m_bound = index;
}

Tmpl12FileSelect::Tmpl12FileSelect(FileSelectValue *value, const QString &caption, QString *lastFolder,
                                   const QString &filter, const QDir &exerciseFolder, QWidget *parent,
                                   const QString &kind, int maxWidth, int maxHeight)
    : FileSelect(value, caption, lastFolder, filter, exerciseFolder, kind, maxWidth, maxHeight)
{
    setParent(parent);
    // The focus goes to the three cells only: Backtab from the path field
    // then leaves the chooser instead of stopping on the view around them.
    setFocusPolicy(Qt::NoFocus);
    selectButton()->setText(tr("Vyber"));
    selectButton()->setFixedSize(50, 26);
}

void Tmpl12FileSelect::keyPressEvent(QKeyEvent *event)
{
    const int column = currentIndex().column();
    const bool forward = event->key() == Qt::Key_Tab && column == 2;
    if (forward || (event->key() == Qt::Key_Backtab && column == 0)) {
        // Out to the next or previous widget that takes Tab. Left to the
        // table the chooser stands in, the key would only move that table's
        // current cell, which need not be this one, and the focus stayed.
        QWidget *next = this;
        do
            next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        while (next != this
               && (isAncestorOf(next) || !next->isVisible() || !next->isEnabled()
                   || !(next->focusPolicy() & Qt::TabFocus)));
        if (next != this)
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        event->accept();
        return;
    }
    FileSelect::keyPressEvent(event);
}

} // namespace zt
