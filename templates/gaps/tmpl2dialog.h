#pragma once
// "Konfigurátor doplňovacího cvičení": the configurator of the fill-in
// exercise. The teacher writes the text, marks words as gaps with their
// choices or generates arithmetic examples, and sets the mode ("Volby",
// "Doplňování", "Rolety"), the backgrounds, the heading and the task.

#include "templates/frame/configpagedialogframe.h"
#include "templates/gaps/tmpl2config.h"

class QCheckBox;
class QComboBox;
class QTextEdit;

namespace zt {

class Tmpl2GapEditor;

class Tmpl2Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl2Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl2Dialog() override;

    bool buildConfigXml(QString &text) override;
    // Builds and writes tmpl2_sample.xml, reporting a failure.
    bool writeConfigFile() override;

    // The dialog's settings and text as the file takes them.
    Tmpl2Config config() const;
    Tmpl2GapEditor *gapEditor() const { return m_gaps; }

private slots:
    void on_selBgExerciseImg_clicked();
    void on_clearBgExerciseImg_clicked();
    void on_selBgExerciseCol_clicked();
    void on_mode_currentIndexChanged(int index);

private:
    void setupForm();
    void readConfigFile();
    void enableSaving(bool on);

    Tmpl2GapEditor *m_gaps = nullptr;
    QColor m_bgExerciseCol;

    QCheckBox *cbConfirm = nullptr;
    QComboBox *mode = nullptr;
    QLineEdit *bgExerciseImg = nullptr;
    QPushButton *selBgExerciseCol = nullptr;
    QComboBox *fontSize = nullptr;
    QTextEdit *textEdit = nullptr;
    QPushButton *zadatButton = nullptr;
    QPushButton *zrusitButton = nullptr;
};

} // namespace zt
