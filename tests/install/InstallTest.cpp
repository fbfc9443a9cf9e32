// The installed tree, as `cmake --install --prefix` leaves it (the ctest fixture
// "installed_prefix"): both exports run by the headless export program from the installed program
// folder, where it finds what the installed editor finds, and the launcher names that editor.
#include <string>

#include "../webexport/ExportDriverProcess.h"
#include "../webexport/ExportSandbox.h"
#include "model/ViewerProgram.h"

namespace {

const std::string kPrefix = TESSAVO_INSTALL_TEST_PREFIX;
const std::string kProgramFolder = kPrefix + "/" + TESSAVO_INSTALL_PROGRAM_DIR;

bool IsExecutable(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec) &&
           (fs::status(path, ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// The program a launcher's Exec= line starts: the file's own escapes undone, then its first
// word, or its first double-quoted text with the backslash escapes inside undone.
std::string LauncherProgram(const std::string& desktopFile)
{
    const std::size_t key = desktopFile.find("\nExec=");
    if (key == std::string::npos)
        return {};
    const std::size_t start = key + 6;
    const std::string value = desktopFile.substr(start, desktopFile.find('\n', start) - start);
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char c = value[++i];
            text += c == 's' ? ' ' : c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            text += value[i];
        }
    }
    if (text.empty() || text[0] != '"')
        return text.substr(0, text.find(' '));
    std::string program;
    for (std::size_t i = 1; i < text.size() && text[i] != '"'; ++i)
        program += text[i] == '\\' && i + 1 < text.size() ? text[++i] : text[i];
    return program;
}

class InstallTest : public ExportSandbox {
protected:
    // Pictures of three formats in the root and a sub-folder, and a document, saved as an album.
    std::string SaveAlbum()
    {
        AddLink(Root(), "Harbour", MakePicture("Harbour.jpg", 640, 480));
        AddLink(Root(), "Map", MakePicture("Map.png", 300, 200));
        AddLink(Root(), "Notes", MakeFile("Notes.pdf"), "Read me");
        const TreeItemHandle child = AddFolder(Root(), "Hills");
        AddLink(child, "Path", MakePicture("Path.bmp", 200, 300));
        const std::string path = root + "/trip.www";
        EXPECT_TRUE(album->SaveAlbum(path));
        return path;
    }

    int RunInstalledDriver(const std::string& albumPath, const std::string& folder, bool photoAlbum)
    {
        return RunExportDriver(kProgramFolder + "/webexport_driver", albumPath, folder, photoAlbum, m_stderr);
    }

    std::string m_stderr;
};

TEST_F(InstallTest, WebExportOfTheInstalledProgramsIsComplete)
{
    const std::string site = root + "/Site";
    ASSERT_EQ(RunInstalledDriver(SaveAlbum(), site, false), 0) << m_stderr;
    const SiteCheck check = CheckSite(site);
    EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
    EXPECT_EQ(check.pages, 5); // index, three picture pages, Hills
    // The buttons the pages show and the disc icon are the installed ones.
    for (const char* name : kNavButtonNames) {
        ASSERT_TRUE(fs::is_regular_file(kProgramFolder + "/button/" + name)) << name;
        EXPECT_EQ(ReadFile(site + "/files/image/" + name), ReadFile(kProgramFolder + "/button/" + name)) << name;
    }
    ASSERT_TRUE(fs::is_regular_file(site + "/ie.ico"));
    EXPECT_EQ(ReadFile(site + "/ie.ico"), ReadFile(kProgramFolder + "/ie.ico"));
}

TEST_F(InstallTest, PhotoAlbumOfTheInstalledProgramsCarriesTheViewer)
{
    const std::string out = root + "/Album";
    ASSERT_EQ(RunInstalledDriver(SaveAlbum(), out, true), 0) << m_stderr;
    // A title picture per folder, then the folder's pictures.
    const std::set<std::string> expected = {
        std::string(kViewerProgramName), "autorun.inf", "lang/lumeno.sch", "lang/lumeno.tch",
        "image/00000000.jpg", "image/00000001.jpg", "image/00000002.png", "image/00000003.jpg",
        "image/00000004.bmp"};
    EXPECT_EQ(FilesBelow(out), expected);
    ASSERT_TRUE(IsExecutable(kProgramFolder + "/" + kViewerProgramName));
    EXPECT_TRUE(IsExecutable(out + "/" + kViewerProgramName));
    EXPECT_EQ(ReadFile(out + "/" + kViewerProgramName), ReadFile(kProgramFolder + "/" + kViewerProgramName));
    EXPECT_EQ(ReadFile(out + "/lang/lumeno.tch"), ReadFile(kProgramFolder + "/lang/lumeno.tch"));
}

TEST(InstalledTree, LauncherNamesTheInstalledEditorBesideItsData)
{
    const std::string program = LauncherProgram(ReadFile(kPrefix + "/share/applications/tessavo.desktop"));
    EXPECT_EQ(program, kPrefix + "/bin/tessavo");
    ASSERT_TRUE(IsExecutable(program)) << program;
    // The editor finds its data beside the file the link resolves to.
    EXPECT_EQ(fs::canonical(program), fs::canonical(kProgramFolder + "/tessavo"));
    EXPECT_TRUE(fs::is_regular_file(kPrefix + "/share/mime/packages/tessavo-album.xml"));
    EXPECT_TRUE(fs::is_regular_file(kPrefix + "/share/icons/hicolor/scalable/apps/tessavo.svg"));
}

TEST(InstalledTree, HoldsEveryDataFileBesideTheBuiltPrograms)
{
    for (const char* folder : {"button", "doc", "help", "lang"}) {
        const std::set<std::string> built = FilesBelow(std::string(TESSAVO_BIN_DIR) + "/" + folder);
        EXPECT_FALSE(built.empty()) << folder;
        EXPECT_EQ(FilesBelow(kProgramFolder + "/" + folder), built) << folder;
    }
    for (const char* file : {"tessavo", kViewerProgramName})
        EXPECT_TRUE(IsExecutable(kProgramFolder + "/" + file)) << file;
    EXPECT_TRUE(fs::is_regular_file(kProgramFolder + "/ie.ico"));
}

} // namespace
