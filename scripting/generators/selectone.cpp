/*
 * Builds a dialog that writes a group of text items acting as a switch. The look is held in one
 * Settings object shared by all dialogs of the process, which the colour, font and placement
 * controls change at once. Generating takes two passes inside one GeneratorRun: first a text row
 * is inserted for each filled choice, then each row gets a script naming all the ids. A failure in
 * either pass takes back the whole group.
 */
#include "scripting/generators/selectone.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scripting/generators/generatorrun.h"
#include "scripting/generators/generatorwindowhost.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The width of a choice's text item, and the step between choices side by side.
const int selectoneItemWidth = 100;

// name() gives the colour as #rrggbb, without its alpha.
QString selectoneButtonStyle(const QColor &colour)
{
    return QLatin1String("background-color:") + colour.name();
}

QPushButton *selectoneSmallButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMaximumSize(26, 26);
    // A click on one of these buttons leaves the keyboard focus where it was, for example in a
    // choice field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

SelectOne::Settings &SelectOne::settings()
{
    // Made at the first call, not at program start: the default font asks QGuiApplication for its
    // font, so the application should exist by then.
    static Settings shared;
    return shared;
}

SelectOne::SelectOne(QWidget *parent)
    : QDialog(parent), helpPage(QStringLiteral("pages/insgen.html#selectone"))
{
    setWindowTitle(tr("Přepínač"));
    resize(359, 335);
    auto *layout = new QVBoxLayout(this);
    auto *choices = new QGridLayout;
    // The choice radios and the placement radios share the dialog as parent. Without separate
    // groups all six would exclude one another, and picking a placement would clear the marked
    // choice.
    auto *choicesGroup = new QButtonGroup(this);
    choicesGroup->setObjectName(QStringLiteral("choicesButtonGroup"));
    for (int i = 0; i < 4; ++i) {
        // Object names count from 1 and the arrays from 0: choice1 is m_choices[0].
        const QString n = QString::number(i + 1);
        m_radios[i] = new QRadioButton(tr("Volba %1:").arg(i + 1), this);
        m_radios[i]->setObjectName(QStringLiteral("choiceRadio") + n);
        choicesGroup->addButton(m_radios[i]);
        m_choices[i] = new QLineEdit(this);
        m_choices[i]->setObjectName(QStringLiteral("choice") + n);
        choices->addWidget(m_radios[i], i, 0);
        choices->addWidget(m_choices[i], i, 1);
    }
    m_radios[0]->setChecked(true);
    layout->addLayout(choices);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *look = new QGridLayout;
    m_activeButton = selectoneSmallButton(QStringLiteral("activeColorButton"), this);
    auto *activeLabel = new QLabel(tr("Barva označené položky"), this);
    activeLabel->setObjectName(QStringLiteral("activeColorLabel"));
    activeLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_inactiveButton = selectoneSmallButton(QStringLiteral("inactiveColorButton"), this);
    auto *inactiveLabel = new QLabel(tr("Barva neoznačené položky"), this);
    inactiveLabel->setObjectName(QStringLiteral("inactiveColorLabel"));
    inactiveLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *fontButton = selectoneSmallButton(QStringLiteral("selectFontButton"), this);
    fontButton->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/text.png")));
    m_fontLabel = new QLabel(tr("<i>Font položek</i>"), this);
    m_fontLabel->setObjectName(QStringLiteral("selectFontLabel"));
    m_fontLabel->setTextFormat(Qt::RichText);
    look->addWidget(m_activeButton, 0, 0);
    look->addWidget(activeLabel, 0, 1);
    look->addWidget(m_inactiveButton, 1, 0);
    look->addWidget(inactiveLabel, 1, 1);
    look->addWidget(fontButton, 2, 0);
    look->addWidget(m_fontLabel, 2, 1);
    layout->addLayout(look);

    auto *placement = new QHBoxLayout;
    auto *placementLabel = new QLabel(tr("Generovat:"), this);
    placementLabel->setObjectName(QStringLiteral("label"));
    placementLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *positionGroup = new QButtonGroup(this);
    positionGroup->setObjectName(QStringLiteral("positionButtonGroup"));
    m_nextTo = new QRadioButton(tr("vedle sebe"), this);
    m_nextTo->setObjectName(QStringLiteral("nextToRadio"));
    m_below = new QRadioButton(tr("pod sebe"), this);
    m_below->setObjectName(QStringLiteral("belowRadio"));
    positionGroup->addButton(m_nextTo);
    positionGroup->addButton(m_below);
    placement->addWidget(placementLabel);
    placement->addWidget(m_nextTo);
    placement->addWidget(m_below);
    layout->addLayout(placement);
    auto *line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("line_2"));
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line2);

    auto *bottom = new QHBoxLayout;
    auto *keyb = new QToolButton(this);
    keyb->setObjectName(QStringLiteral("keybButton"));
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_generateButton = new QPushButton(tr("Generuj"), this);
    m_generateButton->setObjectName(QStringLiteral("generateButton"));
    // Stays off until slot_choicesTextChanged() finds two filled choices.
    m_generateButton->setEnabled(false);
    m_generateButton->setDefault(true);
    bottom->addStretch();
    bottom->addWidget(keyb);
    bottom->addWidget(cancel);
    bottom->addWidget(m_generateButton);
    layout->addLayout(bottom);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setupGeneratorKeybButton(keyb);
    const Settings &s = settings();
    m_activeButton->setStyleSheet(selectoneButtonStyle(s.active));
    m_inactiveButton->setStyleSheet(selectoneButtonStyle(s.inactive));
    updateFontLabel();
    // The stored placement is shown before the toggled signal is connected, so that setting up the
    // radios does not write to the settings.
    if (s.below)
        m_below->setChecked(true);
    else
        m_nextTo->setChecked(true);
    // One connection covers both radios: they exclude each other, so choosing m_nextTo unchecks
    // m_below and the slot gets false.
    connect(m_below, &QRadioButton::toggled, this, &SelectOne::slot_belowRadioToggled);
    for (QLineEdit *edit : m_choices)
        connect(edit, &QLineEdit::textChanged, this, &SelectOne::slot_choicesTextChanged);
    // Connects the on_..._clicked slots by the object names of the buttons; renaming a button or
    // its slot alone breaks the link. The slot_ methods do not fit that pattern and are connected
    // by hand above.
    QMetaObject::connectSlotsByName(this);
}

bool SelectOne::event(QEvent *event)
{
    helpPage.handleEvent(event);
    return QDialog::event(event);
}

// Gives a text such as "Arial, 12pt, bold" in italics. The tests for bold and italic are the same
// as in itemHtml(), so the label tells what the items will look like; change both together.
void SelectOne::updateFontLabel()
{
    const QFont &font = settings().font;
    QString text = QLatin1String("<i>") + font.family() + QLatin1String(", ")
                   + QString::number(font.pointSize()) + QLatin1String("pt");
    if (font.weight() > 57)
        text += QLatin1String(", bold");
    if (font.style() != QFont::StyleNormal)
        text += QLatin1String(", italic");
    m_fontLabel->setText(text + QLatin1String("</i>"));
}

void SelectOne::on_activeColorButton_clicked()
{
    const QColor colour = modalGetColor(settings().active, this, tr("Vyberte barvu aktivní položky."));
    // An invalid colour means that none was chosen; the setting and the button stay as they were.
    if (!colour.isValid())
        return;
    // Takes effect for the whole process right away, so cancelling the dialog later does not bring
    // the old colour back.
    settings().active = colour;
    m_activeButton->setStyleSheet(selectoneButtonStyle(colour));
}

void SelectOne::on_inactiveColorButton_clicked()
{
    const QColor colour = modalGetColor(settings().inactive, this, tr("Vyberte barvu neaktivní položky."));
    if (!colour.isValid())
        return;
    settings().inactive = colour;
    m_inactiveButton->setStyleSheet(selectoneButtonStyle(colour));
}

void SelectOne::on_selectFontButton_clicked()
{
    chooseFont(settings().font, this, true, true, false, false);
    // Rebuilt from the settings in any case; with an unchanged font the text stays the same.
    updateFontLabel();
}

void SelectOne::slot_belowRadioToggled(bool checked)
{
    settings().below = checked;
}

void SelectOne::slot_choicesTextChanged()
{
    // A switch needs at least two choices. Only emptiness is tested, so a field holding a blank
    // counts as filled.
    int filled = 0;
    for (const QLineEdit *edit : m_choices)
        if (!edit->text().isEmpty())
            ++filled;
    m_generateButton->setEnabled(filled >= 2);
}

QString SelectOne::itemHtml(const QString &text, bool active, const Settings &s)
{
    // The three values go in through one arg() call, which does not look for place markers inside
    // the inserted values.
    QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=UTF-8\"></head><body><div style=\"text-align: center; "
                                  "background-color: %1; font-family: %2; font-size: %3pt; ")
                       .arg((active ? s.active : s.inactive).name(), s.font.family(),
                            QString::number(s.font.pointSize()));
    if (s.font.weight() > 57)
        html += QLatin1String("font-weight: bold; ");
    if (s.font.style() != QFont::StyleNormal)
        html += QLatin1String("font-style: italic; ");
    // The choice's text is joined on after the arg() call, so a "%1" typed by the user stays as it
    // is. The text goes into the HTML as typed.
    return html + QLatin1String("\" >") + text + QLatin1String("</div></body></html>");
}

// k is a position in ids, not an id. With ids 10, 11, 12 and k = 1, the script gives 11 the active
// colour first, then 10 and 12 the inactive one.
QString SelectOne::itemScript(const QList<int> &ids, int k, const Settings &s)
{
    QString script = QStringLiteral("// Vygenerovano nastrojem Prepinac.\nq.setTextBgCol(%1, \"%2\");\n\n")
                         .arg(QString::number(ids.at(k)), s.active.name());
    for (int j = 0; j < ids.size(); ++j)
        if (j != k)
            script += QStringLiteral("q.setTextBgCol(%1, \"%2\");\n").arg(QString::number(ids.at(j)), s.inactive.name());
    return script;
}

void SelectOne::on_generateButton_clicked()
{
    // The loop looks at radios 3 down to 1 and leaves 0 when none of them is checked, so the first
    // choice is the fallback.
    int marked = 0;
    for (int i = 3; i > 0; --i) {
        if (m_radios[i]->isChecked()) {
            marked = i;
            break;
        }
    }
    // The marked choice must become an item; an empty one is skipped below, and the group would
    // start with no item in the active colour.
    if (m_choices[marked]->text().isEmpty()) {
        QMessageBox::warning(this, tr("Zvolena prázdná položka."), tr("Zvolte prosím vyplněnou položku."),
                             QMessageBox::Ok);
        return;
    }
    const Settings &s = settings();
    GeneratorRun run;
    ScrivoFile *document = run.document();
    if (!run.isOpen() || !document) {
        QMessageBox::critical(this, tr("Chyba"), tr("Nastala chyba při vkládání textové položky."));
        return;
    }
    // Holds filled choices only, so its positions can differ from the choice numbers: with choices
    // 1, 3 and 4 filled, the item of choice 3 is at index 1.
    QList<int> ids;
    int x = 0, y = 0;
    // An empty choice does not move the position, so no gap is left. Three filled choices land at
    // y = 0, 20, 40 one under another, or at x = 0, 100, 200 side by side.
    for (int i = 0; i < 4; ++i) {
        const QString text = m_choices[i]->text();
        if (text.isEmpty())
            continue;
        // A text item is laid out at its stored width (and grows to the
        // text's height): a choice 10 wide showed its text spilling out of
        // a background too narrow to see, so no choice looked marked. Each
        // item is as wide as one step of the side-by-side placement.
        FileItem row = FileItem::newRow(QStringLiteral("text"), QRect(x, y, selectoneItemWidth, 10),
                                        itemHtml(text, i == marked, s));
        row.layer = 200;
        row.visible = true;
        const int id = document->insertItem(row, -1);
        if (id < 1) {
            QMessageBox::critical(this, tr("Chyba"), tr("Nastala chyba při vkládání textové položky."));
            // Takes back the rows already inserted for earlier choices before the dialog closes.
            run.cancel();
            reject();
            return;
        }
        ids.append(id);
        if (s.below)
            y += 20;
        else
            x += selectoneItemWidth;
    }
    // A second pass is needed because each script names every id of the group, and the last id is
    // known only after the last insert.
    for (int k = 0; k < ids.size(); ++k) {
        if (!document->setItemScript(ids.at(k), itemScript(ids, k, s))) {
            // Removes the text rows too, as items without their scripts would not switch. The
            // dialog stays open with its texts, unlike after a failed insert.
            run.cancel();
            QMessageBox::critical(this, tr("Chyba"), tr("Dokument odmítl zápis skriptu přepínače."));
            return;
        }
    }
    if (!run.finish()) {
        QMessageBox::critical(this, tr("Chyba"), tr("Nastala chyba při vkládání textové položky."));
        return;
    }
    // The rows were written straight to the document, so the page is shown again to bring up their
    // items. Without a host the rows are still kept.
    if (GeneratorWindowHost *host = generatorWindowHost())
        host->showCurrentPage();
    accept();
}

} // namespace zt
