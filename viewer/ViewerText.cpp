#include "viewer/ViewerText.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Resources.h"

std::string g_strLangFile;

std::string LangFileForId(unsigned short langId)
{
    switch (langId) {
    case 1028: // Chinese (Taiwan)
    case 3076: // Chinese (Hong Kong)
    case 4100: // Chinese (Singapore)
    case 5124: // Chinese (Macao)
        return "lumeno.tch";
    case 2052: // Chinese (PRC)
        return "lumeno.sch";
    default:
        return {};
    }
}

std::string LoadText(unsigned id)
{
    std::string english = LoadResString(id);
    if (g_strLangFile.empty())
        return english;
    std::string path = JoinPath(JoinPath(ProgramFolder(), "lang"), g_strLangFile);
    // Read into a 1024-byte buffer as the profile reader does: at most 1023 bytes.
    std::string value = ReadProfileString(path, "String", english, english, 1024);
    return value.empty() ? english : value;
}
