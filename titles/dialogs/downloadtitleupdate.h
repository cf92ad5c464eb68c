#pragma once
// The question how the media of a downloaded title update are fetched: now,
// with or without videos, or later while the title is used. The answer is a
// download level: 0 with videos, 1 without, 2 only the base files now.

#include <QDialog>

namespace zt {

struct DownloadTitleUpdateForm;

class DownloadTitleUpdate : public QDialog {
    Q_OBJECT
public:
    DownloadTitleUpdate(qint64 bytesWithoutVideos, qint64 bytesWithVideos, QWidget *parent = nullptr);
    ~DownloadTitleUpdate() override;

    int choice() const;
    bool forAllChecked() const;
    void checkVideo();
    void hideVideoOption();
    void hideForAllOption();

    // The form, for the callers' tests.
    DownloadTitleUpdateForm *form() const { return ui; }

private slots:
    void on_cbVideo_toggled(bool checked);

private:
    DownloadTitleUpdateForm *ui;
    qint64 bytesWithoutVideos;
    qint64 bytesWithVideos;
    QString sizeTemplate;
};

} // namespace zt
