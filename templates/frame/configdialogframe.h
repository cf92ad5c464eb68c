#pragma once
// What every exercise configurator dialog stands on: the exercise folder and
// its configuration path, the help page, the preview in the program's browser
// through the local server, saving, and the choosers of pictures, sounds,
// fonts and colours that put their results into the dialog's fields.
//
// A template's dialog derives from it, builds its form, and gives its text in
// buildConfigXml. Saving writes the file and accepts only when the file was
// written; after a failed write the dialog stays open.

#include "common/dialogs/helppagefilter.h"
#include "templates/frame/configwrite.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QString>
#include <functional>

class QFont;
class QLineEdit;
class QPushButton;
class QToolButton;
class QUrl;

namespace zt {

class ConfigDialogFrame : public QDialog {
    Q_OBJECT
public:
    // kind: the template's player folder ("tmpl13"); configFileName:
    // "tmpl13_sample.xml"; helpPage: "pages/instmpl13cfg.html".
    ConfigDialogFrame(bool home, const QString &exerciseFolder, const QString &playerPage, const QString &kind,
                      const QString &configFileName, const QString &helpPage, QWidget *parent);
    ~ConfigDialogFrame() override;

    // The whole configuration text into text; false when building failed.
    virtual bool buildConfigXml(QString &text) = 0;
    // Builds and writes the file, reporting a failure.
    virtual bool writeConfigFile();

    const QString &configPath() const { return m_configPath; }
    const QDir &exerciseDir() const { return m_exerciseDir; }
    // The preview address: the relative folder with "/" separators and one
    // "/" before the player page, on the local server under the template's kind.
    QString previewAddress() const;

    // Test seam: receives what the preview would show in the browser window.
    static void setPreviewShowerForTest(const std::function<void(const QUrl &, QWidget *)> &shower);
    static QString imageFilter();
    static QString soundFilter();

protected:
    bool event(QEvent *event) override;

    // Writes the file and shows the exercise in the browser window; with
    // setPreviewAfterWrittenFile the window opens only when the file was written.
    void preview();
    void setPreviewAfterWrittenFile() { m_previewAfterWritten = true; }
    // Writes the file; accepts only when it was written.
    void save();
    // The template's own write-failure box: its text ("%1" the path, "%2" the
    // reason) in place of the frame's, and a critical box in place of a warning.
    void setWriteFailure(const QString &text, bool critical)
    {
        m_writeFailure.text = text;
        m_writeFailure.critical = critical;
    }
    void setWriteFailureCritical() { m_writeFailure.critical = true; }
    // "Zrušit" for the template's button row: closes the dialog rejected,
    // writing nothing.
    QPushButton *makeCancelButton();
    // The keyboard button (hidden outside tablet mode) and the preview button
    // (disabled in tablet mode, unless the template keeps it).
    void setupFrameButtons(QToolButton *keyboard, QPushButton *previewButton, bool previewInTablet = false);

    // A file chosen by the user, empty when cancelled; lastFolder receives the
    // chosen file's folder.
    QString chooseFile(const QString &title, QString &lastFolder, const QString &filter);
    // The picture chooser: importImage into the exercise folder (at most
    // 1600 x 1200, proportions kept); the field gets the result, empty when the
    // picture was not taken. Nothing changes when cancelled.
    void choosePictureInto(QLineEdit *field, const QString &title, const QString &filter);
    // The sound chooser: importFileRelative with the kind "audio".
    void chooseSoundInto(QLineEdit *field);
    // The colour dialog over the stored colour; a chosen colour goes through the setter.
    void chooseColour(const QColor &current, const QString &title, const std::function<void(const QColor &)> &set);

public:
    // The "Zrušit" of every configurator, this frame's and the games': named
    // "btnCancel", no default, closing the dialog rejected.
    static QPushButton *cancelButtonFor(QDialog *dialog);
    // Stores a valid colour and shows it on the swatch; ignores an invalid one.
    static void showSwatch(QPushButton *swatch, QColor &stored, const QColor &colour);

private:
    HelpPageFilter m_help;
    bool m_home;
    QString m_relativeFolder;
    QDir m_exerciseDir;
    QString m_exercisePath;
    QString m_playerPage;
    QString m_kind;
    QString m_configPath;
    ConfigWriteFailure m_writeFailure;
    bool m_previewAfterWritten = false;
};

} // namespace zt
