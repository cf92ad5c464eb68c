/*
 * Edits one question of the bank in a modal form that is reused for every row. As with the
 * answers, the id is set first, detailExec fills and shows the form, and OK inserts or updates
 * depending on that id. Each stored change emits dataChanged for the list behind it. The answers
 * are edited in a separate manager dialog, which needs a stored question, so opening it can turn a
 * new question into an existing one halfway through the edit.
 */
#include "assessment/bank/questedit.h"

#include "assessment/bank/answerman.h"
#include "assessment/bank/chaptercombo.h"
#include "common/dialogs/modaldialogs.h"
#include "dialogs/lists/showmedialist.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

namespace zt {

QuestEdit::QuestEdit(ScrivoFile *document, QWidget *parent)
    : TableDetailDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("questEditDialog"));
    setWindowTitle(tr("Editace otázky"));
    setWindowModality(Qt::ApplicationModal);
    resize(435, 250);
    auto *grid = new QGridLayout(this);
    auto *labelId = new QLabel(tr("ID:"));
    labelId->setObjectName(QStringLiteral("labelId"));
    lineEdit = new QLineEdit;
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    auto *label2 = new QLabel(tr("Text otázky:"));
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textEdit = new QTextEdit;
    textEdit->setObjectName(QStringLiteral("textEdit"));
    auto *label = new QLabel(tr("Kapitola:"));
    label->setObjectName(QStringLiteral("label"));
    chapter = new QComboBox;
    chapter->setObjectName(QStringLiteral("chapter"));
    auto *label3 = new QLabel(tr("ID upřesňující\npoložky:"));
    label3->setObjectName(QStringLiteral("label_3"));
    lineEditID2 = new QLineEdit;
    lineEditID2->setObjectName(QStringLiteral("lineEditID2"));
    chooseButton = new QPushButton(tr("Vybrat..."));
    chooseButton->setObjectName(QStringLiteral("chooseButton"));
    grid->addWidget(labelId, 0, 0);
    grid->addWidget(lineEdit, 0, 1, 1, 2);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(textEdit, 1, 1, 1, 2);
    grid->addWidget(label, 2, 0);
    grid->addWidget(chapter, 2, 1, 1, 2);
    grid->addWidget(label3, 3, 0);
    grid->addWidget(lineEditID2, 3, 1);
    grid->addWidget(chooseButton, 3, 2);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    auto *bottom = new QHBoxLayout;
    editAnsButton = new QPushButton(tr("Upravit odpovědi"));
    editAnsButton->setObjectName(QStringLiteral("editAnsButton"));
    okButton = new QPushButton(tr("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    stornoButton = new QPushButton(tr("Storno"));
    stornoButton->setObjectName(QStringLiteral("stornoButton"));
    okButton->setIconSize(QSize(13, 13));
    stornoButton->setIconSize(QSize(13, 13));
    bottom->addWidget(editAnsButton);
    bottom->addStretch();
    bottom->addWidget(okButton);
    bottom->addWidget(stornoButton);
    grid->addLayout(bottom, 5, 0, 1, 3);

    // Limits typing to positive 32-bit numbers. An empty field is still possible and is stored as
    // 0, the result of toInt().
    m_validator = new QIntValidator(1, 2147483647, this);
    connect(editAnsButton, &QPushButton::clicked, this, &QuestEdit::editAnsButtonClicked);
    connect(okButton, &QPushButton::clicked, this, &QuestEdit::accept);
    connect(stornoButton, &QPushButton::clicked, this, &QuestEdit::reject);
    connect(chooseButton, &QPushButton::clicked, this, &QuestEdit::chooseButtonClicked);
}

QuestEdit::~QuestEdit() = default;

void QuestEdit::detailExec()
{
    // Stays empty for a new question, which makes fillChapterCombo select the blank first entry.
    QString chapterName;
    if (detailId() <= 0) {
        lineEdit->setText(tr("Nová otázka"));
        textEdit->clear();
        lineEditID2->clear();
    } else {
        // Columns used here: 1 text, 2 specifying item, 3 chapter name. The name is trimmed
        // because fillChapterCombo compares it exactly with names that are trimmed as well.
        const QStringList row = ScrivoFile::questionById(detailId());
        lineEdit->setText(QString::number(detailId()));
        textEdit->setPlainText(row.value(1));
        lineEditID2->setText(row.value(2));
        chapterName = row.value(3).trimmed();
    }
    lineEditID2->setValidator(m_validator);
    // The combo is refilled at every opening, so chapters added or renamed since the last edit
    // show up.
    fillChapterCombo(chapter, chapterName, m_document);
    execDialogOnStack(this);
}

// Uses m_document unchecked, so callers test it first, as accept() and editAnsButtonClicked() do.
// The new id is only returned: the dialog keeps treating the question as new until setId() is
// called with it.
int QuestEdit::insertQuestion()
{
    const int id = m_document->insertQuestion(textEdit->toPlainText(), lineEditID2->text().toInt(),
                                              chapter->currentText().trimmed());
    if (id == -1) {
        QMessageBox box(QMessageBox::Critical, QString(), tr("Novou otázku se nepodařilo vytvořit."), QMessageBox::Ok,
                        this);
        execDialogOnStack(&box);
    } else {
        emit dataChanged();
    }
    return id;
}

// Switches the open form to a stored question: later saves become updates, and the ID field shows
// the number in place of the text for a new question.
void QuestEdit::setId(int id)
{
    setDetail(id, 0, 0);
    lineEdit->setText(QString::number(id));
}

void QuestEdit::accept()
{
    if (m_document) {
        // A question already stored by editAnsButtonClicked() has a positive id by now and takes
        // the update branch, so it is not inserted a second time.
        if (detailId() <= 0) {
            insertQuestion();
        } else {
            // The list is read again whether or not the store took the change.
            m_document->updateQuestion(detailId(), textEdit->toPlainText(), lineEditID2->text().toInt(),
                                       chapter->currentText().trimmed());
            emit dataChanged();
        }
    }
    QDialog::accept();
}

void QuestEdit::reject()
{
    QDialog::reject();
}

void QuestEdit::editAnsButtonClicked()
{
    if (!m_document)
        return;
    // A new question is stored at once to get an id for its answers. It stays stored even if the
    // form is later left with Storno, as reject() only closes the dialog.
    if (detailId() <= 0)
        setId(insertQuestion());
    // Still true when the insert returned -1. The user has seen the message by then, and no answer
    // manager is opened.
    if (detailId() <= 0)
        return;
    // The constructor runs the manager modally and returns only after it has been closed. The
    // manager then deletes itself, so nothing is freed here.
    m_answerManager = new AnswerMan(detailId(), this);
}

void QuestEdit::chooseButtonClicked()
{
    PickedMediaItem picked;
    if (pickMediaListItem(QString(), &picked))
        lineEditID2->setText(QString::number(picked.id));
}

// Works on the id last given to setDetail and returns false when there is no document;
// deleteCheckedRows relies on both.
bool QuestEdit::deleteQuestion()
{
    return m_document && m_document->deleteAnswersOfQuestion(detailId());
}

} // namespace zt
