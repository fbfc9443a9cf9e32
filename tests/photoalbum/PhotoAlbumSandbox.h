// The web export's sandbox with the viewer and its language files in the fake program folder.
#pragma once

#include <string>

#include "../webexport/ExportSandbox.h"
#include "model/ViewerProgram.h"

class PhotoAlbumSandbox : public ExportSandbox {
protected:
    void SetUp() override
    {
        ExportSandbox::SetUp();
        fs::create_directories(program + "/lang");
        WriteFile(program + "/" + kViewerProgramName, "\x7f" "ELF viewer");
        WriteFile(program + "/lang/lumeno.sch", "[String]\nsch\n");
        WriteFile(program + "/lang/lumeno.tch", "[String]\ntch\n");
    }

    // Runs the photo-album export into folder, confirming it; chosen gets the folder returned.
    bool ExportAlbumTo(const std::string& folder, std::string* chosen = nullptr)
    {
        ui.answerExportFolder(folder);
        std::string returned;
        const bool ok = album->ExportPhotoAlbum(returned);
        if (chosen)
            *chosen = returned;
        return ok;
    }

    static std::pair<int, int> SizeOf(const std::string& path)
    {
        KitImage picture;
        if (!picture.Load(path))
            return {-1, -1};
        return {picture.GetWidth(), picture.GetHeight()};
    }
};
