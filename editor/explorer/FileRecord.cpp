/*
 * Makes the size and type texts of a file-list row and compares two rows by column. IsFolder and
 * the size order read those same texts back, so a change of wording here changes the sorting too.
 */
#include "editor/explorer/FileRecord.h"

#include <cctype>
#include <cstdlib>
#include <strings.h>

bool CFileRecord::IsFolder() const { return strcasecmp(m_strType.c_str(), "Folder") == 0; }

std::string FileSizeText(std::int64_t bytes)
{
    // Rounds down from 1024 bytes on: 1536 bytes give "1 KB", 500 also "1 KB", and an empty file
    // "0 KB".
    std::int64_t kb = bytes / 1024;
    if (bytes > 0 && bytes < 1024)
        kb = 1;
    return std::to_string(kb) + " KB";
}

std::string FileTypeText(const std::string& name)
{
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return " ";
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext + " file";
}

namespace {

long LeadingNumber(const std::string& text) { return text.empty() ? 0 : std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

// Not a three-way result: 0 may also mean "a comes first", so callers should test only for greater
// than 0.
int CompareFileRecords(const CFileRecord& a, const CFileRecord& b, int column)
{
    const bool aFolder = a.IsFolder();
    const bool bFolder = b.IsFolder();
    if (aFolder && !bFolder)
        return 0;
    if (!aFolder && bFolder)
        return 1;
    switch (column) {
    case 0:
        return strcasecmp(a.m_strName.c_str(), b.m_strName.c_str());
    case 2:
        return strcasecmp(a.m_strType.c_str(), b.m_strType.c_str());
    case 3:
        return strcasecmp(a.m_strTime.c_str(), b.m_strTime.c_str());
    case 1: {
        // Compared as numbers, "2 KB" comes before "10 KB", which a text comparison would reverse.
        const long na = LeadingNumber(a.m_strSize);
        const long nb = LeadingNumber(b.m_strSize);
        if (a.m_strSize.empty() && !b.m_strSize.empty() && nb == 0)
            return 0;
        if (!a.m_strSize.empty() && b.m_strSize.empty() && na == 0)
            return 1;
        return na > nb ? 1 : 0;
    }
    default:
        return 0;
    }
}
