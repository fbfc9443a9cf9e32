/*
 * Checks the mapping from POSIX locale names to Windows language ids and the choice of the user's
 * language from the environment.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/LanguageId.h"
#include "platform/WinConstants.h"

TEST(LangIdFromLocaleName, MapsLocalesToWindowsIds)
{
    // An unknown region falls back to the language's default, as de_XX does, and an unknown
    // language gives 0. An empty name counts as English, like C and POSIX.
    const struct { const char* locale; unsigned short id; } cases[] = {
        {"zh_TW.UTF-8", 0x0404}, {"zh_CN.GB18030", 0x0804}, {"zh_HK", 0x0C04}, {"zh_SG.UTF-8", 0x1004},
        {"zh_MO", 0x1404}, {"zh", 0x0804}, {"en_US.UTF-8", 0x0409}, {"en_GB", 0x0809},
        {"de_DE@euro", 0x0407}, {"de_AT.UTF-8", 0x0C07}, {"fr", 0x040C}, {"pt_BR", 0x0416},
        {"ja_JP.eucJP", 0x0411}, {"en-us", 0x0409}, {"de_XX", 0x0407}, {"C", 0x0409},
        {"C.UTF-8", 0x0409}, {"POSIX", 0x0409}, {"xx_YY", 0}, {"", 0x0409},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LangIdFromLocaleName(c.locale), c.id) << c.locale;
}

TEST(UserDefaultLangId, ReadsTheLocaleVariablesInOrderAndCanBeFixed)
{
    // The values are copied because setenv may invalidate what getenv returned. The flags tell an
    // unset variable from an empty one, so that both can be restored exactly.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(vars[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }

    // An empty LC_ALL counts as unset, so LC_MESSAGES decides and LANG is not reached.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "zh_TW.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(UserDefaultLangId(), LANGID_ZH_TW);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(UserDefaultLangId(), LANGID_ZH_CN);
    SetUserDefaultLangIdOverride(0x1004);
    EXPECT_EQ(UserDefaultLangId(), 0x1004);
    SetUserDefaultLangIdOverride(std::nullopt);
    EXPECT_EQ(UserDefaultLangId(), LANGID_ZH_CN);

    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(vars[i], saved[i].c_str(), 1);
        else
            unsetenv(vars[i]);
    }
}
