// Small pieces shared by the editor's dialogs: the OK and Cancel image buttons, and the
// conversions between the records' byte texts and the widgets' texts.
#pragma once

#include <string>
#include <string_view>

#include <QString>

class CImageButton;
class QDialog;

// Resource numbers the dialogs share.
inline constexpr int IDI_DIALOG_SMALL = 101;
inline constexpr int IDI_OK_NORMAL = 119, IDI_OK_HOVER = 120;
inline constexpr int IDI_CANCEL_NORMAL = 109, IDI_CANCEL_HOVER = 110;
inline constexpr unsigned IDS_BUTTON_OK = 391, IDS_BUTTON_CANCEL = 392;
// Words several dialogs show.
inline constexpr unsigned IDS_WORD_WIDTH = 1010, IDS_WORD_HEIGHT = 1011, IDS_WORD_PIXELS = 1012;
inline constexpr unsigned IDS_WORD_COLOR = 1013, IDS_WORD_BROWSE = 1014, IDS_WORD_LOCATION = 1015;
inline constexpr unsigned IDS_WORD_NAME = 1016, IDS_WORD_VALUE = 1017, IDS_WORD_AUTOMATIC = 1018;

// Icons and texts of the OK and Cancel buttons (either may be null), wired to accept and reject.
void SetupOkCancel(QDialog* dialog, CImageButton* ok, CImageButton* cancel);

inline QString ToQ(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

inline std::string FromQ(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}
