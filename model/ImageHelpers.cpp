// Stub bodies while the image kit is being written.
#include "model/ImageHelpers.h"

int g_nThumbnailCounter = 0;

bool MakeExportThumbnail(const std::string&, const std::string&, std::string& link, PictureSize& size, CHtmlPageWriter&)
{
    ++g_nThumbnailCounter;
    link.clear();
    size = {};
    return false;
}
bool NeedsImageConversion(const std::string&, int*) { return false; }
void ConvertImageFile(const std::string&, const std::string&, int, int) {}
void ConvertViaOlePicture(const std::string&, const std::string&, int) {}
bool RenderTextImage(const std::string&, const std::string&, const std::string&) { return true; }
void DrawTextInRect(QPainter&, const std::string&, const std::string&, int, const QRect&, bool, bool) {}
bool GetExportPictureSize(const std::string&, PictureSize& size)
{
    size = {};
    return true;
}
