#pragma once
// "Ikona stránky": the icon of a page, which the user may replace by a
// picture file ("Vyber"); the chosen picture becomes a 64 x 64 icon, centred on
// a transparent square. "OK" accepts, "Zrušit" rejects; the opener reads the
// icon back with pixmap().

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QPixmap>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt {

class Ui_IconPixmapChooser {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *frame = nullptr;
    QLabel *label = nullptr;
    QPushButton *butSelImg = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class IconPixmapChooser : public QDialog {
    Q_OBJECT
public:
    IconPixmapChooser(const QPixmap &icon, QWidget *parent = nullptr);
    ~IconPixmapChooser() override;

    // The icon made of the picture: 64 x 64, transparent for none.
    void setPixmap(const QPixmap &picture);
    const QPixmap &pixmap() const { return m_icon; }
    Ui_IconPixmapChooser *form() const { return ui; }

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butSelImg_clicked();
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    Ui_IconPixmapChooser *ui;
    HelpPageFilter m_help;
    QPixmap m_icon;
};

} // namespace zt
