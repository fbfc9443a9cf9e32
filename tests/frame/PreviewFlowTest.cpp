// The README's export and preview steps in order, through the Action menu: each export goes to
// its own folder, and a preview whose last export went elsewhere asks for its folder, exports
// there and opens what it wrote.
#include <filesystem>

#include <QFile>

#include "FrameFixture.h"
#include "editor/frame/MainFrameCommands.h"
#include "model/ViewerProgram.h"
#include "platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScriptedUiServices::Kind;

class PreviewFlow : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The program's folder holds the viewer that the photo album carries.
        m_program = Path("program");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_program)));
        QFile viewer(QString::fromStdString(m_program + "/" + kViewerProgramName));
        ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
        viewer.write("\x7f" "ELF viewer");
        viewer.close();
        SetProgramFolderOverride(m_program);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        SetProgramFolderOverride(std::string());
    }
    std::vector<std::string> Targets(Kind kind) const
    {
        std::vector<std::string> targets;
        for (const auto& request : ui.requestsOf(kind))
            targets.push_back(kind == Kind::ExportFolder ? request.folder : request.text);
        return targets;
    }
    std::string m_program;
};

TEST_F(PreviewFlow, EachPreviewOpensWhatItExportedAfterTheOtherExport)
{
    Create();
    const std::string site = Home() + "/Pictures/Export";
    const std::string photos = Home() + "/Pictures/Album";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Home() + "/Pictures")));

    // Step 4: both exports, each into its own folder.
    ui.answerExportFolder(site);
    ChooseMenuItem(2, cmd::ID_EXPORT_WEB_PAGES);
    ui.answerExportFolder(photos);
    ChooseMenuItem(2, cmd::ID_EXPORT_PHOTO_ALBUM);
    ASSERT_TRUE(fs::is_regular_file(site + "/index.htm"));
    ASSERT_TRUE(fs::is_regular_file(photos + "/" + kViewerProgramName));
    ui.clear();

    // Step 5: the pages count as changed, so Preview Web Pages exports; the Location proposed is
    // the photo album's, the user types the site's.
    ui.answerExportFolder(site);
    ui.answerMessageBox(IDOK); // the site's folder is not empty
    ui.answerShellOpen(true);
    ChooseMenuItem(2, cmd::ID_PREVIEW_WEB_PAGES);
    // The photo album is up to date, but the last export went into the site's folder: the
    // preview asks again and starts the viewer it wrote into the folder typed.
    ui.answerExportFolder(photos);
    ui.answerMessageBox(IDOK);
    ui.answerStartProgram(true);
    ChooseMenuItem(2, cmd::ID_PREVIEW_PHOTO_ALBUM);
    // And back: the pages are up to date, the last export is the photo album's.
    ui.answerExportFolder(site);
    ui.answerMessageBox(IDOK);
    ui.answerShellOpen(true);
    ChooseMenuItem(2, cmd::ID_PREVIEW_WEB_PAGES);

    EXPECT_EQ(Targets(Kind::ExportFolder), (std::vector<std::string>{photos, site, photos}));
    EXPECT_EQ(Targets(Kind::ShellOpen), (std::vector<std::string>{site + "/index.htm", site + "/index.htm"}));
    EXPECT_EQ(Targets(Kind::StartProgram), std::vector<std::string>{photos + "/" + kViewerProgramName});
    EXPECT_EQ(Targets(Kind::MessageBox).size(), 3u) << "only the three questions about a folder that holds files";
    EXPECT_EQ(ui.unscriptedCount(), 0);
}

} // namespace
