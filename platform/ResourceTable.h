// The text form of a numbered string table (strings.tsv): one "id<TAB>text" per line; in the
// text "\n", "\t", "\r" and "\\" stand for a line feed, a tab, a carriage return and a
// backslash. Lines that are empty or start with "#" are skipped, as are lines without a
// number. Pure functions.
#pragma once

#include <map>
#include <string>
#include <string_view>

std::map<unsigned, std::string> ParseStringTable(std::string_view tsv);
std::string EscapeStringTableText(std::string_view text);
std::string UnescapeStringTableText(std::string_view text);
