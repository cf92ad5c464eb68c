#pragma once
// "Vlastnosti položky" of a 3D model ("model3d" rows, a binary glTF file shown
// in a web view): id, name, position, size, layer, background colour, the model
// file, and six texts about the model (description, author, source, licence
// type, licence reference, comment). Those texts live in the row's prop under
// "E", sealed with the program's byte seal; the seal keeps the format other
// copies of the program read, and is an encoding, not a protection. Metadata
// left unchanged keeps the prop byte for byte (the seal differs on every call),
// and a damaged "E" reads as empty and stays unless the user types into a
// field. Writes nothing; the caller reads the values after OK.

#include <QColor>
#include <QDialog>
#include <QTableView>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace zt {

struct Model3DPropForm {
    QLabel *labelId = nullptr;
    QLineEdit *lineEditId = nullptr;
    QLineEdit *lineEditName = nullptr;
    QSpinBox *sbX = nullptr;
    QSpinBox *sbY = nullptr;
    QSpinBox *sbW = nullptr;
    QSpinBox *sbH = nullptr;
    QSpinBox *sbLayer = nullptr;
    QPushButton *butBgColor = nullptr;
    QLineEdit *lineEditSrc = nullptr;
    QPushButton *butSelSrc = nullptr;
    QPlainTextEdit *plainTextEditDescription = nullptr;
    QPlainTextEdit *plainTextEditAuthor = nullptr;
    QPlainTextEdit *plainTextEditSourceRef = nullptr;
    QPlainTextEdit *plainTextEditLicence = nullptr;
    QPlainTextEdit *plainTextEditLicenceRef = nullptr;
    QPlainTextEdit *plainTextEditComment = nullptr;
    QLabel *label_9 = nullptr;
    QVBoxLayout *verticalLayoutTV = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    void setupUi(QDialog *dialog);
};

class Model3DProp : public QDialog {
    Q_OBJECT
public:
    explicit Model3DProp(QWidget *parent = nullptr);
    ~Model3DProp() override;

    Model3DPropForm *form() const { return ui; }

    void setId(int id);
    void setIdVisible(bool visible);
    void setName(const QString &name);
    QString name() const;
    void setX(int value);
    int x() const;
    void setY(int value);
    int y() const;
    void setWidth(int value);
    int width() const;
    void setHeight(int value);
    int height() const;
    void setLayer(int value);
    int layer() const;
    // An invalid colour is no colour (the button shows white).
    void setBgColor(const QColor &colour);
    QColor bgColor() const { return m_bgColor; }
    void setSource(bool inHome, const QString &path);
    void source(bool *inHome, QString *path) const;
    // The item's prop; the six fields show its unsealed metadata.
    void setMetadata(const QString &prop);
    // The prop with the metadata of the six fields sealed under "E".
    QString metadataProp() const;

    // The metadata text of a prop ("Author:...|Comment:..."); empty when "E" is
    // missing or does not unseal.
    static QString metadataText(const QString &prop);

private slots:
    void on_butBgColor_clicked();
    void on_butSelSrc_clicked();

private:
    QString fieldsMetadataText() const;

    Model3DPropForm *ui;
    QColor m_bgColor;
    bool m_inHome = false;
    QString m_prop;
};

// The compact file table meant for "Interní soubory:"; the dialog leaves that
// section empty.
class Model3DPropFilesTV : public QTableView {
    Q_OBJECT
public:
    Model3DPropFilesTV();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Asks for a ".glb" model (any letter case) and copies it into the document's
// "images" folder tree; its document-relative path, empty when cancelled or
// when the copy failed. The image folder of the choosers follows the choice.
QString choose3DModelFile();

} // namespace zt
