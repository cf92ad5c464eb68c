/*
 * Leads the user through a new hangman exercise and turns the pages into its configuration XML.
 * The questions page edits a single record in place and appends a copy of it when validated; the
 * page after it can send the user back with empty editors for another question. buildConfigXml
 * then joins the name page, the collected list and the optional settings in one Tmpl19Config.
 * Jumps and the collecting page are set by page id, so the enum and the addPage calls have to stay
 * in step.
 */
#include "templates/hangman/tmpl19wizard.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/fileselect.h"
#include "common/widgets/lineeditval.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/frame/tmpl11answervaluecombobox.h"
#include "templates/hangman/tmpl19dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl19wizardRegisterPictures()
{
    // The macro declares an external function where it expands, so it has to stand outside
    // namespace zt; inside, the declaration would name a function of that namespace and linking
    // would fail.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

// QWizard numbers added pages upwards from 0, so these values follow the addPage calls in the
// Tmpl19Wizard constructor. A page inserted before the questions page would move that page to 3
// while Tmpl19PageQuestions stayed 2.
enum Tmpl19WizardPage {
    Tmpl19PageFirst,
    Tmpl19PageName,
    Tmpl19PageQuestions,
    Tmpl19PageQuestionDone,
    Tmpl19PageOptional
};

QString tmpl19wizardPicture(const char *name)
{
    // Runs once, when the first picture path is asked for: the comma expression registers the
    // resources, then yields true.
    static const bool registered = (tmpl19wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(":/wizard/tmpl19/resources/images/wizard/tmpl19/") + QLatin1String(name);
}

QSpacerItem *tmpl19wizardSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// The editors get the addresses of fields in *m_current, so this record has to remain the same
// object for the life of the page; changes are made in place.
Tmpl19WizardPageQuestions::Tmpl19WizardPageQuestions(const QDir &exerciseFolder, QWidget *parent)
    : QWizardPage(parent), m_current(new Tmpl19Question), m_folder(exerciseFolder)
{
    setTitle(tr("Otázky"));
    setSubTitle(tr("Vložte odpověď, obrázek, nápovědný text a nastavte počet bodů."));
    m_answer = new LineEditVal(&m_current->answer);
    m_answer->setObjectName(QStringLiteral("answer"));
    m_answer->setStyleSheet(QStringLiteral("background: white"));
    m_image = new FileSelect(&m_current->image, QCoreApplication::translate("QObject", "Zvol obrázek"),
                             &lastImageFolder(),
                             QCoreApplication::translate("QObject", "Obrázky (*.png *.PNG *.jpg *.JPG)"),
                             exerciseFolder, QStringLiteral("images"), 1600, 1200);
    m_image->setObjectName(QStringLiteral("image"));
    m_image->lineEdit()->setObjectName(QStringLiteral("imagePath"));
    m_image->setFixedHeight(26);
    m_image->setStyleSheet(QStringLiteral("background: white"));
    m_hint = new LineEditVal(&m_current->hint);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setStyleSheet(QStringLiteral("background: white"));

    auto *page = new QHBoxLayout(this);
    page->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl19wizardPicture("sibenice_2.png")), nullptr), 1);
    auto *form = new QFormLayout;
    m_limitRow = new QHBoxLayout;
    // Needs m_limitRow to exist, and comes before the spacer so that the box stands at the left of
    // the row.
    makeLimitBox();
    m_limitRow->addItem(tmpl19wizardSpacer());
    form->addRow(tr("Body:"), m_limitRow);
    form->addRow(tr("Odpověď:"), m_answer);
    form->addRow(tr("Obrázek:"), m_image);
    form->addRow(tr("Nápovědný text:"), m_hint);
    page->addLayout(form, 2);
}

Tmpl19WizardPageQuestions::~Tmpl19WizardPageQuestions()
{
    // The editors point into the editing record, which outlives them only so.
    delete m_limit;
    // This body runs before the members are destroyed, and the QWidget base deletes child widgets
    // only after them. Left to the base, the editors would outlive m_current.
    delete m_answer;
    delete m_image;
    delete m_hint;
}

// The limit box shows the editing record's limit; a new one replaces the old.
void Tmpl19WizardPageQuestions::makeLimitBox()
{
    auto *box = new Tmpl11AnswerValueComboBox(m_current->wrongLimit, tmpl19LimitMin, tmpl19LimitMax, 1);
    box->setObjectName(QStringLiteral("limit"));
    // m_limit is null only on the constructor's call, which adds the box. Later calls put the new
    // box in the old one's place, ahead of the spacer.
    if (m_limit) {
        m_limitRow->replaceWidget(m_limit, box);
        delete m_limit;
    } else {
        m_limitRow->addWidget(box);
    }
    m_limit = box;
}

bool Tmpl19WizardPageQuestions::validatePage()
{
    // Every call appends, so passing the page twice with the same input gives two entries unless
    // removeLastCollected drops one in between.
    m_collected.append(*m_current);
    return true;
}

void Tmpl19WizardPageQuestions::clearQuestion()
{
    m_answer->clear();
    m_image->setFile(false, QString());
    m_hint->clear();
    // Set before the box is rebuilt, because makeLimitBox hands the value to the box's
    // constructor; in the other order the box would start with the previous question's limit.
    m_current->wrongLimit = tmpl19LimitDefault;
    makeLimitBox();
}

void Tmpl19WizardPageQuestions::removeLastCollected()
{
    if (!m_collected.isEmpty())
        m_collected.removeLast();
}

Tmpl19WizardPageOptional::Tmpl19WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Další"), tr("Nastavte barvu pozadí a obrázek vyhodnocení."),
                         tmpl19wizardPicture("sibenice_3.png"), parent)
{
    m_time = new QCheckBox(tr("Čas"));
    m_time->setObjectName(QStringLiteral("cbTime"));
    m_time->setChecked(true);
    m_score = new QCheckBox(tr("Skóre"));
    m_score->setObjectName(QStringLiteral("cbScore"));
    m_score->setChecked(true);
    m_pictures = new QComboBox;
    m_pictures->setObjectName(QStringLiteral("cbPic"));
    m_pictures->addItem(tr("Bez obrázku"), QString());
    // The second argument is the item data that pictures() returns: choosing "Kytka" gives "img1",
    // whatever the translated label reads.
    m_pictures->addItem(tr("Kytka"), QStringLiteral("img1"));
    m_pictures->addItem(tr("Oběšenec"), QStringLiteral("img2"));
    m_pictures->setCurrentIndex(0);
    form()->addRow(tr("Obrázek:"), m_pictures);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_time);
    boxes->addWidget(m_score);
    boxes->addItem(tmpl19wizardSpacer());
    form()->addRow(boxes);
}

bool Tmpl19WizardPageOptional::showTimer() const
{
    return m_time->isChecked();
}

bool Tmpl19WizardPageOptional::showScore() const
{
    return m_score->isChecked();
}

QString Tmpl19WizardPageOptional::pictures() const
{
    return m_pictures->currentData().toString();
}

Tmpl19Wizard::Tmpl19Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl19_sample.xml"), parent)
{
    addPage(new WizardPageFirst(tr("Šibenice"), tr("Průvodce vytvořením nové šibenice.")));
    m_name = new WizardPageName(tr("Nadpis"), tmpl19wizardPicture("sibenice_1.png"), true);
    addPage(m_name);
    m_questions = new Tmpl19WizardPageQuestions(exerciseDir());
    addPage(m_questions);
    auto *done = new WizardPageEntryAdded(tr("Otázka"), tr("Otázka byla vložena."), tr("Další otázka"), false);
    addPage(done);
    m_optional = new Tmpl19WizardPageOptional(exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(tr("Konfigurace šibenice byla dokončena.")));
    // With the basic settings the QuestionDone page is skipped, the Optional page is not.
    setJump(Tmpl19PageQuestions, Tmpl19PageOptional);
    setWindowTitle(tr("Průvodce šibenicí"));
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), false);
    connect(done, &WizardPageEntryAdded::nextEntryRequested, this, &Tmpl19Wizard::nextQuestion);
    setCollectingPage(
        Tmpl19PageQuestions, Tmpl19PageName,
        [this] {
            m_questions->clearCollected();
            m_questions->clearQuestion();
        },
        [this] { m_questions->removeLastCollected(); });
}

void Tmpl19Wizard::nextQuestion()
{
    // validatePage has already stored a copy of the finished question, so emptying the editors
    // here does not lose it.
    m_questions->clearQuestion();
    backForNextEntry();
}

bool Tmpl19Wizard::buildConfigXml(QString &text)
{
    Tmpl19Config c;
    takeWizardPageLook(c, m_name, m_optional);
    c.questions = m_questions->collected();
    c.showTimer = m_optional->showTimer();
    c.showScore = m_optional->showScore();
    c.pictures = m_optional->pictures();
    text = buildTmpl19Xml(c, Tmpl19Writer::Wizard);
    return true;
}

QDialog *Tmpl19Wizard::createConfigurator()
{
    return new Tmpl19Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
