#include "HeadlessExport.h"

#include <QDir>
#include <QFile>

#include "model/Album.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/WinConstants.h"

int HeadlessUiServices::messageBox(const std::string& text, const std::string&, unsigned)
{
    m_messages.push_back(text);
    return IDOK;
}

bool HeadlessUiServices::askExportFolder(std::string& folder)
{
    // Asked again, the export refused the folder: the same answer would be refused again.
    if (m_askedFolder)
        return false;
    m_askedFolder = true;
    folder = m_folder;
    return true;
}

HeadlessExportResult RunHeadlessExport(const std::string& albumPath, const std::string& folder,
                                       HeadlessExportKind kind)
{
    // A command-line tool takes a relative folder from where it was started (the editor's own
    // rule, the album's folder or Pictures, is for typed folders).
    std::string absolute = folder;
    if (!folder.empty()) {
        const QString path = QDir::current().absoluteFilePath(QFile::decodeName(folder.c_str()));
        absolute = QFile::encodeName(QDir::cleanPath(path)).toStdString();
    }
    HeadlessUiServices services(absolute);
    UiServices* previous = &uiServices();
    setUiServices(&services);

    HeadlessExportResult result;
    {
        // As the editor opens an album: the records are reset, the file fills them.
        theWebsiteProperty.Reset(false);
        theLayoutProperty.Reset();
        Album album;
        album.NewAlbum();
        result.loaded = album.LoadAlbum(albumPath);
        if (result.loaded) {
            std::string chosen;
            result.exported = kind == HeadlessExportKind::PhotoAlbum ? album.ExportPhotoAlbum(chosen)
                                                                     : album.ExportWebPages(chosen, true);
        }
    }
    result.messages = services.messages();
    setUiServices(previous);
    return result;
}
