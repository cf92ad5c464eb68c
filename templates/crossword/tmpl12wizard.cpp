/*
 * Collects crossword words one at a time and turns them, with the name and optional settings, into
 * the exercise's configuration text. The words page has one working record that its editors write
 * through pointers; validatePage copies it into m_collected, and newWord empties the editors and
 * goes back for another. At the end buildConfigXml gathers the pages into a Tmpl12Config for
 * buildTmpl12Xml. Pages are addressed by number, so the order of the addPage calls has to agree
 * with Tmpl12WizardPage.
 */
#include "templates/crossword/tmpl12wizard.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/tmpl12lineeditval.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configdialogframe.h"
#include "templates/crossword/tmpl12dialog.h"
#include "templates/crossword/tmpl12lettersdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl12wizardRegisterPictures()
{
    // The macro declares the resource's init function in the scope where it is used, so this
    // function has to stand outside namespace zt, or the linker would look for a zt:: symbol.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

// The values follow the addPage calls in the Tmpl12Wizard constructor, from 0. The last page has
// no name here and is reached as Tmpl12PageOptional + 1, which is 5.
enum Tmpl12WizardPage { Tmpl12PageFirst, Tmpl12PageName, Tmpl12PageWords, Tmpl12PageWordAdded, Tmpl12PageOptional };

QString tmpl12wizardPicture(const char *name)
{
    // A static local is initialised once, so the resources are registered at the first picture
    // asked for; the comma expression only turns the void call into a value.
    static const bool registered = (tmpl12wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(":/wizard/tmpl12/resources/images/wizard/tmpl12/") + QLatin1String(name);
}

QHBoxLayout *tmpl12wizardWithSpacer(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addWidget(widget);
    // The expanding spacer takes the spare width, so the widget is not stretched across the form's
    // field column.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

} // namespace

// The working record is created before the editors, since they are given the addresses of its
// fields. Later code may assign to those fields but must not replace the record itself, or the
// editors would write into freed memory.
Tmpl12WizardPageWords::Tmpl12WizardPageWords(const QDir &exerciseFolder, QWidget *parent)
    : QWizardPage(parent), m_current(new Tmpl12WordRow)
{
    setTitle(tr("Krok 2: Slovo"));
    setSubTitle(tr("Vložte slovo, text otázky, nastavte písmeno tajenky. Můžete vložit také doplňující obrázek."));
    m_word = new Tmpl12LineEditVal(&m_current->word, nullptr, true);
    m_word->setObjectName(QStringLiteral("word"));
    m_order = new Tmpl12CharacterOrderComboBox(&m_current->secretIndex, m_current->word);
    m_order->setObjectName(QStringLiteral("order"));
    m_text = new Tmpl12LineEditVal(&m_current->clueText, nullptr, false);
    m_text->setObjectName(QStringLiteral("text"));
    m_image = new Tmpl12FileSelect(&m_current->clueImage, tr("Zvol obrázek"), &lastImageFolder(),
                                   tr("Obrázky (*.png *.PNG *.jpg *.JPG)"), exerciseFolder, nullptr,
                                   QStringLiteral("images"), 1600, 1200);
    m_image->setObjectName(QStringLiteral("image"));
    m_image->setFixedHeight(26);
    auto *letters = new QPushButton(tr("Nastav"));
    letters->setObjectName(QStringLiteral("btnLetters"));

    auto *page = new QHBoxLayout(this);
    page->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl12wizardPicture("krizovka_2.png")), nullptr), 1);
    auto *form = new QFormLayout;
    form->addRow(tr("Slovo:"), m_word);
    form->addRow(tr("Tajenka:"), tmpl12wizardWithSpacer(m_order));
    form->addRow(tr("Písmena:"), tmpl12wizardWithSpacer(letters));
    form->addRow(tr("Text:"), m_text);
    form->addRow(tr("Obrázek:"), m_image);
    form->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    page->addLayout(form, 2);

    connect(letters, &QPushButton::clicked, this, &Tmpl12WizardPageWords::on_btnLetters_clicked);
    connect(m_word, &QLineEdit::textChanged, this, &Tmpl12WizardPageWords::wordChanged);
}

// Members are destroyed before the QWidget base deletes its children. Without these deletes the
// unique_ptr would free the record while the editors still pointed at it.
Tmpl12WizardPageWords::~Tmpl12WizardPageWords()
{
    // The editors point into the current record, which outlives them only so.
    delete m_word;
    delete m_order;
    delete m_text;
    delete m_image;
}

void Tmpl12WizardPageWords::wordChanged()
{
    // Only the record takes the marked form. The line edit is not rewritten, so textChanged does
    // not fire again from here; the order box gets the same marked word so that its letters match
    // the record.
    m_current->word = tmpl12MarkDigraph(m_current->word);
    m_order->setWord(m_current->word);
}

void Tmpl12WizardPageWords::on_btnLetters_clicked()
{
    // The marking happens before the dialog opens, so it stays even after Cancel. On OK the record
    // takes the word with its plus signs, for example +KOT when only K is checked.
    m_current->word = tmpl12MarkDigraph(m_current->word);
    Tmpl12LettersDialog letters(m_current->word, this);
    if (letters.exec() == QDialog::Accepted)
        m_current->word = letters.lettersText();
}

bool Tmpl12WizardPageWords::validatePage()
{
    // Nothing is checked: a word left empty is collected like any other (its
    // row comes back in the configurator, and the player passes over it).
    Tmpl12WordRow copy = *m_current;
    // The collected copy must not refer to a widget, so its box pointer is cleared. The editors go
    // on working on m_current, and later typing does not alter the copy.
    copy.orderBox = nullptr;
    m_collected.append(copy);
    return true;
}

void Tmpl12WizardPageWords::clearWord()
{
    // The word goes first: if the field held text, clearing it runs wordChanged, which calls
    // setWord on the order box. Clearing that box afterwards makes the unset state the final one.
    m_word->clear();
    // No letter is offered until a word is typed (the index becomes -1).
    m_order->clear();
    m_text->clear();
    m_image->setFile(false, QString());
}

void Tmpl12WizardPageWords::removeLastCollected()
{
    // QList::removeLast needs a non-empty list, so taking back with nothing collected does
    // nothing.
    if (!m_collected.isEmpty())
        m_collected.removeLast();
}

Tmpl12WizardPageOptional::Tmpl12WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Krok 3: Další"), tr("Zde můžete nastavit pozadí křížovky."),
                         tmpl12wizardPicture("krizovka_3.png"), parent)
{
    m_delay = new QComboBox;
    m_delay->setObjectName(QStringLiteral("helpDelay"));
    m_delay->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5")});
    // Index 2 is the entry 3, the delay written when nothing else is selected.
    m_delay->setCurrentIndex(2);
    m_delay->setEnabled(false);
    adjustComboBox(m_delay);
    // Row 0 puts the delay above the rows the base page has already built, while the sound rows
    // are appended below them.
    form()->insertRow(0, tr("Prodleva nápovědy:"), m_delay);
    form()->addRow(new QLabel(tr("Zvuky:")));
    m_soundOk = new QLineEdit(QStringLiteral("ok.mp3"));
    m_soundOk->setObjectName(QStringLiteral("soundOk"));
    connect(addFileRow(tr("Správně:"), m_soundOk), &QPushButton::clicked, this,
            &Tmpl12WizardPageOptional::on_btnSndRightLoad_clicked);
    m_soundErr = new QLineEdit(QStringLiteral("err.mp3"));
    m_soundErr->setObjectName(QStringLiteral("soundErr"));
    connect(addFileRow(tr("Chyba:"), m_soundErr), &QPushButton::clicked, this,
            &Tmpl12WizardPageOptional::on_btnSndWrongLoad_clicked);
}

int Tmpl12WizardPageOptional::helpDelay() const
{
    // The entries run from 1 to 5 without a gap, so index plus one is the number shown: index 2
    // gives 3.
    return m_delay->currentIndex() + 1;
}

QString Tmpl12WizardPageOptional::soundOk() const
{
    return m_soundOk->text();
}

QString Tmpl12WizardPageOptional::soundErr() const
{
    return m_soundErr->text();
}

void Tmpl12WizardPageOptional::on_btnSndRightLoad_clicked()
{
    // A cancelled dialog returns an empty string and the field keeps its name. Otherwise the field
    // gets the name importFileRelative returns for the exercise's audio folder, not the path that
    // was chosen.
    const QString chosen = chooseConfigFile(this, tr("Zvol zvuk"), lastAudioFolder(), ConfigDialogFrame::soundFilter());
    if (!chosen.isEmpty())
        m_soundOk->setText(importFileRelative(chosen, exerciseFolder(), QStringLiteral("audio")));
}

void Tmpl12WizardPageOptional::on_btnSndWrongLoad_clicked()
{
    const QString chosen = chooseConfigFile(this, tr("Zvol zvuk"), lastAudioFolder(), ConfigDialogFrame::soundFilter());
    if (!chosen.isEmpty())
        m_soundErr->setText(importFileRelative(chosen, exerciseFolder(), QStringLiteral("audio")));
}

Tmpl12Wizard::Tmpl12Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl12_sample.xml"), parent)
{
    addPage(new WizardPageFirst(tr("Křížovka"), tr("Průvodce vytvořením nové křížovky.")));
    m_name = new WizardPageName(tr("Krok 1: Nadpis"), tmpl12wizardPicture("krizovka_1.png"), true);
    addPage(m_name);
    m_words = new Tmpl12WizardPageWords(exerciseDir());
    addPage(m_words);
    auto *added = new WizardPageEntryAdded(tr("Krok 2: Slovo"), tr("Slovo bylo vloženo."), tr("Další slovo"), true);
    addPage(added);
    m_optional = new Tmpl12WizardPageOptional(exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(tr("Konfigurace křížovky byla dokončena.")));
    // The jump from the WordAdded page leads to 4 + 1 = 5, the last page, passing over the
    // optional one.
    setJump(Tmpl12PageWordAdded, Tmpl12PageOptional + 1);
    setWindowTitle(QStringLiteral("Průvodce křížovkou"));
    connect(added, &WizardPageEntryAdded::nextEntryRequested, this, &Tmpl12Wizard::newWord);
    // The first callback resets the words page completely, both list and editors; the second
    // undoes a single validatePage by dropping the newest copy. Both reach the page through
    // m_words, which is set above.
    setCollectingPage(
        Tmpl12PageWords, Tmpl12PageName,
        [this] {
            m_words->clearCollected();
            m_words->clearWord();
        },
        [this] { m_words->removeLastCollected(); });
}

void Tmpl12Wizard::newWord()
{
    // The finished word was already copied by validatePage when its page was left, so emptying the
    // editors loses nothing.
    m_words->clearWord();
    backForNextEntry();
}

bool Tmpl12Wizard::buildConfigXml(QString &text)
{
    Tmpl12Config c;
    takeWizardPageLook(c, m_name, m_optional);
    c.helpDelay = m_optional->helpDelay();
    // Words go over in the order they were collected, empty ones included. Nothing here can fail,
    // so the result is always true.
    c.words = m_words->collected();
    c.soundOk = m_optional->soundOk();
    c.soundErr = m_optional->soundErr();
    text = buildTmpl12Xml(c, Tmpl12Writer::Wizard);
    return true;
}

QDialog *Tmpl12Wizard::createConfigurator()
{
    // The configurator gets the wizard's own home flag, folder and player page, so it opens on the
    // same exercise.
    return new Tmpl12Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
