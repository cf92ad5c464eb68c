#pragma once
// The label of the rich-text cells (names, chapter titles) of the chapter,
// exercise and media list tables. A type of its own without behaviour: each
// list sets its font, text format, mouse transparency and margins.

#include <QLabel>

namespace zt {

class ShowExcListNameLabel : public QLabel {
public:
    using QLabel::QLabel;
};

} // namespace zt
