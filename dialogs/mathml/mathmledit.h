#pragma once
// "Editor MathML": a formula written as MathML markup, with buttons that put
// ready-made fragments at the cursor, and the rendered formula below. OK takes
// only a text that parses into exactly one math element; the caller then reads
// mathML(). The dialog stores nothing. Its preview page runs no script and
// loads nothing: the engine renders MathML by itself.

#include <QDialog>

class CodeTextEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWebView;

namespace zt {

class MathMLEdit : public QDialog {
    Q_OBJECT
public:
    MathMLEdit(const QString &text, QWidget *parent = nullptr);
    ~MathMLEdit() override;

    // The formula on one line: the cleaned markup without added white space,
    // or, when the text does not parse, the text with its white space
    // simplified.
    QString mathML() const;

    CodeTextEdit *codeWidget() const { return m_codeWidget; }
    QWebView *webView() const { return m_webView; }
    QComboBox *fontFamilyBox() const { return fontFamily; }

public slots:
    void slot_applyToWebView(QString src);
    void slot_contentsChanged();
    void slot_reformat();
    void slot_setFontFamily(QString family);
    void on_butOK_clicked();
    void on_insFractionBut_clicked();
    void on_insRootBut_clicked();
    void on_insRoundBracketBut_clicked();
    void on_insSquareBracketBut_clicked();
    void on_insCurlyBracketBut_clicked();
    void on_insTextBut_clicked();
    void on_insNewLineBut_clicked();
    void on_butMnToText_clicked();

private:
    void buildForm();
    void insertFragment(const QString &fragment);
    void setCode(const QString &text);

    CodeTextEdit *m_codeWidget = nullptr;
    QWebView *m_webView = nullptr;
    QPushButton *insFractionBut = nullptr;
    QToolButton *insRootBut = nullptr;
    QPushButton *insRoundBracketBut = nullptr;
    QPushButton *insSquareBracketBut = nullptr;
    QPushButton *insCurlyBracketBut = nullptr;
    QPushButton *insTextBut = nullptr;
    QPushButton *butMnToText = nullptr;
    QComboBox *fontFamily = nullptr;
    QPushButton *reformatBut = nullptr;
    QPushButton *insNewLineBut = nullptr;
    QLabel *posLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
};

} // namespace zt
