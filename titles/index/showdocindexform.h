#pragma once
// The widgets of the title index "Moje tituly": the heading with the update-all
// and catalogue buttons, the search row, the central layout the index puts its
// header and table into, and the FAQ link at the bottom. setupUi builds them on
// the widget and connects its on_<object>_<signal> slots by name; the texts are
// in the translation context "ShowDocIndex".

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace zt {

class Ui_ShowDocIndex {
public:
    void setupUi(QWidget *widget);

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QPushButton *butActAll = nullptr;
    QPushButton *butTitleCatalog = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLineEdit *searchFilter = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butSearch = nullptr;
    QVBoxLayout *centralLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *labelFAQ1 = nullptr;
    QLabel *labelFAQ2 = nullptr;
};

} // namespace zt
