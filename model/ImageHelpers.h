// Picture work of the exports and of the convert command: thumbnails for the web pages, the
// test whether a picture is converted to JPEG, picture conversion, the title pictures of the
// photo album and the shown size of pictures on web pages. Free functions over the image kit;
// sizes come from theEnvSetting. User-interface thread only (g_nThumbnailCounter is shared).
#pragma once

#include <string>

class CHtmlPageWriter;
class QPainter;
class QRect;

// Width and height in pixels.
struct PictureSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// Number of the next thumbnail file; the web export sets it to 0 when it starts.
extern int g_nThumbnailCounter;

// Makes the thumbnail of the picture at path in exportFolder/files/thumbnail. TRUE: link names
// the thumbnail. FALSE: link is the picture's own address in the export, as writer places it.
bool MakeExportThumbnail(const std::string& path, const std::string& exportFolder,
                         std::string& link, PictureSize& size, CHtmlPageWriter& writer);

// TRUE for a known picture format other than GIF and JPEG; *format gets the format code as
// ImageFormatFromExtension gives it.
bool NeedsImageConversion(const std::string& path, int* format);

// Writes the picture at source in targetFormat to destination (whose file name is lower-cased);
// a source that cannot be read is copied unchanged.
void ConvertImageFile(const std::string& source, const std::string& destination,
                      int sourceFormat, int targetFormat);

// The icon and metafile branch of ConvertImageFile: renders the picture on white and saves it.
void ConvertViaOlePicture(const std::string& source, const std::string& destination,
                          int targetFormat);

// Writes a title picture (caption and description on black) as a JPEG to outputPath.
bool RenderTextImage(const std::string& caption, const std::string& description,
                     const std::string& outputPath);

// Draws text into rect for RenderTextImage (points at 96 pixels per inch).
void DrawTextInRect(QPainter& painter, const std::string& text, const std::string& faceName,
                    int pointSize, const QRect& rect, bool bold, bool alwaysCenter);

// The size at which a web page shows the picture; 0 by 0 when no export limit is set or the
// size cannot be found (then FALSE, except for "no limit").
bool GetExportPictureSize(const std::string& path, PictureSize& size);
