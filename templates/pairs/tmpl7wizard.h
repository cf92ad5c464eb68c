#pragma once
// "Průvodce pexesem": the pairs game page by page on the shared wizard frame.
// Pages 0 First, 1 Name, 2 Images (the card table), 3 Optional (background,
// card back, grid, inverse mode), 4 Last; with "Jen základní volby" Next on
// Images goes to Last and the Optional page's initial values are written.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zt {

class Tmpl7CardTable;

class Tmpl7WizardPageImages : public QWizardPage {
    Q_OBJECT
public:
    Tmpl7WizardPageImages(const QDir &exerciseFolder, const QDir &documentFolder, QWidget *parent = nullptr);

    Tmpl7CardTable *cardTable() const { return m_table; }

private slots:
    void on_btnAdd_clicked();

private:
    Tmpl7CardTable *m_table = nullptr;
};

class Tmpl7WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl7WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QString back() const;
    const QColor &backColor() const { return m_backColor; }
    QString grid() const;
    bool inverse() const;

private slots:
    void on_btnBackLoad_clicked();
    void on_btnBackCol_clicked();

private:
    QLineEdit *m_back = nullptr;
    QColor m_backColor = Qt::white;
    QPushButton *m_backColorButton = nullptr;
    QComboBox *m_grid = nullptr;
    QCheckBox *m_inverse = nullptr;
};

class Tmpl7Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl7Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;
    // Writes the file; a failure says "Nemohu zapsat soubor …".
    bool writeConfigFile() override;
    Tmpl7WizardPageImages *imagesPage() const { return m_images; }

protected:
    QDialog *createConfigurator() override;

private:
    WizardPageName *m_name = nullptr;
    Tmpl7WizardPageImages *m_images = nullptr;
    Tmpl7WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
