// The photo-album export: every picture of the album in pre-order, numbered with eight digits,
// each folder's pictures preceded by a title picture, and the viewer with its language files
// beside them, so that the folder can be burnt to a disc and shown by the viewer.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "imagekit/ImageFormat.h"
#include "model/Album.h"
#include "model/CharacterReference.h"
#include "model/ExportFiles.h"
#include "model/ExportLinkedFiles.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "model/ExportPictureWork.h"
#include "model/ViewerProgram.h"
#include "platform/AppMessageBox.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"
#include "platform/ShellHelpers.h"
#include "platform/UiServices.h"
#include "platform/WinConstants.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNumberWidth = 8;

// The viewer's language files, copied from beside the program.
constexpr const char* kViewerLanguageFiles[] = {"lang/lumeno.sch", "lang/lumeno.tch"};

// The files of its own that the photo album writes beside its numbered pictures, as a relative
// path in lower case names them.
bool IsPhotoAlbumOwnFile(const std::string& name)
{
    if (name == FoldCase(kViewerProgramName) || name == "autorun.inf")
        return true;
    return std::any_of(std::begin(kViewerLanguageFiles), std::end(kViewerLanguageFiles),
                       [&](const char* file) { return name == file; });
}

// The copied viewer must run from the album folder whatever the copy kept.
void MakeExecutable(const std::string& path)
{
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec)))
        fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
}

} // namespace

bool Album::ExportPhotoAlbum(std::string& folder)
{
    ExportLinkedFiles linked;
    if (!ConfirmExportFolder(folder, linked, IsPhotoAlbumOwnFile))
        return false;
    OutputFolderScope confined(folder);

    // A linked sub-folder would take the files elsewhere: refused before anything is written.
    const std::vector<std::string> subFolders = {"lang", "image"};
    if (const std::string linked = FindLinkedSubFolder(confined, subFolders); !linked.empty()) {
        AppMessageBox(LinkedSubFolderMessage(linked), MB_OK);
        return false;
    }
    m_strExportFolder = folder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';

    m_exportLog.Clear();
    m_exportEstimate = ExportEstimate();
    const std::string imageFolder = folder + "image";

    // The album's files inside the export folder are read where they stand: no number takes the
    // name of one (none stands where a fixed file of the album goes: the folder was refused).
    const auto writeProgramFiles = [&] {
        CreateSubFolders(confined, subFolders); // a folder that cannot be made shows up as failed writes
        CopyProgramFile(folder, kViewerProgramName);
        MakeExecutable(folder + kViewerProgramName);
        for (const char* name : kViewerLanguageFiles)
            CopyProgramFile(folder, name);
    };

    const TreeItemHandle root = m_tree.GetRootItem();
    if (!root || !m_tree.GetFolder(root)) {
        writeProgramFiles();
        return false;
    }
    try {
        WaitCursor wait;
        ExportPictureWork work;
        work.Hold();
        PictureWorkScope scope(m_pPictureWork, &work);
        int number = 0;
        ExportAlbumFolder(root, imageFolder, &number, linked);
        // Nothing is written (not even a folder) until what the export writes is known to fit.
        m_exportEstimate.copies += FileSizeOf(JoinPath(ProgramFolder(), kViewerProgramName));
        for (const char* name : kViewerLanguageFiles)
            m_exportEstimate.copies += FileSizeOf(JoinPath(ProgramFolder(), name));
        m_exportEstimate.pages += WithCrlf(AutorunInfText(1)).size();
        if (!FitsOnDisk(work, m_strExportFolder))
            return false;
        writeProgramFiles();
        work.Release();
        work.Finish(&m_exportLog);
        WriteAutorun(1);
    } catch (const std::bad_alloc&) {
        return EndExportOutOfMemory(m_strExportFolder);
    }
    if (!EndExport())
        return false;
    m_bAlbumOutdated = false;
    return true;
}

void Album::ExportAlbumFolder(TreeItemHandle item, const std::string& imageFolder, int* number,
                              const ExportLinkedFiles& linked)
{
    // The next number whose name no linked file in "image" holds, in any extension.
    const auto nextName = [&] {
        std::string name;
        do
            name = PadNumber((*number)++, kNumberWidth, "");
        while (linked.HoldsNumberName("image", name));
        return JoinPath(imageFolder, name);
    };
    // Pre-order with an explicit stack, so a very deep album cannot exhaust the call stack.
    std::vector<TreeItemHandle> pending{item};
    while (!pending.empty()) {
        const TreeItemHandle current = pending.back();
        pending.pop_back();
        const CSiteFolder* folder = m_tree.GetFolder(current);
        if (!folder)
            continue;

        const std::string title = nextName() + ".jpg";
        // The caption is page text: the picture shows what a page shows for its references.
        const std::string caption = DecodeCharacterReferences(folder->m_strCaption);
        m_pPictureWork->RenderTitle(caption, folder->m_strDesc, title);

        for (const auto& link : folder->m_links) {
            int format = -1;
            if (!ImageFormatFromExtension(link->m_strUrl, &format))
                continue;
            const std::string stem = nextName() + ".";
            // A web address keeps its number but is not fetched: the number stays a gap.
            if (ClassifyLinkTarget(link->m_strUrl) != LTK_URL)
                ExportAlbumImage(stem, link->m_strUrl);
        }

        const std::vector<TreeItemHandle> children = m_tree.GetChildren(current);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    }
}

void Album::ExportAlbumImage(const std::string& destinationStem, const std::string& source)
{
    const std::string from = NormalizeSeparators(source);
    // The extension as the link writes it, its case kept.
    const std::string name = fs::path(from).filename().string();
    const std::size_t dot = name.rfind('.');
    const std::string destination = destinationStem + (dot == std::string::npos ? std::string() : name.substr(dot + 1));
    // Nothing of a file that cannot be found or read is read (a file of the system included).
    if (const int error = CheckSourceFile(from)) {
        m_exportLog.NoteUnread(from, error);
        return;
    }
    m_pPictureWork->ShrinkForAlbum(from, destination);
}
