#include "editor/frame/HelpCommands.h"

#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"

namespace {
constexpr unsigned IDS_HOME_PAGE = 325;
constexpr unsigned IDS_HELP_FILE = 326;
}  // namespace

std::string HelpFilePath()
{
    return JoinPath(JoinPath(ProgramFolder(), "help"), LoadResString(IDS_HELP_FILE));
}

bool OpenHelpContents()
{
    return uiServices().shellOpen(HelpFilePath());
}

bool OpenHomePage()
{
    return OpenTrimmedAddress(LoadResString(IDS_HOME_PAGE));
}

bool OpenTrimmedAddress(const std::string& address)
{
    const std::size_t first = address.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const std::size_t last = address.find_last_not_of(" \t\r\n");
    return uiServices().shellOpen(address.substr(first, last - first + 1));
}
