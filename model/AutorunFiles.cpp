// The autorun files that both exports leave in their folder, so a disc burnt from it starts by
// itself: the web export's launcher and icon, and "autorun.inf" naming them or the viewer.
#include <string>

#include "model/Album.h"
#include "model/ExportFiles.h"
#include "model/ViewerProgram.h"
#include "platform/Paths.h"

void Album::CopyProgramFile(const std::string& folder, const std::string& name)
{
    // A file that does not ship beside the program is skipped.
    const std::string target = JoinPath(folder, name);
    m_exportLog.Note(target, CopyOutputFile(JoinPath(ProgramFolder(), name), target));
}

void Album::WriteAutorun(int kind)
{
    if (kind == 0) {
        CopyProgramFile(m_strExportFolder, "autorun.exe");
        CopyProgramFile(m_strExportFolder, "ie.ico");
    }
    WriteAutorunInf(kind);
}

std::string AutorunInfText(int kind)
{
    return kind == 0 ? std::string("[autorun]\nOPEN=autorun.exe\nICON=ie.ico\n")
                     : std::string("[autorun]\nopen=") + kViewerProgramName + "\nicon=" + kViewerProgramName + ",0\n";
}

void Album::WriteAutorunInf(int kind)
{
    if (m_strExportFolder.empty())
        return; // no export has chosen a folder yet
    const std::string path = JoinPath(m_strExportFolder, "autorun.inf");
    m_exportLog.Note(path, WriteTextModeFile(path, AutorunInfText(kind)));
}
