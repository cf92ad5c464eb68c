#pragma once
// "Konfigurátor scény": the configurator of the scene exercise. The
// background, the playing mode, the header and the task are single settings;
// the scene editor below them holds the paths and the pictures.

#include "templates/frame/configpagedialogframe.h"
#include "templates/scene/tmpl10config.h"

class QComboBox;
class QIcon;

namespace zt {

class Tmpl10SceneEditor;

class Tmpl10Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl10Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl10Dialog() override;

    // The whole file text; the pictures not yet in the document are copied
    // there first. False, after a warning, when a copy failed.
    bool buildConfigXml(QString &text) override;
    bool writeConfigFile() override;
    QString configXml();
    bool loadConfig();
    Tmpl10SceneEditor *editor() const { return m_editor; }

    // The colour on its swatch and the scene's background redrawn; an
    // invalid colour redraws with the stored one.
    void setBgColor(const QColor &colour) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void chooseBackgroundPicture() override;
    void clearBackgroundPicture() override;

private slots:
    void on_butZoomMinus_clicked();
    void on_butZoomPlus_clicked();
    void on_newPathButton_clicked();
    void on_newImgButton_clicked();
    void on_delButton_clicked();
    void on_butHand_clicked();
    void slot_mode_currentIndexChanged(int index);

private:
    void setupForm();
    Tmpl10Config values() const;

    Tmpl10SceneEditor *m_editor = nullptr;
    QImage m_bgPicture;

    QComboBox *mode = nullptr;
    QPushButton *delButton = nullptr;
    QPushButton *butZoomMinus = nullptr;
    QPushButton *butZoomPlus = nullptr;
    QPushButton *butHand = nullptr;
};

// The background picture of the scene: the colour with the picture drawn in
// its middle (a larger picture cut at the edges).
QPixmap tmpl10Background(const QColor &colour, const QImage &picture);
// A picture of the document's folder for the scene, or none when the path
// leads outside the document or the file is beyond the size limit; fit: a
// larger picture is scaled down to 1024 x 768.
QImage tmpl10LoadDocumentImage(const QDir &exerciseFolder, const QString &relative, bool fit);

} // namespace zt
