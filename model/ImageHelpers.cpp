#include "model/ImageHelpers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QSize>
#include <QString>

#include "imagekit/EmfDocument.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/EnvSetting.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

int g_nThumbnailCounter = 0;

namespace {

// True when a file with some content stands at path.
bool FileHasContent(const std::string& path)
{
    std::error_code ec;
    std::uintmax_t size = fs::file_size(fs::path(path), ec);
    return !ec && size > 0;
}

// Rounded a * b / c, as the platform's MulDiv rounds.
int MulDiv(int a, int b, int c)
{
    long long product = static_cast<long long>(a) * b;
    long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// An enhanced metafile drawn at its natural size (its frame at 96 dpi) on white. Drawing it may
// need fonts, so it is read only under a GUI application.
bool RenderMetafile(const uint8_t* data, size_t size, KitImage& picture)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    EmfDocument document;
    if (!document.Load(data, size))
        return false;
    const QSize himetric = document.SizeHimetric();
    const int width = MulDiv(himetric.width(), 96, 2540);
    const int height = MulDiv(himetric.height(), 96, 2540);
    const KitLimits limits = picture.GetLimits();
    if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide ||
        static_cast<int64_t>(width) * height > limits.maxPixels)
        return false;
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (bitmap.isNull())
        return false;
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        document.Render(painter, QRectF(0, 0, width, height));
    }
    return picture.CreateFromBitmap(bitmap);
}

// The picture-holder road for icons and metafiles: BMP, GIF, JPEG, ICO, WMF and EMF, the format
// found from the content; anything else is refused.
bool LoadAsPicture(const std::string& path, KitImage& picture)
{
    std::vector<uint8_t> bytes;
    if (ReadPictureFile(path, MaxPictureFileBytes(picture.GetLimits()), &bytes) != KitError::None)
        return false;
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    const int format = DetectImageFormat(data, size);
    switch (format) {
    case IMGFMT_EMF:
        return RenderMetafile(data, size, picture);
    case IMGFMT_BMP:
    case IMGFMT_GIF:
    case IMGFMT_JPG:
    case IMGFMT_ICO:
    case IMGFMT_WMF:
        return picture.Decode(data, size, format) && picture.GetWidth() > 0 && picture.GetHeight() > 0;
    default:
        return false;
    }
}

// Saves the picture through a screen-like opaque bitmap, as every exported JPEG is written.
OutputResult SaveThroughBitmap(const KitImage& picture, const std::string& path, int format)
{
    return SavePicture(KitImage(picture.MakeBitmap()), path, format);
}

OutputResult Skipped()
{
    OutputResult result;
    result.status = OutputResult::Status::Skipped;
    return result;
}

OutputResult FailedWrite(int error)
{
    OutputResult result;
    result.status = OutputResult::Status::WriteFailed;
    result.error = error;
    return result;
}

// SavePicture for a target that nothing else stands in for: a picture that the format cannot
// hold (JPEG stops at 65,500 pixels a side) is a failed write.
OutputResult SaveOrFail(const KitImage& picture, const std::string& path, int format)
{
    const OutputResult saved = SavePicture(picture, path, format);
    return saved.status == OutputResult::Status::Skipped ? FailedWrite(EFBIG) : saved;
}

}  // namespace

ThumbnailPlan PlanExportThumbnail(const std::string& path, const std::string& exportFolder)
{
    ThumbnailPlan plan;
    plan.path = path;
    plan.number = g_nThumbnailCounter++;
    char thumbName[32];
    std::snprintf(thumbName, sizeof thumbName, "Thumbnail%d.", plan.number);
    char jpegName[32];
    std::snprintf(jpegName, sizeof jpegName, "thumbnail%d.jpg", plan.number);

    plan.source = NormalizeSeparators(path);
    const std::string name = LowerCaseName(fs::path(plan.source).filename().string());
    const std::size_t dot = name.find('.');
    const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
    const std::string thumbFolder = JoinPath(JoinPath(exportFolder, "files"), "thumbnail");
    // The page names the copy "ThumbnailN.E"; the file carries exactly that name.
    plan.sameTypeName = FitFileName(thumbName + extension);
    plan.sameTypePath = JoinPath(thumbFolder, plan.sameTypeName);
    plan.jpegPath = JoinPath(thumbFolder, jpegName);
    plan.jpegLink = std::string("./files/thumbnail/") + jpegName;
    plan.maxX = std::max(1, theEnvSetting.m_nThumbMaxX);
    plan.maxY = std::max(1, theEnvSetting.m_nThumbMaxY);
    if (!ImageFormatFromExtension(plan.source, &plan.format))
        plan.format = -1;
    return plan;
}

PictureSize ThumbnailSizeFor(int w, int h, int maxX, int maxY)
{
    // The width bound serves for both sides here, as the thumbnails have always been made.
    if (w < maxX && h < maxX)
        return {0, 0};
    int nw = maxX;
    int nh = maxY;
    if (w > h)
        nh = static_cast<int>(static_cast<double>(h) / w * maxX);
    else if (w < h)
        nw = static_cast<int>(static_cast<double>(w) / h * maxX);
    return {std::max(1, nw), std::max(1, nh)};
}

ThumbnailResult MakeThumbnailFile(const ThumbnailPlan& plan, KitImage* decoded, bool decodeTried)
{
    ThumbnailResult result;
    const int maxX = plan.maxX;
    const int maxY = plan.maxY;
    try {
        if (plan.format < 0)
            return result;

        if (plan.format == IMGFMT_ICO || plan.format == IMGFMT_EMF) {
            KitImage picture;
            if (!LoadAsPicture(plan.source, picture))
                return result;
            result.sourceSize = QSize(picture.GetWidth(), picture.GetHeight());
            result.writtenPath = plan.jpegPath;
            result.written = SaveThroughBitmap(picture, plan.jpegPath, IMGFMT_JPG);
            if (!result.written.ok() || !FileHasContent(plan.jpegPath)) {
                RemoveOutputFile(plan.jpegPath, result.written.ok());
                return result;
            }
            result.made = true;
            result.link = plan.jpegLink;
            return result;
        }

        KitImage own;
        KitImage& picture = decoded ? *decoded : own;
        if (!decoded) {
            if (decodeTried)
                return result; // the caller's decode of the same file failed
            // Decoded only to be made smaller: a JPEG at the DCT scale that still covers it.
            const auto target = [&](QSize full) {
                const PictureSize t = ThumbnailSizeFor(full.width(), full.height(), maxX, maxY);
                return t.cx ? QSize(t.cx, t.cy) : QSize();
            };
            if (!own.LoadReduced(plan.source, plan.format, target))
                return result;
        }
        int w = picture.GetSourceSize().width();
        int h = picture.GetSourceSize().height();
        if (w == 0 && h == 0) {
            if (!LoadAsPicture(plan.source, picture))
                return result;
            w = picture.GetWidth();
            h = picture.GetHeight();
        }
        if (w <= 0 || h <= 0)
            return result;
        result.sourceSize = QSize(w, h);

        const PictureSize target = ThumbnailSizeFor(w, h, maxX, maxY);
        const bool small = target.cx == 0;
        if (small && (plan.format == IMGFMT_JPG || plan.format == IMGFMT_GIF)) {
            result.writtenPath = plan.sameTypePath;
            result.written = CopyOutputFile(plan.source, plan.sameTypePath);
            if (!result.written.ok() || !FileHasContent(plan.sameTypePath)) {
                if (result.written.ok())
                    RemoveOutputFile(plan.sameTypePath, true); // an empty copy links nothing
                return result;
            }
            result.made = true;
            result.link = "./files/thumbnail/" + EncodeAddressPath(plan.sameTypeName);
            return result;
        }
        if (!small && !picture.Resample(target.cx, target.cy, 1))
            return result;

        // A save that left no file, or an empty one, gets no thumbnail link.
        result.writtenPath = plan.jpegPath;
        result.written = SaveThroughBitmap(picture, plan.jpegPath, IMGFMT_JPG);
        if (!result.written.ok() || !FileHasContent(plan.jpegPath)) {
            RemoveOutputFile(plan.jpegPath, true);
            return result;
        }
        result.made = true;
        result.link = plan.jpegLink;
        return result;
    } catch (const std::exception&) {
        return result;
    }
}

bool NeedsImageConversion(const std::string& path, int* format)
{
    if (!ImageFormatFromExtension(path, format))
        return false;
    return *format != IMGFMT_GIF && *format != IMGFMT_JPG;
}

OutputResult ConvertImageFile(const std::string& source, const std::string& destination, int sourceFormat,
                              int targetFormat)
{
    const FilePlacement placement{source, destination, sourceFormat, targetFormat};
    KitImage picture;
    const bool loaded = LoadForConversion(placement, picture);
    if (!loaded && RefusedForSize(picture))
        return TooLargeResult(source);
    return ConvertLoadedPicture(loaded ? &picture : nullptr, placement);
}

bool RefusedForSize(const KitImage& picture)
{
    return !picture.IsValid() && picture.GetLastError() == KitError::OverLimit;
}

OutputResult TooLargeResult(const std::string& source)
{
    OutputResult result = FailedWrite(EFBIG);
    result.sourceOverLimit = NormalizeSeparators(source);
    return result;
}

bool LoadForConversion(const FilePlacement& placement, KitImage& picture)
{
    if (placement.convertFrom == IMGFMT_EMF || placement.convertFrom == IMGFMT_ICO)
        return false; // the picture holder reads these when they are converted
    try {
        return picture.Load(NormalizeSeparators(placement.source), placement.convertFrom);
    } catch (const std::exception&) {
        // Out of memory on a huge picture: hand the bytes over as they are, like any unreadable one.
        return false;
    }
}

OutputResult ConvertViaOlePicture(const std::string& source, const std::string& destination, int targetFormat)
{
    // Nothing is written for a picture the holder cannot read, and the page links the
    // converted name all the same: a failed write, so the export names it.
    KitImage rendered;
    if (!LoadAsPicture(source, rendered))
        return FailedWrite(ENODATA);
    try {
        return SaveThroughBitmap(rendered, destination, targetFormat);
    } catch (const std::exception&) {
        return Skipped();
    }
}

OutputResult ConvertLoadedPicture(const KitImage* picture, const FilePlacement& placement)
{
    const std::string target = LowerCaseFileName(NormalizeSeparators(placement.target));
    const std::string source = NormalizeSeparators(placement.source);
    OutputResult saved = Skipped();
    if (placement.convertFrom == IMGFMT_EMF || placement.convertFrom == IMGFMT_ICO) {
        saved = ConvertViaOlePicture(source, target, placement.convertTo);
    } else if (picture) {
        try {
            saved = SaveThroughBitmap(*picture, target, placement.convertTo);
        } catch (const std::exception&) {
        }
    }
    // A picture the target format cannot hold (JPEG stops at 65,500 pixels a side) goes over as
    // it is, as an unreadable one does, so the name the page links exists.
    if (saved.status != OutputResult::Status::Skipped)
        return saved;
    return CopyOutputFile(source, target);
}

OutputResult PlaceFileNow(const FilePlacement& placement)
{
    if (placement.convertFrom < 0)
        return CopyOutputFile(NormalizeSeparators(placement.source), placement.target);
    return ConvertImageFile(placement.source, placement.target, placement.convertFrom, placement.convertTo);
}

OutputResult SavePicture(const KitImage& picture, const std::string& path, int format)
{
    std::vector<uint8_t> bytes;
    if (!picture.Encode(&bytes, format))
        return Skipped();
    return WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

OutputResult ConvertPictureFile(const std::string& source, const std::string& destination, int sourceFormat,
                                int targetFormat)
{
    try {
        const std::string from = NormalizeSeparators(source);
        KitImage picture;
        const bool read = sourceFormat == IMGFMT_ICO || sourceFormat == IMGFMT_EMF ? LoadAsPicture(from, picture)
                                                                                   : picture.Load(from, sourceFormat);
        if (!read)
            return RefusedForSize(picture) ? TooLargeResult(source) : Skipped();
        return SaveOrFail(KitImage(picture.MakeBitmap()), destination, targetFormat);
    } catch (...) {
        return FailedWrite(ENOMEM); // out of memory on a huge picture
    }
}

QSize TitlePictureSize()
{
    int width = 1024;
    int height = 768;
    if (QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr) {
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        width = pixels.width();
        height = pixels.height();
    }
    if (theEnvSetting.HasExportLimit()) {
        width = theEnvSetting.m_nExportMaxX;
        height = theEnvSetting.m_nExportMaxY;
    }
    return QSize(width, height);
}

OutputResult RenderTextImage(const std::string& caption, const std::string& description,
                             const std::string& outputPath)
{
    return RenderTextImageAt(caption, description, outputPath, TitlePictureSize());
}

OutputResult RenderTextImageAt(const std::string& caption, const std::string& description,
                               const std::string& outputPath, QSize size)
{
    // Nothing stands in for a title picture that cannot be made: it is a failed write.
    try {
        QImage bitmap(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
        if (bitmap.isNull())
            return FailedWrite(ENOMEM);
        bitmap.fill(Qt::black);
        {
            QPainter painter(&bitmap);
            const int w = bitmap.width();
            const int h = bitmap.height();
            DrawTextInRect(painter, caption, "Times New Roman", 24, QRect(0, h / 8, w, 3 * h / 8 - h / 8), true,
                           true);
            DrawTextInRect(painter, description, "Times New Roman", 14,
                           QRect(w / 8, 7 * h / 16, 7 * w / 8 - w / 8, h - 7 * h / 16), false, false);
        }
        return SaveOrFail(KitImage(bitmap), NormalizeSeparators(outputPath), IMGFMT_JPG);
    } catch (const std::exception&) {
        return FailedWrite(ENOMEM);
    }
}

void DrawTextInRect(QPainter& painter, const std::string& text, const std::string& faceName, int pointSize,
                    const QRect& rect, bool bold, bool alwaysCenter)
{
    // Fonts need a GUI application; a headless run gets the picture without text.
    if (text.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QFont font(QString::fromLocal8Bit(faceName.data(), qsizetype(faceName.size())));
    int pixels = MulDiv(pointSize, 96, 72);
    font.setPixelSize(pixels == 0 ? 1 : std::abs(pixels));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);

    QString shown = QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    const QColor colour = alwaysCenter ? QColor(0, 255, 128) : QColor(0, 255, 0);
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (!alwaysCenter) {
        QString oneLine = shown;
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (QFontMetrics(font).horizontalAdvance(oneLine) > rect.width())
            horizontal = Qt::AlignLeft;
    }

    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBackground(Qt::black);
    painter.drawText(rect, int(Qt::TextWordWrap | Qt::AlignTop | horizontal), shown);
    painter.restore();
}

bool ShownPictureSize(const std::string& path, QSize read, int maxX, int maxY, PictureSize& size)
{
    size = {0, 0};
    if (maxX <= 0 || maxY <= 0)
        return true;
    const std::string normalPath = NormalizeSeparators(path);
    int format = -1;
    if (!ImageFormatFromExtension(normalPath, &format))
        return false;
    const int w = read.width();
    const int h = read.height();
    if (w <= 0 || h <= 0)
        return false;
    if (w < maxX && h < maxY) {
        size = {w, h};
        return true;
    }
    const double f = std::min(static_cast<double>(maxX) / w, static_cast<double>(maxY) / h);
    size = {std::max(1, static_cast<int>(w * f)), std::max(1, static_cast<int>(h * f))};
    return true;
}

PictureSize AlbumPictureSize(int w, int h, int maxX, int maxY)
{
    if (w <= maxX && h <= maxY)
        return {0, 0};
    const double s = std::min(static_cast<double>(maxX) / w, static_cast<double>(maxY) / h);
    // A very long, thin picture keeps at least one pixel on its short side.
    return {std::max(1, static_cast<int>(w * s)), std::max(1, static_cast<int>(h * s))};
}

OutputResult ShrinkAlbumPicture(const std::string& source, const std::string& destination, int maxX, int maxY)
{
    const std::string from = NormalizeSeparators(source);
    int format = -1;
    if (maxX <= 0 || maxY <= 0 || !ImageFormatFromExtension(from, &format))
        return CopyOutputFile(from, destination);
    try {
        // Decoded only to be made smaller; a JPEG that fits is not decoded at all.
        const auto target = [&](QSize full) {
            const PictureSize t = AlbumPictureSize(full.width(), full.height(), maxX, maxY);
            return t.cx ? QSize(t.cx, t.cy) : QSize(0, 0);
        };
        KitImage picture;
        if (!picture.LoadReduced(from, format, target))
            return RefusedForSize(picture) ? TooLargeResult(source) : CopyOutputFile(from, destination);
        const QSize full = picture.GetSourceSize();
        const PictureSize shrunk =
            full.width() > 0 && full.height() > 0 ? AlbumPictureSize(full.width(), full.height(), maxX, maxY)
                                                  : PictureSize{};
        if (shrunk.cx == 0)
            return CopyOutputFile(from, destination);
        if (picture.Resample(shrunk.cx, shrunk.cy, 1)) {
            const OutputResult saved = SavePicture(picture, destination, format);
            if (saved.writeFailed() || (saved.ok() && FileHasContent(destination)))
                return saved;
        }
    } catch (const std::exception&) {
        // Out of memory on a huge picture: the picture goes over as it is.
    }
    // A format the kit cannot write keeps the picture in the album, unshrunk.
    return CopyOutputFile(from, destination);
}

QSize PicturePixelSize(const std::string& path)
{
    std::vector<uint8_t> bytes;
    const KitLimits limits;
    if (ReadPictureFile(NormalizeSeparators(path), limits.maxBytes, &bytes) != KitError::None)
        return QSize();
    const int format = DetectImageFormat(bytes.data(), bytes.size());
    if (format == IMGFMT_EMF) {
        // As the picture holder draws it: its frame at 96 pixels an inch.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return QSize();
        EmfDocument document;
        if (!document.Load(bytes.data(), bytes.size()))
            return QSize();
        const QSize himetric = document.SizeHimetric();
        return QSize(MulDiv(himetric.width(), 96, 2540), MulDiv(himetric.height(), 96, 2540));
    }
    QSize size;
    if (!KitImage::PeekSize(bytes.data(), bytes.size(), format, &size))
        return QSize();
    return size;
}
