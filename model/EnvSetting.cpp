/*
 * Holds the shared settings object and restores its default values.
 */
#include "model/EnvSetting.h"

CEnvSetting theEnvSetting;

void CEnvSetting::Reset()
{
    m_bFileNameAsLinkText = 1;
    m_nExportMaxX = 0;
    m_nExportMaxY = 0;
    m_nThumbMaxX = 150;
    m_nThumbMaxY = 150;
}
