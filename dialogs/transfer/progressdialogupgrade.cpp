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
    // A job refused at construction leaves the count at -9: it never ran.
    int steps = -1;
    m_job.reset(new TitleUpgrade(&steps, m_update, *m_state));
    if (steps <= 0)
        return false;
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
