#pragma once
// The frame of a configurator whose exercise page has a background (picture
// and colour), a header and a task, each with its font and colour: the
// fields, the stored fonts and colours, and the handlers of their buttons,
// found by the buttons' object names ("selBgImg", "clearBgImg", "selBgCol",
// "selHdrFont", "selHdrCol", "selTodoFont", "selTodoCol", "prevButton",
// "saveButton") when the dialog connects its form with connectFormSlots.
//
// The dialog creates the widgets and puts them into the fields below; a
// button it names otherwise it connects to the handler itself. What differs
// between the templates goes through the setters and the hooks.

#include "templates/frame/configdialogframe.h"

#include <QColor>
#include <QColorDialog>
#include <QLineEdit>
#include <QFont>
#include <QString>

class QHBoxLayout;

namespace zt {

class ConfigPageDialogFrame : public ConfigDialogFrame {
    Q_OBJECT
public:
    using ConfigDialogFrame::ConfigDialogFrame;

    // Each colour is stored and shown on its swatch; an invalid one is ignored.
    virtual void setBgColor(const QColor &colour);
    void setHdrColor(const QColor &colour);
    void setTodoColor(const QColor &colour);

protected:
    // The dialog's own slots by name, and the frame's buttons of those named
    // above that the form has.
    void connectFormSlots();
    // Only the frame's buttons, for a form whose setup connected the
    // dialog's slots by name already.
    void connectFrameButtons();

    // The handlers of the frame's buttons.
    void chooseBgColour();
    void chooseHdrFont();
    void chooseHdrColour();
    void chooseTodoFont();
    void chooseTodoColour();
    // "Náhled" and "OK", each after its hook allowed it.
    void previewIfAllowed();
    void saveIfAllowed();

    // The background, the header and the task with their fonts and colours
    // into a configuration whose fields carry the common names, and back
    // into the dialog.
    template <class Config>
    void putPageLook(Config &c) const
    {
        c.background = bgImg->text();
        c.header = hdrText->text();
        c.task = todoText->text();
        c.backgroundColor = m_bgColor;
        c.headerColor = m_hdrColor;
        c.taskColor = m_todoColor;
        c.headerFont = m_hdrFont;
        c.taskFont = m_todoFont;
    }
    template <class Config>
    void showPageLook(const Config &c)
    {
        bgImg->setText(c.background);
        hdrText->setText(c.header);
        todoText->setText(c.task);
        setBgColor(c.backgroundColor);
        setHdrColor(c.headerColor);
        setTodoColor(c.taskColor);
        m_hdrFont = c.headerFont;
        m_todoFont = c.taskFont;
    }

    // The title and file filter of the background picture's chooser; by
    // default "Zvol obrázek pozadí" over PNG and JPEG pictures.
    void setBackgroundPictureChooser(const QString &title, const QString &filter);
    // The titles of the three colour dialogs; the background's may offer
    // the alpha channel.
    void setColourTitles(const QString &background, const QString &header, const QString &task);
    void setBackgroundAlpha(bool on) { m_bgAlpha = on; }

    // The background picture's chooser: by default the frame's picture
    // chooser into bgImg.
    virtual void chooseBackgroundPicture();
    // "Smazat pozadí": by default empties bgImg.
    virtual void clearBackgroundPicture();
    // Asked before the preview and before saving; false stops it. By default
    // saving over a file that did not read whole (m_readFailed) asks first.
    virtual bool mayPreview();
    virtual bool maySave();

    // The header's row: its field "hdrText" (with the tooltip given), "Písmo"
    // ("selHdrFont") and the swatch "selHdrCol". The task's row likewise:
    // "todoText", "selTodoFont" and "selTodoCol".
    QHBoxLayout *makeHeaderRow(const QString &toolTip);
    QHBoxLayout *makeTaskRow();

    // The background's field, the header's and the task's, and the three
    // colour swatches.
    QLineEdit *bgImg = nullptr;
    QLineEdit *hdrText = nullptr;
    QLineEdit *todoText = nullptr;
    QPushButton *selBgCol = nullptr, *selHdrCol = nullptr, *selTodoCol = nullptr;
    QColor m_bgColor;
    QFont m_hdrFont;
    QColor m_hdrColor;
    QFont m_todoFont;
    QColor m_todoColor;
    // The keyboard button, "Náhled" and "OK" of the button row.
    QToolButton *keybButton = nullptr;
    QPushButton *prevButton = nullptr, *saveButton = nullptr;
    // The file was there but did not read whole.
    bool m_readFailed = false;

private:
    static QString frameText(const char *text);
    // The row of "<part>Text", "sel<Part>Font" and "sel<Part>Col".
    QHBoxLayout *makeTextRow(const QString &part, const QString &toolTip, const QString &fontTip, QLineEdit *&field,
                             QPushButton *&swatch);

    QString m_bgPictureTitle = frameText("Zvol obrázek pozadí");
    QString m_bgPictureFilter = imageFilter();
    QString m_bgColourTitle = frameText("Zvol barvu pozadí");
    QString m_hdrColourTitle = frameText("Zvol barvu nadpisu");
    QString m_todoColourTitle = frameText("Zvol barvu zadání úkolu");
    bool m_bgAlpha = false;
};

} // namespace zt
