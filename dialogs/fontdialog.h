#pragma once
// The program's font chooser: a family list (all installed families in
// case-insensitive order), a size field over a list of point sizes, the style
// boxes the caller offers, a preview, and the on-screen keyboard button. Typing
// a letter in a list jumps to the next entry that starts with it (Shift: the
// previous one); pasting selects the first entry that starts with the pasted
// text. GUI thread only.

#include <QDialog>
#include <QFont>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zt {

class Ui_FontDialog {
public:
    QVBoxLayout *verticalLayout_5 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayoutFamily = nullptr;
    QLineEdit *family = nullptr;
    QListWidget *families = nullptr;
    QVBoxLayout *verticalLayoutSize = nullptr;
    QLineEdit *size = nullptr;
    QListWidget *sizes = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QCheckBox *bold = nullptr;
    QCheckBox *italic = nullptr;
    QCheckBox *strikeout = nullptr;
    QCheckBox *underline = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *preview = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;

    void setupUi(QDialog *dialog);
};

class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(const QFont &initial, QWidget *parent, bool showBold, bool showItalic, bool showUnderline,
               bool showStrikeout);
    ~FontDialog() override;

    // Runs the dialog; the chosen font with ok true, or the initial font with ok
    // false when it was cancelled or closed.
    static QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title, bool showBold,
                         bool showItalic, bool showUnderline, bool showStrikeout);

    QFont currentFont() const { return m_font; }
    Ui_FontDialog *form() const { return ui; }

    // The main window gives the keyboard button its on-screen keyboard action;
    // without a setup the button is hidden.
    static void setKeyboardButtonSetup(std::function<void(QToolButton *)> setup);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_size_textChanged(const QString &text);
    void on_families_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_sizes_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_bold_toggled(bool on);
    void on_italic_toggled(bool on);
    void on_strikeout_toggled(bool on);
    void on_underline_toggled(bool on);

private:
    void showPreview();

    Ui_FontDialog *ui = nullptr;
    QFont m_font;
};

// Makes chooseFont run this dialog.
void installFontDialog();

} // namespace zt
