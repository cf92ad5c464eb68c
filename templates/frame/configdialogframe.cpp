/*
 * Gives the exercise configurators their shared frame: paths, writing the configuration, preview,
 * file and colour choosers. The constructor derives the paths once from the home flag and folder;
 * save and preview both go through writeConfigFile, which takes its text from buildConfigXml. The
 * choosers put imported names into the line edits they are given.
 */
#include "templates/frame/configdialogframe.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/openfiles.h"
#include "config/prefs.h"
#include "templates/frame/configchooser.h"
#include "dialogs/dialogwindowhost.h"
#include "templates/frame/configwrite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace zt {

namespace {

// One variable serves all configurators; while it is empty, preview opens the browser.
std::function<void(const QUrl &, QWidget *)> configdialogPreviewShower;

} // namespace

ConfigDialogFrame::ConfigDialogFrame(bool home, const QString &exerciseFolder, const QString &playerPage,
                                     const QString &kind, const QString &configFileName, const QString &helpPage,
                                     QWidget *parent)
    : QDialog(parent), m_help(helpPage), m_home(home), m_relativeFolder(exerciseFolder), m_playerPage(playerPage),
      m_kind(kind)
{
    m_exerciseDir = QDir(configExerciseFolder(home, exerciseFolder));
    // The path ends with a separator, so a file name can be appended directly, as the next line
    // does.
    m_exercisePath = m_exerciseDir.path() + QDir::separator();
    m_configPath = m_exercisePath + configFileName;
}

ConfigDialogFrame::~ConfigDialogFrame() = default;

void ConfigDialogFrame::setPreviewShowerForTest(const std::function<void(const QUrl &, QWidget *)> &shower)
{
    configdialogPreviewShower = shower;
}

QString ConfigDialogFrame::imageFilter()
{
    return QCoreApplication::translate("zt::ConfigDialogFrame", "Obrázky (*.png *.PNG *.jpg *.JPG)");
}

QString ConfigDialogFrame::soundFilter()
{
    return QCoreApplication::translate("zt::ConfigDialogFrame", "Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
}

bool ConfigDialogFrame::writeConfigFile()
{
    return writeConfigText(
        this, m_configPath, [this](QString &text) { return buildConfigXml(text); }, m_writeFailure);
}

QString ConfigDialogFrame::previewAddress() const
{
    // The address needs forward slashes and exactly one before the page: folder a\b with
    // tmpl12.html becomes a/b/tmpl12.html. Without a folder there is no address.
    QString path = m_relativeFolder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return QString();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += m_playerPage;
    return localServerUrl(m_home ? 1 : 0, m_kind, path);
}

bool ConfigDialogFrame::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void ConfigDialogFrame::preview()
{
    // The file is written on every preview, since the call stands left of the &&. A failed write
    // stops the preview only when m_previewAfterWritten is set.
    if (!writeConfigFile() && m_previewAfterWritten)
        return;
    QString path = m_relativeFolder;
    if (path.isEmpty())
        return;
    const QUrl address(previewAddress());
    if (configdialogPreviewShower)
        configdialogPreviewShower(address, this);
    else
        execBrowser(address, this);
}

void ConfigDialogFrame::save()
{
    // The dialog is accepted only after a successful write; on failure it stays open with the
    // user's input.
    if (writeConfigFile())
        accept();
}

QPushButton *ConfigDialogFrame::makeCancelButton()
{
    return cancelButtonFor(this);
}

QPushButton *ConfigDialogFrame::cancelButtonFor(QDialog *dialog)
{
    auto *cancel = new QPushButton(QCoreApplication::translate("zt::ConfigDialogFrame", "Zrušit"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Buttons in a QDialog are auto-default, so without this Enter could press Cancel and discard
    // the input.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cancel;
}

void ConfigDialogFrame::setupFrameButtons(QToolButton *keyboard, QPushButton *previewButton, bool previewInTablet)
{
    if (keyboard)
        setupDialogKeybButton(keyboard, false);
    // Preview is switched off only when the tablet preference is set and the caller has not
    // allowed it there. Either button may be null.
    if (previewButton && !previewInTablet && prefs().flag(PrefTabletOpt))
        previewButton->setEnabled(false);
}

QString ConfigDialogFrame::chooseFile(const QString &title, QString &lastFolder, const QString &filter)
{
    return chooseConfigFile(this, title, lastFolder, filter);
}

void ConfigDialogFrame::choosePictureInto(QLineEdit *field, const QString &title, const QString &filter)
{
    const QString chosen = chooseFile(title, lastImageFolder(), filter);
    if (chosen.isEmpty())
        return;
    field->setText(importImage(chosen, m_exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void ConfigDialogFrame::chooseSoundInto(QLineEdit *field)
{
    const QString chosen =
        chooseFile(QCoreApplication::translate("zt::ConfigDialogFrame", "Zvol zvuk"), lastAudioFolder(), soundFilter());
    if (chosen.isEmpty())
        return;
    field->setText(importFileRelative(chosen, m_exerciseDir, QStringLiteral("audio")));
}

// The result is passed on unchecked, so the set function has to cope with an invalid colour, as
// showSwatch does.
void ConfigDialogFrame::chooseColour(const QColor &current, const QString &title,
                                     const std::function<void(const QColor &)> &set)
{
    set(modalGetColor(current, this, title));
}

void ConfigDialogFrame::showSwatch(QPushButton *swatch, QColor &stored, const QColor &colour)
{
    // Qt's colour dialog reports Cancel as an invalid colour; the stored value and the swatch then
    // stay as they were.
    if (!colour.isValid())
        return;
    stored = colour;
    // name() gives the #rrggbb form, so red becomes "background: #ff0000". With a null swatch only
    // the value is stored.
    if (swatch)
        swatch->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

} // namespace zt
