/*
 * Runs the background, header and task part of a configurator form. A click found by object name
 * leads to a chooser, whose result lands in an edit field or in a stored font or colour; colours
 * pass through the setters, so that swatch and stored value change together. Preview and save
 * first ask their virtual hooks. The derived dialog has to create the widgets and fill the
 * pointers before it loads a configuration or connects the buttons.
 */
#include "templates/frame/configpagedialogframe.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "templates/frame/configformwidgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace zt {

// The translation context is fixed here, so the texts are looked up under this class whichever
// dialog derives from it.
QString ConfigPageDialogFrame::frameText(const char *text)
{
    return QCoreApplication::translate("zt::ConfigPageDialogFrame", text);
}

void ConfigPageDialogFrame::setBgColor(const QColor &colour)
{
    showSwatch(selBgCol, m_bgColor, colour);
}

void ConfigPageDialogFrame::setHdrColor(const QColor &colour)
{
    showSwatch(selHdrCol, m_hdrColor, colour);
}

void ConfigPageDialogFrame::setTodoColor(const QColor &colour)
{
    showSwatch(selTodoCol, m_todoColor, colour);
}

// All object names come from part: "Hdr" gives "hdrText", "selHdrFont" and "selHdrCol", the names
// connectFrameButtons searches for. The field and swatch are references to the caller's pointers,
// so the members are set as the row is made. The row has no parent yet; the caller must install it
// in the form.
QHBoxLayout *ConfigPageDialogFrame::makeTextRow(const QString &part, const QString &toolTip, const QString &fontTip,
                                               QLineEdit *&field, QPushButton *&swatch)
{
    field = configEdit(part.toLower() + QStringLiteral("Text"), toolTip, false);
    swatch = configSwatch(QStringLiteral("sel") + part + QStringLiteral("Col"));
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(configButton(QStringLiteral("sel") + part + QStringLiteral("Font"), frameText("Písmo"), fontTip));
    row->addWidget(swatch);
    return row;
}

QHBoxLayout *ConfigPageDialogFrame::makeHeaderRow(const QString &toolTip)
{
    return makeTextRow(QStringLiteral("Hdr"), toolTip, frameText("Písmo nadpisu"), hdrText, selHdrCol);
}

QHBoxLayout *ConfigPageDialogFrame::makeTaskRow()
{
    return makeTextRow(QStringLiteral("Todo"), frameText("Úkol zobrazený pod napisem"), frameText("Písmo úkolu"), todoText,
                       selTodoCol);
}

void ConfigPageDialogFrame::setBackgroundPictureChooser(const QString &title, const QString &filter)
{
    m_bgPictureTitle = title;
    m_bgPictureFilter = filter;
}

void ConfigPageDialogFrame::setColourTitles(const QString &background, const QString &header, const QString &task)
{
    m_bgColourTitle = background;
    m_hdrColourTitle = header;
    m_todoColourTitle = task;
}

void ConfigPageDialogFrame::chooseBackgroundPicture()
{
    choosePictureInto(bgImg, m_bgPictureTitle, m_bgPictureFilter);
}

void ConfigPageDialogFrame::clearBackgroundPicture()
{
    bgImg->clear();
}

bool ConfigPageDialogFrame::mayPreview()
{
    return true;
}

// The question appears only after a failed read, because the first operand decides otherwise. An
// answer other than Yes keeps the file as it is.
bool ConfigPageDialogFrame::maySave()
{
    return !m_readFailed
           || modalQuestion(this, windowTitle(), frameText("Přepsat konfiguraci?")) == QMessageBox::Yes;
}

// Calls connectFrameButtons itself, so a dialog uses one or the other; with both, each click would
// run the frame's handler twice.
void ConfigPageDialogFrame::connectFormSlots()
{
    QMetaObject::connectSlotsByName(this);
    connectFrameButtons();
}

// The buttons must already be descendants of the dialog, otherwise the search misses them. A name
// the form lacks is skipped silently, which lets a template leave a button out or connect it under
// another name.
void ConfigPageDialogFrame::connectFrameButtons()
{
    const std::pair<const char *, void (ConfigPageDialogFrame::*)()> handlers[] = {
        {"selBgImg", &ConfigPageDialogFrame::chooseBackgroundPicture},
        {"clearBgImg", &ConfigPageDialogFrame::clearBackgroundPicture},
        {"selBgCol", &ConfigPageDialogFrame::chooseBgColour},
        {"selHdrFont", &ConfigPageDialogFrame::chooseHdrFont},
        {"selHdrCol", &ConfigPageDialogFrame::chooseHdrColour},
        {"selTodoFont", &ConfigPageDialogFrame::chooseTodoFont},
        {"selTodoCol", &ConfigPageDialogFrame::chooseTodoColour},
        {"prevButton", &ConfigPageDialogFrame::previewIfAllowed},
        {"saveButton", &ConfigPageDialogFrame::saveIfAllowed},
    };
    // The first button of the name in the order connectSlotsByName takes them.
    for (const auto &handler : handlers) {
        if (auto *button = findChildren<QAbstractButton *>(QLatin1String(handler.first)).value(0)) {
            // The member pointer is copied into the lambda because the table is gone by the time
            // of a click. Calling through it still reaches an override of a virtual handler such
            // as chooseBackgroundPicture.
            const auto slot = handler.second;
            connect(button, &QAbstractButton::clicked, this, [this, slot] { (this->*slot)(); });
        }
    }
}

// Opens the colour dialog directly, since chooseColour has no parameter for the alpha option. The
// result is not checked here, so an override of setBgColor must also cope with an invalid colour.
void ConfigPageDialogFrame::chooseBgColour()
{
    setBgColor(modalGetColor(m_bgColor, this, m_bgColourTitle,
                             m_bgAlpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions()));
}

void ConfigPageDialogFrame::chooseHdrFont()
{
    chooseFont(m_hdrFont, this);
}

void ConfigPageDialogFrame::chooseHdrColour()
{
    chooseColour(m_hdrColor, m_hdrColourTitle, [this](const QColor &c) { setHdrColor(c); });
}

void ConfigPageDialogFrame::chooseTodoFont()
{
    chooseFont(m_todoFont, this);
}

void ConfigPageDialogFrame::chooseTodoColour()
{
    chooseColour(m_todoColor, m_todoColourTitle, [this](const QColor &c) { setTodoColor(c); });
}

void ConfigPageDialogFrame::previewIfAllowed()
{
    if (mayPreview())
        preview();
}

void ConfigPageDialogFrame::saveIfAllowed()
{
    if (maySave())
        save();
}

} // namespace zt
