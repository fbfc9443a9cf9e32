#pragma once
// A static text that acts as a hyperlink: blue underlined text (purple once opened) that opens,
// on a left click, its link, else its own text, else the string resource of its control id.
// Child widget of a dialog; GUI thread.

#include <cstdint>
#include <string>

#include <QLabel>

class CStaticLink : public QLabel {
    Q_OBJECT
public:
    static constexpr uint32_t kUnvisitedColor = 0xFF0000; // COLORREF: pure blue
    static constexpr uint32_t kVisitedColor = 0x800080;   // COLORREF: purple

    explicit CStaticLink(QWidget* parent = nullptr, const std::string& link = std::string());

    // Creation with a control id (the id names the string resource tried last).
    virtual void Create(int controlId);
    // Attachment to a control of a dialog: also turns the link off when the current resource
    // module has no string with this id.
    virtual void Attach(int controlId);

    int GetDlgCtrlID() const { return m_controlId; }
    const std::string& GetLink() const { return m_link; }
    void SetLink(const std::string& link) { m_link = link; }
    uint32_t GetTextColor() const { return m_color; }
    bool IsNoLink() const { return m_noLink; }
    void SetNoLink(bool noLink);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // True for left, centred or right-aligned text, the styles a link is drawn for.
    virtual bool IsTextStyle() const;

private:
    bool open(const std::string& target);
    void updateCursor();

    std::string m_link;
    uint32_t m_color = kUnvisitedColor;
    bool m_noLink = false;
    int m_controlId = 0;
};
