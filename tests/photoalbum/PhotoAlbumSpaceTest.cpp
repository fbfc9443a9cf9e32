// What the photo album adds up before it writes: the viewer and its files by their sizes, the
// pictures copied by theirs, shrunk pictures and title pictures by a bound never below what is
// written; and an album that would not fit on its disk says so and writes nothing.
#include <cstdint>
#include <optional>

#include "PhotoAlbumSandbox.h"
#include "model/ExportSpace.h"

namespace {

class PhotoAlbumSpaceTest : public PhotoAlbumSandbox {
protected:
    void TearDown() override
    {
        SetFreeSpaceSource({});
        PhotoAlbumSandbox::TearDown();
    }
    void SetFreeSpace(uint64_t bytes)
    {
        SetFreeSpaceSource([bytes](const std::string&) { return std::optional<uint64_t>(bytes); });
    }
    uint64_t SizeOfFiles(const std::string& folder, const std::string& prefix = {})
    {
        uint64_t bytes = 0;
        for (const std::string& file : FilesBelow(folder))
            if (file.starts_with(prefix))
                bytes += fs::file_size(folder + "/" + file);
        return bytes;
    }
};

TEST_F(PhotoAlbumSpaceTest, DeepAndWideAlbumOnASmallDiskWritesNothing)
{
    TreeItemHandle item = Root();
    for (int i = 1; i <= 200; ++i)
        item = AddFolder(item, "Level " + std::to_string(i));
    for (int i = 1; i <= 300; ++i)
        AddFolder(item, "Leaf " + std::to_string(i));
    AddLink(item, "Photo", MakePicture("photo.png", 400, 300));
    const std::string out = root + "/album";
    SetFreeSpace(4096);
    EXPECT_FALSE(ExportAlbumTo(out));

    const auto messages = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, NoRoomMessage(album->m_exportEstimate.Total(), out, 4096));
    // The folder the confirmation made stays, empty: no viewer, no sub-folder, no title picture.
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(PhotoAlbumSpaceTest, CopiesAddUpAndMadePicturesStayWithinTheirBound)
{
    const TreeItemHandle child = AddFolder(Root(), "Child");
    AddLink(Root(), "png", MakeNoisePicture("noise.png", 300, 200, 1));
    AddLink(child, "jpg", MakeNoisePicture("noise.jpg", 500, 90, 2));
    AddLink(child, "bmp", MakeNoisePicture("noise.bmp", 41, 333, 3));
    AddLink(child, "small", MakeNoisePicture("small.tga", 20, 20, 4));

    // Without a limit every picture is a copy: all but the title pictures add up exactly.
    const std::string copied = root + "/copied";
    ASSERT_TRUE(ExportAlbumTo(copied));
    const ExportEstimate whole = album->m_exportEstimate;
    EXPECT_EQ(whole.copies + whole.pages,
              SizeOfFiles(copied) - fs::file_size(copied + "/image/00000000.jpg") -
                  fs::file_size(copied + "/image/00000002.jpg"));
    EXPECT_GE(whole.pictures, fs::file_size(copied + "/image/00000000.jpg") +
                                  fs::file_size(copied + "/image/00000002.jpg"));

    // Under a limit the larger pictures are shrunk in their own formats.
    theEnvSetting.m_nExportMaxX = 120;
    theEnvSetting.m_nExportMaxY = 100;
    const std::string shrunk = root + "/shrunk";
    ASSERT_TRUE(ExportAlbumTo(shrunk));
    EXPECT_LT(SizeOfFiles(shrunk, "image/"), SizeOfFiles(copied, "image/"));
    EXPECT_GE(album->m_exportEstimate.Total(), SizeOfFiles(shrunk));
    EXPECT_GE(album->m_exportEstimate.pictures, SizeOfFiles(shrunk, "image/"));
}

} // namespace
