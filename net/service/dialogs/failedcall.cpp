/*
 * Picks the dialog for an ended exchange by its state: silence for 3, the connection dialog for 5
 * and 6, plain server text otherwise.
 */
#include "net/service/dialogs/failedcall.h"

#include "common/dialogs/modaldialogs.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"

namespace zt {

void reportFailedCall(const Service2 &service, const QString &title, QWidget *parent)
{
    const int state = service.state();
    if (state == 3)
        return;
    if (state == 5 || state == 6)
        showNetErrMsg(service.errorText(), parent);
    else
        modalServerText(parent, title, service.errorText());
}

} // namespace zt
