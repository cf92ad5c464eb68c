/*
 * Edits one number line exercise. The constructor builds the widgets in code and connects the
 * slots by object name; the first show loads an existing configuration file into them. From then
 * on the widgets themselves hold the state, apart from the font and the header block, and config()
 * gathers everything into a Tmpl20Config whenever the file text is needed. Examples enter the list
 * by the input field, by loading or by editing a row, and both typed ways check the terms before
 * accepting them. The start and end of the axis decide whether preview and Ok are available.
 */
#include "templates/numberline-examples/tmpl20dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace zt {

namespace {

// The position is the index in cbLabels, so this order must match the entries added in setupForm.
// The sixth entry, index 5, has no keyword, because there the chosen number itself is written.
const char *const tmpl20Keywords[] = {"none", "all", "big", "ends", "random"};

QSpacerItem *tmpl20Stretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The name is what connectSlotsByName matches: on_btnOk_clicked is connected to the child called
// "btnOk", so renaming a widget silently cuts off its slot.
template <typename T>
T *tmpl20Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox *tmpl20Spin(const char *name, int minimum, int maximum, int value)
{
    auto *box = tmpl20Named(new QSpinBox, name);
    // The range comes first, because a spin box limits setValue to the range it has at that
    // moment.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// The clearing button is connected right here, while the selecting button only gets its name and
// is connected later through its on_..._clicked slot.
QHBoxLayout *tmpl20PictureRow(const char *row, QLineEdit *edit, const char *select, const char *clear)
{
    auto *layout = tmpl20Named(new QHBoxLayout, row);
    layout->setSpacing(6);
    layout->addWidget(edit);
    layout->addWidget(tmpl20Named(new QPushButton(QCoreApplication::translate("zt::Tmpl20Dialog", "Vybrat")), select));
    auto *reset = tmpl20Named(new QPushButton, clear);
    reset->setMaximumSize(26, 26);
    reset->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    layout->addWidget(reset);
    QObject::connect(reset, &QPushButton::clicked, edit, &QLineEdit::clear);
    return layout;
}

// Only what an example may hold: digits, signs, the en dash and blanks.
QString tmpl20Filtered(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // isDigit() also accepts digits of other scripts, so the second test keeps just 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            out += c;
        else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char(' ') || c == QChar(0x2013))
            out += c;
    }
    return out;
}

} // namespace

// The order matters: setupForm has to create and name the widgets before connectSlotsByName looks
// for them, and before any member pointer is used below.
Tmpl20Dialog::Tmpl20Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl20"), QStringLiteral("tmpl20_sample.xml"),
                        QStringLiteral("pages/instmpl20cfg.html"), parent)
{
    setupForm();
    m_headerEditor = new GameHeaderDialog(exerciseDir(), this);
    QMetaObject::connectSlotsByName(this);
    setupFrameButtons(btnKeyb, btnPrev, true);
    sbEnd->setMinimumWidth(80);
    // Replaces the range of 0 to 999 given in setupForm; the start keeps that smaller range.
    sbEnd->setRange(-20000000, 20000000);
    sbEnd->setValue(10);
    // Both palettes are kept ready, so that slot_globalIntervalChanged can switch the colour and
    // also return to the normal one.
    m_normal = sbEnd->palette();
    m_warning = m_normal;
    m_warning.setColor(QPalette::All, QPalette::Text, Qt::red);
    question->installEventFilter(this);
    // Checks characters only, the same set that tmpl20Filtered keeps. "3--2" can still be typed
    // and is refused when it is added.
    question->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9\\+\\- \u2013]*")), question));
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(12);
    showFont();
    // Connected last, so the initial values set above do not run the slot. It needs explicit
    // connections, as its name does not follow the on_ pattern.
    for (QSpinBox *box : {sbStart, sbEnd, sbStep, sbBigStep})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl20Dialog::slot_globalIntervalChanged);
}

Tmpl20Dialog::~Tmpl20Dialog() = default;

void Tmpl20Dialog::setupForm()
{
    setObjectName(QStringLiteral("Tmpl20Dialog"));
    setWindowTitle(tr("Konfigurátor číselné osy"));
    setWriteFailureCritical();
    setToolTip(QString());
    resize(570, 590);
    // Installed on the dialog, this layout makes the dialog the parent of the widgets in the
    // nested layouts, so they are deleted with it.
    auto *outer = tmpl20Named(new QVBoxLayout(this), "verticalLayout_2");
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto *form = tmpl20Named(new QFormLayout, "formLayout");
    form->setSpacing(6);
    header = tmpl20Named(new QLineEdit, "header");
    todo = tmpl20Named(new QLineEdit, "todo");
    form->addRow(tmpl20Named(new QLabel(tr("Nadpis:")), "lbHeader"), header);
    form->addRow(tmpl20Named(new QLabel(tr("Úkol:")), "lbTodo"), todo);
    outer->addLayout(form);

    auto *headerRow = tmpl20Named(new QHBoxLayout, "horizontalLayout_22");
    btnHeader = tmpl20Named(new QPushButton(tr("Záhlaví")), "btnHeader");
    cbShowHeader = tmpl20Named(new QCheckBox(tr("Zobrazit záhlaví")), "cbShowHeader");
    headerRow->addWidget(btnHeader);
    headerRow->addWidget(cbShowHeader);
    headerRow->addItem(tmpl20Stretch());
    outer->addLayout(headerRow);

    auto *middle = tmpl20Named(new QHBoxLayout, "horizontalLayout");
    auto *left = tmpl20Named(new QVBoxLayout, "verticalLayout");
    auto *pictures = tmpl20Named(new QGroupBox(tr("Obrázky")), "groupBox");
    auto *picturesForm = tmpl20Named(new QFormLayout(pictures), "formLayout_2");
    picturesForm->setSpacing(6);
    picturesForm->setContentsMargins(11, 11, 11, 11);
    finalImage = tmpl20Named(new QLineEdit, "finalImage");
    imgRight = tmpl20Named(new QLineEdit, "imgRight");
    imgWrong = tmpl20Named(new QLineEdit, "imgWrong");
    picturesForm->addRow(tmpl20Named(new QLabel(tr("Konec:")), "lbFinalImage"),
                         tmpl20PictureRow("horizontalLayout_6", finalImage, "btnFinalImageSel", "btnFinalImageDel"));
    picturesForm->addRow(tmpl20Named(new QLabel(tr("Správně:")), "lbImgRight"),
                         tmpl20PictureRow("horizontalLayout_7", imgRight, "btnImgRightSel", "btnImgRightDel"));
    picturesForm->addRow(tmpl20Named(new QLabel(tr("Špatně:")), "lbImgWrong"),
                         tmpl20PictureRow("horizontalLayout_8", imgWrong, "btnImgWrongSel", "btnImgWrongDel"));
    left->addWidget(pictures);
    auto *labelsRow = tmpl20Named(new QHBoxLayout, "horizontalLayout_5");
    cbLabels = tmpl20Named(new QComboBox, "cbLabels");
    // Adding the first entry changes the current index from -1 to 0. No slot is connected yet, so
    // on_cbLabels_currentIndexChanged does not run, and sbLabels, created just after, has to be
    // disabled by hand.
    for (const QString &entry : {tr("Nikde"), tr("Všude"), tr("Tučné"), tr("Začátek a konec"), tr("Náhodné číslo"),
                                 tr("Vybrat číslo")})
        cbLabels->addItem(entry);
    sbLabels = tmpl20Named(new QSpinBox, "sbLabels");
    sbLabels->setEnabled(false);
    labelsRow->addWidget(tmpl20Named(new QLabel(tr("Zobrazit čísla:")), "lbLabels"));
    labelsRow->addWidget(cbLabels);
    labelsRow->addWidget(sbLabels);
    labelsRow->addItem(tmpl20Stretch());
    left->addLayout(labelsRow);
    middle->addLayout(left);

    auto *settings = tmpl20Named(new QGroupBox(tr("Nastavení")), "groupBox_2");
    auto *settingsForm = tmpl20Named(new QFormLayout(settings), "formLayout_3");
    settingsForm->setSpacing(6);
    settingsForm->setContentsMargins(11, 11, 11, 11);
    sbStart = tmpl20Spin("sbStart", 0, 999, 0);
    sbEnd = tmpl20Spin("sbEnd", 0, 999, 10);
    // Steps start at 1, so a step of 0 from a file becomes 1 when it is set here.
    sbStep = tmpl20Spin("sbStep", 1, 999, 1);
    sbBigStep = tmpl20Spin("sbBigStep", 1, 999, 1);
    settingsForm->addRow(tmpl20Named(new QLabel(tr("Od:")), "lbStart"), sbStart);
    settingsForm->addRow(tmpl20Named(new QLabel(tr("Do:")), "lbEnd"), sbEnd);
    settingsForm->addRow(tmpl20Named(new QLabel(tr("Krok:")), "lbStep"), sbStep);
    settingsForm->addRow(tmpl20Named(new QLabel(tr("Tučně:")), "lbBigStep"), sbBigStep);
    middle->addWidget(settings);
    outer->addLayout(middle);

    auto *fontRow = tmpl20Named(new QHBoxLayout, "horizontalLayout_4");
    lbFont = tmpl20Named(new QLabel, "lbFont");
    cbQuestRandom = tmpl20Named(new QCheckBox(tr("Náhodné pořadí otázek")), "cbQuestRandom");
    cbKeepFirst = tmpl20Named(new QCheckBox(tr("Zachovat první")), "cbKeepFirst");
    fontRow->addWidget(tmpl20Named(new QPushButton(tr("Písmo")), "btnFont"));
    fontRow->addWidget(lbFont);
    fontRow->addItem(tmpl20Stretch());
    fontRow->addWidget(cbQuestRandom);
    fontRow->addWidget(cbKeepFirst);
    outer->addLayout(fontRow);

    questions = tmpl20Named(new QListWidget, "questions");
    // Rows can be reordered by dragging. Sorting stays off because the order of the rows is the
    // order in which config() lists the examples.
    questions->setDragEnabled(true);
    questions->setDragDropMode(QAbstractItemView::InternalMove);
    questions->setDefaultDropAction(Qt::MoveAction);
    questions->setSelectionMode(QAbstractItemView::SingleSelection);
    questions->setSortingEnabled(false);
    outer->addWidget(questions);

    auto *questionRow = tmpl20Named(new QHBoxLayout, "horizontalLayout_2");
    question = tmpl20Named(new QLineEdit, "question");
    questionRow->addWidget(question);
    questionRow->addWidget(tmpl20Named(new QPushButton(tr("Přidat")), "btnQuestionAdd"));
    questionRow->addWidget(tmpl20Named(new QPushButton(tr("Smazat")), "btnQuestionDel"));
    outer->addLayout(questionRow);

    auto *line = tmpl20Named(new QFrame, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    auto *buttons = tmpl20Named(new QHBoxLayout, "horizontalLayout_3");
    btnKeyb = tmpl20Named(new QToolButton, "btnKeyb");
    btnKeyb->setText(QStringLiteral("..."));
    btnPrev = tmpl20Named(new QPushButton(tr("Náhled")), "btnPrev");
    btnOk = tmpl20Named(new QPushButton(tr("Ok")), "btnOk");
    buttons->addWidget(btnKeyb);
    buttons->addItem(tmpl20Stretch());
    buttons->addWidget(tmpl20Named(new QPushButton(tr("Zrušit")), "btnCancel"));
    buttons->addWidget(btnPrev);
    buttons->addWidget(btnOk);
    outer->addLayout(buttons);
}

// A dialog can be shown more than once. Loading again would overwrite edits and append the file's
// examples a second time, so m_loaded lets it happen once. Without a file the defaults from the
// constructor stay.
void Tmpl20Dialog::showEvent(QShowEvent *event)
{
    ConfigDialogFrame::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    if (QFile::exists(configPath()))
        readConfigFile();
}

void Tmpl20Dialog::keyPressEvent(QKeyEvent *event)
{
    // No key reaches the standard handling: Escape does not close the
    // dialog, and Return presses no button.
    event->accept();
}

bool Tmpl20Dialog::eventFilter(QObject *watched, QEvent *event)
{
    // The keypad's Enter in the example field adds the example.
    if (watched == question && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Qt reports the main Enter key as Key_Return, so that one is not handled here. Returning
        // true keeps the event from the line edit.
        if (key->key() == Qt::Key_Enter && (key->modifiers() & Qt::KeypadModifier)) {
            on_btnQuestionAdd_clicked();
            return true;
        }
    }
    return ConfigDialogFrame::eventFilter(watched, event);
}

Tmpl20Config Tmpl20Dialog::config() const
{
    Tmpl20Config c;
    c.fontFamily = m_font.family();
    c.axisFontSize = m_font.pointSize();
    // The writer puts the empty line after the block itself.
    c.headerWidget = m_headerEditor->headerWidgetXml();
    // Without this, the line feeds at the end of the block would add to the empty line that
    // follows it.
    while (c.headerWidget.endsWith(QLatin1Char('\n')))
        c.headerWidget.chop(1);
    c.showHeader = cbShowHeader->isChecked();
    c.right = imgRight->text();
    c.wrong = imgWrong->text();
    c.header = header->text();
    c.todo = todo->text();
    c.start = sbStart->value();
    c.end = sbEnd->value();
    c.step = sbStep->value();
    c.bigStep = sbBigStep->value();
    c.labels = labelsKeyword();
    c.random = cbQuestRandom->isChecked();
    c.keepFirst = cbKeepFirst->isChecked();
    c.finalImage = finalImage->text();
    for (int row = 0; row < questions->count(); ++row)
        c.examples.append(questions->item(row)->text());
    return c;
}

bool Tmpl20Dialog::buildConfigXml(QString &text)
{
    text = buildTmpl20Xml(config());
    return true;
}

QString Tmpl20Dialog::labelsKeyword() const
{
    const int index = cbLabels->currentIndex();
    if (index == 5)
        return QString::number(sbLabels->value());
    // The bounds turn an index of -1, a combo box without a current entry, into "none".
    return QLatin1String(tmpl20Keywords[qBound(0, index, 4)]);
}

// Must run after the axis boxes are set, because the limits for a chosen number come from them:
// with the end still at 10, a label of 15 would be cut to 10. "none" and unknown words are no
// numbers and leave the combo box as it is.
void Tmpl20Dialog::setLabelsFromKeyword(const QString &keyword)
{
    for (int index = 1; index < 5; ++index) {
        if (keyword == QLatin1String(tmpl20Keywords[index])) {
            cbLabels->setCurrentIndex(index);
            return;
        }
    }
    bool ok = false;
    const int number = keyword.toInt(&ok, 10);
    if (!ok)
        return;
    cbLabels->setCurrentIndex(5);
    // Called directly as well, since setCurrentIndex emits nothing when the entry is already
    // current, and the limits must be in place before the value.
    on_cbLabels_currentIndexChanged(5);
    sbLabels->setValue(number);
}

bool Tmpl20Dialog::readConfigFile()
{
    // Only a block that stands in the file goes to the header editor.
    Tmpl20Config read = config();
    // Reading starts from the dialog's current values, so whatever the file lacks stays as shown.
    // The examples are emptied because the reader appends, and the rows already in the list would
    // otherwise be added again.
    read.examples.clear();
    read.headerWidget.clear();
    QString message;
    const bool ok = readTmpl20Xml(configPath(), read, &message);
    m_font.setFamily(read.fontFamily);
    m_font.setPointSize(read.axisFontSize);
    if (!read.headerWidget.isEmpty()) {
        QXmlStreamReader block(read.headerWidget);
        // Moves the reader onto the block's own start tag before the header editor takes over.
        if (block.readNextStartElement())
            m_headerEditor->readHeaderWidget(block);
    }
    cbShowHeader->setChecked(read.showHeader);
    imgRight->setText(read.right);
    imgWrong->setText(read.wrong);
    header->setText(read.header);
    todo->setText(read.todo);
    sbStart->setValue(read.start);
    sbEnd->setValue(read.end);
    sbStep->setValue(read.step);
    sbBigStep->setValue(read.bigStep);
    setLabelsFromKeyword(read.labels);
    cbQuestRandom->setChecked(read.random);
    cbKeepFirst->setChecked(read.keepFirst);
    finalImage->setText(read.finalImage);
    for (const QString &example : read.examples)
        addExampleRow(example);
    question->clear();
    // The family in the font itself, at the size read (the font button shows
    // it at 12 points).
    lbFont->setFont(m_font);
    lbFont->setText(m_font.family());
    // Shown last, when the values read before the problem are already in the widgets.
    if (!ok)
        modalInformation(nullptr, tr("Chyba"), message);
    return ok;
}

bool Tmpl20Dialog::isIntervalValid() const
{
    // Equal ends are invalid too: 5 to 5 would leave an axis without length.
    return sbStart->value() < sbEnd->value();
}

void Tmpl20Dialog::updateIntervalButtons()
{
    const bool valid = isIntervalValid();
    btnPrev->setEnabled(valid);
    btnOk->setEnabled(valid);
}

void Tmpl20Dialog::slot_globalIntervalChanged()
{
    const QPalette &palette = isIntervalValid() ? m_normal : m_warning;
    sbStart->setPalette(palette);
    sbEnd->setPalette(palette);
    updateIntervalButtons();
}

void Tmpl20Dialog::showFont()
{
    // A copy is set to 12 points for the label; m_font keeps the chosen size, which config()
    // writes.
    QFont shown = m_font;
    shown.setPointSize(12);
    lbFont->setFont(shown);
    lbFont->setText(m_font.family());
}

void Tmpl20Dialog::on_btnHeader_clicked()
{
    // Pressing the button shows the block even when the editor is cancelled.
    cbShowHeader->setChecked(true);
    execModalDialog(m_headerEditor);
}

void Tmpl20Dialog::on_btnFont_clicked()
{
    chooseFont(m_font, this);
    showFont();
}

void Tmpl20Dialog::on_btnFinalImageSel_clicked()
{
    choosePictureInto(finalImage, tr("Zvol obrázek"), imageFilter());
}

void Tmpl20Dialog::on_btnImgRightSel_clicked()
{
    choosePictureInto(imgRight, tr("Zvol obrázek"), imageFilter());
}

void Tmpl20Dialog::on_btnImgWrongSel_clicked()
{
    choosePictureInto(imgWrong, tr("Zvol obrázek"), imageFilter());
}

void Tmpl20Dialog::on_cbLabels_currentIndexChanged(int index)
{
    if (index == 5) {
        // The limits and the step are taken when the entry is chosen. With an axis from 0 to 20
        // and a step of 5, the arrows move through 0, 5, 10, while a typed 7 is accepted as well.
        sbLabels->setRange(sbStart->value(), sbEnd->value());
        sbLabels->setSingleStep(sbStep->value());
        sbLabels->setEnabled(true);
    } else {
        sbLabels->setEnabled(false);
    }
}

void Tmpl20Dialog::on_btnPrev_clicked()
{
    preview();
}

void Tmpl20Dialog::on_btnOk_clicked()
{
    save();
}

void Tmpl20Dialog::on_btnCancel_clicked()
{
    reject();
}

void Tmpl20Dialog::addExampleRow(const QString &text)
{
    auto *item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The last accepted text, which on_questions_itemChanged puts back when an edit is refused.
    item->setData(Qt::UserRole, text);
    // While the guard is set, on_questions_itemChanged returns at once, so a row added by the
    // program is not treated as an edit.
    m_editGuard = true;
    questions->addItem(item);
    m_editGuard = false;
}

void Tmpl20Dialog::on_btnQuestionAdd_clicked()
{
    // Added as typed, an empty text too (it has no terms and is not read
    // back); only a sign standing alone is refused, which would come back
    // from the file as another example.
    const QString text = question->text();
    // "3--2" gives the terms 3, - and -2, and the lone sign fails. The refused text stays in the
    // field for correction.
    if (!tmpl20TermsAreNumbers(text)) {
        modalWarning(this, tr("Chyba"), tr("Příklad není platný."));
        return;
    }
    addExampleRow(text);
    question->clear();
    question->setFocus();
}

void Tmpl20Dialog::on_btnQuestionDel_clicked()
{
    // The row is -1 when no row is current. takeItem hands the item over to the caller, so it has
    // to be deleted here.
    const int row = questions->currentRow();
    if (row >= 0)
        delete questions->takeItem(row);
}

void Tmpl20Dialog::on_questions_itemChanged(QListWidgetItem *item)
{
    if (m_editGuard || !item)
        return;
    // setText and setData report a change of the item again, and without the guard this slot would
    // call itself.
    m_editGuard = true;
    // The field's validator does not cover editing in the list, so other characters are dropped
    // here: "3a+5" becomes "3+5".
    const QString filtered = tmpl20Filtered(item->text());
    if (tmpl20TermsAreNumbers(filtered)) {
        item->setText(filtered);
        item->setData(Qt::UserRole, filtered);
    } else {
        // An edit that leaves a sign standing alone keeps the row as it was.
        item->setText(item->data(Qt::UserRole).toString());
        modalWarning(this, tr("Chyba"), tr("Příklad není platný."));
    }
    m_editGuard = false;
}

} // namespace zt
