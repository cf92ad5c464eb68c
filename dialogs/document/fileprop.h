#pragma once
// "Vlastnosti souboru": the properties of a document as values only. Its name
// and description, the page size (a preset or a free size), the number of the
// first printed page, double pages, four optional page background colours, the
// associated workbook, the publication and update times, and through
// "Předvolby" four per-document preferences. The main window fills it, runs it
// and writes back what the user changed; the dialog touches no database.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QCheckBox;
class QToolButton;
class QWidget;

namespace zt {

class Ui_FileProp {
public:
    QWidget *verticalLayoutWidget;
    QLabel *label_5;
    QLineEdit *docName;
    QLabel *label_2;
    QPlainTextEdit *docDesc;
    QLabel *label_6;
    QComboBox *docResolution;
    QSpinBox *docWidth;
    QLabel *label_3;
    QSpinBox *docHeight;
    QLabel *label;
    QSpinBox *startPage;
    QCheckBox *docDblPg;
    QLabel *label_9;
    QPushButton *selBgCol1;
    QPushButton *selBgCol2;
    QPushButton *selBgCol3;
    QPushButton *selBgCol4;
    QLabel *label_4;
    QLineEdit *assocZTFile;
    QPushButton *butSettings;
    QLabel *label_8;
    QLabel *labelPublished;
    QLabel *label_7;
    QLabel *labelUpdated;
    QPushButton *butUpdatedToday;
    QWidget *horizontalLayoutWidget;
    QToolButton *keybButton;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog);
};

class FileProp : public QDialog {
    Q_OBJECT
public:
    explicit FileProp(QWidget *parent = nullptr);
    ~FileProp() override;

    void setName(const QString &text);
    QString name() const;
    void setDescription(const QString &text);
    QString description() const;
    void setWidth(int width);
    int width() const;
    void setHeight(int height);
    int height() const;
    void setDoublePages(bool on);
    bool doublePages() const;
    // A value outside the box's range widens the range first.
    void setStartPage(int number);
    int startPage() const;
    void setAssocFile(const QString &text);
    QString assocFile() const;
    // The background colour text: four "#aarrggbb" fields at the character
    // positions 0, 9, 18 and 27, for the pages of the types 3 to 6. A missing
    // or unreadable field leaves its button white.
    void setBgColors(const QString &text);
    QString bgColors() const { return m_bgColors; }
    // 0 "Nízké" (800 x 600), 1 "Vysoké" (1600 x 1200), 2 "Jiné"; the size
    // boxes are enabled for 2 only and keep their values.
    void setResolutionIndex(int index);
    // The author's display name and the time; an empty author keeps
    // "Zatím nevypublikován", an empty time "Zatím neaktualizován".
    void setPublished(const QString &author, const QString &time);
    void setUpdated(const QString &time);
    void hideUpdatedTodayButton();

    void setBasicTools(bool checked, bool editable);
    bool basicTools() const { return m_basicTools; }
    void setPanelsOff(bool checked, bool editable);
    bool panelsOff() const { return m_panelsOff; }
    void setFullscreen(bool checked, bool editable);
    bool fullscreen() const { return m_fullscreen; }
    void setImageMapFontSize(int size, bool editable);
    int imageMapFontSize() const { return m_imageMapFontSize; }
    // The update time " Nastavit na dnes " left ("yyyy-MM-dd HH:mm:ss", UTC
    // as the store's own times); empty while the button was not used.
    QString updatedOnText() const { return m_updatedOnText; }

    Ui_FileProp *form() const { return ui; }

    // Which preset a document of that size shows.
    static int resolutionIndexFor(int width, int height);

protected:
    bool event(QEvent *event) override;

private slots:
    void on_docResolution_activated(int index);
    void slot_selBgCol();
    void on_butSettings_clicked();
    void on_butUpdatedToday_clicked();

private:
    Ui_FileProp *ui;
    HelpPageFilter m_help;
    QString m_bgColors;
    bool m_basicTools = false;
    bool m_basicToolsEditable = false;
    bool m_panelsOff = false;
    bool m_panelsOffEditable = false;
    bool m_fullscreen = false;
    bool m_fullscreenEditable = false;
    int m_imageMapFontSize = 30;
    bool m_imageMapFontSizeEditable = false;
    QString m_updatedOnText;
};

} // namespace zt
