#include "editor/frame/HelpCommands.h"

#include <QString>
#include <QUrl>

#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "resources/ResourceIds.h"

namespace {
constexpr const char* kBlanks = " \t\r\n";
}  // namespace

std::string HelpFilePath()
{
    // A module names its own file; only the name is taken, never a path out of help/.
    return ProgramDataFile("help", LoadResString(IDS_HELP_FILE));
}

bool OpenHelpContents()
{
    const std::string path = HelpFilePath();
    return !path.empty() && uiServices().shellOpen(path);
}

bool OpenHomePage()
{
    // The product has no web site of its own: without an address the home page is the guide.
    const std::string address = LoadResString(IDS_HOME_PAGE);
    if (address.find_first_not_of(kBlanks) == std::string::npos)
        return OpenHelpContents();
    return OpenWebAddress(address);
}

bool OpenWebAddress(const std::string& address)
{
    const std::size_t first = address.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return false;
    const std::size_t last = address.find_last_not_of(kBlanks);
    const std::string trimmed = address.substr(first, last - first + 1);
    // The address comes from a language module or the build: it must not start a mail, a file
    // transfer or a local file.
    const QUrl url(QString::fromLocal8Bit(trimmed), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return uiServices().shellOpen(trimmed);
}
