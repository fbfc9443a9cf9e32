// Reading a picture for the two picture viewers (the viewer program and the editor's preview):
// the picture at its natural size, drawn onto white.
#pragma once

#include <string>

#include <QImage>

class QPaintDevice;

// The picture at path at its natural size on white, or a null image when it cannot be read or is
// too large. The picture holder reads BMP, GIF, JPEG, ICO and metafiles (measured on device, so
// metafiles scale with its resolution); pcx, png, tga, tif and tiff come through the image kit,
// in memory.
QImage LoadFlatPicture(const std::string& path, const QPaintDevice* device);
