/*
 * Edits the choices of one gap in ten rows and writes them back into the caller's list when the
 * dialog is accepted. The constructor fills the rows from the list, txtChanged and enabButOK watch
 * every edit and decide whether OK is available, and ok() rebuilds or patches the list. The list
 * is used through a pointer and must outlive the dialog; cancelling leaves it as it was.
 */
#include "templates/gaps/tmpl2options.h"

#include "templates/gaps/tmpl2buttonrow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

Tmpl2Options::Tmpl2Options(GapChoiceList *list, QWidget *parent, bool onlyRight)
    : QDialog(parent), m_help(QStringLiteral("pages/instmpl2cfg.html#rv")), m_list(list), m_onlyRight(onlyRight)
{
    setWindowTitle(tr("Volby"));
    resize(328, 400);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *group = new QGroupBox(tr("Volby"));
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(group);
    auto *rows = new QVBoxLayout;
    groupLayout->addLayout(rows);
    for (int k = 0; k < rowCount; ++k) {
        auto *row = new QHBoxLayout;
        m_boxes[k] = new QCheckBox;
        m_boxes[k]->setObjectName(QStringLiteral("cb%1").arg(k + 1));
        m_edits[k] = new QLineEdit;
        m_edits[k]->setObjectName(QStringLiteral("e%1").arg(k + 1));
        row->addWidget(m_boxes[k]);
        row->addWidget(m_edits[k]);
        rows->addLayout(row);
    }
    outer->addWidget(group);
    QDialogButtonBox *buttons = addTmpl2ButtonRow(outer);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    // Disabled until a change passes enabButOK. The signals are connected before the rows are
    // filled below, so prefilled texts go through the same check and replacement as typed ones.
    m_okButton->setEnabled(false);

    connect(this, &QDialog::accepted, this, &Tmpl2Options::ok);
    for (QLineEdit *edit : m_edits)
        connect(edit, &QLineEdit::textChanged, this, &Tmpl2Options::txtChanged);

    if (m_onlyRight) {
        setWindowTitle(tr("Správné možnosti"));
        group->setTitle(tr("Správné možnosti"));
        for (QCheckBox *box : m_boxes) {
            // Checked for good in this mode, which leaves the texts alone to decide about OK.
            box->setChecked(true);
            box->setEnabled(false);
        }
        int row = 0;
        for (const GapChoice *choice : *m_list) {
            if (row >= rowCount)
                break;
            // The row advances only for a right choice, so the rows stay contiguous and their
            // numbers differ from the list positions once a wrong choice comes between.
            if (choice->right)
                m_edits[row++]->setText(choice->text);
        }
    } else {
        for (QCheckBox *box : m_boxes)
            connect(box, &QCheckBox::toggled, this, &Tmpl2Options::enabButOK);
        for (int row = 0; row < rowCount && row < m_list->size(); ++row) {
            m_boxes[row]->setChecked(m_list->at(row)->right);
            m_edits[row]->setText(m_list->at(row)->text);
        }
    }
}

Tmpl2Options::~Tmpl2Options() = default;

bool Tmpl2Options::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void Tmpl2Options::txtChanged()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (edit) {
        const int cursor = edit->cursorPosition();
        QString text = edit->text();
        // Each character is replaced by exactly one, so "a;b|c" becomes "a:b:c" and the saved
        // cursor position still fits.
        text.replace(QLatin1Char(';'), QLatin1Char(':')).replace(QLatin1Char('|'), QLatin1Char(':'));
        if (text != edit->text()) {
            // Without the blocker setText would emit textChanged and enter this slot again. It
            // also moves the cursor to the end, hence the restoring below.
            const QSignalBlocker blocker(edit);
            edit->setText(text);
        }
        edit->setCursorPosition(cursor);
    }
    enabButOK();
}

void Tmpl2Options::enabButOK()
{
    bool checked = false;
    bool filled = false;
    for (int k = 0; k < rowCount; ++k) {
        checked = checked || m_boxes[k]->isChecked();
        filled = filled || !m_edits[k]->text().isEmpty();
    }
    // The tick and the text may be in different rows.
    m_okButton->setEnabled(checked && filled);
}

void Tmpl2Options::ok()
{
    int last = -1;
    for (int k = 0; k < rowCount; ++k) {
        // Rows up to the last used one are all kept, even empty ones between, so a gap in the rows
        // does not shift the later choices.
        if (!m_edits[k]->text().isEmpty() || (!m_onlyRight && m_boxes[k]->isChecked()))
            last = k;
    }
    if (!m_onlyRight) {
        // A list read from a file may hold more choices than the ten rows:
        // those the rows did not show stay behind the rows, unchanged.
        GapChoiceList unseen;
        // Taking from the end and prepending keeps the order: of twelve choices the twelfth goes
        // first, then the eleventh before it. They must leave the list before its choices are
        // deleted.
        while (m_list->size() > rowCount)
            unseen.prepend(m_list->takeLast());
        deleteGapChoices(*m_list);
        for (int k = 0; k <= last; ++k)
            m_list->append(new GapChoice{m_edits[k]->text(), m_boxes[k]->isChecked()});
        m_list->append(unseen);
        return;
    }
    // The right choices beyond the ten the rows showed are kept as they are;
    // of the shown ones, those left without a row go.
    int shownRight = 0;
    for (const GapChoice *choice : qAsConst(*m_list))
        shownRight += choice->right ? 1 : 0;
    shownRight = qMin(shownRight, int(rowCount));
    int position = 0;
    // The rows are matched to the right choices in list order, stepping over wrong ones, and
    // appended when none is left. With right a, wrong b, right c and the rows x, y, z, the list
    // becomes x, b, y, z.
    for (int k = 0; k <= last; ++k) {
        while (position < m_list->size() && !m_list->at(position)->right)
            ++position;
        if (position < m_list->size())
            m_list->at(position)->text = m_edits[k]->text();
        else
            m_list->append(new GapChoice{m_edits[k]->text(), true});
        ++position;
    }
    // Right choices that were shown but got no row. Three shown and only the first row left filled
    // gives 3 - 1 = 2 to delete; added rows make it negative and nothing is deleted.
    int unused = shownRight - (last + 1);
    // After a removal the next choice moves to index k, so k advances only past wrong ones.
    // Stopping at zero spares the right choices beyond the tenth.
    for (int k = position; k < m_list->size() && unused > 0;) {
        if (m_list->at(k)->right) {
            delete m_list->takeAt(k);
            --unused;
        } else {
            ++k;
        }
    }
}

} // namespace zt
