/*
 * Builds the wizard's pages and turns what they hold into the quiz's configuration text. The
 * questions page owns the records and hands them to the shared question table, whose change signal
 * leads back to the page to refresh the secret word and the order numbers. The optional page adds
 * its own fields to the form of its base class. On Finish the wizard first checks the spelling of
 * the word, then leaves the rest to its base class; the configuration is put together from the
 * pages in buildConfigXml.
 */
#include "templates/secretquiz/tmpl14wizard.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/frame/configwrite.h"
#include "templates/secretquiz/tmpl14dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl14wizardRegisterPictures()
{
    // The macro must be used outside any namespace, which is why this function stands above zt.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

// These are the page ids that QWizard gives out from 0 in the order of the addPage calls. The
// constructor of Tmpl14Wizard must add its pages in this same order, or the jump would lead
// elsewhere.
enum Tmpl14WizardPage { Tmpl14PageFirst, Tmpl14PageName, Tmpl14PageQuestions, Tmpl14PageOptional, Tmpl14PageLast };

QString tmpl14wizardPicture(const char *name)
{
    // The static's initializer runs on the first call only, so the pictures are registered once
    // and before any path to them is used.
    static const bool registered = (tmpl14wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(":/wizard/tmpl14/resources/images/wizard/tmpl14/") + QLatin1String(name);
}

} // namespace

Tmpl14WizardPageQuestions::Tmpl14WizardPageQuestions(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Otázky"));
    setSubTitle(tr("Nastavte otázky a odpovědi."));
    auto *row = new QHBoxLayout(this);
    row->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl14wizardPicture("kviz_tajenka_2.png")), nullptr), 1);
    auto *column = new QVBoxLayout;
    row->addLayout(column, 2);

    auto *wordRow = new QHBoxLayout;
    wordRow->addWidget(new QLabel(tr("Tajenka:")));
    m_solution = new QLineEdit;
    m_solution->setObjectName(QStringLiteral("solution"));
    m_solution->setReadOnly(true);
    wordRow->addWidget(m_solution);
    column->addLayout(wordRow);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tableView"));
    column->addWidget(m_table);
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(tr("Nová otázka"));
    add->setObjectName(QStringLiteral("btnNewQuestion"));
    buttons->addWidget(add);
    buttons->addStretch();
    column->addLayout(buttons);

    m_model = new Tmpl14DialogModel(&m_questions);
    // The header has sections only once a model is set, so this comes before the column widths.
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView *header = m_table->horizontalHeader();
    header->setMinimumSectionSize(10);
    // In the order of the Column enum. The 127 of the text column is just a start: fitColumns
    // replaces it on the first resize.
    const int widths[] = {18, 60, 127, 74, 18, 18};
    for (int c = 0; c < Tmpl14QuestionTable::Columns; ++c)
        header->resizeSection(c, widths[c]);
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &Tmpl14WizardPageQuestions::slot_vsbRangeChanged);
    // Lives as a child of the page. It keeps pointers to the table, the model and the list, which
    // are members here, so all three are ready before it is made.
    m_rows = new Tmpl14QuestionTable(m_table, m_model, &m_questions, this);
    connect(m_rows, &Tmpl14QuestionTable::solutionChanged, this, &Tmpl14WizardPageQuestions::slot_displaySolution);
    // Finds children by object name, so it must follow the creation of btnNewQuestion; that name
    // is what ties the button to on_btnNewQuestion_clicked.
    QMetaObject::connectSlotsByName(this);
}

Tmpl14WizardPageQuestions::~Tmpl14WizardPageQuestions()
{
    // The cell widgets point into the records: they go first.
    m_table->setModel(nullptr);
    qDeleteAll(m_questions);
    delete m_model;
}

QString Tmpl14WizardPageQuestions::solutionText() const
{
    return tmpl14SolutionText(m_questions);
}

void Tmpl14WizardPageQuestions::resizeEvent(QResizeEvent *event)
{
    QWizardPage::resizeEvent(event);
    m_rows->fitColumns();
}

void Tmpl14WizardPageQuestions::on_btnNewQuestion_clicked()
{
    m_rows->addQuestion();
}

void Tmpl14WizardPageQuestions::slot_vsbRangeChanged(int, int)
{
    // The vertical scroll bar comes or goes with the number of rows, without any resize of the
    // page, so the text column is fitted here too.
    m_rows->fitColumns();
}

void Tmpl14WizardPageQuestions::slot_displaySolution()
{
    // A text, order or answer change can alter both the word and the numbering: a text that
    // becomes empty loses its number and the ones below move up.
    m_solution->setText(solutionText());
    m_model->numbersChanged();
}

// The base class makes the page and its form; the rows here are added to that form. Timer and
// score start checked, the running display of the word unchecked.
Tmpl14WizardPageOptional::Tmpl14WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Další"), tr("Zde můžete nastavit pozadí a upravit cvičení."),
                         tmpl14wizardPicture("kviz_tajenka_3.png"), parent)
{
    m_solLabel = new QLineEdit;
    m_solLabel->setObjectName(QStringLiteral("solLabel"));
    form()->addRow(tr("Text před tajenkou:"), m_solLabel);
    m_onTheFly = new QCheckBox(tr("Zobrazovat tajenku průběžně"));
    m_onTheFly->setObjectName(QStringLiteral("cbOnTheFly"));
    form()->addRow(m_onTheFly);
    m_time = new QCheckBox(tr("Čas"));
    m_time->setObjectName(QStringLiteral("cbTime"));
    m_time->setChecked(true);
    m_score = new QCheckBox(tr("Skóre"));
    m_score->setObjectName(QStringLiteral("cbScore"));
    m_score->setChecked(true);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_time);
    boxes->addWidget(m_score);
    boxes->addStretch();
    form()->addRow(boxes);
}

QString Tmpl14WizardPageOptional::solLabel() const
{
    return m_solLabel->text();
}

bool Tmpl14WizardPageOptional::onTheFly() const
{
    return m_onTheFly->isChecked();
}

bool Tmpl14WizardPageOptional::showTimer() const
{
    return m_time->isChecked();
}

bool Tmpl14WizardPageOptional::showCounter() const
{
    return m_score->isChecked();
}

Tmpl14Wizard::Tmpl14Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl14_sample.xml"), parent)
{
    addPage(new WizardPageFirst(tr("Kvíz s tajenkou"), QString()));
    m_name = new WizardPageName(tr("Nadpis"), tmpl14wizardPicture("kviz_tajenka_1.png"), true);
    addPage(m_name);
    m_questions = new Tmpl14WizardPageQuestions;
    addPage(m_questions);
    m_optional = new Tmpl14WizardPageOptional(exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(QString()));
    // With this jump the optional page is never shown, yet it exists and is still read. Its own
    // fields then give their defaults: no text before the word, no running display, timer and
    // score on.
    setJump(Tmpl14PageQuestions, Tmpl14PageLast);
    setWindowTitle(tr("Průvodce kvízem s tajenkou"));
}

bool Tmpl14Wizard::buildConfigXml(QString &text)
{
    Tmpl14Config c;
    takeWizardPageLook(c, m_name, m_optional);
    c.solLabel = m_optional->solLabel();
    c.onTheFly = m_optional->onTheFly();
    c.showTimer = m_optional->showTimer();
    c.showCounter = m_optional->showCounter();
    // The configuration gets copies, because the page deletes its own records in its destructor.
    // The two never share a record, and the wizard can build the text again.
    for (const Tmpl14QuestionData *question : m_questions->questions())
        c.questions.append(new Tmpl14QuestionData(*question));
    text = buildTmpl14Xml(c, Tmpl14Writer::Wizard);
    return true;
}

bool Tmpl14Wizard::writeConfigFile()
{
    // The text is handed over as a function, not as a finished string, so it is built from the
    // pages when writeConfigText calls it.
    return writeConfigText(this, configPath(), [this](QString &text) { return buildConfigXml(text); },
                           ConfigWriteFailure{tmpl14WriteFailureText(), true});
}

void Tmpl14Wizard::accept()
{
    // The word is tested here and not while typing, so the questions page may show a mixed word in
    // the meantime. Returning before the base class's accept keeps the wizard and its entries as
    // they are.
    if (!tmpl14ChUsageConsistent(m_questions->questions())) {
        modalCritical(nullptr, tr("Chyba"), tr("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň."));
        return;
    }
    ConfigWizardFrame::accept();
}

QDialog *Tmpl14Wizard::createConfigurator()
{
    // The wizard is the parent, so the configurator is destroyed with it at the latest. It gets
    // the same mode, folder and player page.
    return new Tmpl14Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
