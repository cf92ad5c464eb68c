/*
 * Lets the user pick questions from a table and puts them on the current page, as a question text
 * with either answer texts and a single-choice item or a text field. QuestMan owns the rows, the
 * table and its model; a table button leads through GenTestInsert::detailExec to insertQuestion,
 * which writes each new item to the document first and then to the scene. m_nextTop carries the
 * free vertical position from one question to the next, and m_chapters collects the chapters of
 * the inserted ones. On finishing, QuestMan takes the sole chapter or asks through QuestMoreChaps.
 */
#include "assessment/testpages/questman.h"

#include "assessment/bank/questmanwidget.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/paths/documentpaths.h"
#include "common/paths/localfilemissing.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "common/widgets/datatable.h"
#include "common/widgets/datatablemodel.h"
#include "dialogs/exercises/exercisehost.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <cmath>

namespace zt {

namespace {

// The body tag is left open here so that attributes can follow; questmanHtmlStyle closes it.
// measuredTestLineHeight slips an onload attribute in between.
const char questmanHtmlHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head><body";
const char questmanHtmlStyle[] = " style=\"font-size: 8pt; font-family: Arial\"><DIV class=\"test_quest\">";
const char questmanHtmlTail[] = "</DIV></body></html>";

// A load that never ends must not hold the dialog: the measure then falls back.
const int questmanLoadGuardMs = 10000;

// Measured on the first call and kept for later ones, so a change of widget style at run time is
// not followed.
int questmanRadioIndent()
{
    static int indent = -1;
    if (indent < 0)
        indent = QRadioButton().sizeHint().width() + 4;
    return indent;
}

// Runs the events until the sender's signal tells that the web content is
// loaded, not taking the user's input meanwhile. start begins the load; a
// load that ends within it needs no waiting.
template <typename Sender, typename Signal, typename Start>
void questmanWaitFor(const Sender *sender, Signal signal, Start start)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(sender, signal, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    start();
    // A quit sent before exec() has no effect on it, so a load that finished inside start must
    // return here or the loop would run until the guard timer.
    if (finished)
        return;
    QTimer::singleShot(questmanLoadGuardMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The height of a text item once its content is laid out.
int questmanLaidOutHeight(TextItem *item)
{
    // The item is already loading by itself, hence the empty start function. If the guard ends the
    // wait, the size read below is the one the item has at that time.
    if (item->isLoading())
        questmanWaitFor(item, &GraphicsWebViewOpt::isLoadingChangedToFalse, [] {});
    return int(item->size().height());
}

int questmanRound(double value)
{
    return int(std::round(value));
}

} // namespace

QString testTextHtml(const QString &text)
{
    return QLatin1String(questmanHtmlHead) + QLatin1String(questmanHtmlStyle) + text
        + QLatin1String(questmanHtmlTail);
}

// The pattern wants a line break before the rule, and the appended rule starts with one, so a
// second call finds it and returns the styles unchanged.
QString withTestQuestRule(const QString &styles)
{
    static const QRegularExpression rule(QStringLiteral("[\\n\\r][.]test_quest\\s*[{][^}]*[}]"));
    if (rule.match(styles).hasMatch())
        return styles;
    return styles + QStringLiteral("\n.test_quest {}");
}

// Scales a picture, up or down, to fit 128 by 150 while keeping its ratio. Cross-multiplying
// compares the ratios without division, in 64 bits against overflow: 400 x 300 gives 60000 > 38400
// and becomes 128 x 96, while 100 x 300 gives 15000 and becomes 50 x 150. If either side is 0 or
// less, the result is 128 x 128.
QSize specifyingPictureSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        width = height = 128;
    if (qint64(width) * 150 > qint64(height) * 128)
        return QSize(128, questmanRound(128.0 * height / width));
    return QSize(questmanRound(150.0 * width / height), 150);
}

// Renders one letter with the given styles and lets the page report the height of its DIV as text,
// such as "[14]". Returns that number, or -1 when none can be read.
int measuredTestLineHeight(const QString &styles)
{
    QWebPage page;
    // The document's styles may name other files or hosts: the measure needs none.
    page.setNetworkAccessManager(new NoNetworkAccessManager(&page));
    closePageSockets(&page);
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    page.settings()->setUserStyleSheetUrl(QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
                                               + QString::fromLatin1(styles.toUtf8().toBase64())));
    const QString html = QLatin1String(questmanHtmlHead)
        + QStringLiteral(" onload=\"var d=document.getElementsByTagName('DIV')[0];d.innerHTML='['+d.offsetHeight+']';\"")
        + QLatin1String(questmanHtmlStyle) + QStringLiteral("f") + QLatin1String(questmanHtmlTail);
    // The page loads on its own time: the onload script has run once the load
    // has finished, and only then does the frame hold the measure.
    questmanWaitFor(&page, &QWebPage::loadFinished, [&page, &html] { page.mainFrame()->setHtml(html, QUrl()); });
    const QString shown = page.mainFrame()->toHtml();
    // The onload attribute in the body tag itself contains brackets, so the last "[" is wanted,
    // the one written into the DIV. If the script has not run, the text after the last "[" is
    // code, toInt fails and the result is -1.
    const int open = shown.lastIndexOf(QLatin1Char('['));
    if (open < 0)
        return -1;
    const int close = shown.indexOf(QLatin1Char(']'), open);
    bool ok = false;
    const int n = shown.mid(open + 1, close < 0 ? -1 : close - open - 1).toInt(&ok);
    return ok ? n : -1;
}

bool LocaleLess::operator()(const QString &a, const QString &b) const
{
    return QString::localeAwareCompare(a, b) < 0;
}

GenTestInsert::GenTestInsert(DataTableModel *model, QCheckBox *useChoicesBox, QWidget *parent)
    : TableDetailDialog(parent), m_model(model), m_useChoicesBox(useChoicesBox)
{
}

QString GenTestInsert::detailButtonText(int, int)
{
    return tr("Vložit");
}

// The cache saves collecting the answers on each call, but its entries are not refreshed, so later
// changes to a question's answers do not alter the button; insertQuestion counts the answers again
// for itself.
bool GenTestInsert::detailButtonEnabled(int row, int)
{
    const int id = m_model->rowId(row);
    auto cached = m_oneRightCache.constFind(id);
    if (cached != m_oneRightCache.constEnd())
        return cached.value();
    QStringList texts;
    const bool oneRight = collectAnswers(texts, id) >= 0;
    m_oneRightCache.insert(id, oneRight);
    return oneRight;
}

// Returns the index in texts of the single right answer, -1 if there is none and -2 as soon as a
// second one turns up, in which case texts is incomplete. For A, B, C with B marked it returns 1.
// The index is taken before the append, so it equals the position the answer is about to get.
int GenTestInsert::collectAnswers(QStringList &texts, int questionId)
{
    int right = -1;
    for (const QStringList &answer : ScrivoFile::answersOfQuestion(questionId, QString())) {
        if (answer.value(5) == QLatin1String("1")) {
            if (right >= 0)
                return -2;
            right = texts.size();
        }
        texts << answer.value(3);
    }
    return right;
}

QStringList GenTestInsert::chapters() const
{
    QStringList out;
    for (const auto &entry : m_chapters)
        out << entry.first;
    return out;
}

void GenTestInsert::refuse(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, tr("Nelze vložit"), text, QMessageBox::Ok, this);
    execDialogOnStack(&box);
}

// Removes what a failed insertion left behind. Deleting a graphics item also takes it out of its
// scene, and deleting null does nothing, so an id without a scene item causes no trouble.
void GenTestInsert::undo(const QList<int> &created)
{
    ScrivoFile *document = currentDocument();
    FreeHandScene *scene = exerciseHost() ? exerciseHost()->pageScene() : nullptr;
    for (int id : created) {
        if (scene)
            delete scene->itemById(id);
        if (document)
            document->deleteItem(id);
    }
}

void GenTestInsert::detailExec()
{
    insertQuestion(detailId());
}

// Puts one question on the page and returns true only if its parts were created. Once a record
// exists, failures go through the failed lambda, which takes back what is listed in created.
// m_nextTop and m_chapters change only at the end, so a failed attempt does not shift the next
// one.
bool GenTestInsert::insertQuestion(int questionId)
{
    ScrivoFile *document = currentDocument();
    FreeHandScene *scene = exerciseHost() ? exerciseHost()->pageScene() : nullptr;
    if (!document || !scene)
        return false;
    QGraphicsView *view = scene->view();
    const QSize page = document->pageSize(document->actPageId());
    const int W = page.width();
    const int H = page.height();
    // A question needs at least 150 pixels, of which m_nextTop + 149 is the last. On a page 600
    // high, 450 is accepted and 451 is refused.
    if (m_nextTop + 149 >= H) {
        refuse(tr("Další otázka se už na stránku nevejde."));
        return false;
    }
    QStringList answers;
    const int right = collectAnswers(answers, questionId);
    if (right < 0) {
        refuse(tr("Otázka nemá jednu správnou odpověď."));
        return false;
    }
    const QStringList question = ScrivoFile::questionById(questionId);
    const QString login = sceneHost() ? sceneHost()->userLogin() : QString();
    QList<int> created;

    // An empty or non-numeric value reads as 0, meaning no accompanying item; an id that finds no
    // item is passed over too, without a message.
    const int specifyingId = question.value(2).toInt();
    FileItem found;
    if (specifyingId > 0)
        found = ScrivoFile::selectItemsById(specifyingId);
    if (specifyingId > 0 && found.id > 0) {
        FileItem row = found;
        row.id = -1;
        row.groupId = -1;
        row.left = 0;
        row.top = m_nextTop;
        row.layer = 112;
        row.visible = true;
        if (row.type == QLatin1String("image")) {
            row.prevImg = QStringLiteral("N");
            row.deactivated = false;
            const bool home = row.home || isLocalFileMissing(row.src, row.createdBy);
            const QImage picture(toPlatformSeparators(mediaBaseDir(home) + row.src));
            const QSize size = picture.isNull() ? specifyingPictureSize(row.width, row.height)
                                                : specifyingPictureSize(picture.width(), picture.height());
            row.width = size.width();
            row.height = size.height();
        } else {
            if (row.type == QLatin1String("text"))
                row.type = QStringLiteral("note");
            row.width = row.height = 32;
        }
        row.id = document->insertItem(row, -1);
        // Nothing has been created so far, so this exit needs no undo.
        if (row.id <= 0) {
            refuse(tr("Nepodařilo se vytvořit upřesňující položku podle položky id %1.").arg(specifyingId));
            return false;
        }
        created << row.id;
        row.createdBy = login;
        createSceneItem(scene, row);
        if (sceneHost())
            sceneHost()->mediaChanged(row.type);
    }

    // The height of 150 is provisional: what follows below is placed by the laid-out height, not
    // by this one.
    auto textRow = [&](int left, int top, const QString &text) {
        FileItem row = FileItem::newRow(QStringLiteral("text"), QRect(left, top, W - left, 150), testTextHtml(text));
        row.visible = true;
        return row;
    };
    auto failed = [&](const QString &text) {
        refuse(text);
        undo(created);
        return false;
    };

    FileItem questionRow = textRow(128, m_nextTop, question.value(1));
    questionRow.id = document->insertItem(questionRow, -1);
    if (questionRow.id <= 0)
        return failed(tr("Nepodařilo se vytvořit položku s textem otázky."));
    created << questionRow.id;
    questionRow.createdBy = login;
    auto *questionItem = new TextItem(view, questionRow);
    scene->addItem(questionItem);

    // The styles are brought up to date before the question's height is measured, and the same
    // text is later passed to lineHeight. The document is updated only when the rule had to be
    // added.
    QString styles = document->titleStyles();
    const QString ruled = withTestQuestRule(styles);
    if (ruled != styles) {
        document->updateDocumentStyles(ruled);
        styles = ruled;
    }

    int curY = int(m_nextTop + questmanLaidOutHeight(questionItem));
    if (m_useChoicesBox->isChecked()) {
        if (H <= curY)
            return failed(tr("Tato otázka se už na stránku nevejde."));
        const int left = 128 + questmanRadioIndent();
        QString list;
        for (int i = 0; i < answers.size(); ++i) {
            FileItem answerRow = textRow(left, curY, answers.at(i));
            answerRow.id = document->insertItem(answerRow, -1);
            if (answerRow.id <= 0)
                return failed(tr("Nepodařilo se vytvořit položku s textem odpovědi."));
            created << answerRow.id;
            answerRow.createdBy = login;
            auto *answerItem = new TextItem(view, answerRow);
            scene->addItem(answerItem);
            curY = int(curY + questmanLaidOutHeight(answerItem));
            // The height is known only once the item is in place, so the check comes after the
            // insertion, and the overflowing answer is undone together with the others.
            if (H < curY)
                return failed(tr("Tato otázka se už s odpověďmi na stránku nevejde."));
            if (i > 0)
                list += QLatin1Char('#');
            // Builds a list such as "21:N#22:Y#23:N" from the ids of the answer items just stored.
            list += QString::number(answerRow.id) + (i == right ? QStringLiteral(":Y") : QStringLiteral(":N"));
        }
        // The single-choice item comes last because its script refers to the answers by id. It is
        // not added to created, as no later step can fail.
        FileItem choiceRow = FileItem::newRow(QStringLiteral("singlechoice"), QRect());
        choiceRow.visible = true;
        choiceRow.script = list;
        choiceRow.id = document->insertItem(choiceRow, -1);
        if (choiceRow.id <= 0)
            return failed(tr("Nepodařilo se vytvořit položku na výběr odpovědi."));
        choiceRow.createdBy = login;
        scene->addItem(new SingleChoiceItem(view, choiceRow));
    } else {
        // A line read from the page (0 included) gives its field 8 more;
        // none read, 22.
        int fieldHeight = lineHeight ? lineHeight(styles) : -1;
        fieldHeight = fieldHeight >= 0 ? fieldHeight + 8 : 22;
        if (H < curY + fieldHeight)
            return failed(tr("Tato otázka se už na stránku nevejde."));
        FileItem fieldRow = FileItem::newRow(QStringLiteral("textfield"), QRect(128, curY, W - 128, fieldHeight));
        fieldRow.visible = true;
        fieldRow.id = document->insertItem(fieldRow, -1);
        if (fieldRow.id <= 0)
            return failed(tr("Nepodařilo se vytvořit políčko s odpovědí."));
        fieldRow.createdBy = login;
        auto *field = new TextFieldItem(view, fieldRow);
        field->setText(answers.value(right));
        scene->addItem(field);
        curY += fieldHeight;
    }
    // A question takes at least 150 pixels, the greatest height of a picture beside it. From 200,
    // text ending at 290 moves the next start to 350; text ending at 420 moves it to 420.
    m_nextTop += qMax(curY - m_nextTop, 150);
    const QString chapter = question.value(3);
    if (!chapter.isEmpty())
        m_chapters.emplace(chapter, false);
    return true;
}

QuestMan::QuestMan(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("questManDialog"));
    setWindowTitle(tr("Generování testu"));
    setWindowModality(Qt::ApplicationModal);
    resize(800, 515);
    auto *grid = new QGridLayout(this);
    auto *scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *buttonsWidget = new QWidget;
    buttonsWidget->setObjectName(QStringLiteral("buttonsWidget"));
    auto *buttons = new QHBoxLayout(buttonsWidget);
    cbUseChoices = new QCheckBox(tr("Použít volby"));
    cbUseChoices->setObjectName(QStringLiteral("cbUseChoices"));
    auto *doneButton = new QPushButton(tr("Hotovo"));
    doneButton->setObjectName(QStringLiteral("doneButton"));
    buttons->addStretch();
    buttons->addWidget(cbUseChoices);
    buttons->addStretch();
    buttons->addWidget(doneButton);
    grid->addWidget(scrollArea, 0, 0);
    grid->addWidget(buttonsWidget, 1, 0);

    m_headers << QString() << tr("ID") << tr("Text") << tr("Kapitola") << QString();
    m_model = new DataTableModel(&m_headers, &m_rows, 10, 3, 1, this);
    m_generator = new GenTestInsert(m_model, cbUseChoices, this);
    m_table = new DataTable(m_model, m_generator);
    m_table->setObjectName(QStringLiteral("questionTable"));
    scrollArea->setWidget(m_table);
    // The model was given the address of m_rows while the list was empty, so the rows are filled
    // in place and resetFilter comes after the fill.
    m_rows = questionTableRows();
    m_model->resetFilter();
    connect(m_table, &DataTable::detailIdSet, m_generator, &GenTestInsert::detailExec);
    QMetaObject::connectSlotsByName(this);
}

QuestMan::~QuestMan()
{
    // The table and its model read the rows and labels this dialog owns.
    delete m_table;
    delete m_model;
}

// With no chapters recorded, m_chosenChapter keeps its value. Cancelling the choice returns
// without accepting, so this dialog stays open and more questions can be added.
void QuestMan::on_doneButton_clicked()
{
    const QStringList chapters = m_generator->chapters();
    if (chapters.size() == 1) {
        m_chosenChapter = chapters.first();
    } else if (chapters.size() > 1) {
        QuestMoreChaps choice(chapters, this);
        if (execModalDialog(&choice) != QDialog::Accepted)
            return;
        m_chosenChapter = choice.chapter();
    }
    accept();
}

QuestMoreChaps::QuestMoreChaps(const QStringList &chapters, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QuestMoreChaps"));
    setWindowTitle(tr("Výběr kapitoly"));
    resize(400, 150);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *label = new QLabel(tr("Test obsahuje otázky z různých kapitol,\n"
                                "prosím vyberte, pod kterou kapitolou chcete test zveřejnit."));
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_comboBox = new QComboBox;
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    // The empty entry comes first and is preselected, so pressing OK without a choice yields an
    // empty chapter.
    m_comboBox->addItem(QString());
    m_comboBox->addItems(chapters);
    m_comboBox->setCurrentIndex(0);
    verticalLayout->addWidget(m_comboBox);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *butCancel = new QPushButton(tr("Storno"));
    butCancel->setObjectName(QStringLiteral("butCancel"));
    auto *butOK = new QPushButton(tr("OK"));
    butOK->setObjectName(QStringLiteral("butOK"));
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    horizontalLayout->addWidget(butCancel);
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);
}

QString QuestMoreChaps::chapter() const
{
    return m_comboBox->currentText();
}

} // namespace zt
