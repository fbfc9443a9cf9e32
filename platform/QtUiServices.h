// The UI services of the programs, on Qt widgets and QDesktopServices. Dialogs are owned by the
// active window. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/UiServices.h"

class QtUiServices : public UiServices {
public:
    int messageBox(const std::string& text, const std::string& title, unsigned type) override;
    std::string browseForFolder(const std::string& title, const std::string& startFolder) override;
    std::vector<std::string> openFileNames(const std::string& title, const std::string& folder,
                                           const std::string& filter, bool multiple,
                                           const std::string& defaultExtension) override;
    std::string saveFileName(const std::string& title, const std::string& suggested,
                             const std::string& filter, const std::string& defaultExtension) override;
    bool askExportFolder(std::string& folder) override;
    bool shellOpen(const std::string& target) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void beep() override;
};

// The URL that shell open may hand to the desktop: http, https, ftp and mailto addresses, and
// local files or folders that exist (also given as file: URLs). An invalid URL when refused.
QUrl ShellOpenUrl(const std::string& target);

// The message-box buttons of an MB_ type, in their order; the icon of its MB_ICON flag; and the
// Windows answer id of a pressed button.
QList<QMessageBox::StandardButton> MessageBoxButtons(unsigned type);
QMessageBox::Icon MessageBoxIcon(unsigned type);
int MessageBoxAnswer(QMessageBox::StandardButton button);

// The box that messageBox shows for text, title and an MB_ type, not yet shown. Long runs
// without a space (a path, a long file name) get break points, so the box stays on the screen.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, const std::string& title, unsigned type);

// "Desc (*.a;*.b)|*.a;*.b|All (*.*)|*.*||" -> Qt name filters ("Desc (*.a *.b)", "All (*)").
QStringList QtNameFilters(const std::string& windowsFilter);
