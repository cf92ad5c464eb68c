#pragma once
// "Nastavení sdílení": whether the other users of the current title may use
// the items the signed-in user made there. The caller reads the box after an
// accepted run and writes the document itself.

#include "accounts/dialogs/accountforms.h"
#include "common/dialogs/helppagefilter.h"

#include <QDialog>

namespace zt {

class ShareSettings : public QDialog {
    Q_OBJECT
public:
    explicit ShareSettings(QWidget *parent = nullptr);
    ~ShareSettings() override;

    void setShared(bool shared);
    bool isShared() const;

protected:
    bool event(QEvent *event) override;

private:
    ShareSettingsForm form;
    HelpPageFilter help;
};

} // namespace zt
