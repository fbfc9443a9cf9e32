// The environment settings: program settings (not album settings) that decide the caption of
// imported pictures and the picture size limits of the exports. One instance, theEnvSetting;
// the frame loads it from the settings store and the Environment dialog replaces its values.
// Used on the user-interface thread.
#pragma once

class CEnvSetting {
public:
    CEnvSetting() { Reset(); }

    // 1, 0, 0, 150, 150.
    void Reset();
    // Takes all five values (the Environment dialog's result).
    void Set(CEnvSetting values) { *this = values; }

    // The export size limit is in force only when both bounds are set.
    // The export limit is in force only when both sides are set; a negative side (a hand-edited
    // settings store) counts as unset, so it can never give an invalid picture size.
    bool HasExportLimit() const { return m_nExportMaxX > 0 && m_nExportMaxY > 0; }

    bool operator==(const CEnvSetting&) const = default;

    int m_bFileNameAsLinkText = 1; // "UseFilenameAsDefCaption"
    int m_nExportMaxX = 0;         // "ExportImgMaxSizeX": 0 = no limit
    int m_nExportMaxY = 0;         // "ExportImgMaxSizeY"
    int m_nThumbMaxX = 150;        // "ThumbnailMaxSizeX"
    int m_nThumbMaxY = 150;        // "ThumbnailMaxSizeY"
};

extern CEnvSetting theEnvSetting;
