/*
 * Edits one answer of a question in a modal form that its owner reuses for each edit. The owner
 * first puts an id into the dialog with setDetail, then detailExec loads the form from the store,
 * or empties it for an id of 0 or less, and shows it. OK writes the form back through m_document
 * and emits dataChanged so that the owner can read its list again. Storno closes without writing.
 * Deletion shows no form and works on the same current id.
 */
#include "assessment/bank/answeredit.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/lists/showmedialist.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

namespace zt {

AnswerEdit::AnswerEdit(int questionId, ScrivoFile *document, QWidget *parent)
    : TableDetailDialog(parent), m_document(document), m_questionId(questionId)
{
    setObjectName(QStringLiteral("answerEditDialog"));
    setWindowTitle(tr("Editace odpovědi"));
    setWindowModality(Qt::ApplicationModal);
    resize(435, 281);
    auto *grid = new QGridLayout(this);
    // Hands the widget back as a plain QWidget, so each call casts to the type it has just
    // created. Widgets are made without a parent here; the grid of this dialog adopts them when
    // they are added.
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    lineEditID = static_cast<QLineEdit *>(named(new QLineEdit, "lineEditID"));
    lineEditID->setReadOnly(true);
    textEdit = static_cast<QTextEdit *>(named(new QTextEdit, "textEdit"));
    lineEditOrd = static_cast<QLineEdit *>(named(new QLineEdit, "lineEditOrd"));
    checkBox = static_cast<QCheckBox *>(named(new QCheckBox, "checkBox"));
    lineEdit = static_cast<QLineEdit *>(named(new QLineEdit, "lineEdit"));
    lineEditID2 = static_cast<QLineEdit *>(named(new QLineEdit, "lineEditID2"));
    chooseButton = static_cast<QPushButton *>(named(new QPushButton(tr("Vybrat...")), "chooseButton"));
    auto *label2 = new QLabel(tr("Text:"));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *label3 = new QLabel(tr("Pořadí:"));
    label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(named(new QLabel(tr("ID:")), "labelId"), 0, 0);
    grid->addWidget(lineEditID, 0, 1, 1, 2);
    grid->addWidget(named(label2, "label_2"), 1, 0);
    grid->addWidget(textEdit, 1, 1, 1, 2);
    grid->addWidget(named(label3, "label_3"), 2, 0);
    grid->addWidget(lineEditOrd, 2, 1, 1, 2);
    grid->addWidget(named(new QLabel(tr("Správně:")), "label_4"), 3, 0);
    grid->addWidget(checkBox, 3, 1);
    grid->addWidget(lineEdit, 3, 2);
    grid->addWidget(named(new QLabel(tr("ID upřesňující\npoložky:")), "label_5"), 4, 0);
    grid->addWidget(lineEditID2, 4, 1);
    grid->addWidget(chooseButton, 4, 2);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
    auto *bottom = new QHBoxLayout;
    okButton = static_cast<QPushButton *>(named(new QPushButton(tr("Ok")), "okButton"));
    stornoButton = static_cast<QPushButton *>(named(new QPushButton(tr("Storno")), "stornoButton"));
    bottom->addStretch();
    bottom->addWidget(okButton);
    bottom->addWidget(stornoButton);
    grid->addLayout(bottom, 6, 0, 1, 3);
    // Qt links the tab order only between widgets of one window, so this has to follow the layout
    // calls that adopt the fields. The chain is text, item, ID, order number.
    setTabOrder(textEdit, lineEditID2);
    setTabOrder(lineEditID2, lineEditID);
    setTabOrder(lineEditID, lineEditOrd);
    lineEdit->hide();

    // One validator serves both number fields. Its upper end is the largest 32-bit int, so a
    // longer number cannot be typed and toInt() in accept() does not overflow on typed input.
    m_validator = new QIntValidator(1, 2147483647, this);
    connect(okButton, &QPushButton::clicked, this, &AnswerEdit::accept);
    connect(stornoButton, &QPushButton::clicked, this, &AnswerEdit::reject);
    connect(chooseButton, &QPushButton::clicked, this, &AnswerEdit::chooseButtonClicked);
}

AnswerEdit::~AnswerEdit() = default;

void AnswerEdit::detailExec()
{
    if (detailId() <= 0) {
        lineEditID->setText(tr("Nová odpověď"));
        textEdit->clear();
        lineEditID2->clear();
        lineEditOrd->clear();
        checkBox->setChecked(false);
    } else {
        // Columns used here: 2 order number, 3 text, 4 specifying item, 5 the right flag, where
        // only "1" ticks the box. value() yields an empty string for a missing column, so a short
        // or empty row leaves fields blank instead of failing.
        const QStringList row = ScrivoFile::answerById(detailId());
        lineEditID->setText(QString::number(detailId()));
        lineEditOrd->setText(row.value(2));
        textEdit->setPlainText(row.value(3));
        lineEditID2->setText(row.value(4));
        checkBox->setChecked(row.value(5) == QLatin1String("1"));
    }
    lineEditID2->setValidator(m_validator);
    lineEditOrd->setValidator(m_validator);
    execDialogOnStack(this);
}

void AnswerEdit::accept()
{
    if (m_document) {
        const int ord = lineEditOrd->text().toInt();
        const QString text = textEdit->toPlainText();
        // toInt() gives 0 for an empty field, so an order number or item left blank is passed on
        // as 0, outside the 1 and up that the validator accepts.
        const int item = lineEditID2->text().toInt();
        const int right = checkBox->isChecked() ? 1 : 0;
        // The same split as in detailExec: ids below 1 mean a new answer, which is stored under
        // m_questionId. An update passes no question, so an answer stays with the one it has.
        if (detailId() < 1) {
            if (m_document->insertAnswer(m_questionId, ord, text, item, right) == -1) {
                QMessageBox box(QMessageBox::Critical, QString(), tr("Novou odpověď se nepodařilo vytvořit."),
                                QMessageBox::Ok, this);
                execDialogOnStack(&box);
            } else {
                emit dataChanged();
            }
        } else {
            // The list is read again whether or not the store took the change.
            m_document->updateAnswer(detailId(), ord, text, item, right);
            emit dataChanged();
        }
    }
    QDialog::accept();
}

void AnswerEdit::reject()
{
    QDialog::reject();
}

// The field is changed only when the picker reports a choice; otherwise the item entered before
// stays.
void AnswerEdit::chooseButtonClicked()
{
    PickedMediaItem picked;
    if (pickMediaListItem(QString(), &picked))
        lineEditID2->setText(QString::number(picked.id));
}

// Deletes the answer whose id was last given to setDetail, so that call must come first. Without a
// document it returns false, which the caller reports as a failed delete.
bool AnswerEdit::deleteAnswer()
{
    return m_document && m_document->deleteAnswer(detailId());
}

} // namespace zt
