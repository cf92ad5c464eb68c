#pragma once
// The form of the title catalogue window: the search row over the place that
// receives the catalogue table.

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zt {

struct TitleCatalogForm {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *searchPattern = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butSearch = nullptr;
    QVBoxLayout *centralLayout = nullptr;

    // Builds the widgets as children of the dialog, sets the texts and
    // connects the dialog's slots by object name.
    void setupUi(QDialog *dialog);
    // Sets the texts again (after a change of language).
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
