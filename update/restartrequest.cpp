#include "update/restartrequest.h"

#include "common/dialogs/modaldialogs.h"

#include <QCoreApplication>

namespace zt {

void askRestartComputer()
{
    modalWarning(dialogParentWindow(), QCoreApplication::translate("zt::Update", "Restartovat počítač"),
                 QCoreApplication::translate("zt::Update",
                                             "Aby byla aplikace Quorvane aktuální,\nje potřeba restartovat počítač.\n\n"
                                             "Ukončete, prosím, aplikaci,\na počítač restartujte."));
}

} // namespace zt
