/*
 * Keeps one process-wide host pointer and ties the success hook of Service2 to it, so the hook is
 * set just while a host is installed.
 */
#include "net/service/servicecallshost.h"

#include "net/service/service2.h"

namespace zt {

namespace {
ServiceCallsHost *g_serviceCallsHost = nullptr;
}

ServiceCallsHost::~ServiceCallsHost()
{
    // A host that was already replaced must not uninstall its successor.
    if (g_serviceCallsHost == this)
        setServiceCallsHost(nullptr);
}

ServiceCallsHost *serviceCallsHost()
{
    return g_serviceCallsHost;
}

void setServiceCallsHost(ServiceCallsHost *host)
{
    g_serviceCallsHost = host;
    if (host) {
        Service2::setSuccessHook([] {
            if (g_serviceCallsHost)
                g_serviceCallsHost->retryNoteListCall();
        });
    } else {
        Service2::setSuccessHook({});
    }
}

} // namespace zt
