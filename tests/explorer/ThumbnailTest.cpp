/*
 * Checks how CThumbnailListView turns a path into an image index, for its two icon lists and for
 * its thumbnail tiles. Each list starts with two stock images, folder at 0 and generic file at 1,
 * so an index of 2 or more means an image was added for the path. Icons are shared by extension
 * through a cache, except where files carry their own; readable pictures get a tile each, and
 * whatever can't be read falls back to a stock or shared image. ResetImageLists makes earlier
 * indexes invalid.
 */
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include "ListFixtures.h"
#include "OrientedJpeg.h"
#include "OversizedPictures.h"
#include "editor/explorer/ThumbnailListView.h"

TEST(ThumbnailListView, StartsWithFolderAndGenericFileInEveryList)
{
    CThumbnailListView view;
    EXPECT_EQ(view.SmallIcons().GetImageCount(), 2);
    EXPECT_EQ(view.LargeIcons().GetImageCount(), 2);
    EXPECT_EQ(view.Thumbnails().GetImageCount(), 2);
    EXPECT_EQ(view.Thumbnails().Get(1).size(), QSize(80, 80));
    // No path the shell knows: the generic file icon.
    EXPECT_EQ(view.GetIconIndex(view.SmallIcons(), "/no/such/file.txt", true, false), 1);
}

TEST(ThumbnailListView, TileSizes)
{
    // The longer side is brought down to 80 and the other follows in proportion, cut to a whole
    // number: for 100 x 300, 100 * 80 / 300 = 26.67 gives 26. Smaller pictures are not enlarged.
    // For 1 x 500 the short side would be 0, so it is held at 1.
    struct Case { int w, h, tw, th; } cases[] = {
        {200, 100, 80, 40}, {50, 30, 50, 30}, {1, 500, 1, 80}, {500, 1, 80, 1}, {80, 80, 80, 80}, {79, 79, 79, 79},
        {100, 300, 26, 80}};
    for (const Case& c : cases) {
        int tw = 0, th = 0;
        CThumbnailMaker::ThumbnailSize(c.w, c.h, tw, th);
        EXPECT_EQ(tw, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(th, c.th) << c.w << "x" << c.h;
    }
}

TEST(ThumbnailListView, IconCacheByExtensionUntilReset)
{
    QTemporaryDir dir;
    // The extensions differ in case on purpose: both files must land on one cache entry.
    const std::string a = WriteBytes(dir.path(), "a.DAT", 3);
    const std::string b = WriteBytes(dir.path(), "b.dat", 3);
    const std::string e1 = WriteBytes(dir.path(), "one.exe", 3);
    const std::string e2 = WriteBytes(dir.path(), "two.exe", 3);
    CThumbnailListView view;
    const int first = view.GetIconIndex(view.LargeIcons(), a, false, false);
    ASSERT_GE(first, 2);
    EXPECT_EQ(view.GetIconIndex(view.LargeIcons(), b, false, false), first);
    // Programs carry their own icons: one each, never cached.
    const int x1 = view.GetIconIndex(view.LargeIcons(), e1, false, false);
    const int x2 = view.GetIconIndex(view.LargeIcons(), e2, false, false);
    EXPECT_NE(x1, x2);
    // The one entry is the shared .dat icon; the two programs added images to the list but nothing
    // to the cache.
    EXPECT_EQ(view.LargeIconCache().size(), 1u);
    // Cache and list have to be emptied together. A cache entry that survived would point past the
    // two images left in the list.
    view.ResetImageLists();
    EXPECT_TRUE(view.LargeIconCache().empty());
    EXPECT_EQ(view.LargeIcons().GetImageCount(), 2);
    // The icon is fetched anew and takes the first free place after the stock images.
    EXPECT_EQ(view.GetIconIndex(view.LargeIcons(), b, false, false), 2);
}

TEST(ThumbnailListView, IconFilesShowTheirOwnPictureInBothIconLists)
{
    QTemporaryDir dir;
    // Two colours and two sizes: an icon shared by extension would show one file's colour for
    // both, and one of the sizes has to be scaled whichever list is used.
    const std::string red = WritePicture(dir.path(), "red.ico", 32, 32, Qt::red, "ICO");
    const std::string blue = WritePicture(dir.path(), "blue.ico", 16, 16, Qt::blue, "ICO");
    const std::string broken = WriteBytes(dir.path(), "broken.ico", 40);
    CThumbnailListView view;
    for (CIconImageList* list : {&view.SmallIcons(), &view.LargeIcons()}) {
        // The size flag must agree with the list passed, since both go into the same call.
        const bool small = list == &view.SmallIcons();
        for (const auto& [path, colour] : {std::pair{red, "#ff0000"}, {blue, "#0000ff"}}) {
            const int index = view.GetIconIndex(*list, path, small, false);
            ASSERT_GE(index, 2) << path;
            const QImage icon = list->Get(index).toImage();
            // The centre is sampled because scaling can blend colours along an edge.
            EXPECT_EQ(icon.pixelColor(icon.rect().center()).name().toStdString(), colour)
                << path << (small ? " small" : " large");
        }
        // One that does not read shows the shell's icon for it.
        EXPECT_GE(view.GetIconIndex(*list, broken, small, false), 1);
    }
}

// A file that does not read as the picture its name promises gets the generic tile, however
// large it is.
TEST(ThumbnailListView, UnreadablePicturesGetTheGenericTileWhateverTheirSize)
{
    QTemporaryDir dir;
    // 6 << 20 is 6291456 bytes, with an upper-case extension; the other file has 100 bytes. Both
    // must take the same path to tile 1.
    const std::string big = WriteBytes(dir.path(), "big.JPG", 6 << 20);
    const std::string small = WriteBytes(dir.path(), "small.jpg", 100);
    CThumbnailListView view;
    for (const std::string& path : {big, small}) {
        CThumbnailMaker::Probe probe;
        // The probe is checked separately, so a failure shows whether the reading or the choice of
        // tile went wrong.
        EXPECT_FALSE(CThumbnailMaker::ProbeImageFile(path, probe)) << path;
        EXPECT_EQ(view.GetThumbnailIndex(path), 1) << path;
    }
    EXPECT_EQ(view.GetThumbnailIndex(""), 0);
}

TEST(ThumbnailListView, PicturesGetTheirOwnTilesAndPipesFallBack)
{
    QTemporaryDir dir;
    const std::string small = WritePicture(dir.path(), "small.png", 50, 30, Qt::blue);
    const std::string same = WritePicture(dir.path(), "same.png", 50, 30, Qt::blue);
    const std::string pipe = Local(QDir(dir.path()).filePath("pipe.jpg"));
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. The
    // test finishes only if the tile is chosen without waiting for data.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    CThumbnailListView view;
    const int t1 = view.GetThumbnailIndex(small);
    const int t2 = view.GetThumbnailIndex(same);
    // Equal content and equal extension still give two tiles; pictures are not shared the way
    // icons are.
    EXPECT_NE(t1, t2);
    QImage tile = view.Thumbnails().Get(t1).toImage();
    // 50 x 30 drawn unscaled at (15, 25).
    EXPECT_EQ(QColor(tile.pixel(15, 25)), QColor(Qt::blue));
    // The last pixel inside: 15 + 50 - 1 = 64 and 25 + 30 - 1 = 54. The two white checks lie one
    // column outside on either side.
    EXPECT_EQ(QColor(tile.pixel(64, 54)), QColor(Qt::blue));
    EXPECT_EQ(QColor(tile.pixel(14, 25)), QColor(Qt::white));
    EXPECT_EQ(QColor(tile.pixel(65, 54)), QColor(Qt::white));
    EXPECT_EQ(view.GetThumbnailIndex(pipe), 1);
}

// A phone photo stored sideways stands upright, and a panorama of 80 megapixels in a small file
// gets its own tile.
TEST(ThumbnailListView, TurnedPhotosStandUprightAndPanoramasGetTiles)
{
    QTemporaryDir dir;
    // Checks the byte count as well, so a short write fails here and not later as a puzzling tile.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(QDir(dir.path()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return Local(file.fileName());
    };
    const std::string phone = write("phone.jpg", OrientedJpeg(UprightBlocks(96, 64), 6));
    const std::string panorama = write("panorama.png", ManyPixelPng(10000, 8000));
    CThumbnailListView view;
    const QImage photo = view.Thumbnails().Get(view.GetThumbnailIndex(phone)).toImage();
    // 96 x 64 upright: an 80 x 53 tile picture at (0, 13).
    EXPECT_EQ(WrongBlocks(photo, QSize(96, 64), QPoint(0, 13), 80.0 / 96), "");
    const int wide = view.GetThumbnailIndex(panorama);
    ASSERT_GE(wide, 2);
    const QImage tile = view.Thumbnails().Get(wide).toImage();
    EXPECT_EQ(QColor(tile.pixel(40, 40)), QColor(Qt::black)); // 80 x 64 at (0, 8)
    // Row 7 is the last one above the picture, so a tile drawn one row too high fails here.
    EXPECT_EQ(QColor(tile.pixel(40, 7)), QColor(Qt::white));
}

TEST(ThumbnailListView, FoldersAndFilesOfOneExtensionKeepTheirOwnIcons)
{
    // A folder named like a file type looks like a folder, in either order of meeting them.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Backup.zip"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("pics.jpg"));
    const std::string folder = Local(QDir(dir.path()).filePath("Backup.zip"));
    const std::string pictureFolder = Local(QDir(dir.path()).filePath("pics.jpg"));
    const std::string a = WriteBytes(dir.path(), "a.zip", 3);
    const std::string b = WriteBytes(dir.path(), "b.zip", 3);
    for (const bool folderFirst : {true, false}) {
        SCOPED_TRACE(folderFirst ? "folder first" : "files first");
        // A new view for each order, so nothing cached in the first round can answer in the
        // second.
        CThumbnailListView view;
        auto icon = [&](const std::string& path) { return view.GetIconIndex(view.LargeIcons(), path, false, false); };
        auto tile = [&](const std::string& path) { return view.GetThumbnailIndex(path); };
        // Icons and tiles obey the same rule, so both lookups go through one body. The lambdas
        // have different types, and std::function gives the list a common one.
        for (const auto& index : {std::function<int(const std::string&)>(icon), std::function<int(const std::string&)>(tile)}) {
            // -1 only marks that the folder has not been asked for yet; in that round it is looked
            // up after the file.
            const int folderIndex = folderFirst ? index(folder) : -1;
            const int fileIndex = index(a);
            const int folderLater = folderFirst ? folderIndex : index(folder);
            EXPECT_GE(fileIndex, 2);
            EXPECT_GE(folderLater, 2);
            EXPECT_NE(folderLater, fileIndex);
            // Asked after the folder in both rounds, so it also shows that the folder's icon did
            // not replace the one cached for .zip files.
            EXPECT_EQ(index(b), fileIndex);
        }
        // Never read as a picture: its tile is a folder's, not the unreadable file's.
        EXPECT_NE(tile(pictureFolder), 1);
    }
}
