#include "templates/frame/configpagedialogframe.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "templates/frame/configformwidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zt {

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

bool ConfigPageDialogFrame::maySave()
{
    return !m_readFailed
           || modalQuestion(this, windowTitle(), frameText("Přepsat konfiguraci?")) == QMessageBox::Yes;
}

void ConfigPageDialogFrame::on_selBgImg_clicked()
{
    chooseBackgroundPicture();
}

void ConfigPageDialogFrame::on_clearBgImg_clicked()
{
    clearBackgroundPicture();
}

void ConfigPageDialogFrame::on_selBgCol_clicked()
{
    setBgColor(modalGetColor(m_bgColor, this, m_bgColourTitle,
                             m_bgAlpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions()));
}

void ConfigPageDialogFrame::on_selHdrFont_clicked()
{
    chooseFont(m_hdrFont, this);
}

void ConfigPageDialogFrame::on_selHdrCol_clicked()
{
    chooseColour(m_hdrColor, m_hdrColourTitle, [this](const QColor &c) { setHdrColor(c); });
}

void ConfigPageDialogFrame::on_selTodoFont_clicked()
{
    chooseFont(m_todoFont, this);
}

void ConfigPageDialogFrame::on_selTodoCol_clicked()
{
    chooseColour(m_todoColor, m_todoColourTitle, [this](const QColor &c) { setTodoColor(c); });
}

void ConfigPageDialogFrame::on_prevButton_clicked()
{
    if (mayPreview())
        preview();
}

void ConfigPageDialogFrame::on_saveButton_clicked()
{
    if (maySave())
        save();
}

} // namespace zt
