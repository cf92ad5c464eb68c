#pragma once
// The small frameless dialog in which the photo database search waits for one
// download into memory (the folder list, a search, a picture to show or
// insert): "Probíhá načítání..." and "Zrušit". The transfer starts when the
// dialog is shown; it ends accepted with the whole reply, or rejected after a
// message box "Chyba stahování dat" (a cancel shows nothing). A reply larger
// than the cap it was given fails before more is kept.

#include <QByteArray>
#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;

namespace zt {

class NetObj;

class PhotodbSearchDialogPHP : public QDialog {
    Q_OBJECT
public:
    PhotodbSearchDialogPHP(const QUrl &url, QWidget *parent, qint64 maxSize);
    ~PhotodbSearchDialogPHP() override;

    // Complete after an accepted run.
    const QByteArray &reply() const { return m_reply; }
    QLabel *label() const { return m_label; }
    QPushButton *cancelButton() const { return m_butCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_netObj(int bytesCnt);
    void on_butCancel_clicked();

private:
    void failWith(const QString &message);

    QUrl m_url;
    qint64 m_maxSize;
    NetObj *m_request = nullptr;
    QByteArray m_reply;
    qint64 m_total = -1; // the size the server announced
    QLabel *m_label = nullptr;
    QPushButton *m_butCancel = nullptr;
};

} // namespace zt
