// What the web export adds up before it writes: the pages to the byte, copies by their sizes,
// pictures by a bound never below what is written; and an export that would not fit on its disk
// says so and writes nothing.
#include <cstdint>
#include <optional>

#include "ExportSandbox.h"
#include "model/ExportSpace.h"
#include "platform/WinConstants.h"

namespace {

// The export's disk as a test makes it: this many bytes free, whatever the real disk holds.
class FreeSpaceOverride {
public:
    explicit FreeSpaceOverride(uint64_t bytes)
    {
        SetFreeSpaceSource([bytes](const std::string&) { return std::optional<uint64_t>(bytes); });
    }
    ~FreeSpaceOverride() { SetFreeSpaceSource({}); }
};

uint64_t SizeOfFiles(const std::string& folder, const std::function<bool(const std::string&)>& counted)
{
    uint64_t bytes = 0;
    for (const std::string& file : FilesBelow(folder))
        if (counted(file))
            bytes += fs::file_size(folder + "/" + file);
    return bytes;
}

bool IsPage(const std::string& file)
{
    return file.ends_with(".htm") || file == "autorun.inf";
}

class ExportSpaceTest : public ExportSandbox {
protected:
    // level folders, one inside the other, and wide folders inside the deepest.
    void MakeDeepAndWide(int levels, int wide)
    {
        TreeItemHandle item = Root();
        for (int i = 1; i <= levels; ++i)
            item = AddFolder(item, "Level " + std::to_string(i));
        for (int i = 1; i <= wide; ++i)
            AddFolder(item, "Leaf " + std::to_string(i));
    }
};

TEST_F(ExportSpaceTest, DeepAndWideAlbumOnASmallDiskWritesNothingAndNamesBothFigures)
{
    MakeDeepAndWide(200, 300);
    AddLink(Root(), "Doc", MakeFile("notes.txt", std::string(5000, 'n')));
    AddLink(Root(), "Photo", MakePicture("photo.png", 400, 300));
    const std::string out = root + "/out";
    fs::create_directories(out);
    WriteFile(out + "/mine.txt", "the user's own file");

    const FreeSpaceOverride disk(1 << 20);
    ui.answerMessageBox(IDOK); // the folder is not empty: export into it all the same
    EXPECT_FALSE(ExportTo(out));

    const auto messages = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(messages.size(), 2u); // the non-empty folder's question, then the refusal
    const uint64_t needed = album->m_exportEstimate.Total();
    EXPECT_GT(needed, uint64_t(1) << 20);
    EXPECT_EQ(messages.back().text, NoRoomMessage(needed, out, 1 << 20));
    EXPECT_NE(messages.back().text.find(ByteSizeText(needed)), std::string::npos);
    EXPECT_NE(messages.back().text.find("1.0 MB"), std::string::npos);
    // Nothing at all in the folder but what stood there: no page, no picture, no sub-folder.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(out))
        entries.push_back(fs::relative(entry.path(), out).generic_string());
    EXPECT_EQ(entries, std::vector<std::string>{"mine.txt"});

    // With room, the same export writes what it found it would.
    const FreeSpaceOverride roomy(needed);
    ui.answerMessageBox(IDOK);
    EXPECT_TRUE(ExportTo(out));
    EXPECT_EQ(album->m_exportEstimate.Total(), needed);
    EXPECT_EQ(SizeOfFiles(out, IsPage), album->m_exportEstimate.pages);
}

// The pages' part is exact in every way a page's bytes are written: plain, declared UTF-8, and in
// other character sets (one with a byte-order mark, one with shift sequences).
TEST_F(ExportSpaceTest, PagesAddUpToTheBytesWritten)
{
    for (const char* charset : {"", "windows-1252", "utf-16le", "iso-2022-jp", "utf-8"}) {
        SCOPED_TRACE(charset);
        SetUp();
        theWebsiteProperty.m_language.m_szCharset = charset;
        theWebsiteProperty.m_strHeader = "Head\nline";
        theWebsiteProperty.m_strFooter = "Fu\xC3\x9F";
        theLayoutProperty.m_main.m_nRows = 1;
        theLayoutProperty.m_main.m_nCols = 2;
        const TreeItemHandle a = AddFolder(Root(), "Caf\xC3\xA9");
        const TreeItemHandle b = AddFolder(a, "\xE6\x97\xA5\xE6\x9C\xAC");
        AddFolder(b, "plain");
        AddFolder(Root(), "http", "http://example.com/");
        FolderOf(b).m_strDesc = "Beschreibung \xC3\xA4\nzwei";
        for (int i = 0; i < 5; ++i) {
            AddLink(Root(), "Doc " + std::to_string(i), MakeFile("d" + std::to_string(i) + ".txt", "x"));
            AddLink(b, "R\xC3\xA9sum\xC3\xA9 " + std::to_string(i), MakeFile("r" + std::to_string(i) + ".pdf", "pdf"),
                    "desc");
        }
        const std::string out = root + "/pages" + std::string(charset);
        ASSERT_TRUE(ExportTo(out));
        EXPECT_EQ(SizeOfFiles(out, IsPage), album->m_exportEstimate.pages);
        EXPECT_EQ(SizeOfFiles(out, [](const std::string& f) { return !IsPage(f); }), album->m_exportEstimate.copies);
        EXPECT_EQ(album->m_exportEstimate.pictures, 0u);
        TearDown();
    }
}

// Converted pictures and thumbnails (of every kind the export makes) stay within their bound,
// and so do the pages that show them.
TEST_F(ExportSpaceTest, PicturesStayWithinTheirBound)
{
    theEnvSetting.m_nExportMaxX = 640;
    theEnvSetting.m_nExportMaxY = 480;
    const TreeItemHandle folder = AddFolder(Root(), "Pictures");
    AddLink(folder, "noise png", MakeNoisePicture("noise.png", 300, 220, 1));
    AddLink(folder, "noise bmp", MakeNoisePicture("noise.bmp", 97, 301, 2));
    AddLink(folder, "large jpg", MakeNoisePicture("large.jpg", 700, 500, 3));
    AddLink(folder, "small jpg", MakeNoisePicture("small.jpg", 60, 40, 4));
    AddLink(folder, "small gif", MakePicture("small.gif", 50, 30));
    AddLink(folder, "thin png", MakeNoisePicture("thin.png", 1, 900, 5));
    AddLink(folder, "icon", MakeNoisePicture("noise.ico", 64, 64, 6));
    AddLink(folder, "not a picture", MakeFile("broken.png", "no picture here"));
    const std::string out = root + "/pictures";
    ASSERT_TRUE(ExportTo(out));

    const ExportEstimate& estimate = album->m_exportEstimate;
    const auto made = [](const std::string& f) {
        return f.starts_with("files/thumbnail/") || (f.starts_with("files/image/") && f.ends_with(".jpg") &&
                                                     f.find('_') != std::string::npos);
    };
    const uint64_t written = SizeOfFiles(out, made);
    EXPECT_GT(written, 0u);
    EXPECT_GE(estimate.pictures, written);
    EXPECT_GE(estimate.pages, SizeOfFiles(out, IsPage));
    EXPECT_GE(estimate.Total(), SizeOfFiles(out, [](const std::string&) { return true; }));
}

TEST(ExportSpaceText, SizesReadAsPeopleWriteThem)
{
    EXPECT_EQ(ByteSizeText(1), "1 byte");
    EXPECT_EQ(ByteSizeText(1023), "1023 bytes");
    EXPECT_EQ(ByteSizeText(1536), "1.5 KB");
    EXPECT_EQ(ByteSizeText(uint64_t(37) << 30), "37 GB");
    EXPECT_EQ(NoRoomMessage(uint64_t(3) << 30, "/media/disc", 700 << 20),
              "Nothing was exported: the export needs 3.0 GB but the disk of /media/disc has only 700 MB free.");
}

} // namespace
