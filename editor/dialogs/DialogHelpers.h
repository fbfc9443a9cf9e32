// Small pieces shared by the editor's dialogs: the OK and Cancel image buttons, and the
// conversions between the records' byte texts and the widgets' texts.
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "resources/ResourceIds.h"

class CImageButton;
class QDialog;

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
