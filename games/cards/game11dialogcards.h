#pragma once
// The cards of one level in the recognition-cards configurator: a grid of
// buttons that grows and shrinks with the level's width and height, each
// button a card with its picture, caption and two sounds, and "Nastaveni
// karty", the editor a click on a card opens.

#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <memory>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zt {

class Game11Dialog;

// One card as the file keeps it.
struct Game11CardData {
    QString soundFlip;  // snd_flip: played when the card has been turned
    QString soundClick; // snd_click: played when its caption shows
    QString description;
    QString image; // src
};

inline bool operator==(const Game11CardData &a, const Game11CardData &b)
{
    return a.soundFlip == b.soundFlip && a.soundClick == b.soundClick && a.description == b.description
           && a.image == b.image;
}

class Game11DialogCard : public QPushButton {
    Q_OBJECT
public:
    explicit Game11DialogCard(QWidget *parent = nullptr);
    ~Game11DialogCard() override;

    Game11CardData data() const { return m_data; }
    void setData(const Game11CardData &data) { m_data = data; }

signals:
    // Any mouse button, before the button's own handling.
    void clicked(Game11DialogCard *card);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Game11CardData m_data;
};

class Game11DialogCardLayout : public QGridLayout {
    Q_OBJECT
public:
    // dialog may be null (then a click opens nothing and pictures are not read).
    explicit Game11DialogCardLayout(Game11Dialog *dialog);
    ~Game11DialogCardLayout() override;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    // The cards row by row from the top, left to right.
    QList<Game11CardData> cards() const;
    // Fills the cells in the same order; cells after the last card keep
    // theirs, cards after the last cell are dropped.
    void setCards(const QList<Game11CardData> &cards);

    // A new white card at the cell; none for a negative row or column.
    Game11DialogCard *createCard(int row, int column);
    // The card of the cell, made when the cell holds none.
    Game11DialogCard *cardAt(int row, int column);

public slots:
    void setSize(int width, int height);
    // Columns added get new white cards; columns removed lose theirs.
    void setWidth(int width);
    void setHeight(int height);

private:
    void removeCell(int row, int column);

    Game11Dialog *m_dialog;
    int m_rows = 0;
    int m_columns = 0;
};

struct Ui_Game11DialogCardDialog {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout_4;
    QLabel *lbPixmap;
    QFormLayout *formLayout;
    QLabel *lbDescription;
    QLineEdit *leDescription;
    QLabel *label_4;
    QHBoxLayout *horizontalLayout_2;
    QLineEdit *leImage;
    QPushButton *btnImageAdd;
    QPushButton *btnImageReset;
    QLabel *lbSoundFlip;
    QHBoxLayout *horizontalLayout;
    QLineEdit *leSoundFlip;
    QPushButton *btnSoundFlipAdd;
    QPushButton *btnSoundFlipReset;
    QLabel *lbSoundClick;
    QHBoxLayout *horizontalLayout_3;
    QLineEdit *leSoundClick;
    QPushButton *btnSoundClickAdd;
    QPushButton *btnSoundClickReset;
    QHBoxLayout *horizontalLayout_5;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game11DialogCardDialog : public QDialog {
    Q_OBJECT
public:
    Game11DialogCardDialog(const QDir &gameFolder, QWidget *parent = nullptr);
    ~Game11DialogCardDialog() override;

    void setSoundFlip(const QString &path);
    void setSoundClick(const QString &path);
    void setDescription(const QString &text);
    // The path, and the picture it names inside the media folder shown.
    void setImage(const QString &path);
    QString soundFlip() const;
    QString soundClick() const;
    QString description() const;
    QString image() const;
    QPixmap pixmap() const { return m_picture; }

    Ui_Game11DialogCardDialog *form() const { return m_ui.get(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnImageAdd_clicked();
    void on_btnSoundFlipAdd_clicked();
    void on_btnSoundClickAdd_clicked();

private:
    void showPicture();
    void chooseSound(QLineEdit *field);

    std::unique_ptr<Ui_Game11DialogCardDialog> m_ui;
    QDir m_folder;
    QPixmap m_picture;
};

// The picture a path of the configuration names, from inside the media folder
// only; null otherwise.
QPixmap game11DialogPicture(const QDir &gameFolder, const QString &path);

} // namespace zt
