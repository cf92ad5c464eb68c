#include "dialogs/transfer/progressdialogupgrade.h"

#include "document/transfer/titleupgrade.h"

#include <QFile>

namespace zt {

ProgressDialogUpgrade::ProgressDialogUpgrade(QFile *update, TitleFilesInfo &state, QWidget *parent)
    : ProgressDialogUnbreakable(parent), m_update(update), m_state(&state)
{
    setWindowTitle(tr("Aktualizace titulu"));
}

ProgressDialogUpgrade::~ProgressDialogUpgrade() = default;

bool ProgressDialogUpgrade::start()
{
    // A job refused at construction (the downloaded database does not open or
    // does not fit the title) reports its own count: the installed title was
    // not touched, so it is no damage of that title's.
    int steps = -1;
    m_job.reset(new TitleUpgrade(&steps, m_update, *m_state));
    if (steps <= 0) {
        m_stepsLeft = steps;
        return false;
    }
    m_stepsLeft = steps;
    setMaximum(m_stepsLeft + 1);
    setValue(1);
    return true;
}

bool ProgressDialogUpgrade::step()
{
    m_stepsLeft = m_job->transfer();
    if (m_stepsLeft <= 0)
        return false;
    setValue(maximum() - m_stepsLeft);
    return true;
}

} // namespace zt
