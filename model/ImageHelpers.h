// Picture work of the exports and of the convert command: thumbnails for the web pages, the
// test whether a picture is converted to JPEG, picture conversion, the title pictures of the
// photo album and the shown size of pictures on web pages. Free functions over the image kit.
// What touches g_nThumbnailCounter, theEnvSetting or a page writer runs on the user-interface
// thread; the pixel work (MakeThumbnailFile, the conversions, ShrinkAlbumPicture) on any thread.
#pragma once

#include <string>

#include <QSize>

#include "platform/OutputFile.h"

class KitImage;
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

// A thumbnail decided before its picture is read: its number (taken from g_nThumbnailCounter),
// its file names and the bounds.
struct ThumbnailPlan {
    std::string path;         // as the link gives it
    std::string source;       // with "/" separators
    int number = 0;
    int format = -1;          // ImageFormat code of the extension; -1 for none
    std::string sameTypeName; // "ThumbnailN.E", the byte copy of a small JPEG or GIF
    std::string sameTypePath;
    std::string jpegPath;
    std::string jpegLink;
    int maxX = 150;
    int maxY = 150;
};

// What making a thumbnail gave: the link when made, and the picture's size as read (invalid when
// it could not be read).
struct ThumbnailResult {
    bool made = false;
    std::string link;
    QSize sourceSize;
    std::string writtenPath; // the thumbnail file tried, and how its write went
    OutputResult written;
};

// Takes the next thumbnail number and names the files (user-interface thread).
ThumbnailPlan PlanExportThumbnail(const std::string& path, const std::string& exportFolder);
// The thumbnail's size for a w x h picture; 0 by 0 for a small one, which keeps its size.
PictureSize ThumbnailSizeFor(int w, int h, int maxX, int maxY);
// The pixel work of a thumbnail (any thread). decoded: the picture already decoded whole by the
// caller, which this may resample; decodeTried without decoded: that decode failed.
ThumbnailResult MakeThumbnailFile(const ThumbnailPlan& plan, KitImage* decoded, bool decodeTried);

// TRUE for a known picture format other than GIF and JPEG; *format gets the format code as
// ImageFormatFromExtension gives it.
bool NeedsImageConversion(const std::string& path, int* format);

// One file that an export places: copied (convertFrom -1), or converted from the format
// convertFrom to convertTo (ImageFormat codes).
struct FilePlacement {
    std::string source;
    std::string target;
    int convertFrom = -1;
    int convertTo = -1;
};
// Copies or converts now (any thread); the result of the write.
OutputResult PlaceFileNow(const FilePlacement& placement);
// A conversion in two steps, so that one decode serves other work too: the kit's decode (false
// when it cannot read the source, and for icons and metafiles, which the picture holder reads),
// then the write of the decoded picture, or the conversion's fall-backs without one.
bool LoadForConversion(const FilePlacement& placement, KitImage& picture);
OutputResult ConvertLoadedPicture(const KitImage* picture, const FilePlacement& placement);

// True when the kit refused the picture (its last decode) for its size, over the kit's limits.
// Such a picture is neither converted, shrunk nor copied: its target is a failed write
// (TooLargeResult of its source), so the export names the picture.
bool RefusedForSize(const KitImage& picture);
OutputResult TooLargeResult(const std::string& source);

// Writes the picture at source in targetFormat to destination (whose file name is lower-cased);
// a source that the kit cannot read, or that targetFormat cannot hold (JPEG stops at 65,500
// pixels a side), is copied unchanged; one over the kit's limits, and an icon or metafile that
// cannot be read, are failed writes. The result of the write (or copy).
OutputResult ConvertImageFile(const std::string& source, const std::string& destination,
                              int sourceFormat, int targetFormat);

// The icon and metafile branch of ConvertImageFile: the picture holder draws the source on white
// and it is saved in targetFormat. A source the holder cannot read is a failed write; Skipped
// when targetFormat cannot hold the picture.
OutputResult ConvertViaOlePicture(const std::string& source, const std::string& destination, int targetFormat);

// The Convert Images command's conversion of one file, with none of the export's fall-backs:
// Skipped when the picture cannot be read (icons and metafiles through the picture holder); a
// failed write when it is over the kit's limits, targetFormat cannot hold it, or the write fails.
OutputResult ConvertPictureFile(const std::string& source, const std::string& destination, int sourceFormat,
                                int targetFormat);

// Writes a title picture (caption and description on black) as a JPEG to outputPath. One that
// cannot be drawn or encoded is a failed write.
OutputResult RenderTextImage(const std::string& caption, const std::string& description,
                             const std::string& outputPath);
// The size of a title picture: the export limit, else the screen's pixels. Asks the screen, so
// user-interface thread only.
QSize TitlePictureSize();
// RenderTextImage at a size found before; safe on a worker thread (the text is drawn into an
// image of its own).
OutputResult RenderTextImageAt(const std::string& caption, const std::string& description,
                               const std::string& outputPath, QSize size);

// Encodes the picture in format and writes it to path; Skipped when it cannot be encoded.
OutputResult SavePicture(const KitImage& picture, const std::string& path, int format);

// Draws text into rect for RenderTextImage (points at 96 pixels per inch).
void DrawTextInRect(QPainter& painter, const std::string& text, const std::string& faceName,
                    int pointSize, const QRect& rect, bool bold, bool alwaysCenter);

// The size at which a web page shows a picture read as read (invalid: it could not be read) under
// the export limit maxX by maxY: 0 by 0 and TRUE without a limit (0); FALSE and 0 by 0 when the
// file has no picture extension or could not be read; else its own size when it fits, or scaled
// down to fit, each side at least 1. The file's length plays no part: the kit's pixel limits keep
// the cost of reading it bounded.
bool ShownPictureSize(const std::string& path, QSize read, int maxX, int maxY, PictureSize& size);

// The photo album's size for a w x h picture under the export limit; 0 by 0 when it fits.
PictureSize AlbumPictureSize(int w, int h, int maxX, int maxY);
// The photo album's copy of one picture (any thread): shrunk to the limit in its own format
// when larger (turned upright, as every picture the kit decodes), else a byte copy; nothing
// for a picture over the kit's limits. The result of the write.
OutputResult ShrinkAlbumPicture(const std::string& source, const std::string& destination, int maxX, int maxY);

// The pixel size of the picture file at path as its header gives it (a JPEG upright, a metafile as
// the picture holder draws it), without decoding its pixels; invalid when that cannot be found.
QSize PicturePixelSize(const std::string& path);
