#include "platform/UiServices.h"

#include "platform/WinConstants.h"

namespace {

// What a program without a window gets: no box is shown and nothing is chosen, opened or
// started. Kept free of widgets so that the model and its tests run without them.
class WindowlessUiServices : public UiServices {
public:
    int messageBox(const std::string&, const std::string&, unsigned) override { return IDCANCEL; }
    std::string browseForFolder(const std::string&, const std::string&) override { return std::string(); }
    std::vector<std::string> openFileNames(const std::string&, const std::string&, const std::string&, bool,
                                           const std::string&) override
    {
        return {};
    }
    std::string saveFileName(const std::string&, const std::string&, const std::string&,
                             const std::string&) override
    {
        return std::string();
    }
    bool askExportFolder(std::string&) override { return false; }
    bool shellOpen(const std::string&) override { return false; }
    bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
    void beep() override {}
};

UiServices* g_services = nullptr;

}  // namespace

UiServices& uiServices()
{
    if (g_services)
        return *g_services;
    static WindowlessUiServices windowless;
    return windowless;
}

void setUiServices(UiServices* services)
{
    g_services = services;
}
