#pragma once
// "Náhled obrázku": one picture file shown at its natural size in the top left
// corner of a 400 x 300 dialog; a larger picture is cut at the right and
// bottom. A file that is no picture leaves the dialog empty.

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace zt {

class Ui_ShowImage {
public:
    QLabel *imageLabel = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class ShowImage : public QDialog {
    Q_OBJECT
public:
    ShowImage(const QString &path, QWidget *parent = nullptr);
    ~ShowImage() override;

    Ui_ShowImage *form() const { return ui; }
    const QPixmap &picture() const { return m_picture; }

private:
    Ui_ShowImage *ui;
    QPixmap m_picture;
};

} // namespace zt
