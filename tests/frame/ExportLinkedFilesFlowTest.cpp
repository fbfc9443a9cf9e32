// The editor's two exports from the Action menu into a folder that holds files the album links:
// the files survive (the web export, which would write its first page over the user's own, asks
// for another folder), and a photo renamed on disk is told at the end.
#include <filesystem>

#include <QFile>

#include "FrameFixture.h"
#include "editor/frame/MainFrameCommands.h"
#include "model/WebsiteProperty.h"
#include "platform/ScriptedUiServices.h"

namespace {

namespace fs = std::filesystem;

class ExportLinkedFilesFlow : public FrameTest {};

std::string Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST_F(ExportLinkedFilesFlow, ExportsKeepLinkedFilesAndTellTheMissingPhoto)
{
    const std::string site = MakeFolder("E");
    const std::string inside = WritePicture(MakeFolder("E/files/image"), "a.png");
    const std::string numbered = WritePicture(MakeFolder("E/image"), "00000001.png");
    const std::string outside = WritePicture(MakeFolder("pics"), "a.png");
    const std::string renamed = WritePicture(Home() + "/pics", "img_0008.png");
    const std::string page = site + "/index.htm";
    {
        QFile file(QString::fromStdString(page));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html>my own page</html>");
    }
    const std::string insideBytes = Bytes(inside), numberedBytes = Bytes(numbered), pageBytes = Bytes(page);
    {
        Album album;
        album.NewAlbum();
        CSiteFolder* root = album.Tree().GetFolder(album.Tree().GetRootItem());
        for (const std::string& url : {outside, inside, renamed, numbered, page}) {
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

    // The web export would write its first page over the user's page: it writes nothing, says
    // so and asks for the folder again; declined, the export ends.
    const std::string refused =
        "The album links " + page + ", where the export writes a file of its own. Choose another folder.";
    ui.answerExportFolder(site);
    ChooseMenuItem(2, cmd::ID_EXPORT_WEB_PAGES);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], refused);
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ExportFolder).size(), 2u);
    EXPECT_EQ(Bytes(page), pageBytes);
    EXPECT_FALSE(fs::exists(site + "/d0i0.htm"));
    EXPECT_FALSE(fs::exists(site + "/files/thumbnail"));

    // Asked again, another folder: the pages go there, the user's page copied like any file.
    const std::string told = "Not every file that the album links could be found or read (1 left out). The first "
                             "was " + renamed + ": No such file or directory.";
    const std::string other = Home() + "/Web";
    ui.answerExportFolder(site);
    ui.answerExportFolder(other);
    ChooseMenuItem(2, cmd::ID_EXPORT_WEB_PAGES);
    ASSERT_EQ(MessageTexts().size(), 3u);
    EXPECT_EQ(MessageTexts()[1], refused);
    EXPECT_EQ(MessageTexts()[2], told);
    EXPECT_EQ(Bytes(page), pageBytes);
    EXPECT_EQ(Bytes(other + "/files/doc/index.htm"), pageBytes);
    EXPECT_EQ(Bytes(other + "/files/image/a.png"), Bytes(outside));
    EXPECT_EQ(Bytes(other + "/files/image/a_2.png"), insideBytes);
    EXPECT_TRUE(fs::is_regular_file(other + "/d0i3.htm"));

    // The photo album writes no page: it exports into the folder, around the pictures it links.
    ui.answerExportFolder(site);
    ui.answerMessageBox(IDOK); // the folder holds files
    ChooseMenuItem(2, cmd::ID_EXPORT_PHOTO_ALBUM);
    ASSERT_EQ(MessageTexts().size(), 5u);
    EXPECT_EQ(MessageTexts()[4], told);
    EXPECT_EQ(Bytes(page), pageBytes);
    EXPECT_EQ(Bytes(inside), insideBytes);
    EXPECT_EQ(Bytes(numbered), numberedBytes);
    EXPECT_EQ(Bytes(site + "/image/00000002.png"), Bytes(outside));
    EXPECT_EQ(Bytes(site + "/image/00000003.png"), insideBytes);
    EXPECT_FALSE(fs::exists(site + "/image/00000004.png")); // the renamed photo's gap
    EXPECT_EQ(Bytes(site + "/image/00000005.png"), numberedBytes);
}

} // namespace
