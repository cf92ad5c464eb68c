/*
 * Lays out the properties form at fixed positions and moves values between its widgets and the
 * caller through plain setters and getters. Two groups of values have no widget of their own to
 * read back: the background colours live in one text, m_bgColors, which the four colour buttons
 * edit field by field, and the four preferences live in members that FilePref changes through
 * pointers. Setters only display or store; what the user does arrives in the slots, which are
 * partly connected by object name. The caller sets the values before running the dialog and reads
 * the getters afterwards.
 */
#include "dialogs/document/fileprop.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/document/filepref.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

QString filepropTr(const char *text)
{
    return QCoreApplication::translate("FileProp", text);
}

// Field positions of the four background colours in the colour text.
const int filepropFieldPositions[4] = {0, 9, 18, 27};
// The fields follow each other without a separator: one field is "#" and eight hex digits, nine
// characters, so field n starts at n * 9.
const int filepropFieldLength = 9;

// Makes a white square button, white being the look of a colour that is not set. A chosen colour
// is later laid over this palette with a style sheet.
QPushButton *filepropColourButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(26, 26);
    button->setToolTip(filepropTr("Lze zvolit jako pozadí jednotlivých stran"));
    QPalette palette = button->palette();
    // The three groups are set separately, since a palette keeps its own colours for the active,
    // inactive and disabled states.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, Qt::white);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
    }
    button->setPalette(palette);
    return button;
}

} // namespace

void Ui_FileProp::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FileProp"));
    dialog->resize(400, 425);
    dialog->setMinimumSize(400, 312);
    // Minimum and maximum width are both 400, so the user can change the height only.
    dialog->setMaximumSize(400, QWIDGETSIZE_MAX);
    dialog->setSizeGripEnabled(false);
    dialog->setWindowTitle(filepropTr("Vlastnosti souboru"));

    verticalLayoutWidget = new QWidget(dialog);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    // Rows and buttons sit in two containers with fixed geometry, not in a layout of the dialog,
    // so they do not follow its size. The rows end at 20 + 336 = 356, above the button row at 370;
    // a further row has to fit into that height or both numbers must change.
    verticalLayoutWidget->setGeometry(20, 20, 375, 336);
    auto *rows = new QVBoxLayout(verticalLayoutWidget);
    rows->setContentsMargins(0, 0, 0, 0);
    QWidget *const w = verticalLayoutWidget;
    const auto makeLabel = [w](const char *name, const char *text) {
        auto *l = new QLabel(filepropTr(text), w);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Appends an empty horizontal row to the form and returns it; r below points to the row being
    // filled at the moment.
    const auto row = [rows]() {
        auto *r = new QHBoxLayout;
        rows->addLayout(r);
        return r;
    };

    QHBoxLayout *r = row();
    label_5 = makeLabel("label_5", "Název:");
    r->addWidget(label_5);
    docName = new QLineEdit(w);
    docName->setObjectName(QStringLiteral("docName"));
    r->addWidget(docName);

    r = row();
    label_2 = makeLabel("label_2", "Popis:");
    r->addWidget(label_2, 0, Qt::AlignTop);
    docDesc = new QPlainTextEdit(w);
    docDesc->setObjectName(QStringLiteral("docDesc"));
    // Tab moves on through the form instead of going into the description.
    docDesc->setTabChangesFocus(true);
    r->addWidget(docDesc);

    r = row();
    label_6 = makeLabel("label_6", "Rozlišení:");
    r->addWidget(label_6);
    docResolution = new QComboBox(w);
    docResolution->setObjectName(QStringLiteral("docResolution"));
    docResolution->addItems({filepropTr("Nízké"), filepropTr("Vysoké"), filepropTr("Jiné")});
    r->addWidget(docResolution);
    // The boxes start disabled at 800 x 600, which matches the first resolution entry, the one a
    // newly filled combo box selects. setWidth() and setHeight() are subject to these ranges: a
    // width of 500 becomes 640.
    const auto sizeBox = [w](const char *name, int minimum, int value) {
        auto *box = new QSpinBox(w);
        box->setObjectName(QLatin1String(name));
        box->setRange(minimum, 9999);
        box->setValue(value);
        box->setEnabled(false);
        return box;
    };
    docWidth = sizeBox("docWidth", 640, 800);
    r->addWidget(docWidth);
    label_3 = new QLabel(QStringLiteral("X"), w);
    label_3->setObjectName(QStringLiteral("label_3"));
    r->addWidget(label_3);
    docHeight = sizeBox("docHeight", 480, 600);
    r->addWidget(docHeight);

    r = row();
    label = new QLabel(filepropTr("Číslo první strany:"), w);
    label->setObjectName(QStringLiteral("label"));
    r->addWidget(label);
    startPage = new QSpinBox(w);
    startPage->setObjectName(QStringLiteral("startPage"));
    // This is only the initial range; setStartPage() stretches it when a document has a number
    // outside it.
    startPage->setRange(-4, 9999);
    r->addWidget(startPage);
    docDblPg = new QCheckBox(filepropTr("Dvoustrany"), w);
    docDblPg->setObjectName(QStringLiteral("docDblPg"));
    r->addWidget(docDblPg);
    r->addStretch();

    r = row();
    label_9 = new QLabel(filepropTr("Volitelné barvy pozadí:"), w);
    label_9->setObjectName(QStringLiteral("label_9"));
    r->addWidget(label_9);
    selBgCol1 = filepropColourButton(w, "selBgCol1");
    selBgCol2 = filepropColourButton(w, "selBgCol2");
    selBgCol3 = filepropColourButton(w, "selBgCol3");
    selBgCol4 = filepropColourButton(w, "selBgCol4");
    for (QPushButton *button : {selBgCol1, selBgCol2, selBgCol3, selBgCol4})
        r->addWidget(button);
    r->addStretch();

    r = row();
    label_4 = new QLabel(filepropTr("Pracovní sešit:"), w);
    label_4->setObjectName(QStringLiteral("label_4"));
    r->addWidget(label_4);
    assocZTFile = new QLineEdit(w);
    assocZTFile->setObjectName(QStringLiteral("assocZTFile"));
    r->addWidget(assocZTFile);

    r = row();
    butSettings = new QPushButton(filepropTr("Předvolby"), w);
    butSettings->setObjectName(QStringLiteral("butSettings"));
    r->addWidget(butSettings);
    r->addStretch();

    r = row();
    label_8 = new QLabel(filepropTr("Vypublikováno:"), w);
    label_8->setObjectName(QStringLiteral("label_8"));
    r->addWidget(label_8);
    labelPublished = new QLabel(filepropTr("Zatím nevypublikován"), w);
    labelPublished->setObjectName(QStringLiteral("labelPublished"));
    r->addWidget(labelPublished, 1);

    r = row();
    label_7 = new QLabel(filepropTr("Aktualizováno:"), w);
    label_7->setObjectName(QStringLiteral("label_7"));
    r->addWidget(label_7);
    labelUpdated = new QLabel(filepropTr("Zatím neaktualizován"), w);
    labelUpdated->setObjectName(QStringLiteral("labelUpdated"));
    r->addWidget(labelUpdated, 1);
    butUpdatedToday = new QPushButton(filepropTr(" Nastavit na dnes "), w);
    butUpdatedToday->setObjectName(QStringLiteral("butUpdatedToday"));
    r->addWidget(butUpdatedToday);

    horizontalLayoutWidget = new QWidget(dialog);
    horizontalLayoutWidget->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    horizontalLayoutWidget->setGeometry(20, 370, 371, 41);
    auto *bottom = new QHBoxLayout(horizontalLayoutWidget);
    bottom->setContentsMargins(0, 0, 0, 0);
    keybButton = new QToolButton(horizontalLayoutWidget);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    bottom->addWidget(keybButton);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal,
                                     horizontalLayoutWidget);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(buttonBox);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Connects on_docResolution_activated, on_butSettings_clicked and on_butUpdatedToday_clicked
    // through the object names given above, so it must stay behind the creation of these widgets.
    // slot_selBgCol does not follow the naming pattern and is connected in the constructor.
    QMetaObject::connectSlotsByName(dialog);
}

FileProp::FileProp(QWidget *parent)
    : QDialog(parent), ui(new Ui_FileProp), m_help(QStringLiteral("pages/filemenu.html#prop"))
{
    ui->setupUi(this);
    setupDialogKeybButton(ui->keybButton, false);
    QPushButton *const buttons[4] = {ui->selBgCol1, ui->selBgCol2, ui->selBgCol3, ui->selBgCol4};
    for (int n = 0; n < 4; ++n) {
        // The button carries the start of its own field in the property "i", which lets one slot
        // serve all four: the third button holds 18.
        buttons[n]->setProperty("i", filepropFieldPositions[n]);
        connect(buttons[n], &QPushButton::clicked, this, &FileProp::slot_selBgCol);
    }
}

FileProp::~FileProp()
{
    delete ui;
}

bool FileProp::event(QEvent *event)
{
    // The help filter sees the event first, but whatever it does the event still goes on to
    // QDialog.
    m_help.handleEvent(event);
    return QDialog::event(event);
}

// Both sides have to match a preset: 800 x 600 gives 0, while 800 x 1200 falls through to 2, the
// free size.
int FileProp::resolutionIndexFor(int width, int height)
{
    if (width == 800 && height == 600)
        return 0;
    if (width == 1600 && height == 1200)
        return 1;
    return 2;
}

void FileProp::setName(const QString &text) { ui->docName->setText(text); }
QString FileProp::name() const { return ui->docName->text(); }
void FileProp::setDescription(const QString &text) { ui->docDesc->setPlainText(text); }
QString FileProp::description() const { return ui->docDesc->toPlainText(); }
void FileProp::setWidth(int width) { ui->docWidth->setValue(width); }
int FileProp::width() const { return ui->docWidth->value(); }
void FileProp::setHeight(int height) { ui->docHeight->setValue(height); }
int FileProp::height() const { return ui->docHeight->value(); }
void FileProp::setDoublePages(bool on) { ui->docDblPg->setChecked(on); }
bool FileProp::doublePages() const { return ui->docDblPg->isChecked(); }
int FileProp::startPage() const { return ui->startPage->value(); }
void FileProp::setAssocFile(const QString &text) { ui->assocZTFile->setText(text); }
QString FileProp::assocFile() const { return ui->assocZTFile->text(); }

// The range must be widened before the value is set, because a spin box clamps what it is given.
// With the initial range -10 would turn into -4; here the minimum becomes -10 first and the number
// is kept.
void FileProp::setStartPage(int number)
{
    if (number < ui->startPage->minimum())
        ui->startPage->setMinimum(number);
    if (number > ui->startPage->maximum())
        ui->startPage->setMaximum(number);
    ui->startPage->setValue(number);
}

// Changing the index from code does not emit activated(), so the preset sizes are not written and
// a width and height set by the caller stay, in whichever order the setters are called.
void FileProp::setResolutionIndex(int index)
{
    ui->docResolution->setCurrentIndex(index);
    ui->docWidth->setEnabled(index == 2);
    ui->docHeight->setEnabled(index == 2);
}

// Runs only when the user picks an entry. A preset overwrites both sizes; for 2 the last numbers
// stay as the starting point and become editable.
void FileProp::on_docResolution_activated(int index)
{
    if (index == 0 || index == 1) {
        ui->docWidth->setValue(index == 0 ? 800 : 1600);
        ui->docHeight->setValue(index == 0 ? 600 : 1200);
    }
    ui->docWidth->setEnabled(index == 2);
    ui->docHeight->setEnabled(index == 2);
}

void FileProp::setBgColors(const QString &text)
{
    // The text is kept unchanged, so bgColors() returns it character for character as long as no
    // colour is picked.
    m_bgColors = text;
    QPushButton *const buttons[4] = {ui->selBgCol1, ui->selBgCol2, ui->selBgCol3, ui->selBgCol4};
    for (int n = 0; n < 4; ++n) {
        // A text shorter than the field's start gives an empty piece here, which is no error.
        // name() yields "#rrggbb", so the button shows the colour without its alpha part.
        const QColor colour = textToColor(text.mid(filepropFieldPositions[n], filepropFieldLength));
        if (colour.isValid())
            buttons[n]->setStyleSheet(QStringLiteral("background: ") + colour.name());
    }
}

// Replaces one field of the colour text and leaves the others where they are. The button is found
// through sender(), so the slot does nothing when it is called directly.
void FileProp::slot_selBgCol()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const int position = button->property("i").toInt();
    const QColor current = textToColor(m_bgColors.mid(position, filepropFieldLength));
    const QColor chosen =
        modalGetColor(current.isValid() ? current : QColor(Qt::white), this, filepropTr("Zvol barvu pozadí stránek"));
    // An invalid colour means that nothing was chosen; the text and the button stay as they were.
    if (!chosen.isValid())
        return;
    // Pads a short text with blanks up to the field's start. With an empty text and the third
    // button, 18 blanks come first and the new field lands at 18; without them it would land at 0
    // and count as the first colour.
    if (m_bgColors.size() < position)
        m_bgColors = m_bgColors.leftJustified(position, QLatin1Char(' '));
    // For the second button this joins characters 0 to 8, the new colour and everything from 18
    // on. The later fields keep their positions only if colorToText() returns exactly nine
    // characters.
    m_bgColors = m_bgColors.left(position) + colorToText(chosen) + m_bgColors.mid(position + filepropFieldLength);
    button->setStyleSheet(QStringLiteral("background: ") + chosen.name());
}

void FileProp::setPublished(const QString &author, const QString &time)
{
    if (author.isEmpty())
        return;
    // Only the first member of the login is known here; the other two are passed empty and the
    // display name is made from that.
    ui->labelPublished->setText(userDisplayName(CurrentLogin{author, QString(), QString()}) + QStringLiteral(", ") +
                                time);
}

void FileProp::setUpdated(const QString &time)
{
    if (!time.isEmpty())
        ui->labelUpdated->setText(time);
}

void FileProp::hideUpdatedTodayButton()
{
    ui->butUpdatedToday->hide();
}

// This and the next three setters touch no widget: the value and its editable flag wait in members
// until FilePref is opened.
void FileProp::setBasicTools(bool checked, bool editable)
{
    m_basicTools = checked;
    m_basicToolsEditable = editable;
}

void FileProp::setPanelsOff(bool checked, bool editable)
{
    m_panelsOff = checked;
    m_panelsOffEditable = editable;
}

void FileProp::setFullscreen(bool checked, bool editable)
{
    m_fullscreen = checked;
    m_fullscreenEditable = editable;
}

void FileProp::setImageMapFontSize(int size, bool editable)
{
    m_imageMapFontSize = size;
    m_imageMapFontSizeEditable = editable;
}

void FileProp::on_butSettings_clicked()
{
    // FilePref works directly on the members of this dialog, so after its OK basicTools() and the
    // other getters return the new values at once, and opening it again starts from them. The
    // members outlive pref, which exists only during this slot.
    FilePref pref(&m_basicTools, &m_panelsOff, &m_fullscreen, &m_imageMapFontSize, m_basicToolsEditable,
                  m_panelsOffEditable, m_fullscreenEditable, m_imageMapFontSizeEditable, this);
    execDialogOnStack(&pref);
}

void FileProp::on_butUpdatedToday_clicked()
{
    // The store keeps its times as SQLite's datetime('now') writes them.
    m_updatedOnText = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The label shows the same UTC text that updatedOnText() returns, so around midnight its date
    // can differ from the local one. setUpdated() changes only the label and leaves
    // m_updatedOnText alone.
    ui->labelUpdated->setText(m_updatedOnText);
}

} // namespace zt
