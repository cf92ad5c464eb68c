/*
 * Collects the exercise in five wizard pages and gathers their values into one Tmpl17Config, from
 * which buildTmpl17Xml makes the file's text. The question page creates the widgets, hands them to
 * a Tmpl17ChoiceEditor and passes cursor and button signals on to it; the question's font is the
 * one setting it keeps itself. The optional page adds the picture of the choice area and the
 * shuffling to the common optional fields. The pages are read when the text is built, so no values
 * travel between them earlier.
 */
#include "templates/animfill/tmpl17wizard.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/importimage.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configdialogframe.h"
#include "templates/animfill/tmpl17choices.h"
#include "templates/animfill/tmpl17dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl17wizardRegisterPictures()
{
    // The macro declares an external function and therefore has to be expanded outside every
    // namespace; moved into zt, it would look for a symbol that does not exist.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

QString tmpl17wizardPicture(const char *name)
{
    // The static's initialiser runs the registration once, on the first picture asked for, and
    // before the path is used. The comma expression just gives the void call a value to store.
    static const bool registered = (tmpl17wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(":/wizard/tmpl17/resources/images/wizard/tmpl17/") + QLatin1String(name);
}

QPushButton *tmpl17wizardButton(const QString &name, const QString &text)
{
    // The button starts without a parent; the layout it is put into gives it one, and with that an
    // owner.
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

} // namespace

Tmpl17WizardPageQuestion::Tmpl17WizardPageQuestion(const QDir &exerciseFolder, QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Zadejte text otázky a možnosti doplňování."));
    // The same family and size a new choice group starts with in Tmpl17Model, so question and
    // choices match until a font is chosen.
    m_questionFont.setFamily(QStringLiteral("Arial"));
    m_questionFont.setPointSize(40);

    m_question = new QTextEdit;
    m_question->setObjectName(QStringLiteral("question"));
    QPushButton *font = tmpl17wizardButton(QStringLiteral("btnFont"), tr("Písmo"));
    QPushButton *resetAll = tmpl17wizardButton(QStringLiteral("btnResetAll"), tr("Reset všech voleb"));
    QPushButton *resetSel = tmpl17wizardButton(QStringLiteral("btnResetSel"), tr("Reset ozn. volby"));
    auto *questionButtons = new QVBoxLayout;
    questionButtons->addWidget(font);
    questionButtons->addWidget(resetAll);
    questionButtons->addWidget(resetSel);
    // The expanding spacer takes the spare height and keeps the three buttons together at the top.
    questionButtons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *questionBox = new QGroupBox(tr("Otázka:"));
    auto *questionRow = new QHBoxLayout(questionBox);
    questionRow->addWidget(m_question);
    questionRow->addLayout(questionButtons);

    m_add = new QPushButton;
    m_add->setObjectName(QStringLiteral("btnChoiceAdd"));
    m_add->setFixedSize(26, 26);
    m_add->setIconSize(QSize(26, 26));
    m_add->setFlat(true);
    auto *animation = new QComboBox;
    animation->setObjectName(QStringLiteral("cbAnimation"));
    auto *choiceFont = new QPushButton;
    choiceFont->setObjectName(QStringLiteral("btnChoiceFont"));
    // The pixmap may be null; the button then stays without an icon but works the same.
    if (const QPixmap *text = textIconPixmap())
        choiceFont->setIcon(QIcon(*text));
    choiceFont->setMaximumSize(26, 26);
    auto *choiceBg = new QPushButton;
    choiceBg->setObjectName(QStringLiteral("btnChoiceBg"));
    choiceBg->setFixedSize(26, 26);
    auto *table = new QTableView;
    table->setObjectName(QStringLiteral("choices"));
    // Cells are not selected; a click reaches the editor through the table's clicked signal
    // instead.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setMinimumSectionSize(7);
    // Room for a few choices at the wizard's opening size, not just one.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height()
                            + 4 * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth());
    m_table = table;
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(m_add);
    choiceRow->addItem(new QSpacerItem(30, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    choiceRow->addWidget(new QLabel(tr("Animace:")));
    choiceRow->addWidget(animation);
    choiceRow->addItem(new QSpacerItem(30, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    choiceRow->addWidget(choiceFont);
    choiceRow->addWidget(new QLabel(tr("Pozadí:")));
    choiceRow->addWidget(choiceBg);
    auto *choicesBox = new QGroupBox(tr("Volby"));
    auto *choicesColumn = new QVBoxLayout(choicesBox);
    choicesColumn->addLayout(choiceRow);
    choicesColumn->addWidget(table);

    auto *column = new QVBoxLayout;
    column->addWidget(questionBox);
    column->addWidget(choicesBox);
    auto *page = new QHBoxLayout(this);
    // Stretch 1 against 2: of 900 pixels to share, the picture gets about 300 and the controls
    // about 600.
    page->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl17wizardPicture("animovane_doplnovani_2.png")), nullptr), 1);
    page->addLayout(column, 2);

    // The editor works on the page's own widgets, so they all have to exist and be entered here
    // before it is created.
    Tmpl17ChoiceWidgets widgets;
    widgets.question = m_question;
    widgets.add = m_add;
    widgets.table = table;
    widgets.animation = animation;
    widgets.font = choiceFont;
    widgets.background = choiceBg;
    m_choices = new Tmpl17ChoiceEditor(this, exerciseFolder, widgets);
    // Runs before the connections below, so signals raised while the widgets are being set up do
    // not reach the page's slots.
    m_choices->setupWidgets();
    // Only the animation list waits for the cursor's first move.
    animation->setEnabled(false);

    // The slots carry names in Qt's automatic pattern but are connected by hand. Calling
    // QMetaObject::connectSlotsByName on the page as well would run them twice for one signal.
    connect(m_question, &QTextEdit::cursorPositionChanged, this,
            &Tmpl17WizardPageQuestion::on_question_cursorPositionChanged);
    connect(font, &QPushButton::clicked, this, &Tmpl17WizardPageQuestion::on_btnFont_clicked);
    connect(resetAll, &QPushButton::clicked, this, &Tmpl17WizardPageQuestion::on_btnResetAll_clicked);
    connect(resetSel, &QPushButton::clicked, this, &Tmpl17WizardPageQuestion::on_btnResetSel_clicked);
    connect(m_add, &QPushButton::clicked, this, &Tmpl17WizardPageQuestion::on_btnChoiceAdd_clicked);
    connect(animation, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl17WizardPageQuestion::on_cbAnimation_currentIndexChanged);
    connect(choiceBg, &QPushButton::clicked, this, &Tmpl17WizardPageQuestion::on_btnChoiceBg_clicked);
    connect(choiceFont, &QPushButton::clicked, this, &Tmpl17WizardPageQuestion::on_btnChoiceFont_clicked);
    // Table clicks go straight to the editor; the other signals pass through a slot of the page.
    connect(table, &QTableView::clicked, m_choices, &Tmpl17ChoiceEditor::tableClicked);
}

void Tmpl17WizardPageQuestion::keyPressEvent(QKeyEvent *event)
{
    // A key press arrives here when the focused widget has left it unhandled. The focus may be the
    // table or a text field inside one of its cells, hence the isAncestorOf test. Accepting the
    // event stops it from climbing on to the wizard, where Enter presses the default button.
    // Elsewhere on the page Enter keeps its usual meaning.
    const QWidget *focus = QApplication::focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focus
        && (focus == m_table || m_table->isAncestorOf(focus))) {
        event->accept();
        return;
    }
    QWizardPage::keyPressEvent(event);
}

QString Tmpl17WizardPageQuestion::questionContent() const
{
    return m_choices->questionContent();
}

void Tmpl17WizardPageQuestion::on_question_cursorPositionChanged()
{
    m_choices->cursorMoved();
}

void Tmpl17WizardPageQuestion::on_btnFont_clicked()
{
    // The font is kept for buildConfigXml; the text in the edit field is not restyled here.
    chooseFont(m_questionFont, this);
}

void Tmpl17WizardPageQuestion::on_btnResetAll_clicked()
{
    m_choices->resetAll();
}

void Tmpl17WizardPageQuestion::on_btnResetSel_clicked()
{
    m_choices->resetSelected();
}

void Tmpl17WizardPageQuestion::on_btnChoiceAdd_clicked()
{
    m_choices->addChoice();
}

void Tmpl17WizardPageQuestion::on_cbAnimation_currentIndexChanged(int index)
{
    m_choices->animationChanged(index);
}

void Tmpl17WizardPageQuestion::on_btnChoiceBg_clicked()
{
    m_choices->chooseBackground(tr("Zvol barvu pozadí"));
}

void Tmpl17WizardPageQuestion::on_btnChoiceFont_clicked()
{
    m_choices->chooseGroupFont();
}

Tmpl17WizardPageOptional::Tmpl17WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Další"), QString(), QString(), parent)
{
    m_crop = new QLineEdit;
    m_crop->setObjectName(QStringLiteral("crop"));
    m_cropColour = new QPushButton;
    m_cropColour->setObjectName(QStringLiteral("btnCropCol"));
    m_cropColour->setFixedSize(24, 24);
    // White, to match the initial value of m_cropColor; change the two together.
    m_cropColour->setStyleSheet(QStringLiteral("background-color: #FFF"));
    // addFileRow hands back the row's load button, which is connected at once because no member
    // keeps it.
    connect(addFileRow(tr("Výřez:"), m_crop, m_cropColour), &QPushButton::clicked, this,
            &Tmpl17WizardPageOptional::on_btnCropLoad_clicked);
    connect(m_cropColour, &QPushButton::clicked, this, &Tmpl17WizardPageOptional::on_btnCropCol_clicked);
    m_shuffle = new QCheckBox(tr("Míchat odpovědi"));
    m_shuffle->setObjectName(QStringLiteral("shuffle"));
    form()->addRow(m_shuffle);
}

QString Tmpl17WizardPageOptional::choiceArea() const
{
    return m_crop->text();
}

bool Tmpl17WizardPageOptional::shuffle() const
{
    return m_shuffle->isChecked();
}

void Tmpl17WizardPageOptional::on_btnCropLoad_clicked()
{
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek") + QStringLiteral(" výřez\u00ad"), lastImageFolder(),
                                            ConfigDialogFrame::imageFilter());
    // An empty name means the chooser was cancelled, and the field keeps its text. Otherwise it
    // gets the result of importImage, not the path the user picked. The bounds keep the
    // proportions: a 3200 by 1200 picture fits 1600 by 1200 as 1600 by 600.
    if (!chosen.isEmpty())
        m_crop->setText(importImage(chosen, exerciseFolder(), QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl17WizardPageOptional::on_btnCropCol_clicked()
{
    const QColor colour = modalGetColor(m_cropColor, this, tr("Zvol barvu pozadí"));
    ConfigDialogFrame::showSwatch(m_cropColour, m_cropColor, colour);
}

Tmpl17Wizard::Tmpl17Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl17_sample.xml"), parent)
{
    // addPage numbers the pages from 0 in the order of the calls. The jump from 2 to 4 further
    // down relies on that order, so a page added or moved here means new numbers there.
    addPage(new WizardPageFirst(tr("Animované doplňování"), QString()));
    m_name = new WizardPageName(tr("Nadpis"), tmpl17wizardPicture("animovane_doplnovani_1.png"), false);
    // Fonts come from a fresh configuration, so the name page starts with the same ones the file
    // format assumes.
    const Tmpl17Config defaults;
    m_name->setFonts(defaults.titleFont, defaults.taskFont);
    addPage(m_name);
    m_question = new Tmpl17WizardPageQuestion(exerciseDir());
    addPage(m_question);
    m_optional = new Tmpl17WizardPageOptional(exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(QString()));
    setJump(2, 4);
    setWindowTitle(QStringLiteral("Průvodce animovaným doplňovacím cvičením"));
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), true);
    setMinimumWidth(600);
}

bool Tmpl17Wizard::buildConfigXml(QString &text)
{
    // Fields not set below keep the defaults of Tmpl17Config. The optional page is read even when
    // it was jumped over; it then supplies the initial values of its widgets, for instance
    // shuffling off and no choice area picture. There is no failing case, so the result is true.
    Tmpl17Config c;
    c.headerTop = 0;
    c.background = m_optional->background();
    c.titleFont = m_name->nameFont();
    c.titleColor = m_name->nameColor();
    c.title = m_name->name();
    c.taskFont = m_name->taskFont();
    c.taskColor = m_name->taskColor();
    c.task = m_name->task();
    c.questionFont = m_question->questionFont();
    c.shuffle = m_optional->shuffle();
    c.questionContent = m_question->questionContent();
    c.choiceArea = m_optional->choiceArea();
    text = buildTmpl17Xml(c);
    return true;
}

QDialog *Tmpl17Wizard::createConfigurator()
{
    // The dialog gets the wizard's own mode, folder and player page, so both work on the same
    // exercise; the wizard is its parent and owns it.
    return new Tmpl17Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
