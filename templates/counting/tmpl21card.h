#pragma once
// One card row of the counting configurator: the card's number, its picture
// path with a chooser and a clearing button, and whether the card is filled
// white behind the picture.

#include <QHBoxLayout>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zt {

class Tmpl21DialogCard : public QHBoxLayout {
    Q_OBJECT
public:
    explicit Tmpl21DialogCard(const QString &caption);
    ~Tmpl21DialogCard() override;

    QLabel *label = nullptr;
    QLineEdit *imageEdit = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *clearButton = nullptr;
    QCheckBox *fillBackground = nullptr;

    // Names the widgets after the row's place from 0 ("cardImage_0", ...),
    // so that every row can be found by name: captions may repeat.
    void nameWidgets(int place);

signals:
    void clicked(QLineEdit *edit);

public slots:
    void slot_clicked();
};

} // namespace zt
