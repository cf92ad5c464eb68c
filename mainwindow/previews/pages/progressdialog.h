#pragma once
// "Vytváření náhledů": how many page thumbnails are still to be made and which
// page comes next; "Zastavit" stops the run.

#include <QProgressDialog>

namespace zt {

class PagePreviewPD : public QProgressDialog {
    Q_OBJECT
public:
    PagePreviewPD(int count, int firstPageId, QWidget *parent);

    void setPageLabel(int pageId);
    void setRemaining(int remaining, int pageId);
};

} // namespace zt
