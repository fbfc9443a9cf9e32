/*
 * Turns the text of a string table into a map from id to text, and converts single texts to and
 * from their escaped one-line form. ParseStringTable cuts the input into lines and unescapes what
 * follows the first tab; an unusable line is left out and the reading goes on. A text that is
 * escaped and then unescaped comes back unchanged.
 */
#include "platform/ResourceTable.h"

#include <charconv>

std::string UnescapeStringTableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash that ends the text has nothing to escape and is kept.
        if (c == '\\' && i + 1 < text.size()) {
            char n = text[++i];
            switch (n) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += n; break;  // unknown escape stays as written
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::string EscapeStringTableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::map<unsigned, std::string> ParseStringTable(std::string_view tsv)
{
    std::map<unsigned, std::string> table;
    std::size_t pos = 0;
    while (pos < tsv.size()) {
        std::size_t end = tsv.find('\n', pos);
        if (end == std::string_view::npos)
            end = tsv.size();
        std::string_view line = tsv.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        unsigned id = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + tab, id);
        // The number must fill the whole field: "12x" stops before the x and "70000" is above
        // 65535, so both lines are skipped.
        if (ec != std::errc() || ptr != line.data() + tab || id > 65535)
            continue;
        // A later line with the same id replaces the earlier one.
        table[id] = UnescapeStringTableText(line.substr(tab + 1));
    }
    return table;
}
