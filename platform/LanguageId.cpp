/*
 * Turns locale names into Windows language ids by scanning a fixed table. UserDefaultLangId()
 * takes the override when one is set, otherwise it passes one locale variable to
 * LangIdFromLocaleName(), which tries language with country before language alone. Nothing is
 * cached, so a changed variable or override shows on the next call. The override is plain shared
 * state without a lock.
 */
#include "platform/LanguageId.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// An optional rather than a plain number, so that 0 (no known language) can be fixed as well.
std::optional<unsigned short> g_override;

struct LocaleEntry {
    const char* name;  // "ll" or "ll_CC", lower-case language, upper-case country
    unsigned short id;
};

// Country-specific ids first; a bare language falls back to its "ll" line.
constexpr LocaleEntry kLocales[] = {
    {"zh_TW", 0x0404}, {"zh_CN", 0x0804}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004},
    {"zh_MO", 0x1404}, {"zh", 0x0804},
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009},
    {"en_NZ", 0x1409}, {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"en", 0x0409},
    {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de", 0x0407},
    {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"fr", 0x040C},
    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es_AR", 0x2C0A}, {"es", 0x0C0A},
    {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"it", 0x0410},
    {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"pt", 0x0816},
    {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"nl", 0x0413},
    {"ja", 0x0411}, {"ko", 0x0412}, {"ru", 0x0419}, {"pl", 0x0415}, {"cs", 0x0405},
    {"sk", 0x041B}, {"hu", 0x040E}, {"ro", 0x0418}, {"bg", 0x0402}, {"hr", 0x041A},
    {"sl", 0x0424}, {"uk", 0x0422}, {"el", 0x0408}, {"tr", 0x041F}, {"he", 0x040D},
    {"ar", 0x0401}, {"th", 0x041E}, {"vi", 0x042A}, {"id", 0x0421}, {"ms", 0x043E},
    {"sv", 0x041D}, {"da", 0x0406}, {"fi", 0x040B}, {"nb", 0x0414}, {"no", 0x0414},
    {"nn", 0x0814}, {"is", 0x040F}, {"et", 0x0425}, {"lv", 0x0426}, {"lt", 0x0427},
    {"ca", 0x0403}, {"eu", 0x042D}, {"gl", 0x0456}, {"hi", 0x0439}, {"fa", 0x0429},
};

// The comparison is exact, so callers bring key into the table's case first. No row has the id 0,
// which leaves it free to mean "not found".
unsigned short Lookup(const std::string& key)
{
    for (const LocaleEntry& e : kLocales) {
        if (key == e.name)
            return e.id;
    }
    return 0;
}

}  // namespace

// "de_DE@euro" is cut to "de_DE" and gives 0x0407; "fr-LU" has no row as "fr_LU", so "fr" gives
// 0x040C.
unsigned short LangIdFromLocaleName(const std::string& localeName)
{
    // "ll_CC.codeset@modifier"; also "ll-CC".
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" counts as "C" too.
    if (name.empty() || name == "C" || name == "POSIX")
        return 0x0409;
    std::string lang, country;
    std::size_t sep = name.find_first_of("_-");
    lang = name.substr(0, sep);
    if (sep != std::string::npos)
        country = name.substr(sep + 1);
    for (char& c : lang)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!country.empty()) {
        if (unsigned short id = Lookup(lang + "_" + country))
            return id;
    }
    return Lookup(lang);
}

unsigned short UserDefaultLangId()
{
    if (g_override)
        return *g_override;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable set to an empty text is passed over like an unset one. The first non-empty
        // one decides, even when its language gives 0.
        if (value && *value)
            return LangIdFromLocaleName(value);
    }
    return LangIdFromLocaleName("C");
}

void SetUserDefaultLangIdOverride(std::optional<unsigned short> langId)
{
    g_override = langId;
}
