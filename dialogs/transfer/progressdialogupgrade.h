#pragma once
// The upgrade of the open title under a progress dialog the user cannot close
// ("Aktualizace titulu"): the first unit creates the job, each later one does
// one of its steps. stepsLeft() is 0 after a complete run and anything else
// after a failure (the job's own count when it refused to start, -9 when no
// job was made at all).

#include "common/widgets/progressdialogbreakable.h"

#include <memory>

class QFile;

namespace zt {

class TitleFilesInfo;
class TitleUpgrade;

class ProgressDialogUpgrade : public ProgressDialogUnbreakable {
    Q_OBJECT
public:
    // update: the downloaded database (not owned; the job takes it over when it
    // starts). state: the caller's list of the title's files, copied by the job.
    ProgressDialogUpgrade(QFile *update, TitleFilesInfo &state, QWidget *parent);
    ~ProgressDialogUpgrade() override;

    int stepsLeft() const { return m_stepsLeft; }
    // The job, null before the first unit ran; the caller takes the upgraded
    // list from it after a complete run.
    TitleUpgrade *job() const { return m_job.get(); }

protected:
    bool start() override;
    bool step() override;

private:
    QFile *m_update;
    TitleFilesInfo *m_state;
    std::unique_ptr<TitleUpgrade> m_job;
    int m_stepsLeft = -9;
};

} // namespace zt
