// The text of the photo album's title pictures (drawn only under a GUI application).
#include <utility>

#include "PhotoAlbumSandbox.h"

namespace {

using PhotoAlbumTitleTest = PhotoAlbumSandbox;

TEST_F(PhotoAlbumTitleTest, TitlesShowWhatThePagesShowForCharacterReferences)
{
    theEnvSetting.m_nExportMaxX = 320;
    theEnvSetting.m_nExportMaxY = 200;
    FolderOf(Root()).m_strCaption = "Rock &amp; Roll &lt;Live&gt;";
    AddFolder(Root(), "<b>Tom</b> &#38; Jerry");
    const std::string out = root + "/Out";
    ASSERT_TRUE(ExportAlbumTo(out));

    const std::pair<const char*, const char*> drawn[] = {
        {"00000000.jpg", "Rock & Roll <Live>"},
        {"00000001.jpg", "<b>Tom</b> & Jerry"}, // tags stay as they stand
    };
    for (const auto& [file, caption] : drawn) {
        const std::string expected = root + "/expected.jpg";
        ASSERT_TRUE(RenderTextImage(caption, "", expected).ok());
        EXPECT_EQ(ReadFile(out + "/image/" + file), ReadFile(expected)) << caption;
    }
}

} // namespace
