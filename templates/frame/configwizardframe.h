#pragma once
// What every exercise configurator wizard stands on: the exercise folder and
// its configuration path, the jump over one page with "Jen základní volby",
// writing the file on Finish and, with "Zobrazit v konfigurátoru", running the
// template's dialog on the folder just written. The shared pages (First, Name,
// Optional, Last) are in wizardpages.h.

#include "templates/frame/configwrite.h"

#include <QDir>
#include <QString>
#include <QWizard>
#include <functional>

class QDialog;

namespace zt {

class ConfigWizardFrame : public QWizard {
    Q_OBJECT
public:
    ConfigWizardFrame(bool home, const QString &exerciseFolder, const QString &playerPage,
                      const QString &configFileName, QWidget *parent);

    // The whole configuration text into text; false when building failed.
    virtual bool buildConfigXml(QString &text) = 0;
    virtual bool writeConfigFile();

    int nextId() const override;
    // Writes the file (staying open when that failed), runs the dialog when
    // "showConf" is set, whatever it returns, and closes with Accepted.
    void accept() override;

    const QDir &exerciseDir() const { return m_exerciseDir; }
    const QString &configPath() const { return m_configPath; }
    bool homeMode() const { return m_home; }
    const QString &relativeFolder() const { return m_relativeFolder; }
    const QString &playerPage() const { return m_playerPage; }

protected:
    // The template's own write-failure box: its text ("%1" the path, "%2" the
    // reason) in place of the frame's, and a critical box in place of a warning.
    void setWriteFailure(const QString &text, bool critical)
    {
        m_writeFailure.text = text;
        m_writeFailure.critical = critical;
    }
    void setWriteFailureCritical() { m_writeFailure.critical = true; }
    // With "showAll" unset, Next on page from goes to page to.
    void setJump(int from, int to);
    // The template's configurator dialog on this wizard's folder, parent the wizard.
    virtual QDialog *createConfigurator() = 0;
    // The page that collects one entry of a list each time it is left with
    // Next (the crossword's words, the hangman's questions): arriving on it
    // from namePage starts the list afresh (restart); arriving back on it
    // from a later page drops the entry collected when it was left
    // (dropLast), since Next collects it again.
    void setCollectingPage(int page, int namePage, const std::function<void()> &restart,
                           const std::function<void()> &dropLast);
    // Back to the collecting page for the next entry, the one collected kept.
    void backForNextEntry();

private:
    // At least 600 pixels wide, and as wide as the shown page needs.
    void fitCurrentPage();

    bool m_home;
    QString m_relativeFolder;
    QDir m_exerciseDir;
    QString m_configPath;
    QString m_playerPage;
    int m_jumpFrom = -1;
    int m_jumpTo = -1;
    int m_collectingPage = -1;
    int m_namePage = -1;
    int m_previousId = -1;
    bool m_backForNext = false;
    ConfigWriteFailure m_writeFailure;
    std::function<void()> m_restart;
    std::function<void()> m_dropLast;
};

} // namespace zt
