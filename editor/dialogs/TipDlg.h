// The Tip of the Day dialog: one line of the tips file beside the program, chosen at random,
// the next one on request, and whether tips show at start-up, stored on OK. The tips file is
// "<program folder>/doc/<string 407>": its first line is the number of tips (0..100), each
// following line one tip. Modal; GUI thread only.
#pragma once

#include <cstdio>
#include <string>

#include <QDialog>

class QLabel;
class CImageButton;

class CTipDlg : public QDialog {
    Q_OBJECT

public:
    explicit CTipDlg(QWidget* parent = nullptr);
    ~CTipDlg() override;

    // Path of the tips file of the current resource module.
    static std::string TipsFilePath();

    // Opens the tips file at path and reads its count (the dialog opens TipsFilePath() and shows
    // a random tip); false when it cannot be opened.
    bool OpenTipsFile(const std::string& path);
    // The count line: 0 without a file, for no number, or outside 0..100.
    int ReadTipCount();
    // Shows tip (r mod count + 1) after the count line; its number, or 0 when nothing was shown.
    int ShowRandomTip();
    int ShowTipNumber(int random);
    void OnNextTip();
    // The OK button: stores the check box; false (the dialog stays open) when the store fails.
    bool OnOK();

    QLabel* TipText() const { return m_tipText; }
    CImageButton* StartupBox() const { return m_startupBox; }
    CImageButton* NextButton() const { return m_next; }
    CImageButton* CloseButton() const { return m_close; }

    std::FILE* m_pTipFile = nullptr;
    int m_nTipCount = 0;
    int m_nCurrentTip = 0;

public slots:
    void accept() override;

private:
    // The next line as read (with its line end); empty when none could be read.
    std::string ReadLine();
    static bool IsBlank(const std::string& line);
    void ShowTip(const std::string& line);

    QLabel* m_heading;
    QLabel* m_tipText;
    CImageButton* m_startupBox;
    CImageButton* m_close;
    CImageButton* m_next;
};
