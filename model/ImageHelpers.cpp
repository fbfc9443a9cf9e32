#include "model/ImageHelpers.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QString>

#include "imagekit/EmfDocument.h"
#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/EnvSetting.h"
#include "model/HtmlPageWriter.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

int g_nThumbnailCounter = 0;

namespace {

constexpr std::uintmax_t kThumbnailSourceLimit = 10240000;  // bytes
constexpr std::uintmax_t kShownSizeSourceLimit = 5242880;   // bytes

// True when the file exists and holds at least `limit` bytes.
bool FileAtLeast(const std::string& path, std::uintmax_t limit)
{
    std::error_code ec;
    std::uintmax_t size = fs::file_size(fs::path(path), ec);
    return !ec && size >= limit;
}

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
    const QString name = QFile::decodeName(path.c_str());
    const QFileInfo info(name);
    if (!info.isFile() || info.size() > picture.GetLimits().maxBytes)
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = static_cast<size_t>(bytes.size());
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
bool SaveThroughBitmap(const KitImage& picture, const std::string& path, int format)
{
    KitImage out(picture.MakeBitmap());
    return out.Save(path, format);
}

}  // namespace

bool MakeExportThumbnail(const std::string& path, const std::string& exportFolder, std::string& link,
                         PictureSize& size, CHtmlPageWriter& writer)
{
    const int number = g_nThumbnailCounter++;
    char thumbName[32];
    std::snprintf(thumbName, sizeof thumbName, "Thumbnail%d.", number);
    char jpegName[32];
    std::snprintf(jpegName, sizeof jpegName, "thumbnail%d.jpg", number);

    const std::string normalPath = NormalizeSeparators(path);
    const std::string name = LowerCaseFileName(fs::path(normalPath).filename().string());
    const std::size_t dot = name.find('.');
    const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
    const std::string thumbFolder = JoinPath(JoinPath(exportFolder, "files"), "thumbnail");
    // The page names the copy "ThumbnailN.E"; the file carries exactly that name.
    const std::string sameTypeName = thumbName + extension;
    const std::string sameTypePath = JoinPath(thumbFolder, sameTypeName);
    const std::string jpegPath = JoinPath(thumbFolder, jpegName);
    const std::string jpegLink = std::string("./files/thumbnail/") + jpegName;

    const int maxX = std::max(1, theEnvSetting.m_nThumbMaxX);
    const int maxY = std::max(1, theEnvSetting.m_nThumbMaxY);
    size = {maxX, maxY};

    // The picture's own address: the one the export gives the picture itself.
    auto fallBack = [&] {
        link = writer.ExportUrlOf(path);
        return false;
    };

    try {
        int format = -1;
        if (!ImageFormatFromExtension(normalPath, &format))
            return fallBack();

        if (format == IMGFMT_ICO || format == IMGFMT_EMF) {
            KitImage picture;
            if (!LoadAsPicture(normalPath, picture))
                return fallBack();
            size = {picture.GetWidth(), picture.GetHeight()};
            if (!SaveThroughBitmap(picture, jpegPath, IMGFMT_JPG) || !FileHasContent(jpegPath)) {
                std::error_code ec;
                fs::remove(fs::path(jpegPath), ec);
                return fallBack();
            }
            link = jpegLink;
            return true;
        }

        if (FileAtLeast(normalPath, kThumbnailSourceLimit))
            return fallBack();

        KitImage picture;
        if (!picture.Load(normalPath, format))
            return fallBack();
        int w = picture.GetWidth();
        int h = picture.GetHeight();
        if (w == 0 && h == 0) {
            if (!LoadAsPicture(normalPath, picture))
                return fallBack();
            w = picture.GetWidth();
            h = picture.GetHeight();
        }
        if (w <= 0 || h <= 0)
            return fallBack();

        // The width bound serves for both sides here, as the thumbnails have always been made.
        const bool small = w < maxX && h < maxX;
        if (small && (format == IMGFMT_JPG || format == IMGFMT_GIF)) {
            if (!CopyFileOverwrite(normalPath, sameTypePath) || !FileHasContent(sameTypePath))
                return fallBack();
            link = std::string("./files/thumbnail/") + sameTypeName;
            size = {0, 0};
            return true;
        }
        if (small) {
            size = {0, 0};
        } else {
            int nw = maxX;
            int nh = maxY;
            if (w > h) {
                nh = static_cast<int>(static_cast<double>(h) / w * maxX);
            } else if (w < h) {
                nw = static_cast<int>(static_cast<double>(w) / h * maxX);
            }
            nw = std::max(1, nw);
            nh = std::max(1, nh);
            if (!picture.Resample(nw, nh, 1))
                return fallBack();
            size = {nw, nh};
        }

        // A save that left no file, or an empty one, gets no thumbnail link.
        if (!SaveThroughBitmap(picture, jpegPath, IMGFMT_JPG) || !FileHasContent(jpegPath)) {
            std::error_code ec;
            if (fs::is_regular_file(fs::path(jpegPath), ec) && !FileHasContent(jpegPath))
                fs::remove(fs::path(jpegPath), ec);
            return fallBack();
        }
        size = {0, 0};
        link = jpegLink;
        return true;
    } catch (const std::exception&) {
        return fallBack();
    }
}

bool NeedsImageConversion(const std::string& path, int* format)
{
    if (!ImageFormatFromExtension(path, format))
        return false;
    return *format != IMGFMT_GIF && *format != IMGFMT_JPG;
}

void ConvertImageFile(const std::string& source, const std::string& destination, int sourceFormat,
                      int targetFormat)
{
    const std::string target = LowerCaseFileName(NormalizeSeparators(destination));
    if (sourceFormat == IMGFMT_EMF || sourceFormat == IMGFMT_ICO) {
        ConvertViaOlePicture(source, target, targetFormat);
        return;
    }
    const std::string from = NormalizeSeparators(source);
    try {
        KitImage picture;
        if (picture.Load(from, sourceFormat)) {
            SaveThroughBitmap(picture, target, targetFormat);
            return;
        }
    } catch (const std::exception&) {
        // Out of memory on a huge picture: hand the bytes over as they are, like any unreadable one.
    }
    CopyFileOverwrite(from, target);
}

void ConvertViaOlePicture(const std::string& source, const std::string& destination, int targetFormat)
{
    try {
        KitImage picture;
        if (!LoadAsPicture(NormalizeSeparators(source), picture))
            return;
        SaveThroughBitmap(picture, destination, targetFormat);
    } catch (const std::exception&) {
    }
}

bool RenderTextImage(const std::string& caption, const std::string& description, const std::string& outputPath)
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
    try {
        QImage bitmap(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
        if (bitmap.isNull())
            return true;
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
        KitImage picture(bitmap);
        picture.Save(NormalizeSeparators(outputPath), IMGFMT_JPG);
    } catch (const std::exception&) {
    }
    return true;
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

bool GetExportPictureSize(const std::string& path, PictureSize& size)
{
    size = {0, 0};
    if (!theEnvSetting.HasExportLimit())
        return true;
    const int maxX = theEnvSetting.m_nExportMaxX;
    const int maxY = theEnvSetting.m_nExportMaxY;
    try {
        const std::string normalPath = NormalizeSeparators(path);
        if (FileAtLeast(normalPath, kShownSizeSourceLimit))
            return false;
        int format = -1;
        if (!ImageFormatFromExtension(normalPath, &format))
            return false;
        KitImage picture;
        if (format == IMGFMT_ICO || format == IMGFMT_EMF) {
            if (!LoadAsPicture(normalPath, picture))
                return false;
        } else {
            if (!picture.Load(normalPath, format))
                return false;
            if (picture.GetWidth() == 0 && picture.GetHeight() == 0 && !LoadAsPicture(normalPath, picture))
                return false;
        }
        const int w = picture.GetWidth();
        const int h = picture.GetHeight();
        if (w <= 0 || h <= 0)
            return false;
        if (w < maxX && h < maxY) {
            size = {w, h};
            return true;
        }
        const double f = std::min(static_cast<double>(maxX) / w, static_cast<double>(maxY) / h);
        size = {std::max(1, static_cast<int>(w * f)), std::max(1, static_cast<int>(h * f))};
        return true;
    } catch (const std::exception&) {
        size = {0, 0};
        return false;
    }
}
