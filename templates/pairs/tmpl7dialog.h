#pragma once
// "Konfigurátor pexesa": the configurator of the pairs game. The pairs of
// cards are in the card table; the background, the card back, the centre
// picture of a square grid, the texts, the grid and the display length of a
// miss are single settings of the exercise.

#include "templates/frame/configpagedialogframe.h"
#include "templates/pairs/tmpl7config.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace zt {

class Tmpl7CardTable;

class Tmpl7Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl7Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl7Dialog() override;

    // The whole file text from the dialog's values.
    QString configXml() const;
    bool buildConfigXml(QString &text) override;
    // Writes the text of configXml to the file at path; a failure says
    // "Nemohu zapsat soubor …" and gives false.
    bool saveConfig(const QString &path);
    // saveConfig on the exercise's configuration path.
    bool writeConfigFile() override;
    // Reads the file into the dialog and its card table; every message is
    // shown, and what was read stays. False when reading stopped early.
    bool loadConfig();

    // The dialog's settings as the file holds them.
    Tmpl7Config config() const;
    Tmpl7CardTable *cardTable() const { return m_table; }

private slots:
    void on_selRevImg_clicked();
    void on_clearRevImg_clicked();
    void on_selRevCol_clicked();
    void on_selFixedImg_clicked();
    void on_clearFixedImg_clicked();
    void on_defaultCount_currentTextChanged(const QString &text);
    void on_slDelay_valueChanged(int value);
    void on_addButton_clicked();
    void on_editAllButton_clicked();

private:
    void setupForm();
    void applyConfig(const Tmpl7Config &config);

    Tmpl7CardTable *m_table = nullptr;
    QColor m_revColor;

    QComboBox *defaultCount = nullptr;
    QCheckBox *invMode = nullptr;
    QLineEdit *revImg = nullptr;
    QPushButton *selRevCol = nullptr;
    QLineEdit *fixedImg = nullptr;
    QPushButton *selFixedImg = nullptr;
    QPushButton *clearFixedImg = nullptr;
    QPushButton *selFixedCol = nullptr;
    QLineEdit *help = nullptr;
    QSlider *slDelay = nullptr;
    QLabel *lbDelay = nullptr;
    QPushButton *delButton = nullptr;
};

} // namespace zt
