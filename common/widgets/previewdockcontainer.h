#pragma once
// The container of one tab of page previews, and of the title index in its
// dialog: it keeps answering its last real size hint while its content is
// swapped or rebuilt, so the window around it does not jump.

#include <QWidget>

namespace zt {

class PreviewDockContainer : public QWidget {
    Q_OBJECT
public:
    explicit PreviewDockContainer(QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    mutable int lastWidth = 0;
    mutable int lastHeight = 0;
};

} // namespace zt
