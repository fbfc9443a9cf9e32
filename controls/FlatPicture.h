// Reading a picture for the two picture viewers (the viewer program and the editor's preview):
// the picture at its natural size, drawn onto white.
#pragma once

#include <string>

#include <QImage>
#include <QString>

#include "imagekit/KitError.h"

class QPaintDevice;

// The picture at path at its natural size on white, or a null image when it cannot be read or is
// too large (*error, when given, says why). The picture holder reads BMP, GIF, JPEG, ICO and
// metafiles (measured on device, so metafiles scale with its resolution); pcx, png, tga, tif
// and tiff come through the image kit, in memory.
QImage LoadFlatPicture(const std::string& path, const QPaintDevice* device, KitError* error = nullptr);

// True when a picture could not be shown for its size: over the limits, or no memory for it.
bool IsPictureTooLarge(KitError error);
// What the viewers show in place of such a picture: its file name and why.
QString PictureTooLargeMessage(const std::string& path, KitError error);
