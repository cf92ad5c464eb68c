#pragma once
// "Konfigurátor odkrývačky": the configurator of the uncover-picture exercise.
// The pictures and their descriptions live in two coupled lists, a row of each
// per picture; the grid, the numbering, the card back and the sound are single
// settings of the exercise.

#include "templates/frame/configpagedialogframe.h"
#include "templates/uncover/tmpl13config.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace zt {

class Tmpl13Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl13Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl13Dialog() override;

    bool buildConfigXml(QString &text) override;
    // Reads the file into the dialog; a failure is shown, and what was read stays.
    bool readConfigFile();

    // The dialog's settings as the file holds them.
    Tmpl13Config config() const;

protected:
    void showEvent(QShowEvent *event) override;
    // A file that did not read whole is written over, by "Náhled" or "OK",
    // only after "Přepsat konfiguraci?": the pictures after the place where
    // the reading stopped would be lost.
    bool mayPreview() override { return mayOverwrite(); }
    bool maySave() override { return mayOverwrite(); }

private slots:
    void on_selSoundOK_clicked();
    void on_clearSoundOK_clicked();
    void on_selRevImg_clicked();
    void on_clearRevImg_clicked();
    void on_butAdd_clicked();
    void on_butRemove_clicked();
    void on_listWidgetImages_itemSelectionChanged();
    void on_listWidgetTexts_itemSelectionChanged();
    void on_listWidgetTexts_itemDoubleClicked(QListWidgetItem *item);

private:
    void setupForm();
    void fillGridChoices();
    void applyConfig(const Tmpl13Config &config);
    void coupleSelection(QListWidget *changed, QListWidget *other);
    bool mayOverwrite();

    QString m_imageCaption;
    QString m_imageFilter;
    bool m_selectionGuard = false;

    QLineEdit *revImg = nullptr;
    QLineEdit *taskText = nullptr;
    QListWidget *listWidgetImages = nullptr;
    QListWidget *listWidgetTexts = nullptr;
    QPushButton *butRemove = nullptr;
    QComboBox *xDivideCBox = nullptr;
    QComboBox *yDivideCBox = nullptr;
    QComboBox *numberingCBox = nullptr;
    QCheckBox *checkBoxCollate = nullptr;
    QLineEdit *soundOK = nullptr;
};

} // namespace zt
