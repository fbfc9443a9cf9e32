/*
 * Checks the text and ordering rules behind the file list without a window or a disk. Records are
 * built by hand with the texts the list would show, because the comparison works on those texts:
 * the type text tells folders from files, and the size text is read for its number. A positive
 * result means "after"; 0 can mean "equal" or merely "not after", depending on the case.
 */
#include <gtest/gtest.h>

#include "editor/explorer/FileRecord.h"

namespace {

CFileRecord File(const std::string& name, const std::string& size, const std::string& type = "TXT file")
{
    CFileRecord r;
    r.m_strName = name;
    r.m_strSize = size;
    r.m_strType = type;
    return r;
}

// The type text alone makes this a folder; size and time stay empty.
CFileRecord Folder(const std::string& name)
{
    CFileRecord r;
    r.m_strName = name;
    r.m_strType = "Folder";
    return r;
}

}  // namespace

TEST(FileRecord, SizeTextRoundsSmallFilesUpToOneKilobyte)
{
    // Only 1 to 1023 bytes are raised to 1 KB; beyond that the division is cut, so 1025 is still 1
    // KB. The last case, 5 * 1024 * 1024 = 5242880, needs a byte count wider than 32 bits.
    const std::pair<long long, const char*> cases[] = {
        {0, "0 KB"}, {1, "1 KB"}, {1023, "1 KB"}, {1024, "1 KB"}, {1025, "1 KB"}, {2048, "2 KB"},
        {5LL * 1024 * 1024 * 1024, "5242880 KB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FileSizeText(bytes), text) << bytes;
}

TEST(FileRecord, TypeTextIsTheUpperCasedLastExtension)
{
    EXPECT_EQ(FileTypeText("a.jpg"), "JPG file");
    EXPECT_EQ(FileTypeText("archive.tar.Gz"), "GZ file");
    EXPECT_EQ(FileTypeText("README"), " ");
    // A final dot gives an empty extension, and the blank before "file" remains. That differs from
    // the single blank of a name without a dot.
    EXPECT_EQ(FileTypeText("trailing."), " file");
}

TEST(FileRecord, FolderIsDecidedByTheTypeTextInAnyCase)
{
    CFileRecord r;
    r.m_strType = "fOLDER";
    EXPECT_TRUE(r.IsFolder());
    r.m_strType = "Folder file";
    EXPECT_FALSE(r.IsFolder());
}

TEST(FileRecord, CompareKeepsFoldersBeforeFilesInEveryColumn)
{
    // The names are in the opposite order, so the folder rule has to win over the name. Column 4
    // has no ordering of its own, yet keeps folders first.
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(CompareFileRecords(Folder("z"), File("a", "1 KB"), column), 0) << column;
        EXPECT_EQ(CompareFileRecords(File("a", "1 KB"), Folder("z"), column), 1) << column;
    }
}

TEST(FileRecord, CompareByColumn)
{
    // By character code "B" comes before "a"; this order holds only if case is ignored.
    EXPECT_LT(CompareFileRecords(File("apple", "1 KB"), File("Banana", "1 KB"), 0), 0);
    EXPECT_EQ(CompareFileRecords(File("ABC", "1 KB"), File("abc", "1 KB"), 0), 0);
    // Size answers only "after" (1) or not (0), by the leading number.
    EXPECT_EQ(CompareFileRecords(File("a", "10 KB"), File("b", "9 KB"), 1), 1);
    // As texts "10 KB" would come before "9 KB", so both size checks fail if the number is not
    // parsed.
    EXPECT_EQ(CompareFileRecords(File("a", "9 KB"), File("b", "10 KB"), 1), 0);
    // A file without an extension has the type " ", before every "... file".
    EXPECT_LT(CompareFileRecords(File("x", "1 KB", " "), File("y", "1 KB", "AAA file"), 2), 0);
    // Times compare as texts; any other column is equal.
    CFileRecord early = File("a", "1 KB"), late = File("b", "1 KB");
    early.m_strTime = "Mon";
    late.m_strTime = "Tue";
    EXPECT_LT(CompareFileRecords(early, late, 3), 0);
    // Name and time both differ here, so 0 shows that neither is used as a fallback.
    EXPECT_EQ(CompareFileRecords(late, early, 4), 0);
}
