// The editor's two exports from the Action menu into a folder that holds pictures the album
// links: the pictures survive, and a photo renamed on disk is told at the end.
#include <filesystem>

#include <QFile>

#include "FrameFixture.h"
#include "editor/frame/MainFrameCommands.h"
#include "model/WebsiteProperty.h"

namespace {

namespace fs = std::filesystem;

class ExportLinkedFilesFlow : public FrameTest {};

std::string Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST_F(ExportLinkedFilesFlow, ExportsKeepLinkedPicturesAndTellTheMissingPhoto)
{
    const std::string site = MakeFolder("E");
    const std::string inside = WritePicture(MakeFolder("E/files/image"), "a.png");
    const std::string numbered = WritePicture(MakeFolder("E/image"), "00000001.png");
    const std::string outside = WritePicture(MakeFolder("pics"), "a.png");
    const std::string renamed = WritePicture(Home() + "/pics", "img_0008.png");
    const std::string insideBytes = Bytes(inside), numberedBytes = Bytes(numbered);
    {
        Album album;
        album.NewAlbum();
        CSiteFolder* root = album.Tree().GetFolder(album.Tree().GetRootItem());
        for (const std::string& url : {outside, inside, renamed, numbered}) {
            root->m_links.push_back(std::make_unique<CSiteLink>());
            root->m_links.back()->m_nId = int(root->m_links.size()) - 1;
            root->m_links.back()->m_strCaption = fs::path(url).filename().string();
            root->m_links.back()->m_strUrl = url;
        }
        root->m_nLinkCount = int(root->m_links.size());
        // Pictures go over as they are, so the one from elsewhere wants the inside one's name.
        theWebsiteProperty.m_general.m_bConvertImages = 0;
        const bool saved = album.SaveAlbum(Path("trip.www"));
        theWebsiteProperty.m_general.m_bConvertImages = 1;
        ASSERT_TRUE(saved);
    }
    fs::rename(renamed, Home() + "/pics/beach.png");
    ASSERT_TRUE(Start({Path("trip.www")}));

    const std::string told = "Not every file that the album links could be found or read (1 left out). The first "
                             "was " + renamed + ": No such file or directory.";
    ui.answerExportFolder(site);
    ui.answerMessageBox(IDOK); // the folder holds files
    ChooseMenuItem(2, cmd::ID_EXPORT_WEB_PAGES);
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts()[1], told);
    EXPECT_EQ(Bytes(inside), insideBytes);
    EXPECT_EQ(Bytes(site + "/files/image/a_2.png"), Bytes(outside));
    EXPECT_TRUE(fs::is_regular_file(site + "/d0i3.htm"));

    ui.answerExportFolder(site);
    ui.answerMessageBox(IDOK);
    ChooseMenuItem(2, cmd::ID_EXPORT_PHOTO_ALBUM);
    ASSERT_EQ(MessageTexts().size(), 4u);
    EXPECT_EQ(MessageTexts()[3], told);
    EXPECT_EQ(Bytes(numbered), numberedBytes);
    EXPECT_EQ(Bytes(site + "/image/00000002.png"), Bytes(outside));
    EXPECT_EQ(Bytes(site + "/image/00000003.png"), insideBytes);
    EXPECT_FALSE(fs::exists(site + "/image/00000004.png")); // the renamed photo's gap
    EXPECT_EQ(Bytes(site + "/image/00000005.png"), numberedBytes);
}

} // namespace
