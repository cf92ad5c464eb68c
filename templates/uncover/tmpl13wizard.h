/*
 * Declares the uncover-picture wizard and the two pages it does not share with other wizards. Each
 * page hides its widgets behind const getters, and the wizard reads these when it builds the
 * configuration, so a new setting needs a widget, a getter and a line in buildConfigXml().
 */
#pragma once
// "Průvodce odkrývačkou": the uncover-picture exercise page by page. Pages 0
// First, 1 Name, 2 Images, 3 Optional, 4 Last; with "Jen základní volby" Next
// on Images goes to Last and the Optional page's initial values are written.

#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"
#include "templates/uncover/tmpl13config.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zt {

class Tmpl13WizardPageImages : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl13WizardPageImages(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QList<Tmpl13Picture> pictures() const;
    QString columns() const;
    QString rows() const;

private slots:
    void on_btnAdd_clicked();
    void on_btnRemove_clicked();
    void on_images_itemSelectionChanged();
    void on_texts_itemSelectionChanged();

private:
    void couple(QListWidget *changed, QListWidget *other);

    // Rows with the same index form one picture with its description, so a change of rows in one
    // list must be made in the other too.
    QListWidget *m_images = nullptr;
    QListWidget *m_texts = nullptr;
    QComboBox *m_columns = nullptr;
    QComboBox *m_rows = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    // Folder into which added pictures are imported.
    QDir m_folder;
    QString m_caption;
    QString m_filter;
    // True while couple() copies a selection; the signals raised by the copy are ignored
    // meanwhile.
    bool m_selectionGuard = false;
};

class Tmpl13WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl13WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QString cardBack() const;
    QString sound() const;
    bool numbered() const;
    bool ordered() const;

private slots:
    void on_btnBackLoad_clicked();
    void on_btnSndLoad_clicked();

private:
    QLineEdit *m_cardBack = nullptr;
    QLineEdit *m_sound = nullptr;
    // Index 0 means numbered.
    QComboBox *m_numbering = nullptr;
    QCheckBox *m_ordered = nullptr;
};

class Tmpl13Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl13Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);

    bool buildConfigXml(QString &text) override;

protected:
    QDialog *createConfigurator() override;

private:
    // Set once in the constructor. The wizard owns the pages after addPage(), so these pointers
    // are not deleted by hand.
    WizardPageName *m_name = nullptr;
    Tmpl13WizardPageImages *m_images = nullptr;
    Tmpl13WizardPageOptional *m_optional = nullptr;
};

} // namespace zt
