/*
 * Shows one check box as the shared flag, which changes nothing until the caller reads it, and
 * passes each event to the help object before QDialog handles it.
 */
#include "accounts/dialogs/sharesettings.h"

#include <QCheckBox>

namespace zt {

ShareSettings::ShareSettings(QWidget *parent) : QDialog(parent), help(QStringLiteral("pages/usermenu.html#share"))
{
    form.setupUi(this);
}

ShareSettings::~ShareSettings() = default;

void ShareSettings::setShared(bool shared)
{
    form.shareLayer->setChecked(shared);
}

bool ShareSettings::isShared() const
{
    return form.shareLayer->isChecked();
}

bool ShareSettings::event(QEvent *event)
{
    help.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
