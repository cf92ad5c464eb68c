#pragma once
// "Konfigurátor doplňovacího cvičení": the configurator of the fill-in
// exercise. The teacher writes the text, marks words as gaps with their
// choices or generates arithmetic examples, and sets the mode ("Volby",
// "Doplňování", "Rolety"), the backgrounds, the heading and the task.

#include "templates/frame/configdialogframe.h"
#include "templates/gaps/tmpl2config.h"

class QCheckBox;
class QComboBox;
class QTextEdit;

namespace zt {

class Tmpl2GapEditor;

class Tmpl2Dialog : public ConfigDialogFrame {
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
    // A valid colour becomes the task colour; an invalid one is ignored.
    void setTodoCol(const QColor &colour);

private slots:
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selBgExerciseImg_clicked();
    void on_clearBgExerciseImg_clicked();
    void on_selBgExerciseCol_clicked();
    void on_saveButton_clicked();
    void on_prevButton_clicked();
    void on_mode_currentIndexChanged(int index);

private:
    void setupForm();
    void readConfigFile();
    void enableSaving(bool on);

    Tmpl2GapEditor *m_gaps = nullptr;
    QFont m_hdrFont;
    QColor m_hdrCol;
    QFont m_todoFont;
    QColor m_todoCol;
    QColor m_bgCol;
    QColor m_bgExerciseCol;
    // The file was there but not read whole: OK asks before writing over it.
    bool m_readFailed = false;

    QLineEdit *bgImg = nullptr;
    QPushButton *selBgCol = nullptr;
    QCheckBox *cbConfirm = nullptr;
    QComboBox *mode = nullptr;
    QLineEdit *bgExerciseImg = nullptr;
    QPushButton *selBgExerciseCol = nullptr;
    QComboBox *fontSize = nullptr;
    QLineEdit *hdrText = nullptr;
    QPushButton *selHdrCol = nullptr;
    QLineEdit *todoText = nullptr;
    QPushButton *selTodoCol = nullptr;
    QTextEdit *textEdit = nullptr;
    QPushButton *zadatButton = nullptr;
    QPushButton *zrusitButton = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *saveButton = nullptr;
};

} // namespace zt
