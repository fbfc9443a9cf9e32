// The previews: export when outdated, open the result, and one more export and try after a
// failed opening; with the scripted UI services standing in for the desktop.
#include <functional>

#include "PhotoAlbumSandbox.h"

namespace {

using Kind = ScriptedUiServices::Kind;

class PreviewTest : public PhotoAlbumSandbox {
protected:
    size_t Count(Kind kind) const { return ui.requestsOf(kind).size(); }
    std::vector<std::string> Targets(Kind kind) const
    {
        std::vector<std::string> targets;
        for (const auto& request : ui.requestsOf(kind))
            targets.push_back(request.text);
        return targets;
    }
    std::string LastMessage() const
    {
        const auto messages = Targets(Kind::MessageBox);
        return messages.empty() ? std::string() : messages.back();
    }
};

TEST_F(PreviewTest, WebPreviewExportsWhenOutdatedThenOpensAtOnce)
{
    const std::string out = root + "/Site";
    ui.answerExportFolder(out);
    ui.answerShellOpen(true);
    EXPECT_EQ(album->PreviewWebPages(), out);
    EXPECT_FALSE(album->m_bWebPagesOutdated);
    EXPECT_EQ(Targets(Kind::ShellOpen), std::vector<std::string>{out + "/index.htm"});

    // Unchanged: no export, the page opens at once.
    ui.clear();
    ui.answerShellOpen(true);
    EXPECT_EQ(album->PreviewWebPages(), out);
    EXPECT_EQ(Count(Kind::ExportFolder), 0u);
    EXPECT_EQ(Count(Kind::ShellOpen), 1u);
}

TEST_F(PreviewTest, WebPreviewRetriesOnceAfterAFailedOpening)
{
    const std::string out = root + "/Site";
    album->m_bWebPagesOutdated = false;
    ASSERT_TRUE(ExportTo(out));
    ui.clear();

    // The opener refuses twice: exactly one more export and one more try, then a message.
    ui.answerShellOpen(false);
    ui.answerShellOpen(false);
    ui.answerExportFolder(out);
    ui.answerMessageBox(IDOK); // the folder is no longer empty
    EXPECT_EQ(album->PreviewWebPages(), out);
    EXPECT_EQ(Count(Kind::ExportFolder), 1u);
    EXPECT_EQ(Targets(Kind::ShellOpen), (std::vector<std::string>{out + "/index.htm", out + "/index.htm"}));
    EXPECT_EQ(LastMessage(), "Cannot open file.\n" + out + "/index.htm");

    // A deleted first page counts as a failed opening, though the desktop would report success.
    ui.clear();
    fs::remove(out + "/index.htm");
    ui.answerExportFolder(out);
    ui.answerMessageBox(IDOK);
    ui.answerShellOpen(true);
    EXPECT_EQ(album->PreviewWebPages(), out);
    EXPECT_EQ(Count(Kind::ExportFolder), 1u);
    EXPECT_EQ(Count(Kind::ShellOpen), 1u);
    EXPECT_TRUE(fs::is_regular_file(out + "/index.htm"));

    // The retry's export declined: the preview ends with "".
    ui.clear();
    ui.answerShellOpen(false);
    ui.declineExportFolder();
    EXPECT_EQ(album->PreviewWebPages(), "");
}

TEST_F(PreviewTest, DeclinedExportEndsThePreview)
{
    ui.declineExportFolder();
    EXPECT_EQ(album->PreviewWebPages(), "");
    ui.declineExportFolder();
    EXPECT_EQ(album->PreviewPhotoAlbum(), "");
    EXPECT_EQ(Count(Kind::ShellOpen) + Count(Kind::StartProgram), 0u);
    EXPECT_TRUE(album->m_bWebPagesOutdated);
    EXPECT_TRUE(album->m_bAlbumOutdated);
}

TEST_F(PreviewTest, FolderPreviewOpensItsFirstPageAndKeepsThePagesOutdated)
{
    TreeItemHandle item;
    for (int i = 0; i < 5; ++i)
        item = AddFolder(Root(), "F" + std::to_string(i + 1));
    ASSERT_EQ(FolderOf(item).m_nId, 5);
    album->Tree().SelectItem(item);

    const std::string out = root + "/Site";
    ui.answerExportFolder(out);
    ui.answerShellOpen(true);
    album->OnPreviewSelectedFolder();
    EXPECT_EQ(Targets(Kind::ShellOpen), std::vector<std::string>{out + "/d5p0.htm"});
    EXPECT_TRUE(album->m_bWebPagesOutdated);

    // Still outdated: the next preview exports again; a failed opening gets one more of each.
    ui.clear();
    ui.answerExportFolder(out);
    ui.answerMessageBox(IDOK);
    ui.answerShellOpen(false);
    ui.answerExportFolder(out);
    ui.answerMessageBox(IDOK);
    ui.answerShellOpen(true);
    album->OnPreviewSelectedFolder();
    EXPECT_EQ(Count(Kind::ExportFolder), 2u);
    EXPECT_EQ(Count(Kind::ShellOpen), 2u);
}

TEST_F(PreviewTest, AlbumPreviewStartsTheExportedViewer)
{
    AddLink(Root(), "A", MakePicture("a.jpg", 10, 10));
    const std::string out = root + "/Album";
    ui.answerExportFolder(out);
    ui.answerStartProgram(true);
    EXPECT_EQ(album->PreviewPhotoAlbum(), out);
    EXPECT_FALSE(album->m_bAlbumOutdated);
    const auto starts = ui.requestsOf(Kind::StartProgram);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].text, out + "/" + kViewerProgramName);
    EXPECT_TRUE(starts[0].arguments.empty());
    EXPECT_EQ(Count(Kind::ShellOpen), 0u);

    // A failed start: one more export, one more start.
    ui.clear();
    ui.answerStartProgram(false);
    ui.answerExportFolder(out);
    ui.answerMessageBox(IDOK);
    ui.answerStartProgram(false);
    EXPECT_EQ(album->PreviewPhotoAlbum(), out);
    EXPECT_EQ(Count(Kind::ExportFolder), 1u);
    EXPECT_EQ(Count(Kind::StartProgram), 2u);
    EXPECT_EQ(LastMessage(), "Cannot open file.\n" + out + "/" + kViewerProgramName);
}

TEST_F(PreviewTest, AlbumPreviewStartsNoProgramItDidNotShip)
{
    const std::string out = root + "/Album";
    ASSERT_TRUE(ExportAlbumTo(out));
    // Someone replaces the viewer in the album folder: it is not started; the re-export puts
    // the real one back and that one starts.
    WriteFile(out + "/" + kViewerProgramName, "#!/bin/sh\necho other\n");
    ui.clear();
    ui.answerExportFolder(out);
    ui.answerMessageBox(IDOK);
    ui.answerStartProgram(true);
    EXPECT_EQ(album->PreviewPhotoAlbum(), out);
    EXPECT_EQ(Count(Kind::ExportFolder), 1u);
    EXPECT_EQ(Count(Kind::StartProgram), 1u);
    EXPECT_EQ(ReadFile(out + "/" + kViewerProgramName), ReadFile(program + "/" + kViewerProgramName));
}

// The last export went elsewhere (the other kind, or another folder), so the first try finds
// nothing; the retry export goes where the user points it, and the second try opens what it
// wrote there. When that does not open either, a message names it.
TEST_F(PreviewTest, RetryOpensWhatTheRetryExportWroteInTheFolderChosen)
{
    AddLink(Root(), "A", MakePicture("a.jpg", 10, 10));
    const TreeItemHandle child = AddFolder(Root(), "Child");
    const int childId = FolderOf(child).m_nId;
    const std::string site = root + "/Site", photos = root + "/Photos", other = root + "/Other";
    struct Preview {
        const char* name;
        Kind opens;
        std::string file;
        std::function<void()> run;
        std::function<bool()> exportOtherKind; // leaves the last export where this kind is not
    };
    const std::vector<Preview> previews = {
        {"web", Kind::ShellOpen, "index.htm", [&] { album->PreviewWebPages(); }, [&] { return ExportAlbumTo(photos); }},
        {"photo album", Kind::StartProgram, kViewerProgramName, [&] { album->PreviewPhotoAlbum(); },
         [&] { return ExportTo(photos); }},
        {"folder", Kind::ShellOpen, "d" + std::to_string(childId) + "p0.htm", [&] { album->OnPreviewSelectedFolder(); },
         [&] { return ExportAlbumTo(photos); }},
    };
    const auto answerOpening = [&](Kind kind, bool ok) {
        kind == Kind::ShellOpen ? ui.answerShellOpen(ok) : ui.answerStartProgram(ok);
    };
    for (const Preview& preview : previews) {
        SCOPED_TRACE(preview.name);
        for (const std::string& folder : {site, photos, other})
            fs::remove_all(folder);
        // Both exports up to date; the last one went into another folder.
        album->m_bWebPagesOutdated = album->m_bAlbumOutdated = false;
        album->Tree().SelectItem(child);
        ASSERT_TRUE(preview.exportOtherKind());
        ui.clear();

        ui.answerExportFolder(site);
        answerOpening(preview.opens, true);
        preview.run();
        EXPECT_EQ(Count(Kind::ExportFolder), 1u);
        EXPECT_EQ(Targets(preview.opens), std::vector<std::string>{site + "/" + preview.file});
        EXPECT_EQ(Count(Kind::MessageBox), 0u);

        // The file does not open, nor does the one the retry wrote into yet another folder:
        // the message names that one.
        ui.clear();
        answerOpening(preview.opens, false);
        ui.answerExportFolder(other);
        answerOpening(preview.opens, false);
        preview.run();
        EXPECT_EQ(Targets(preview.opens),
                  (std::vector<std::string>{site + "/" + preview.file, other + "/" + preview.file}));
        EXPECT_EQ(Targets(Kind::MessageBox), std::vector<std::string>{"Cannot open file.\n" + other + "/" + preview.file});
    }
}

} // namespace
