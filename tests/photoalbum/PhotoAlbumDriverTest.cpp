// End to end: a saved album exported as a photo album by the headless driver program, which runs
// beside the programs and so carries the build's own viewer and language files.
#include <algorithm>
#include <cstring>
#include <elf.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "../webexport/ExportDriverProcess.h"
#include "PhotoAlbumSandbox.h"

namespace {

// Section names of a 64-bit ELF file; empty when it is none.
std::vector<std::string> ElfSectionNames(const std::string& bytes)
{
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header || bytes.compare(0, SELFMAG, ELFMAG) != 0 || bytes[EI_CLASS] != ELFCLASS64)
        return {};
    std::memcpy(&header, bytes.data(), sizeof header);
    auto section = [&](size_t i, Elf64_Shdr* out) {
        const size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
        if (at + sizeof(Elf64_Shdr) > bytes.size())
            return false;
        std::memcpy(out, bytes.data() + at, sizeof *out);
        return true;
    };
    Elf64_Shdr names;
    if (!section(header.e_shstrndx, &names) || names.sh_offset + names.sh_size > bytes.size())
        return {};
    std::vector<std::string> result;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr s;
        if (!section(i, &s) || s.sh_name >= names.sh_size)
            return {};
        result.emplace_back(bytes.c_str() + names.sh_offset + s.sh_name);
    }
    return result;
}

class PhotoAlbumDriverTest : public PhotoAlbumSandbox {
protected:
    int RunDriver(const std::string& albumPath, const std::string& folder)
    {
        return RunExportDriver(TESSAVO_WEBEXPORT_DRIVER, albumPath, folder, true, m_stderr);
    }

    std::string m_stderr;
};

TEST_F(PhotoAlbumDriverTest, SavedAlbumExportsWithTheBuildsViewer)
{
    AddLink(Root(), "A", MakePicture("a.png", 30, 20));
    const TreeItemHandle child = AddFolder(Root(), "Child");
    AddLink(child, "B", MakePicture("b.JPG", 30, 20));
    const std::string albumPath = root + "/trip.www";
    ASSERT_TRUE(album->SaveAlbum(albumPath));

    const std::string out = root + "/Out";
    ASSERT_EQ(RunDriver(albumPath, out), 0) << m_stderr;
    const std::set<std::string> expected = {
        std::string(kViewerProgramName), "autorun.inf", "lang/lumeno.sch", "lang/lumeno.tch",
        "image/00000000.jpg", "image/00000001.png", "image/00000002.jpg", "image/00000003.JPG"};
    EXPECT_EQ(FilesBelow(out), expected);
    EXPECT_EQ(ReadFile(out + "/lang/lumeno.sch"), ReadFile(std::string(TESSAVO_SOURCE_DIR) + "/viewer/lang/lumeno.sch"));
    EXPECT_EQ(ReadFile(out + "/" + kViewerProgramName),
              ReadFile(std::string(TESSAVO_BIN_DIR) + "/" + kViewerProgramName));
    EXPECT_NE(fs::status(out + "/" + kViewerProgramName).permissions() & fs::perms::owner_exec, fs::perms::none);

    // The album carries the stripped program: no symbol table, no debugging data.
    const std::vector<std::string> sections = ElfSectionNames(ReadFile(out + "/" + kViewerProgramName));
    ASSERT_FALSE(sections.empty()) << "not an ELF program";
    EXPECT_NE(std::find(sections.begin(), sections.end(), ".text"), sections.end());
    for (const std::string& name : sections) {
        EXPECT_NE(name, ".symtab");
        EXPECT_NE(name.rfind(".debug", 0), 0u) << name;
    }

    // And it starts from the album: still showing its window a while later, not ended by a
    // missing library or a crash.
    QProcess viewer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(environment);
    viewer.setWorkingDirectory(QString::fromStdString(out));
    viewer.start(QString::fromStdString(out + "/" + kViewerProgramName), {});
    ASSERT_TRUE(viewer.waitForStarted(30000));
    const bool ended = viewer.waitForFinished(2000);
    EXPECT_FALSE(ended) << "the viewer ended with " << viewer.exitCode() << ": "
                        << viewer.readAllStandardError().toStdString();
    viewer.kill();
    viewer.waitForFinished(30000);
}

} // namespace
