#pragma once
// The page script of a test page: run by a teacher it publishes the page as a
// test with its right results; run by a pupil it sends the answers of the
// counted items and, once they arrived, colours them right or wrong.

#include <QList>
#include <QString>

namespace zt {

struct SubmitTestRow {
    int id = 0;            // the item's id
    bool singleChoice = false;
    QString rightValue;    // never holds "#"
};

// The script for the counted rows, in their order. The messages pass through
// tr (the dialog's context) before they are quoted.
QString submitTestScript(const QList<SubmitTestRow> &rows);

} // namespace zt
