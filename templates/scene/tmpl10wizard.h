#pragma once
// "Průvodce scénou": the scene exercise page by page. Pages 0 First, 1 Name,
// 2 Optional (background and playing mode), 3 the scene, 4 Last; with "Jen
// základní volby" Next on Name goes to the scene and the Optional page's
// initial values are written.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/scene/tmpl10config.h"

class QComboBox;
class QPushButton;

namespace zt {

class Tmpl10SceneEditor;

class Tmpl10WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl10WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    int mode() const;

private:
    QComboBox *m_mode = nullptr;
};

class Tmpl10WizardPageScene : public QWizardPage {
    Q_OBJECT
public:
    Tmpl10WizardPageScene(const QDir &exerciseFolder, Tmpl10WizardPageOptional *optional, QWidget *parent = nullptr);
    ~Tmpl10WizardPageScene() override;

    Tmpl10SceneEditor *editor() const { return m_editor; }
    // Rebuilds the scene's background from the Optional page.
    void initializePage() override;

private slots:
    void on_btnNewPath_clicked();
    void on_btnNewImage_clicked();
    void on_btnDelete_clicked();
    void on_btnHand_clicked();
    void on_butZoomPlus_clicked();
    void on_butZoomMinus_clicked();

private:
    QDir m_folder;
    Tmpl10WizardPageOptional *m_optional;
    Tmpl10SceneEditor *m_editor = nullptr;
};

class Tmpl10Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl10Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    bool writeConfigFile() override;
    Tmpl10WizardPageScene *scenePage() const { return m_scene; }

protected:
    QDialog *createConfigurator() override;

private:
    WizardPageName *m_name = nullptr;
    Tmpl10WizardPageOptional *m_optional = nullptr;
    Tmpl10WizardPageScene *m_scene = nullptr;
};

} // namespace zt
