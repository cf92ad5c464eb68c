#pragma once
// Answers every message box that shows while it lives with its OK (else Yes,
// else first) button and keeps the titles and texts, in order; other dialogs are left
// alone, so a test can run a modal download or search beside it.

#include <QObject>
#include <QStringList>

namespace zt::test {

class MessageBoxRecorder : public QObject {
public:
    MessageBoxRecorder();
    QStringList titles;
    QStringList texts;
};

} // namespace zt::test
