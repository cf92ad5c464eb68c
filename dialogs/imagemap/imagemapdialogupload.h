#pragma once
// The small frameless window in which one page picture of an exercise map
// travels to the product web site's upload script. It appears first and sends
// after a few turns of the event loop, so that it is painted before the
// request starts; it ends accepted when the server answered, rejected when the
// user cancelled or closed it after a failure.

#include <QByteArray>
#include <QDialog>
#include <QUrl>

class QHBoxLayout;
class QImage;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt {

class NetObj;

class ImageMapDialogUpload : public QDialog {
    Q_OBJECT
public:
    ImageMapDialogUpload(const QByteArray &body, QWidget *parent);
    ~ImageMapDialogUpload() override;

    // The upload script: "https://" + the product web site's host (and port)
    // + "/upload/upload.php?replace=true".
    static QUrl uploadUrl();
    // The host (and port) of the product web site.
    static QString uploadHost();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QLabel *label = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *pushButton = nullptr;
    };
    const Form &form() const { return ui; }
    bool isSending() const { return request != nullptr; }

public slots:
    void slot_afterShowEvent();
    void slot_netObj(int n);
    void on_pushButton_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void send();

    Form ui;
    QByteArray body;
    NetObj *request = nullptr;
    int countdown = 0;
};

// Uploads one picture as PNG under namePrefix + fileName in the upload window;
// true only when the window ended accepted. Each failure is shown.
bool uploadPageImage(QWidget *parent, const QString &namePrefix, const QString &fileName, const QImage &image);

} // namespace zt
