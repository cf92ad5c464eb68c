#pragma once
// "Předvolby souboru": four per-document preferences of the document
// properties dialog (only the basic graphics tools, panels off, full screen and
// the largest font size of exercise-map results). It works on the values held
// by the dialog that opens it and writes them back only on OK; the font size is
// clamped into the spin box's range at once, even when the user then cancels.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zt {

class Ui_FilePref {
public:
    QCheckBox *cbBasicTools;
    QCheckBox *cbDontShowPanels;
    QCheckBox *cbFullscreen;
    QLabel *label;
    QSpinBox *sbImageMapFontPixelSize;
    QLabel *label_2;
    QPushButton *butOK;
    QPushButton *butCancel;

    void setupUi(QDialog *dialog);
};

class FilePref : public QDialog {
    Q_OBJECT
public:
    FilePref(bool *basicTools, bool *panelsOff, bool *fullscreen, int *imageMapFontSize, bool basicToolsEditable,
             bool panelsOffEditable, bool fullscreenEditable, bool imageMapFontSizeEditable,
             QWidget *parent = nullptr);
    ~FilePref() override;

    Ui_FilePref *form() const { return ui; }

private slots:
    void on_butOK_clicked();

private:
    Ui_FilePref *ui;
    bool *m_basicTools;
    bool *m_panelsOff;
    bool *m_fullscreen;
    int *m_imageMapFontSize;
};

} // namespace zt
