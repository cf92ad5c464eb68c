/*
 * Edits a copy of one level of the listening game in four card rows, so nothing reaches the
 * caller's level until it fetches the result with level(). The constructor builds the rows and
 * then fills them from the copy; setGameType afterwards adapts them to the kind of game. The radio
 * buttons for the card and hint types decide which file dialog a row's buttons open. Those buttons
 * carry their row number as a property, through which the shared slots find the fields to change.
 * Picked files are imported for the game folder, and the resulting text goes into the field.
 */
#include "games/listening/game5dialogedit.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/importimage.h"
#include "templates/frame/configchooser.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zt {

namespace {

// Holds the row's index in m_rows, 0 to 3, on the widgets whose slots call senderRow.
const char *const kGame5EditRowProperty = "game5";

QIcon game5editAudioIcon()
{
    return QIcon(QStringLiteral(":/general/resources/images/audio.png"));
}

QIcon game5editImageIcon()
{
    // Without a pixmap the button simply gets an empty icon.
    const QPixmap *pixmap = imageIconPixmap();
    return pixmap ? QIcon(*pixmap) : QIcon();
}

} // namespace

Game5DialogEdit::Game5DialogEdit(const Game5DialogLevel &level, const QDir &gameFolder, QWidget *parent)
    : QDialog(parent), m_ui(new Ui_Game5DialogEdit), m_folder(gameFolder), m_level(level)
{
    m_ui->setupUi(this);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return in a field means "OK": otherwise it would press the first button
    // of the dialog, "Zrušit", and drop the level just typed.
    m_ui->btnOk->setDefault(true);
    // The rows come before the type and hint buttons are checked below: the toggle slots of those
    // loop over m_rows and would find nothing to switch if it were still empty.
    for (int row = 0; row < 4; ++row)
        addCardRow(row);

    if (m_level.type == QLatin1String("text"))
        m_ui->rbText->setChecked(true);
    else if (m_level.type == QLatin1String("images"))
        m_ui->rbImages->setChecked(true);
    else if (m_level.type == QLatin1String("sounds"))
        m_ui->rbSounds->setChecked(true);

    // A level without a hint type (a new one) has neither checked: its hint
    // buttons show no icon and choose nothing until one is.
    if (m_level.hintType == QLatin1String("sounds"))
        m_ui->rbPlaySounds->setChecked(true);
    else if (m_level.hintType == QLatin1String("images"))
        m_ui->rbShowImages->setChecked(true);

    m_ui->text->setText(m_level.text);

    // Only the first four cards have rows; the others are gone once the
    // editor is accepted.
    for (int i = 0; i < m_rows.size() && i < m_level.cards.size(); ++i) {
        // Checking a correct card runs rowCorrectToggled at once, so loading a level whose second
        // card is correct leaves only the second row's hint enabled. The texts of the disabled
        // hints are kept.
        const Game5DialogCard &card = m_level.cards.at(i);
        const Game5DialogEditRow &row = m_rows.at(i);
        row.source->setText(card.source);
        row.hint->setText(card.hint);
        row.hintText->setText(card.hintText);
        if (card.correct)
            row.correct->setChecked(true);
    }
}

Game5DialogEdit::~Game5DialogEdit()
{
    // Frees only the struct of pointers; the row widgets are children of the dialog and are
    // destroyed with it.
    delete m_ui;
}

// Must be called with index 0, 1, 2 and so on: the row is appended to m_rows at the end, and the
// property set here has to equal its position there.
void Game5DialogEdit::addCardRow(int index)
{
    Game5DialogEditRow row;
    row.correct = new QRadioButton(this);
    row.correct->setObjectName(QStringLiteral("game5row_%1_correct").arg(index));
    row.correct->setProperty(kGame5EditRowProperty, index);
    m_ui->correctGroup->addButton(row.correct);

    row.source = new QLineEdit(this);
    row.source->setObjectName(QStringLiteral("game5row_%1_source").arg(index));
    row.sourceButton = new QPushButton(QStringLiteral("+"), this);
    row.sourceButton->setObjectName(QStringLiteral("game5row_%1_sourceButton").arg(index));
    row.sourceButton->setProperty(kGame5EditRowProperty, index);
    row.sourceButton->setMaximumSize(26, 26);
    // A level of texts fires no toggle of "Text" (it is checked from the
    // start), so the buttons begin as that type wants them.
    row.sourceButton->setEnabled(m_ui->rbImages->isChecked() || m_ui->rbSounds->isChecked());
    auto *reset = new QPushButton(this);
    reset->setObjectName(QStringLiteral("game5row_%1_reset").arg(index));
    reset->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    reset->setMaximumSize(26, 26);

    row.hint = new QLineEdit(this);
    row.hint->setObjectName(QStringLiteral("game5row_%1_hint").arg(index));
    row.hintButton = new QPushButton(this);
    row.hintButton->setObjectName(QStringLiteral("game5row_%1_hintButton").arg(index));
    row.hintButton->setProperty(kGame5EditRowProperty, index);
    row.hintButton->setMaximumSize(26, 26);
    if (m_ui->rbPlaySounds->isChecked())
        row.hintButton->setIcon(game5editAudioIcon());
    else if (m_ui->rbShowImages->isChecked())
        row.hintButton->setIcon(game5editImageIcon());

    row.hintText = new QLineEdit(this);
    row.hintText->setObjectName(QStringLiteral("game5row_%1_hintText").arg(index));

    connect(row.correct, &QRadioButton::toggled, this, &Game5DialogEdit::rowCorrectToggled);
    connect(row.sourceButton, &QPushButton::clicked, this, &Game5DialogEdit::rowImage);
    // Clears the card's source alone and leaves the hint. Wired straight to the field, this button
    // needs no row property.
    connect(reset, &QPushButton::clicked, row.source, &QLineEdit::clear);
    connect(row.hintButton, &QPushButton::clicked, this, &Game5DialogEdit::rowSound);

    auto *sourceLayout = new QHBoxLayout();
    sourceLayout->addWidget(row.source);
    sourceLayout->addWidget(row.sourceButton);
    sourceLayout->addWidget(reset);
    auto *hintLayout = new QHBoxLayout();
    hintLayout->addWidget(row.hint);
    hintLayout->addWidget(row.hintButton);
    // Card row 0 goes to grid row 1, leaving grid row 0 unused by the cards.
    m_ui->answerLayout->addWidget(row.correct, index + 1, 0);
    m_ui->answerLayout->addLayout(sourceLayout, index + 1, 1);
    m_ui->answerLayout->addLayout(hintLayout, index + 1, 2);
    m_ui->answerLayout->addWidget(row.hintText, index + 1, 3);
    m_rows << row;
}

void Game5DialogEdit::setGameType(const QString &type)
{
    if (type == QLatin1String("memory")) {
        // Checked first because its toggle enables the hints of all rows, which a correct card may
        // have limited to one. The unchecking that follows sends toggled(false), which
        // rowCorrectToggled ignores.
        m_ui->rbRandom->setChecked(true);
        for (const Game5DialogEditRow &row : qAsConst(m_rows)) {
            row.correct->setChecked(false);
            row.correct->hide();
        }
    } else if (type == QLatin1String("select")) {
        for (const Game5DialogEditRow &row : qAsConst(m_rows))
            row.correct->show();
    }
}

Game5DialogLevel Game5DialogEdit::level() const
{
    // Starting from the stored level keeps whatever the dialog has no field for; the cards are
    // dropped and rebuilt from the rows.
    Game5DialogLevel level = m_level;
    level.cards.clear();
    if (m_ui->rbSounds->isChecked())
        level.type = QStringLiteral("sounds");
    else if (m_ui->rbImages->isChecked())
        level.type = QStringLiteral("images");
    else
        level.type = QStringLiteral("text");
    // With neither hint button checked the level is given "images".
    level.hintType = m_ui->rbPlaySounds->isChecked() ? QStringLiteral("sounds") : QStringLiteral("images");
    level.text = m_ui->text->text();
    for (const Game5DialogEditRow &row : m_rows) {
        // A row without a source is left out even when its hint is filled in, and the gaps close:
        // sources in rows 0 and 2 give cards 0 and 1.
        if (row.source->text().isEmpty())
            continue;
        Game5DialogCard card;
        card.source = row.source->text();
        card.hint = row.hint->text();
        card.hintText = row.hintText->text();
        card.correct = row.correct->isChecked();
        level.cards << card;
    }
    return level;
}

void Game5DialogEdit::setSourceButtonsEnabled(bool enabled)
{
    for (const Game5DialogEditRow &row : qAsConst(m_rows))
        row.sourceButton->setEnabled(enabled);
}

void Game5DialogEdit::on_rbText_toggled(bool checked)
{
    // A change of type toggles two buttons, the one released and the one chosen. Only the chosen
    // one acts, so the order of the two signals does not matter.
    if (!checked)
        return;
    setSourceButtonsEnabled(false);
    m_ui->lbCardSource->setText(tr("Text karty"));
}

void Game5DialogEdit::on_rbImages_toggled(bool checked)
{
    if (!checked)
        return;
    setSourceButtonsEnabled(true);
    m_ui->lbCardSource->setText(tr("Obrázek karty"));
}

void Game5DialogEdit::on_rbSounds_toggled(bool checked)
{
    if (!checked)
        return;
    setSourceButtonsEnabled(true);
    m_ui->lbCardSource->setText(tr("Zvuk karty"));
}

void Game5DialogEdit::on_rbPlaySounds_toggled(bool checked)
{
    if (!checked)
        return;
    for (const Game5DialogEditRow &row : qAsConst(m_rows))
        row.hintButton->setIcon(game5editAudioIcon());
    m_ui->lbHintSource->setText(tr("Zvuk nápovědy"));
}

void Game5DialogEdit::on_rbShowImages_toggled(bool checked)
{
    if (!checked)
        return;
    for (const Game5DialogEditRow &row : qAsConst(m_rows))
        row.hintButton->setIcon(game5editImageIcon());
    m_ui->lbHintSource->setText(tr("Obrázek nápovědy"));
}

void Game5DialogEdit::on_rbRandom_toggled(bool checked)
{
    if (!checked)
        return;
    for (const Game5DialogEditRow &row : qAsConst(m_rows)) {
        row.hint->setEnabled(true);
        row.hintButton->setEnabled(true);
    }
}

void Game5DialogEdit::rowCorrectToggled(bool checked)
{
    if (!checked)
        return;
    // Should the row not be found, -1 matches no index and the loop disables every hint.
    const int chosen = senderRow();
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows.at(i).hint->setEnabled(i == chosen);
        m_rows.at(i).hintButton->setEnabled(i == chosen);
    }
}

int Game5DialogEdit::senderRow() const
{
    // sender() is set only while a slot runs on a signal; a direct call gives null and so -1. The
    // ok flag matters because a widget without the property converts to 0, which would pass for
    // the first row.
    const QObject *widget = sender();
    bool ok = false;
    const int row = widget ? widget->property(kGame5EditRowProperty).toInt(&ok) : -1;
    return ok && row >= 0 && row < m_rows.size() ? row : -1;
}

// The flag separates the two reasons for an empty result: false when the dialog was cancelled,
// true when a file was picked but its import gave nothing. It must not be null.
QString Game5DialogEdit::chooseImage(bool *chosen)
{
    const QString file = chooseConfigFile(this, tr("Zvol obrázek"), lastImageFolder(),
                                          tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    *chosen = !file.isEmpty();
    return *chosen ? importImage(file, m_folder, QSize(1600, 1200), Qt::KeepAspectRatio) : QString();
}

QString Game5DialogEdit::chooseSound(bool *chosen)
{
    const QString file = chooseConfigFile(this, tr("Zvol zvuk"), lastAudioFolder(),
                                          tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    *chosen = !file.isEmpty();
    return *chosen ? importFileRelative(file, m_folder, QStringLiteral("audio")) : QString();
}

// Serves both file types of a card, image and sound, by the checked type. With texts no dialog
// opens, chosen stays false and the field keeps its content.
void Game5DialogEdit::rowImage()
{
    const int row = senderRow();
    if (row < 0)
        return;
    bool chosen = false;
    QString stored;
    if (m_ui->rbImages->isChecked())
        stored = chooseImage(&chosen);
    else if (m_ui->rbSounds->isChecked())
        stored = chooseSound(&chosen);
    // The field takes what the import gives, also the empty text of a file
    // that could not be taken.
    if (chosen)
        m_rows.at(row).source->setText(stored);
}

void Game5DialogEdit::rowSound()
{
    const int row = senderRow();
    if (row < 0)
        return;
    bool chosen = false;
    QString stored;
    if (m_ui->rbPlaySounds->isChecked())
        stored = chooseSound(&chosen);
    else if (m_ui->rbShowImages->isChecked())
        stored = chooseImage(&chosen);
    // A cancelled dialog keeps the old hint, while a failed import empties it.
    if (chosen)
        m_rows.at(row).hint->setText(stored);
}

void Game5DialogEdit::on_btnOk_clicked()
{
    // The test is the one level() uses to keep a row, so an accepted editor yields at least one
    // card; a hint alone is not enough. Otherwise the message appears and the dialog stays open
    // with its input.
    for (const Game5DialogEditRow &row : qAsConst(m_rows)) {
        if (!row.source->text().isEmpty()) {
            accept();
            return;
        }
    }
    modalInformation(nullptr, tr("Chyba"), tr("Vyplňte alespoň jednu možnost."));
}

} // namespace zt
