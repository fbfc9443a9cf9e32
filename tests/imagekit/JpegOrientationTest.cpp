/*
 * Builds JPEGs that carry an Exif orientation tag and checks that KitImage turns them upright when
 * it decodes them whole, decodes them reduced or only peeks at their size. The pictures are made
 * of blocks, so WrongBlocks can name those that ended up in the wrong place; an empty string means
 * none did. Damaged tags are made by changing single bytes of a good segment.
 */
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include "OrientedJpeg.h"
#include "imagekit/KitImage.h"

namespace {

// Points into the array without copying, so the array must outlive the use and stay unchanged.
const uint8_t* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const uint8_t*>(data.constData());
}

} // namespace

TEST(JpegOrientationTest, EveryOrientationDecodesUprightInBothByteOrders)
{
    // Unequal sides make a swapped width and height visible. Orientations 5 to 8 are stored as 32
    // x 48 and must still report 48 x 32.
    const QImage upright = UprightBlocks(48, 32);
    for (bool bigEndian : {true, false})
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE("orientation " + std::to_string(orientation) + (bigEndian ? " MM" : " II"));
            const QByteArray jpeg = OrientedJpeg(upright, orientation, bigEndian);
            KitImage picture;
            ASSERT_TRUE(picture.Decode(bytesOf(jpeg), size_t(jpeg.size()), IMGFMT_JPG)) << picture.GetLastErrorText();
            ASSERT_EQ(picture.GetImage().size(), QSize(48, 32));
            EXPECT_EQ(picture.GetSourceSize(), QSize(48, 32));
            EXPECT_EQ(WrongBlocks(picture.GetImage(), QSize(48, 32)), "");
            QSize peeked;
            ASSERT_TRUE(KitImage::PeekJpegSize(bytesOf(jpeg), size_t(jpeg.size()), &peeked));
            EXPECT_EQ(peeked, QSize(48, 32));
        }
}

// A tag that cannot be read leaves the picture as stored, and is never a reason to refuse it.
TEST(JpegOrientationTest, UnreadableTagsLeaveThePictureAsStored)
{
    // The size alone shows whether a tag was followed: 32 x 48 if ignored, 48 x 32 if applied.
    const QImage stored = StoredForOrientation(UprightBlocks(48, 32), 6); // 32 x 48
    const QByteArray plain = PlainJpeg(stored);
    QByteArray wrongType = ExifOrientationSegment(6);
    // Skips marker, length and Exif name (10), the TIFF header (8), the entry count (2) and the
    // first entry (12). Offset 3 in the second entry is the low byte of its big-endian type.
    wrongType[10 + 8 + 2 + 12 + 3] = 4; // the orientation entry as a LONG
    const QByteArray xmpBody("http://ns.adobe.com/xap/1.0/", 29); // with its zero byte
    // The length field counts its own two bytes: 29 + 2 = 31. The explicit 3 keeps the zero byte,
    // which would otherwise end the string.
    const QByteArray xmp = QByteArray("\xFF\xE1\x00", 3) + char(xmpBody.size() + 2) + xmpBody;
    // Keeps 38 bytes, which ends halfway through the 12-byte orientation entry.
    const QByteArray cutDirectory = ExifOrientationSegment(6).left(4 + 6 + 8 + 2 + 12 + 6);
    QByteArray cutLength = cutDirectory;
    // Sets the length to 38 - 2 = 36, so the segment itself is well formed and only the directory
    // inside it is short.
    cutLength[2] = char(0);
    cutLength[3] = char(cutDirectory.size() - 2);
    const struct {
        const char* name;
        QByteArray jpeg;
        QSize size; // as stored, unless a readable tag turns it
    } cases[] = {
        {"no tag", plain, QSize(32, 48)},
        {"value 9", WithSegment(plain, ExifOrientationSegment(9)), QSize(32, 48)},
        {"value 0", WithSegment(plain, ExifOrientationSegment(0)), QSize(32, 48)},
        {"not a SHORT", WithSegment(plain, wrongType), QSize(32, 48)},
        {"directory cut short", WithSegment(plain, cutLength), QSize(32, 48)},
        {"segment longer than the file", plain.left(2) + ExifOrientationSegment(6).left(12), QSize()},
        // Another APP1 first: the EXIF one after it still counts.
        {"after XMP", WithSegment(plain, xmp + ExifOrientationSegment(6)), QSize(48, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KitImage picture;
        const bool decoded = picture.Decode(bytesOf(c.jpeg), size_t(c.jpeg.size()), IMGFMT_JPG);
        // An invalid size marks the case that must fail: there the file itself ends inside the
        // segment, so no picture follows.
        ASSERT_EQ(decoded, c.size.isValid()) << picture.GetLastErrorText();
        if (decoded) {
            EXPECT_EQ(picture.GetImage().size(), c.size);
        }
    }
}

// Reduced decoding is asked in upright sizes and picks its scale on the stored sides.
TEST(JpegOrientationTest, ReducedDecodeWorksInUprightSizes)
{
    const QImage upright = UprightBlocks(128, 512);
    // 1 and 3 keep the sides, while 6 and 8 store the picture as 512 x 128. Comparing the upright
    // target 32 x 128 with those sides unswapped would demand full height instead of a quarter.
    for (int orientation : {1, 3, 6, 8}) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        const QByteArray jpeg = OrientedJpeg(upright, orientation);
        KitImage picture;
        ASSERT_TRUE(picture.DecodeReduced(bytesOf(jpeg), size_t(jpeg.size()), IMGFMT_JPG, [](QSize full) {
            EXPECT_EQ(full, QSize(128, 512));
            return QSize(32, 128);
        })) << picture.GetLastErrorText();
        EXPECT_EQ(picture.GetImage().size(), QSize(32, 128)); // 2/8, on the right sides
        EXPECT_EQ(picture.GetSourceSize(), QSize(128, 512));
        EXPECT_EQ(WrongBlocks(picture.GetImage(), QSize(128, 512), QPoint(), 0.25), "");

        // Asked for no pixels: the upright size alone.
        ASSERT_TRUE(picture.DecodeReduced(bytesOf(jpeg), size_t(jpeg.size()), IMGFMT_JPG,
                                          [](QSize) { return QSize(0, 0); }));
        // The call succeeds yet leaves no pixels, so the picture from the decode above must be
        // gone as well.
        EXPECT_FALSE(picture.IsValid());
        EXPECT_EQ(picture.GetSourceSize(), QSize(128, 512));
    }
}
