/*
 * Walks a teacher through a new quiz and turns the entries into its configuration. The title page
 * hands checked categories to the wizard, and the question page collects one question at a time,
 * moving it into a confirmed list on Next. The following page checks the points and offers another
 * round. The wizard reacts to its Next and Back buttons after the page change, to refresh choices
 * that depend on earlier pages or to take a question back. config() assembles everything from the
 * pages on demand, both for the checks and for the XML.
 */
#include "templates/quiz/tmpl11wizard.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/configxml.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/rowarrows.h"
#include "common/widgets/fileselect.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "config/userpreffunctions.h"
#include "templates/frame/tmpl11answervaluecombobox.h"
#include "templates/quiz/tmpl11dialog.h"
#include "templates/quiz/tmpl11question.h"
#include "templates/quiz/tmpl11titpg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl11wizardRegisterPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // zt.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

QString tmpl11wizardPicture(const char *name)
{
    // The comma expression registers the resources and yields true; as the initialiser of a static
    // it runs once, before the first picture path is returned.
    static const bool registered = (tmpl11wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(":/wizard/tmpl11/resources/images/wizard/tmpl11/") + QLatin1String(name);
}

QHBoxLayout *tmpl11wizardBesidePicture(QWizardPage *page, const char *picture)
{
    auto *row = new QHBoxLayout(page);
    // The picture takes stretch 1 and the callers add their column with stretch 2, so the form
    // gets about twice the picture's share of the width.
    row->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl11wizardPicture(picture)), nullptr), 1);
    return row;
}

QPushButton *tmpl11wizardButton(const QString &name, const QString &text = QString())
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

QPushButton *tmpl11wizardSwatch(const QString &name)
{
    QPushButton *button = tmpl11wizardButton(name);
    button->setFixedSize(26, 26);
    button->setStyleSheet(QStringLiteral("background: black"));
    return button;
}

QCheckBox *tmpl11wizardCheck(const QString &name, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

Tmpl11WizardPageTitle::Tmpl11WizardPageTitle(Tmpl11Wizard *wizard, const QDir &exerciseFolder)
    : QWizardPage(nullptr), m_wizard(wizard)
{
    setTitle(tr("Titulní strana"));
    setSubTitle(tr("Můžete nastavit titulní stranu s kategoriemi otázek."));
    const QString caption = tr("Zvol obrázek");
    const QString filter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    QHBoxLayout *row = tmpl11wizardBesidePicture(this, "kviz_titulni_strana.png");
    auto *column = new QVBoxLayout;
    m_switch = tmpl11wizardCheck(QStringLiteral("cbTitlePage"), tr("Titulní strana"), false);
    column->addWidget(m_switch);
    auto *grid = new QGridLayout;
    auto *header = new QLabel(tr("Kategorie"));
    header->setFixedHeight(26);
    grid->addWidget(header, 0, 0);
    grid->addWidget(new QLabel(tr("Velikost písma")), 0, 1);
    grid->addWidget(new QLabel(tr("Obrázek karet")), 0, 2);
    for (int i = 0; i < 5; ++i) {
        // Each chooser is given the address of its element, and validatePage() reads the paths
        // from there.
        m_cardBgs[i] = FileSelectValue{true, QString()};
        m_names[i] = new QLineEdit;
        m_names[i]->setObjectName(QStringLiteral("cat%1").arg(i));
        m_names[i]->setMinimumWidth(200);
        m_sizes[i] = new QLineEdit;
        m_sizes[i]->setObjectName(QStringLiteral("fontSize%1").arg(i));
        m_sizes[i]->setMaximumWidth(90);
        auto *picture = new FileSelect(&m_cardBgs[i], caption, &lastImageFolder(), filter, exerciseFolder,
                                       QStringLiteral("images"), 120, 80);
        picture->setFixedHeight(26);
        auto *pictureRow = new QHBoxLayout;
        pictureRow->addWidget(picture);
        grid->addWidget(m_names[i], i + 1, 0);
        grid->addWidget(m_sizes[i], i + 1, 1);
        grid->addLayout(pictureRow, i + 1, 2);
    }
    column->addLayout(grid);
    auto *form = new QFormLayout;
    auto *cardRow = new QHBoxLayout;
    auto *card = new FileSelect(&m_cardBg, caption, &lastImageFolder(), filter, exerciseFolder,
                                QStringLiteral("images"), 120, 80);
    card->setFixedHeight(26);
    cardRow->addWidget(card);
    form->addRow(tr("Obrázek karet když výše neurčen:"), cardRow);
    auto *colourRow = new QHBoxLayout;
    m_colourButton = tmpl11wizardSwatch(QStringLiteral("btnCardCol"));
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch();
    form->addRow(tr("Barva textu na kartách:"), colourRow);
    column->addLayout(form);
    row->addLayout(column, 2);
    connect(m_switch, &QCheckBox::toggled, this, &Tmpl11WizardPageTitle::on_cbTitlePage_toggled);
    connect(m_colourButton, &QPushButton::clicked, this, &Tmpl11WizardPageTitle::on_btnCardCol_clicked);
}

void Tmpl11WizardPageTitle::on_cbTitlePage_toggled(bool checked)
{
    for (int i = 0; i < 5; ++i) {
        m_names[i]->setEnabled(checked);
        m_sizes[i]->setEnabled(checked);
    }
}

void Tmpl11WizardPageTitle::on_btnCardCol_clicked()
{
    const QColor chosen = modalGetColor(m_cardTextColor, this, tr("Zvol barvu pozadí"));
    // An invalid colour means that nothing was chosen, so the stored colour and the swatch stay as
    // they are.
    if (!chosen.isValid())
        return;
    m_cardTextColor = chosen;
    setColorButtonStyle(m_colourButton, chosen);
}

bool Tmpl11WizardPageTitle::validatePage()
{
    // Without a title page the rows are not checked, and categories stored by an earlier pass stay
    // in the wizard.
    if (!m_switch->isChecked())
        return true;
    QStringList names, sizes, pictures;
    for (int i = 0; i < 5; ++i) {
        names << m_names[i]->text();
        sizes << m_sizes[i]->text();
        pictures << m_cardBgs[i].path;
    }
    const QList<Tmpl11Category> categories = collectTmpl11Categories(names, sizes, pictures, this);
    // Returning false keeps the teacher on this page; the message has already been shown. The
    // collected list has either no entries or at least two.
    if (categories.size() < 2)
        return false;
    // QWizard validates a page before it moves on, so the new categories are in place when
    // nextClicked() refreshes the question page.
    m_wizard->setCategories(categories);
    return true;
}

// The page owns m_current, the question being typed, and the confirmed ones in m_questions. A
// record is in one place at a time: validatePage() moves it into the list and takeBackLast() moves
// it out again.
Tmpl11WizardPageQuestions::Tmpl11WizardPageQuestions(Tmpl11Wizard *wizard, const QDir &exerciseFolder)
    : QWizardPage(nullptr), m_wizard(wizard), m_folder(exerciseFolder), m_current(new Tmpl11QuestionData)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Nastavte zadání otázky, odpovědi a volitelný obrázek."));
    m_imageCaption = tr("Zvol obrázek");
    m_imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    m_soundCaption = tr("Zvol zvukový soubor");
    m_soundFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    m_videoCaption = tr("Zvol video soubor");
    m_videoFilter = tr("Video soubory (*.avi *.AVI *.mpg *.MPG)");
    QImage *up = nullptr;
    QImage *down = nullptr;
    // The images arrive through the two pointers and are deleted here once the pixmaps are made.
    // The pixmaps are members because the answers dialog keeps references to them.
    makeRowArrowImages(&up, &down);
    m_up = QPixmap::fromImage(*up);
    m_down = QPixmap::fromImage(*down);
    m_upDisabled = QPixmap::fromImage(fadedGrayImage(*up));
    m_downDisabled = QPixmap::fromImage(fadedGrayImage(*down));
    delete up;
    delete down;

    QHBoxLayout *row = tmpl11wizardBesidePicture(this, "kviz_2.png");
    auto *column = new QVBoxLayout;
    auto *form = new QFormLayout;
    // The points box is missing here on purpose: refreshPoints() creates it and puts it at place
    // 0, in front of the spacer and the category.
    m_pointsRow = new QHBoxLayout;
    m_pointsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_categoryLabel = new QLabel(tr("Kategorie:"));
    m_category = new QComboBox;
    m_category->setObjectName(QStringLiteral("cbCategory"));
    // Hidden until refreshCategories() finds the title page switched on.
    m_categoryLabel->hide();
    m_category->hide();
    m_pointsRow->addWidget(m_categoryLabel);
    m_pointsRow->addWidget(m_category);
    form->addRow(tr("Body:"), m_pointsRow);
    auto *textRow = new QHBoxLayout;
    textRow->setSpacing(0);
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("text"));
    textRow->addWidget(m_text);
    QPushButton *font = tmpl11wizardButton(QStringLiteral("btnTextFont"));
    font->setFixedSize(26, 26);
    font->setIcon(QIcon(*textIconPixmap()));
    textRow->addWidget(font);
    m_colourButton = tmpl11wizardSwatch(QStringLiteral("btnTextCol"));
    textRow->addWidget(m_colourButton);
    form->addRow(tr("Text:"), textRow);
    // One entry per file chooser. The caption and filter pointers lead to members filled above, so
    // those texts must be set before this table is used. The size factor gives pictures 1600 by
    // 1200, while sound and video pass 0 by 0.
    const struct {
        FileSelectValue *value;
        const QString *caption;
        QString *last;
        const QString *filter;
        const char *kind;
        int size;
        const char *label;
        const char *name;
    } files[] = {
        {&m_image, &m_imageCaption, &lastImageFolder(), &m_imageFilter, "images", 1, "Obrázek:", "image"},
        {&m_image2, &m_imageCaption, &lastImageFolder(), &m_imageFilter, "images", 1, "Obrázek 2:", "image2"},
        {&m_audio, &m_soundCaption, &lastAudioFolder(), &m_soundFilter, "audio", 0, "Zvuk:", "sound"},
        {&m_video, &m_videoCaption, &lastVideoFolder(), &m_videoFilter, "video", 0, "Video:", "video"},
    };
    int n = 0;
    for (const auto &file : files) {
        // Pictures as large as the configurator takes them.
        auto *chooser = new FileSelect(file.value, *file.caption, file.last, *file.filter, m_folder,
                                       QLatin1String(file.kind), file.size * 1600, file.size * 1200);
        chooser->setObjectName(QLatin1String(file.name));
        chooser->setFixedHeight(26);
        // resetQuestion() goes through this array, so it must have room for each entry of the
        // table.
        m_choosers[n++] = chooser;
        form->addRow(tr(file.label), chooser);
    }
    column->addLayout(form);
    m_multiple = tmpl11wizardCheck(QStringLiteral("cbMultiple"), tr("Více správných"), false);
    column->addWidget(m_multiple);
    auto *answersRow = new QHBoxLayout;
    QPushButton *answers = tmpl11wizardButton(QStringLiteral("btnAnswers"), tr("Odpovědi"));
    answersRow->addWidget(answers);
    answersRow->addStretch();
    column->addLayout(answersRow);
    row->addLayout(column, 2);
    connect(m_category, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl11WizardPageQuestions::on_cbCategory_currentIndexChanged);
    connect(font, &QPushButton::clicked, this, &Tmpl11WizardPageQuestions::on_btnTextFont_clicked);
    connect(m_colourButton, &QPushButton::clicked, this, &Tmpl11WizardPageQuestions::on_btnTextCol_clicked);
    connect(answers, &QPushButton::clicked, this, &Tmpl11WizardPageQuestions::on_btnAnswers_clicked);
}

Tmpl11WizardPageQuestions::~Tmpl11WizardPageQuestions()
{
    // The box is also a child widget of the page; deleting it here takes it off the parent's list,
    // so it is not deleted twice.
    delete m_pointsBox;
    qDeleteAll(m_questions);
    delete m_current;
}

// For example, with "C" chosen from A, B, C: if the list becomes A, C, the name is found at 1. If
// it becomes A, B, D, place 2 still exists and "D" is chosen. If it shrinks to A, B, the choice
// falls back to 0. Without a title page the list is left alone and just hidden.
void Tmpl11WizardPageQuestions::refreshCategories(bool keepChoice)
{
    const bool board = m_wizard->titlePage();
    if (board) {
        // A kept choice stays by its name, else at its place while the list
        // still has it; a new question starts on the first category.
        const QString chosen = keepChoice ? m_category->currentText() : QString();
        const int at = keepChoice ? m_category->currentIndex() : -1;
        // Clearing and refilling would otherwise fire currentIndexChanged and rebuild the points
        // for half-filled lists. The single refreshPoints() below covers the final state.
        const QSignalBlocker quiet(m_category);
        m_category->clear();
        m_category->addItems(m_wizard->categoryNames());
        int index = chosen.isEmpty() ? -1 : m_category->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = at >= 0 && at < m_category->count() ? at : 0;
        m_category->setCurrentIndex(index);
    }
    // Has to follow the category choice, because the free points depend on the selected index.
    refreshPoints();
    m_categoryLabel->setVisible(board);
    m_category->setVisible(board);
}

// Empties the form for the next question. The check box for several right answers is left as it
// was, and the points are carried over through m_points as far as the new box offers them.
void Tmpl11WizardPageQuestions::resetQuestion()
{
    refreshCategories(false);
    m_text->clear();
    for (FileSelect *chooser : m_choosers)
        chooser->setFile(false, QString());
    m_font = QFont(QStringLiteral("Arial"), 18);
    m_colour = QColor(0, 0, 0, 255);
    setColorButtonStyle(m_colourButton, m_colour);
    // Answers are edited straight in m_current, so a fresh record is what drops those of the
    // previous question.
    delete m_current;
    m_current = new Tmpl11QuestionData;
}

void Tmpl11WizardPageQuestions::refreshPoints()
{
    const bool board = m_wizard->titlePage();
    // The box is rebuilt each time because its range differs between the two kinds of quiz and
    // used values are taken out of it. Deleting it directly is possible because the calls come
    // from the category box or the wizard's buttons, not from a signal of the points box itself.
    delete m_pointsBox;
    m_pointsBox = board ? new Tmpl11AnswerValueComboBox(m_points, 100, 500, 100)
                        : new Tmpl11AnswerValueComboBox(m_points, 0, 20, 1);
    m_pointsBox->setObjectName(QStringLiteral("points"));
    m_pointsRow->insertWidget(0, m_pointsBox);
    if (!board)
        return;
    // Only the values still free in the chosen category.
    for (const Tmpl11QuestionData *q : qAsConst(m_questions)) {
        // Categories are compared by index. With confirmed questions of 100 and 300 in the chosen
        // category, the box keeps 200, 400 and 500. The question being typed is not in the list,
        // so it does not block its own value.
        if (q->category != m_category->currentIndex())
            continue;
        for (int i = 0; i < m_pointsBox->count(); ++i) {
            if (m_pointsBox->itemText(i).toInt() == q->value) {
                m_pointsBox->removeItem(i);
                // A value stands in the box once, and leaving the loop here also avoids going on
                // with indexes that the removal has shifted.
                break;
            }
        }
    }
}

void Tmpl11WizardPageQuestions::on_cbCategory_currentIndexChanged(int)
{
    // The points stay where the teacher set them while that value is still
    // free in the category chosen now; else the nearest free one.
    refreshPoints();
}

void Tmpl11WizardPageQuestions::on_btnTextFont_clicked()
{
    chooseFont(m_font, this, false, false, false, false);
}

void Tmpl11WizardPageQuestions::on_btnTextCol_clicked()
{
    const QColor chosen = modalGetColor(m_colour, this, tr("Zvol barvu textu"));
    // The chosen colour goes into the question later, when validatePage() copies the fields.
    if (!chosen.isValid())
        return;
    m_colour = chosen;
    setColorButtonStyle(m_colourButton, chosen);
}

void Tmpl11WizardPageQuestions::on_btnAnswers_clicked()
{
    // The editor works on the answers of m_current directly, unlike the other fields, which are
    // copied on Next. The mark type is fixed by the check box at the moment of opening.
    Tmpl11Question editor(m_multiple->isChecked(), &m_current->answers, m_imageCaption, m_imageFilter,
                          m_soundCaption, m_soundFilter, m_videoCaption, m_videoFilter, m_up, m_down, m_upDisabled,
                          m_downDisabled, m_folder, this);
    editor.exec();
}

bool Tmpl11WizardPageQuestions::validatePage()
{
    // Any entry is taken, also an empty text or a question without answers.
    m_current->text = m_text->text();
    m_current->color = m_colour;
    m_current->font = m_font;
    m_current->image = m_image;
    m_current->image2 = m_image2;
    m_current->audio = m_audio;
    m_current->video = m_video;
    m_current->multiple = m_multiple->isChecked();
    m_current->value = m_points;
    // The index refers to the wizard's current category list. It is -1 while the category box has
    // not been filled yet, as in a quiz without a title page.
    m_current->category = m_category->currentIndex();
    // Ownership passes to the list, and a new record takes its place so that m_current is not
    // null. The form fields are not cleared, so after Back they still show this question.
    m_questions.append(m_current);
    m_current = new Tmpl11QuestionData;
    return true;
}

void Tmpl11WizardPageQuestions::takeBackLast()
{
    if (m_questions.isEmpty())
        return;
    // The blank record made by validatePage() gives way to the last confirmed question, together
    // with its answers. Pressing Next again then adds that question once instead of twice.
    delete m_current;
    m_current = m_questions.takeLast();
}

void Tmpl11WizardPageQuestions::clearQuestions()
{
    // The question being typed is not in this list and survives.
    qDeleteAll(m_questions);
    m_questions.clear();
}

Tmpl11WizardPageQuestionDone::Tmpl11WizardPageQuestionDone(Tmpl11Wizard *wizard)
    : QWizardPage(nullptr), m_wizard(wizard)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Otázka byla vložena."));
    auto *column = new QVBoxLayout(this);
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    QPushButton *next = tmpl11wizardButton(QStringLiteral("btnNew"), tr("Další otázka"));
    row->addWidget(next);
    row->addStretch();
    column->addLayout(row);
    connect(next, &QPushButton::clicked, this, &Tmpl11WizardPageQuestionDone::on_btnNew_clicked);
}

void Tmpl11WizardPageQuestionDone::initializePage()
{
    // An empty text means that the points are in order. The check reads the questions confirmed so
    // far, so it has to be repeated on each new arrival.
    m_message->setText(m_wizard->checkCategoryPoints());
    // Makes the wizard ask isComplete() again and switch the Next button accordingly.
    emit completeChanged();
}

bool Tmpl11WizardPageQuestionDone::isComplete() const
{
    // Checked afresh instead of reading the label, so the answer does not depend on whether the
    // message has been set yet.
    return m_wizard->checkCategoryPoints().isEmpty();
}

QString Tmpl11WizardPageQuestionDone::message() const
{
    return m_message->text();
}

void Tmpl11WizardPageQuestionDone::on_btnNew_clicked()
{
    m_wizard->newQuestion();
}

Tmpl11WizardPageOptional::Tmpl11WizardPageOptional(Tmpl11Wizard *wizard, const QDir &exerciseFolder)
    : WizardPageOptional(exerciseFolder, tr("Další"), tr("Nastavte pozadí kvízu a jeho další vlastnosti."),
                         tmpl11wizardPicture("kviz_3.png")),
      m_wizard(wizard)
{
    m_allot = tmpl11wizardCheck(QStringLiteral("cbAllot"), tr("Losování"), false);
    m_count = new QComboBox;
    m_count->setObjectName(QStringLiteral("allotCount"));
    // Matches the unticked box; on_cbAllot_toggled() enables the list and fills it.
    m_count->setEnabled(false);
    adjustComboBox(m_count);
    auto *allotRow = new QHBoxLayout;
    allotRow->addWidget(m_allot);
    allotRow->addWidget(m_count);
    allotRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form()->addRow(allotRow);
    m_numerate = tmpl11wizardCheck(QStringLiteral("cbNumerate"), tr("Číslovat otázky"), true);
    m_timer = tmpl11wizardCheck(QStringLiteral("cbTime"), tr("Čas"), true);
    m_score = tmpl11wizardCheck(QStringLiteral("cbScore"), tr("Skóre"), true);
    m_symbols = tmpl11wizardCheck(QStringLiteral("cbSymbols"), tr("Symboly"), true);
    m_twoPlayers = tmpl11wizardCheck(QStringLiteral("cbTwoPlayers"), tr("Dva hráči"), false);
    for (QCheckBox *box : {m_numerate, m_timer, m_score, m_symbols, m_twoPlayers})
        form()->addRow(box);
    connect(m_allot, &QCheckBox::toggled, this, &Tmpl11WizardPageOptional::on_cbAllot_toggled);
}

void Tmpl11WizardPageOptional::on_cbAllot_toggled(bool checked)
{
    m_count->setEnabled(checked);
    if (checked)
        refreshCount();
}

void Tmpl11WizardPageOptional::refreshCount()
{
    // The entries run from 1 to the number of confirmed questions, with "1" kept even when there
    // are none.
    const int k = qMax(1, m_wizard->questionCount());
    // Entries are removed or added at the end, so a choice that is still in range stays. Going
    // from 5 questions to 3 removes "5" and "4" and leaves a chosen "2" alone.
    while (m_count->count() > k)
        m_count->removeItem(m_count->count() - 1);
    while (m_count->count() < k)
        m_count->addItem(QString::number(m_count->count() + 1));
}

bool Tmpl11WizardPageOptional::allot() const
{
    return m_allot->isChecked();
}

int Tmpl11WizardPageOptional::allotCount() const
{
    // Gives 0 while the list is still empty, which happens when config() is built for the points
    // check before this page has been filled.
    return m_count->currentText().toInt();
}

bool Tmpl11WizardPageOptional::numerate() const
{
    return m_numerate->isChecked();
}

bool Tmpl11WizardPageOptional::timer() const
{
    return m_timer->isChecked();
}

bool Tmpl11WizardPageOptional::score() const
{
    return m_score->isChecked();
}

bool Tmpl11WizardPageOptional::symbols() const
{
    return m_symbols->isChecked();
}

bool Tmpl11WizardPageOptional::twoPlayers() const
{
    return m_twoPlayers->isChecked();
}

// The page name is compared twice because the base class needs the file name before m_is24 is
// initialised.
Tmpl11Wizard::Tmpl11Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage,
                        tmpl11ConfigFileName(playerPage == QLatin1String("tmpl24.html")), parent),
      m_is24(playerPage == QLatin1String("tmpl24.html"))
{
    // QWizard numbers added pages from 0 in this order, which makes the questions page 3, the page
    // after it 4 and the optional page 5. nextClicked() and backClicked() test these numbers, so a
    // page inserted or moved here means changing them there.
    addPage(new WizardPageFirst(tr("Kvíz"), tr("Průvodce vytvořením nového kvízu.")));
    m_name = new WizardPageName(tr("Nadpis"), tmpl11wizardPicture("kviz_1.png"), false);
    m_name->setSubTitle(tr("Zadejte nadpis a úkol."));
    const Tmpl11Config defaults;
    m_name->setFonts(defaults.headerFont, defaults.taskFont);
    addPage(m_name);
    m_title = new Tmpl11WizardPageTitle(this, exerciseDir());
    addPage(m_title);
    m_questions = new Tmpl11WizardPageQuestions(this, exerciseDir());
    addPage(m_questions);
    m_done = new Tmpl11WizardPageQuestionDone(this);
    addPage(m_done);
    m_optional = new Tmpl11WizardPageOptional(this, exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(tr("Konfigurace kvízu byla dokončena.")));
    setJump(4, 6);
    setWindowTitle(tr("Průvodce kvízem"));
    // After the wizard's own handling: the slots see the page just shown,
    // and whether the button moved at all (a page may keep the teacher).
    connect(this, &QWizard::currentIdChanged, this, [this] { m_moved = true; });
    // A press clears the flag, the wizard's own click handling changes the page and sets it, and
    // nextClicked() then reads it. If validatePage() refuses, the page does not change and the
    // flag stays false.
    for (QAbstractButton *pressed : {button(QWizard::NextButton), button(QWizard::BackButton)})
        connect(pressed, &QAbstractButton::pressed, this, [this] { m_moved = false; });
    // Slots run in the order of connecting, and QWizard connected its own buttons first, so
    // currentId() already names the new page in both slots.
    connect(button(QWizard::NextButton), &QAbstractButton::clicked, this, &Tmpl11Wizard::nextClicked);
    connect(button(QWizard::BackButton), &QAbstractButton::clicked, this, &Tmpl11Wizard::backClicked);
}

bool Tmpl11Wizard::titlePage() const
{
    return m_title->titlePageSwitch()->isChecked();
}

int Tmpl11Wizard::questionCount() const
{
    return m_questions->questions().size();
}

QStringList Tmpl11Wizard::categoryNames() const
{
    QStringList names;
    for (const Tmpl11Category &category : m_categories)
        names << category.name;
    return names;
}

// Builds a complete copy from the present state of the pages, so it can be called at any step. The
// question still being typed is left out until Next has confirmed it.
Tmpl11Config Tmpl11Wizard::config() const
{
    Tmpl11Config c;
    c.is24 = m_is24;
    takeWizardPageLook(c, m_name, m_optional);
    c.allot = m_optional->allot();
    c.allotCount = m_optional->allotCount();
    c.numerate = m_optional->numerate();
    c.symbols = m_optional->symbols();
    c.timer = m_optional->timer();
    c.score = m_optional->score();
    c.twoPlayers = m_optional->twoPlayers();
    c.titlePage = titlePage();
    c.cardBg = m_title->cardBg();
    c.cardTextColor = m_title->cardTextColor();
    // The records are copied by value, so the result stays usable when the page later deletes its
    // questions.
    for (const Tmpl11QuestionData *q : m_questions->questions())
        c.questions.append(*q);
    // Copied whether or not the title page is switched on; titlePage says which case applies.
    c.categories = m_categories;
    return c;
}

QString Tmpl11Wizard::checkCategoryPoints() const
{
    return tmpl11CheckCategoryPoints(config());
}

QString Tmpl11Wizard::configXml() const
{
    return buildTmpl11Xml(config(), Tmpl11Writer::Wizard);
}

bool Tmpl11Wizard::buildConfigXml(QString &text)
{
    text = configXml();
    return true;
}

bool Tmpl11Wizard::writeConfigFile()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = writeConfigXmlFile(configPath(), configXml(), &error);
    // The wait cursor is taken off before a possible error message, which would otherwise be shown
    // under it. Each setOverrideCursor() needs one matching restore.
    QApplication::restoreOverrideCursor();
    if (!written)
        modalCritical(this, tr("Zápis konf. souboru"), tr("Nemohu zapsat soubor %1:\n%2.").arg(configPath(), error));
    return written;
}

void Tmpl11Wizard::newQuestion()
{
    // The form is emptied before the page is shown again. Calling back() directly does not click
    // the Back button, so backClicked() is not run and the question just confirmed stays in the
    // list.
    m_questions->resetQuestion();
    QWizard::back();
}

void Tmpl11Wizard::nextClicked()
{
    // Read and cleared at once, so a later click cannot act on an old page change.
    const bool moved = m_moved;
    m_moved = false;
    if (!moved)
        return;
    if (currentId() == 3) {
        // From the Title page. The questions confirmed before stay unless the
        // teacher lets them go; the one being typed stays as typed, with its
        // category, and its points too while the title page is as it was (a
        // board counts 100 to 500, a plain quiz 0 to 20).
        const int mode = titlePage() ? 1 : 0;
        // Asked before the points are rebuilt below: once the questions are dropped, their values
        // are free again in the new box.
        if (!m_questions->questions().isEmpty()
            && modalQuestion(this, tr("Otázky"), tr("Zahodit dosud zadané otázky?")) == QMessageBox::Yes)
            m_questions->clearQuestions();
        // Set before the refresh, because refreshPoints() builds the box from the stored points.
        // Switching the title page on after a plain quiz thus starts at 100 in a box of 100 to
        // 500.
        if (m_questionMode != mode)
            m_questions->setPoints(mode ? 100 : 1);
        // Later in this function the mode becomes 0 or 1, so a negative value marks the first
        // visit, when the form needs its starting state. On later visits the typed text, files and
        // answers are kept.
        if (m_questionMode < 0)
            m_questions->resetQuestion();
        else
            m_questions->refreshCategories(true);
        m_questionMode = mode;
    } else if (currentId() == 5) {
        // Questions may have been added or taken back since the list was last filled.
        m_optional->refreshCount();
    }
}

void Tmpl11Wizard::backClicked()
{
    m_moved = false;
    // Back reaches this page from the one that confirms the question. Without taking the question
    // back, the next press of Next would store it a second time.
    if (currentId() == 3)
        m_questions->takeBackLast();
}

QDialog *Tmpl11Wizard::createConfigurator()
{
    return new Tmpl11Dialog(homeMode(), relativeFolder(), playerPage(), this, m_is24);
}

} // namespace zt
