#pragma once
// "Prohledat": asks the find command whether to search only the printed
// version of the title or all its objects, with the option to remember the
// answer in the user's preferences.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zt {

class Ui_SearchGuidepost {
public:
    QLabel *label;
    QRadioButton *rbSearchLetterCoords;
    QRadioButton *rbShowMediaList;
    QCheckBox *cbRemember;
    QPushButton *butOK;
    QPushButton *butCancel;

    void setupUi(QDialog *dialog);
};

class SearchGuidepost : public QDialog {
    Q_OBJECT
public:
    explicit SearchGuidepost(QWidget *parent = nullptr);
    ~SearchGuidepost() override;

    // True for "Všechny objekty", false for "Jen tištěnou verzi".
    bool searchAllObjects() const;
    Ui_SearchGuidepost *form() const { return ui; }

protected:
    bool event(QEvent *event) override;

private slots:
    // With "Zapamatovat..." checked the choice is stored first.
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    Ui_SearchGuidepost *ui;
    HelpPageFilter helpPage;
};

} // namespace zt
