// The viewer's user-visible texts: the English button tips of its own string table, replaced by
// the translation from the language file in "lang" beside the program when there is one.
// g_strLangFile is set once at start-up on the UI thread and only read afterwards.
#pragma once

#include <string>

// Bare name of the language file inside "lang" beside the program; empty: English only.
extern std::string g_strLangFile;

// Language file for a Windows language id: "lumeno.tch" for 1028, 3076, 4100 and 5124,
// "lumeno.sch" for 2052, empty for every other id.
std::string LangFileForId(unsigned short langId);

// Text of string-table id, translated when the language file has a non-empty value for it.
// The file is read once (again only when another one is chosen), and only when it is a regular
// file of at most 1 MiB; a translation keeps at most 1023 bytes of it. A value that is not
// UTF-8 is read in the code page of the file's language: Big5 for ".tch", GBK for ".sch".
// User-interface thread only.
std::string LoadText(unsigned id);
