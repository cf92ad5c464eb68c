#pragma once
// The media tab's two progress dialogs: the one shown while thumbnails are
// made (it can be stopped) and the one shown while a change of the tab's
// settings rebuilds the list.

#include <QProgressDialog>

namespace zt {

class MediaPreview;

class MediaPreviewPD : public QProgressDialog {
    Q_OBJECT
public:
    MediaPreviewPD(int count, const QString &path, QWidget *parent);
    void setFileLabel(const QString &path);
};

class MediaPreviewPDChng : public QProgressDialog {
    Q_OBJECT
public:
    MediaPreviewPDChng(MediaPreview *preview, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot();

private:
    MediaPreview *m_preview;
};

} // namespace zt
