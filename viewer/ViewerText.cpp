#include "viewer/ViewerText.h"

#include <optional>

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

namespace {

// The language file, read once for the file it was read for.
const std::optional<IniFile>& LanguageFile()
{
    static std::string readPath;
    static std::optional<IniFile> file;
    const std::string path =
        g_strLangFile.empty() ? std::string() : JoinPath(JoinPath(ProgramFolder(), "lang"), g_strLangFile);
    if (path != readPath) {
        readPath = path;
        file = path.empty() ? std::nullopt : IniFile::Load(path);
    }
    return file;
}

// The code page of the file's language, for a value that is not UTF-8, as older translations are.
const char* CodePageOf(const std::string& langFile)
{
    auto endsWith = [&](const char* extension) {
        const std::string e(extension);
        return langFile.size() >= e.size() && langFile.compare(langFile.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".tch"))
        return "Big5";
    if (endsWith(".sch"))
        return "GBK";
    return "windows-1252";
}

} // namespace

std::string LoadText(unsigned id)
{
    std::string english = LoadResString(id);
    const std::optional<IniFile>& file = LanguageFile();
    const std::optional<std::string> value = file ? file->value("String", english) : std::nullopt;
    // Read into a 1024-byte buffer as the profile reader does: at most 1023 bytes.
    const std::string text = value ? ProfileValue(*value, CodePageOf(g_strLangFile), 1024) : std::string();
    return text.empty() ? english : text;
}
