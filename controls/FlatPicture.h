// Reading a picture for the two picture viewers (the viewer program and the editor's preview):
// the picture drawn onto white, at its natural size or at the smaller size it is shown at.
#pragma once

#include <string>

#include <QImage>
#include <QSize>
#include <QString>

#include "imagekit/KitError.h"
#include "imagekit/KitImage.h"

class QPaintDevice;

// The picture at path on white, or a null image when it cannot be read or is too large (*error,
// when given, says why). The picture holder reads BMP, GIF, JPEG, ICO and metafiles (measured on
// device, so metafiles scale with its resolution); pcx, png, tga, tif and tiff come through the
// image kit, in memory. With `shown`, the picture comes at the size it gives for the natural
// size (never larger), decoded reduced where the kit can; *naturalSize, when given, receives the
// natural size. Only one whole picture is ever held.
QImage LoadFlatPicture(const std::string& path, const QPaintDevice* device, KitError* error = nullptr,
                       const KitImage::TargetSize& shown = {}, QSize* naturalSize = nullptr);

// True when a picture could not be shown for its size: over the limits, or no memory for it.
bool IsPictureTooLarge(KitError error);
// What the viewers show in place of such a picture: the program's text for the reason (over
// the limits, or no memory), its "%s" replaced by the file name; a text without "%s" is the
// cause alone and follows the file name.
QString PictureTooLargeMessage(const std::string& path, KitError error, const std::string& overLimitText,
                               const std::string& outOfMemoryText);
