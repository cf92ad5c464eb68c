#pragma once
// The main window as the background web-service calls of the open title see
// it: it takes their note lists and content blocks and starts again the note
// list call that found the server away.

#include "net/service/servicecallshost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowServiceCallsHost : public QObject, public ServiceCallsHost {
    Q_OBJECT
public:
    explicit MainWindowServiceCallsHost(MainWindow *window);

    void takeTavikBlocks(GetTavikBlocksCall *call) override;
    void onNoteListCallFinished(GetNoteListCall *call) override;
    void retryNoteListCall() override;

private:
    MainWindow *window;
};

} // namespace zt
