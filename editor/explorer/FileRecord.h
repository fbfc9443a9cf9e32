// The data of one file-list row: the entry's path and name, the texts of the size, type and
// time columns, and the folder-tree item of the folder the list shows. Owned by its row (the
// file list frees it with the row); user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include <QPersistentModelIndex>

class CFileRecord {
public:
    CFileRecord() = default;
    virtual ~CFileRecord() = default;

    // A row is a folder exactly when its type text is "Folder" (any case).
    bool IsFolder() const;

    std::string m_strPath;      // full path
    std::string m_strName;      // column 0
    std::string m_strSize;      // column 1: "" for folders, else "%d KB"
    std::string m_strType;      // column 2: "Folder", "<EXT> file" or " "
    std::string m_strTime;      // column 3: last write, "%c"; "" when unknown
    // The folder tree's item of the listed folder; invalid once the tree was filled anew.
    QPersistentModelIndex m_treeItem;
};

// Size column text of a file of this length: whole KB, but 1 KB for any non-empty file
// shorter than 1024 bytes.
std::string FileSizeText(std::int64_t bytes);
// Type column text for a file name: the upper-cased text after the last "." and " file", or
// " " when the name has no ".".
std::string FileTypeText(const std::string& name);

// Row order of the file list by column (0 name, 1 size, 2 type, 3 time): greater than 0 when
// a sorts after b. Folders come before files; the size column gives only 0 or 1.
int CompareFileRecords(const CFileRecord& a, const CFileRecord& b, int column);
