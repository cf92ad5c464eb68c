#pragma once
// "Nastavení záhlaví": the editor of the header block that a game shows above
// its playing area, a heading and a task line, each with its text, sound, sound
// button picture and size, font family, pixel size and colour, and the space
// below the block. It writes and reads the block's XML; the configurator that
// owns it stores it in its file.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <memory>

class QXmlStreamReader;

namespace zt {

struct Ui_GameHeaderDialog;

class GameHeaderDialog : public QDialog {
    Q_OBJECT
public:
    GameHeaderDialog(const QDir &gameFolder, QWidget *parent = nullptr);
    ~GameHeaderDialog() override;

    // The header-widget element and an empty line after it.
    QString headerWidgetXml() const;

    // On a header-widget start element: reads it into the editor and leaves the
    // reader on its end tag. On any other element: nothing, the reader stays.
    void readHeaderWidget(QXmlStreamReader &reader);

    Ui_GameHeaderDialog *form() const { return m_ui.get(); }
    const QFont &headerFont() const { return m_headerFont; }
    const QFont &todoFont() const { return m_todoFont; }
    const QColor &headerColor() const { return m_headerColor; }
    const QColor &todoColor() const { return m_todoColor; }

    // "font-family:F;font-size:<half the size>px;color:#rrggbb;"
    static QString previewStyle(const QFont &font, const QColor &colour);

protected:
    bool event(QEvent *event) override;

private slots:
    void on_btnOk_clicked();
    void on_sndHeaderAdd_clicked();
    void on_sndTodoAdd_clicked();
    void on_sndHeaderIconAdd_clicked();
    void on_sndTodoIconAdd_clicked();
    void on_headerFontSel_clicked();
    void on_todoFontSel_clicked();
    void on_headerColorSel_clicked();
    void on_todoColorSel_clicked();

private:
    void readHeaderLines(QXmlStreamReader &reader);
    void applyHeaderStyle();
    void applyTodoStyle();
    void chooseSound(bool heading);
    void chooseIcon(bool heading);
    void chooseLineFont(bool heading);
    void chooseLineColor(bool heading);
    void showColor(bool heading);

    std::unique_ptr<Ui_GameHeaderDialog> m_ui;
    HelpPageFilter m_help;
    QDir m_folder;
    QFont m_headerFont;
    QFont m_todoFont;
    QColor m_headerColor;
    QColor m_todoColor;
};

} // namespace zt
