#pragma once
// The picture label of the exercise wizards' pages: it keeps its picture
// scaled to its own size (always from the full picture), never wider than the
// picture and at least 100 wide.

#include <QLabel>
#include <QPixmap>

namespace zt {

class Tmpl12WizardLabel : public QLabel {
    Q_OBJECT
public:
    Tmpl12WizardLabel(const QPixmap &pixmap, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap fullPixmap;
};

} // namespace zt
