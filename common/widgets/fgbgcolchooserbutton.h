#pragma once
// One of the two colour buttons of FgBgColChooser: a flat button whose icon is
// its colour (a black cross for no colour or a fully transparent one), framed
// in yellow while it is the selected one. When enabled, a double click opens
// the colour dialog for it.

#include <QColor>
#include <QColorDialog>
#include <QPushButton>
#include <QString>

namespace zt {

class FgBgColChooserButton : public QPushButton {
    Q_OBJECT
public:
    explicit FgBgColChooserButton(const QColor &colour, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    bool isSelected() const { return m_selected; }
    void setColor(const QColor &colour);
    void setSelected(bool selected);
    // Lets a double click open the colour dialog with this title and these options.
    void enableColorDialog(const QString &title, QColorDialog::ColorDialogOptions options);

signals:
    void colorSetByUser();
    void colorDialogCanceled();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void repaintIcon();

    QColor m_color;
    bool m_selected = false;
    bool m_colorDialogEnabled = false;
    QString m_dialogTitle;
    QColorDialog::ColorDialogOptions m_dialogOptions;
};

} // namespace zt
