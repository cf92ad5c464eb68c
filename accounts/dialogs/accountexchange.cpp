#include "accounts/dialogs/accountexchange.h"

#include "common/dialogs/modaldialogs.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"

#include <QCoreApplication>

namespace zt {

bool runAccountExchange(Service2 &service, const AccountExchange &exchange, QWidget *parent)
{
    const QString *cancel = exchange.cancelText.isEmpty() ? nullptr : &exchange.cancelText;
    if (service.startAndWait(exchange.digest, exchange.login, exchange.waitDelay, &exchange.waitMessage, cancel,
                             nullptr, parent))
        return true;
    const int state = service.state();
    if (state == 3)
        return false;
    const QString text = service.errorText() + exchange.errorSuffix;
    if (state == 5 || state == 6)
        showNetErrMsg(text, parent);
    else
        modalServerText(parent, exchange.otherTitle, text);
    return false;
}

bool readAccountResultCode(const Service2 &service, qint32 &code, QWidget *parent)
{
    if (Service2::resultInt(service.results.value(0), code))
        return true;
    modalCritical(parent, QCoreApplication::translate("AccountExchange", "Chyba"),
                  QCoreApplication::translate("AccountExchange", "Server vrátil neplatná data."));
    return false;
}

int accountWaitDelay()
{
    return Service2::serverDown() ? 1000 : 5000;
}

} // namespace zt
