/*
 * Splits a word into letters, shows each as a check box and reads the boxes back as marked text.
 * The constructor fills m_boxes in word order, and lettersText walks that same list, so box order
 * is the spelling. A caller runs the dialog and reads lettersText while the dialog object still
 * exists.
 */
#include "templates/crossword/tmpl12lettersdialog.h"

#include "templates/crossword/tmpl12editors.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zt {

Tmpl12LettersDialog::Tmpl12LettersDialog(const QString &word, QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/instmpl12cfg.html#quest"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Tmpl12LettersDialog"));
    resize(200, 400);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 94, 377);
    auto *boxes = new QVBoxLayout(contents);
    scrollArea->setWidget(contents);
    layout->addWidget(scrollArea);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(tr("Předvyplněná písmena"));

    for (const Tmpl12Letter &letter : tmpl12Letters(word)) {
        auto *box = new QCheckBox(letter.text, contents);
        // The size is read before the append, so the first box is letter_0 and the names count
        // along with m_boxes.
        box->setObjectName(QStringLiteral("letter_") + QString::number(m_boxes.size()));
        box->setChecked(letter.prefilled);
        // The callers prefill every CH; it stays so.
        box->setEnabled(letter.text != QLatin1String("CH"));
        m_boxes.append(box);
        boxes->addWidget(box);
    }
    boxes->addStretch();
}

QString Tmpl12LettersDialog::lettersText() const
{
    // Each box's text is the letter itself: A, B, C with only B checked gives A+BC, and a checked
    // CH gives +CH as one unit.
    QString text;
    for (const QCheckBox *box : m_boxes) {
        if (box->isChecked())
            text += QLatin1Char('+');
        text += box->text();
    }
    return text;
}

bool Tmpl12LettersDialog::event(QEvent *event)
{
    // The help filter sees the event first, but its result does not stop the normal dialog
    // handling.
    m_help.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
