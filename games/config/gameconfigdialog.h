#pragma once
// The frame every game configurator stands on: its help page, the path of its
// configuration file in the game folder, the loading with the common messages,
// and the storing through a whole-file replace.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QDir>
#include <functional>

class QTabWidget;
class QToolButton;
class QXmlStreamReader;

namespace zt {

class GameConfigDialog : public QDialog {
    Q_OBJECT
public:
    // The game number names the help page "pages/insgame<N>cfg.html" and the
    // file "game<N>_config.xml" in the folder.
    GameConfigDialog(int game, const QDir &gameFolder, QWidget *parent);

    const QString &configPath() const { return m_path; }
    int gameNumber() const { return m_game; }

    // Reads the file into the widgets. A file that cannot be opened, or one of
    // more than a few megabytes, shows "Konfiguraci se nepodařilo načíst." and
    // changes nothing; a file read only in part says so with the place of the
    // fault. False in both cases; OK then asks before it writes over the file.
    bool loadConfig();

    // Writes configXml() whole or not at all; false with the write message.
    bool saveConfig();

    // The whole text of the file.
    virtual QString configXml() const = 0;

    // The largest configuration that is read.
    static constexpr qint64 maxConfigSize = 4 * 1024 * 1024;

protected:
    // The game's reader over the frame's loop: called with an empty end name
    // for the document, and with "game" for the root's children.
    virtual void readConfigElement(QXmlStreamReader &reader, const QString &endName) = 0;

    // Stores, and accepts only when the file was written. Over a file that
    // is there but was not read whole it first asks "Přepsat konfiguraci?";
    // "Ne" leaves the file and the dialog as they are.
    void storeAndAccept();

    bool event(QEvent *event) override;

private:
    int m_game;
    HelpPageFilter m_help;
    QString m_path;
    bool m_readInPart = false;
};

// The "+" in a corner of a configurator's tab widget (levels, texts): a click
// runs add, which appends a last tab; the tab in front and the keyboard focus
// stay as they were.
QToolButton *addNewTabButton(QTabWidget *tabs, const QString &toolTip, const std::function<void()> &add,
                             Qt::Corner corner = Qt::TopLeftCorner);

// The message of a configuration that cannot be read (with the soft hyphen of
// "načí-st").
QString gameConfigLoadMessage();

} // namespace zt
