#pragma once
// "Kartička pexesa": one card of the pairs game, at the same time the record
// of its values and the dialog that edits them. The editor shows the stored
// values each time it opens; only applyEdits takes the form back into them.

#include "common/dialogs/helppagefilter.h"
#include "templates/pairs/tmpl7config.h"

#include <QDialog>
#include <QDir>
#include <QImage>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace zt {

class Tmpl7Card : public QDialog {
    Q_OBJECT
public:
    Tmpl7Card(const QDir &exerciseFolder, QWidget *parent);
    ~Tmpl7Card() override;

    // The stored values.
    Tmpl7CardValues values;

    // Copies the form into the stored values (after an accepted exec).
    void applyEdits();
    // Whether the font, text colour or background was picked in this run.
    bool fontChanged() const { return m_fontChanged; }
    bool textColorChanged() const { return m_textColorChanged; }
    bool backgroundColorChanged() const { return m_backgroundColorChanged; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_selTextFont_clicked();
    void on_selTextCol_clicked();
    void on_selBgCol_clicked();
    void on_selPicture_clicked();
    void on_clearPicture_clicked();
    void on_selSound_clicked();
    void on_clearSound_clicked();
    void on_selAnim_clicked();
    void on_clearAnim_clicked();

private:
    void setupForm();

    HelpPageFilter m_help;
    QDir m_folder;
    QFont m_font;
    QColor m_textColor;
    QColor m_backgroundColor;
    bool m_fontChanged = false;
    bool m_textColorChanged = false;
    bool m_backgroundColorChanged = false;

    QLineEdit *text = nullptr;
    QPushButton *selTextCol = nullptr;
    QPushButton *selBgCol = nullptr;
    QLineEdit *picFileName = nullptr;
    QLineEdit *soundFileName = nullptr;
    QLineEdit *animFileName = nullptr;
    QToolButton *keybButton = nullptr;
};

// The card's face at 320 x 320: the background colour, the picture fitted and
// centred, and the text on a half-transparent white band at the bottom. The
// picture is read from folderPath + picture only when that lies inside
// documentFolder; any other shows as no picture.
QImage tmpl7CardImage(const Tmpl7CardValues &card, const QString &folderPath, const QDir &documentFolder);

} // namespace zt
