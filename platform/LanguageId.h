// The user's language as a Windows language id (0x0409 for en_US ...), from the locale
// variables LC_ALL, LC_MESSAGES and LANG, the first that is set. Tests may fix the value.
// Process-wide; read it on the UI thread.
#pragma once

#include <optional>
#include <string>

// The user's language id; 0 when none is known.
unsigned short UserDefaultLangId();
// Fixes the value UserDefaultLangId() gives (tests); std::nullopt goes back to the locale.
void SetUserDefaultLangIdOverride(std::optional<unsigned short> langId);
// Maps a locale name such as "zh_TW.UTF-8", "de_DE@euro", "fr" or "C" to a language id;
// 0 for a language that has no id here.
unsigned short LangIdFromLocaleName(const std::string& localeName);
