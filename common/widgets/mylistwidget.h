#pragma once
// A list widget of its own type for the lists that are told apart by their class
// (the document export list, the chapter tree editor's list).

#include <QListWidget>

namespace zt {

class MyListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
};

} // namespace zt
