/*
 * Keeps the editable settings of one reading game between its file and the form. Texts and check
 * boxes live in the widgets, while fonts, cover times and opacity live in members that the button
 * slots change through modal dialogs. Defaults go in first and a loaded file is laid over them;
 * configXml later collects both halves again.
 */
#include "games/reading/game4dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "games/caterpillar/game1choosers.h"
#include "games/reading/game4dialogsettings.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace zt {

const int Game4Dialog::defaultSpeeds[5] = {6000, 4000, 2600, 1500, 500};

// Loading comes last because the reader writes straight into the form and the header dialog, and
// because a time missing from the file, or not above zero, leaves the default set here.
Game4Dialog::Game4Dialog(const QDir &gameDir, QWidget *parent, bool load)
    : GameConfigDialog(4, gameDir, parent), m_ui(new Ui_Game4Dialog), m_gameDir(gameDir)
{
    m_ui->setupUi(this);
    m_header = new GameHeaderDialog(gameDir, this);
    m_wordFont = QStringLiteral("Times New Roman");
    m_headerFont = QFont(QStringLiteral("Times New Roman"), 48);
    for (int i = 0; i < 5; ++i)
        m_speeds[i] = defaultSpeeds[i];
    m_alpha = 255;
    if (load)
        loadConfig();
}

Game4Dialog::~Game4Dialog() = default;

int Game4Dialog::speed(int number) const
{
    return number >= 1 && number <= 5 ? m_speeds[number - 1] : 0;
}

// Numbers outside 1 to 5 are ignored, and speed() answers 0 for them; the time itself is not
// checked.
void Game4Dialog::setSpeed(int number, int milliseconds)
{
    if (number >= 1 && number <= 5)
        m_speeds[number - 1] = milliseconds;
}

void Game4Dialog::setAlpha(int alpha)
{
    m_alpha = qBound(0, alpha, 255);
}

void Game4Dialog::insertImageReference(const QString &storedPath)
{
    m_ui->text->textCursor().insertText(QStringLiteral("\\image ") + storedPath);
}

void Game4Dialog::on_btnOk_clicked()
{
    // A file that cannot be written keeps the dialog open.
    storeAndAccept();
}

void Game4Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game4Dialog::on_btnWordFont_clicked()
{
    // The chooser works on a temporary font, since only the family is kept and stored.
    QFont font(m_wordFont);
    if (chooseFont(font, this))
        m_wordFont = font.family();
}

void Game4Dialog::on_btnHeaderFont_clicked()
{
    chooseFont(m_headerFont, this);
}

void Game4Dialog::on_btnSettings_clicked()
{
    Game4DialogSettings settings(this);
    settings.setSpeeds(m_speeds[0], m_speeds[1], m_speeds[2], m_speeds[3], m_speeds[4]);
    settings.setAlpha(m_alpha);
    if (execModalDialog(&settings) != QDialog::Accepted)
        return;
    // Values come back only after OK, so a cancelled dialog changes nothing here.
    for (int i = 0; i < 5; ++i)
        m_speeds[i] = settings.speed(i + 1);
    setAlpha(settings.alpha());
}

void Game4Dialog::on_btnImage_clicked()
{
    // A picture that is not taken (no picture, or too large) inserts nothing.
    const QString stored = game1ChooseImageFile(this, m_gameDir, tr("Zvol obrázek pozadí"));
    if (!stored.isEmpty())
        insertImageReference(stored);
}

void Game4Dialog::on_btnHeader_clicked()
{
    // The box is ticked before the dialog opens and stays ticked however that dialog is closed.
    m_ui->cbShowHeader->setChecked(true);
    execModalDialog(m_header);
}

} // namespace zt
