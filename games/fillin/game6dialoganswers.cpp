#include "games/fillin/game6dialoganswers.h"

#include "common/dialogs/modaldialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The text a row held before it was edited in place.
const int kGame6AnswerShown = Qt::UserRole + 1;

} // namespace

void Ui_Game6DialogAnswers::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game6DialogAnswers"));
    dialog->resize(400, 300);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    listWidget = new QListWidget(dialog);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    verticalLayout->addWidget(listWidget);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    lbCorrect = new QLabel(dialog);
    lbCorrect->setObjectName(QStringLiteral("lbCorrect"));
    lineEdit = new QLineEdit(dialog);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    btnAdd = new QPushButton(dialog);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDelete = new QPushButton(dialog);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    horizontalLayout->addWidget(lbCorrect);
    horizontalLayout->addWidget(lineEdit);
    horizontalLayout->addWidget(btnAdd);
    horizontalLayout->addWidget(btnDelete);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer);
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout_2->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout_2);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game6DialogAnswers::retranslateUi(QDialog *dialog)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("Game6DialogAnswers", text); };
    dialog->setWindowTitle(tr("Odpovědi"));
    lbCorrect->setText(tr("Správně:"));
    btnAdd->setText(tr("Přidat"));
    btnDelete->setText(tr("Smazat"));
    btnOk->setText(tr("Ok"));
}

Game6DialogAnswers::Game6DialogAnswers(const QList<zt::Game6Answer> &answers, QWidget *parent)
    : QDialog(parent), m_ui(new Ui_Game6DialogAnswers)
{
    m_ui->setupUi(this);
    for (const zt::Game6Answer &answer : answers)
        addRow(answer.text, answer.correct);
    connect(m_ui->listWidget, &QListWidget::itemChanged, this, &Game6DialogAnswers::rowChanged);
}

Game6DialogAnswers::~Game6DialogAnswers()
{
    delete m_ui;
}

void Game6DialogAnswers::addRow(const QString &text, bool correct)
{
    auto *row = new QListWidgetItem(text);
    row->setFlags(row->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    row->setCheckState(correct ? Qt::Checked : Qt::Unchecked);
    row->setData(kGame6AnswerShown, text);
    const QSignalBlocker quiet(m_ui->listWidget);
    m_ui->listWidget->addItem(row);
}

void Game6DialogAnswers::setMode(const QString &mode)
{
    m_mode = mode;
    const bool select = mode == QLatin1String("select");
    m_ui->listWidget->setVisible(select);
    m_ui->btnAdd->setVisible(select);
    m_ui->lbCorrect->setVisible(mode == QLatin1String("fix"));
    if (mode == QLatin1String("fix") && m_ui->listWidget->count() > 0)
        m_ui->lineEdit->setText(m_ui->listWidget->item(0)->text());
    if (select)
        resize(width(), 300);
    else if (mode == QLatin1String("fix"))
        resize(width(), 64);
}

QList<zt::Game6Answer> Game6DialogAnswers::answers() const
{
    QList<zt::Game6Answer> list;
    if (m_mode == QLatin1String("select")) {
        for (int i = 0; i < m_ui->listWidget->count(); ++i) {
            const QListWidgetItem *row = m_ui->listWidget->item(i);
            zt::Game6Answer answer;
            answer.text = row->text();
            answer.correct = row->checkState() == Qt::Checked;
            list << answer;
        }
    } else {
        zt::Game6Answer answer;
        answer.text = m_ui->lineEdit->text();
        answer.correct = true;
        list << answer;
    }
    return list;
}

bool Game6DialogAnswers::answerAllowed(const QString &text)
{
    if (!text.contains(QLatin1Char('|')) && !text.contains(QLatin1Char(';')))
        return true;
    zt::modalInformation(this, tr("Odpovědi"), tr("Odpověď nesmí obsahovat znaky „|“ a „;“."));
    return false;
}

void Game6DialogAnswers::on_btnOk_clicked()
{
    // The correction is the answer of a corrections game.
    if (m_mode != QLatin1String("select") && !answerAllowed(m_ui->lineEdit->text()))
        return;
    accept();
}

void Game6DialogAnswers::on_btnAdd_clicked()
{
    const QString text = m_ui->lineEdit->text();
    if (text.simplified().isEmpty() || !answerAllowed(text))
        return;
    addRow(text, false);
    m_ui->lineEdit->clear();
    m_ui->lineEdit->setFocus();
}

void Game6DialogAnswers::on_btnDelete_clicked()
{
    QListWidgetItem *row = m_ui->listWidget->currentItem();
    if (row)
        delete row;
}

void Game6DialogAnswers::rowChanged(QListWidgetItem *row)
{
    // An edit in place that brings a separator back to the text it had.
    const QString before = row->data(kGame6AnswerShown).toString();
    if (row->text() == before)
        return;
    const QSignalBlocker quiet(m_ui->listWidget);
    if (answerAllowed(row->text()))
        row->setData(kGame6AnswerShown, row->text());
    else
        row->setText(before);
}
