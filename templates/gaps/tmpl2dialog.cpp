/*
 * Builds the settings window of the exercise and moves its values between the widgets, the colour
 * and font members and the configuration file. Construction lays out the widgets, hands the text
 * field, mode box and two gap buttons to a Tmpl2GapEditor, sets defaults and then reads an
 * existing file over them. On the way out config() gathers everything into one Tmpl2Config, which
 * buildConfigXml turns into text and writeConfigFile writes. Both also pass the gap editor's
 * lists, because the links in the text are only indexes into them. Saving and preview are enabled
 * while the text holds a gap, as the gap editor reports through a callback.
 */
#include "templates/gaps/tmpl2dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "templates/gaps/tmpl2gapeditor.h"
#include "templates/gaps/tmpl2write.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The button has no parent yet; the layout it is put into later hands it to the dialog. Names such
// as clearBgExerciseImg pair with slots such as on_clearBgExerciseImg_clicked, so a name and its
// slot must change together.
QPushButton *tmpl2dialogButton(const QString &name, const QString &text, const QString &toolTip = QString())
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    return button;
}

QPushButton *tmpl2dialogReset(const QString &name, const QString &toolTip)
{
    auto *button = tmpl2dialogButton(name, QString(), toolTip);
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    button->setIconSize(QSize(16, 16));
    button->setMaximumSize(26, 26);
    return button;
}

QPushButton *tmpl2dialogSwatch(const QString &name)
{
    auto *button = tmpl2dialogButton(name, QString());
    button->setFixedSize(26, 26);
    return button;
}

// A width of zero or less leaves the field free to grow with its row, as the heading and task
// fields do; the two picture fields pass 280.
QLineEdit *tmpl2dialogEdit(const QString &name, const QString &toolTip, int width = -1)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(toolTip);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

// The largest configuration file read back.
constexpr qint64 tmpl2dialogReadLimit = 32 * 1024 * 1024;

} // namespace

// The order matters: setupForm creates the widgets that the later lines use, the defaults come
// next, and the file is read last so that its values win.
Tmpl2Dialog::Tmpl2Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl2"), QStringLiteral("tmpl2_sample.xml"),
                            QStringLiteral("pages/instmpl2cfg.html"), parent)
{
    setupForm();
    setBackgroundPictureChooser(tr("Zvol obrázek pozadí"), tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    cbConfirm->hide();
    // The gap editor remembers the two button texts when it is made, so the buttons must already
    // be labelled. The dialog is its parent and deletes it.
    m_gaps = new Tmpl2GapEditor(textEdit, mode, zadatButton, zrusitButton, this);
    m_gaps->onGapsPresent = [this](bool on) { enableSaving(on); };
    connectFormSlots();
    textEdit->setHtml(QString());

    bgImg->setText(QStringLiteral("bg1.png"));
    bgExerciseImg->setText(QStringLiteral("bg3.png"));
    // The colours and fonts must be set before the file is read, because readConfigFile uses them
    // as the fallback for values the file does not give.
    m_bgColor = Qt::white;
    m_bgExerciseCol = Qt::white;
    m_hdrColor = Qt::black;
    m_hdrFont.setFamily(QStringLiteral("arial"));
    m_hdrFont.setPointSize(24);
    hdrText->setText(tr("Nadpis cvičení"));
    setTodoColor(Qt::black);
    m_todoFont.setPointSize(18);
    for (int n = 1; n <= 99; ++n)
        fontSize->addItem(QString::number(n));
    // Entry n sits at index n - 1, so index 19 selects "20". The list has to be filled before the
    // read, which looks the file's size up in it.
    fontSize->setCurrentIndex(19);

    if (QFile::exists(configPath()))
        readConfigFile();
    // The swatches are set after the read, so they show the file's colours where it gave some and
    // the defaults otherwise.
    showSwatch(selBgCol, m_bgColor, m_bgColor);
    showSwatch(selBgExerciseCol, m_bgExerciseCol, m_bgExerciseCol);
    showSwatch(selHdrCol, m_hdrColor, m_hdrColor);
    setupFrameButtons(keybButton, prevButton);
}

Tmpl2Dialog::~Tmpl2Dialog() = default;

void Tmpl2Dialog::setupForm()
{
    setWindowTitle(tr("Konfigurátor doplňovacího cvičení"));
    resize(740, 467);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *form = new QFormLayout;
    form->setSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    bgImg = tmpl2dialogEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), 280);
    bgImg->setReadOnly(true);
    selBgCol = tmpl2dialogSwatch(QStringLiteral("selBgCol"));
    cbConfirm = new QCheckBox(tr("Potvrzovat"));
    cbConfirm->setObjectName(QStringLiteral("cbConfirm"));
    mode = new QComboBox;
    mode->setObjectName(QStringLiteral("mode"));
    // The index in this box is the mode number of Tmpl2Config. Reordering the entries would change
    // the meaning of saved files and of the tests for index 1 here and in the gap editor.
    mode->addItems({tr("Volby"), tr("Doplňování"), tr("Rolety")});
    auto *row1 = new QHBoxLayout;
    row1->addWidget(bgImg);
    row1->addWidget(tmpl2dialogButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí")));
    row1->addWidget(tmpl2dialogReset(QStringLiteral("clearBgImg"), tr("Smazat pozadí")));
    row1->addWidget(selBgCol);
    row1->addStretch();
    row1->addWidget(cbConfirm);
    row1->addStretch();
    auto *modeLabel = new QLabel(tr("Režim:"));
    modeLabel->setObjectName(QStringLiteral("label"));
    row1->addWidget(modeLabel);
    row1->addWidget(mode);
    form->addRow(tr("Pozadí:"), row1);

    // Unlike bgImg this field stays editable, and config() takes whatever text stands in it.
    bgExerciseImg = tmpl2dialogEdit(QStringLiteral("bgExerciseImg"), tr("Obrázek výřezu"), 280);
    selBgExerciseCol = tmpl2dialogSwatch(QStringLiteral("selBgExerciseCol"));
    fontSize = new QComboBox;
    fontSize->setObjectName(QStringLiteral("fontSize"));
    auto *row2 = new QHBoxLayout;
    row2->addWidget(bgExerciseImg);
    row2->addWidget(tmpl2dialogButton(QStringLiteral("selBgExerciseImg"), tr("Vyber"), tr("Vybrat obrázek")));
    row2->addWidget(tmpl2dialogReset(QStringLiteral("clearBgExerciseImg"), tr("Smazat obrázek")));
    row2->addWidget(selBgExerciseCol);
    row2->addStretch();
    row2->addWidget(new QLabel(tr("Velikost písma:")));
    row2->addWidget(fontSize);
    form->addRow(tr("Výřez:"), row2);

    hdrText = tmpl2dialogEdit(QStringLiteral("hdrText"), tr("Nadpis zobrazený v horní části cvičení"));
    selHdrCol = tmpl2dialogSwatch(QStringLiteral("selHdrCol"));
    auto *row3 = new QHBoxLayout;
    row3->addWidget(hdrText);
    row3->addWidget(tmpl2dialogButton(QStringLiteral("selHdrFont"), tr("Písmo"), tr("Písmo nadpisu")));
    row3->addWidget(selHdrCol);
    form->addRow(tr("Nadpis:"), row3);

    todoText = tmpl2dialogEdit(QStringLiteral("todoText"), tr("Úkol zobrazený pod napisem"));
    selTodoCol = tmpl2dialogSwatch(QStringLiteral("selTodoCol"));
    auto *row4 = new QHBoxLayout;
    row4->addWidget(todoText);
    row4->addWidget(tmpl2dialogButton(QStringLiteral("selTodoFont"), tr("Písmo"), tr("Písmo úkolu")));
    row4->addWidget(selTodoCol);
    auto *todoLabel = new QLabel(tr("Úkol:"));
    todoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(todoLabel, row4);
    // Joining the form to the dialog's layout gives the widgets of the four rows their parent;
    // until here nothing owns them.
    outer->addLayout(form);

    textEdit = new QTextEdit;
    textEdit->setObjectName(QStringLiteral("textEdit"));
    // "Courier" as written; fontconfig gives its metric twin here.
    textEdit->setFont(QFont(QStringLiteral("Courier"), 12));
    outer->addWidget(textEdit);

    zadatButton = tmpl2dialogButton(QStringLiteral("zadatButton"), tr("Zadat volby"));
    zadatButton->setEnabled(false);
    zrusitButton = tmpl2dialogButton(QStringLiteral("zrusitButton"), tr("Zrušit volby"));
    zrusitButton->setEnabled(false);
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = tmpl2dialogButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    prevButton->setEnabled(false);
    saveButton = tmpl2dialogButton(QStringLiteral("saveButton"), tr("Ok"));
    saveButton->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(zadatButton);
    buttons->addWidget(zrusitButton);
    buttons->addStretch();
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(makeCancelButton());
    buttons->addWidget(saveButton);
    outer->addLayout(buttons);
}

// Applies whatever was read even after an error, so a partly read file still fills the form. If
// the file cannot be opened or exceeds the limit, the exercise text and the other text fields end
// up empty while colours and fonts keep their defaults, except the task colour.
void Tmpl2Dialog::readConfigFile()
{
    Tmpl2Config read;
    read.backgroundColor = m_bgColor;
    read.headerFont = m_hdrFont;
    read.headerColor = m_hdrColor;
    read.taskFont = m_todoFont;
    // The task colour starts invalid instead of taking the current one, so setTodoColor below
    // receives an invalid colour when the file names none.
    read.taskColor = QColor();
    read.cutoutColor = m_bgExerciseCol;
    bool hasGaps = false;
    QString error;
    QString notice;
    QFile file(configPath());
    // The size is checked before readAll, so an oversized file is never loaded into memory. A file
    // of exactly the limit is still accepted.
    if (!file.open(QIODevice::ReadOnly) || file.size() > tmpl2dialogReadLimit) {
        error = tr("Konfiguraci se nepodařilo načíst.");
    } else {
        const QByteArray bytes = file.readAll();
        error = readTmpl2Config(bytes, read, m_gaps->gapLists(), &hasGaps, &notice);
    }
    // A notice does not count as a failure: it is shown by itself and leaves m_readFailed alone.
    if (!notice.isEmpty())
        modalInformation(nullptr, tr("Chyba"), notice);
    if (!error.isEmpty())
        modalInformation(nullptr, tr("Chyba"), error);
    m_readFailed = !error.isEmpty();

    m_bgColor = read.backgroundColor;
    m_hdrFont = read.headerFont;
    m_hdrColor = read.headerColor;
    m_todoFont = read.taskFont;
    m_bgExerciseCol = read.cutoutColor;
    // With its signals blocked, setHtml does not run the gap editor's slot_changed; the state of
    // the buttons comes from hasGaps at the end instead. The mode box is not blocked, so a changed
    // mode still relabels the gap buttons.
    const QSignalBlocker block(textEdit);
    mode->setCurrentIndex(read.mode);
    cbConfirm->setChecked(read.confirm);
    textEdit->setHtml(read.html);
    bgImg->setText(read.background);
    hdrText->setText(read.header);
    todoText->setText(read.task);
    bgExerciseImg->setText(read.cutout);
    setTodoColor(read.taskColor);
    if (!read.fontSize.isEmpty()) {
        int index = fontSize->findText(read.fontSize);
        // A size outside 1 to 99 is kept by adding it to the list: "120" is not found, becomes the
        // hundredth entry and is selected at index 99. Without this, saving again would replace it
        // with another size.
        if (index < 0) {
            fontSize->addItem(read.fontSize);
            index = fontSize->count() - 1;
        }
        fontSize->setCurrentIndex(index);
    }
    enableSaving(hasGaps);
}

// Saving and preview always switch together. The gap editor calls this through onGapsPresent, and
// readConfigFile calls it once after loading.
void Tmpl2Dialog::enableSaving(bool on)
{
    saveButton->setEnabled(on);
    prevButton->setEnabled(on);
}

Tmpl2Config Tmpl2Dialog::config() const
{
    Tmpl2Config c;
    c.mode = mode->currentIndex();
    c.confirm = cbConfirm->isChecked();
    c.html = textEdit->toHtml();
    // The background, heading and task are not set by name here; they are left to putPageLook.
    putPageLook(c);
    c.cutout = bgExerciseImg->text();
    c.cutoutColor = m_bgExerciseCol;
    c.fontSize = fontSize->currentText();
    return c;
}

// On failure the result is false, text stays unchanged and the error message is dropped.
bool Tmpl2Dialog::buildConfigXml(QString &text)
{
    QByteArray bytes;
    if (!buildTmpl2Config(config(), m_gaps->gapLists(), bytes).isEmpty())
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

bool Tmpl2Dialog::writeConfigFile()
{
    return writeTmpl2File(this, configPath(), config(), m_gaps->gapLists());
}

void Tmpl2Dialog::on_selBgExerciseImg_clicked()
{
    choosePictureInto(bgExerciseImg, tr("Zvol obrázek pozadí výřezu"),
                      tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
}

void Tmpl2Dialog::on_clearBgExerciseImg_clicked()
{
    bgExerciseImg->clear();
}

// The callback captures the dialog and not the colour, so it reads m_bgExerciseCol as it is at the
// moment of the call.
void Tmpl2Dialog::on_selBgExerciseCol_clicked()
{
    chooseColour(m_bgExerciseCol, tr("Zvol barvu výřezu"),
                 [this](const QColor &c) { showSwatch(selBgExerciseCol, m_bgExerciseCol, c); });
}

// Hiding the box does not uncheck it, so config() still reports its last state in the other modes.
void Tmpl2Dialog::on_mode_currentIndexChanged(int index)
{
    cbConfirm->setVisible(index == 1);
}

} // namespace zt
