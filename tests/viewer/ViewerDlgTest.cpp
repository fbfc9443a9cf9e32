// The viewer dialog driven through its buttons, keys and mouse, offscreen, over an "image"
// folder made by the test.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "MetafileBytes.h"
#include "OrientedJpeg.h"
#include "OversizedPictures.h"
#include "QtPrinters.h"
#include "ViewerPictures.h"
#include "controls/ImageButton.h"
#include "controls/OlePicture.h"
#include "platform/LanguageId.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "viewer/ViewerApp.h"
#include "viewer/ViewerDlg.h"
#include "viewer/ViewerText.h"

using namespace viewer_test;

namespace {

// One picture of the test album with the size that identifies it on screen. A width of 0 makes
// MakeAlbum write a file that cannot be decoded.
struct Picture {
    const char* name;
    int width, height; // 0: not readable
};

// Name order (case-insensitive); sizes tell which picture is shown.
const Picture kPictures[] = {
    {"00000000.jpg", 120, 90}, {"00000001.PNG", 130, 95}, {"00000002.bmp", 140, 100},
    {"00000003.gif", 150, 105}, {"00000004.tif", 160, 110}, {"00000005.tga", 170, 115},
    {"00000006.pcx", 180, 120}, {"00000007.ico", 48, 48},   {"00000008.jpg", 0, 0},
    {"00000009.png", 2000, 1500}, {"alpha.BMP", 60, 40},    {"Beta.tiff", 70, 45},
};
// Twelve entries, so valid indices run from 0 to 11.
constexpr int kCount = sizeof(kPictures) / sizeof(kPictures[0]);

// Gives each test an empty temporary program folder, below which the viewer looks for "image" and
// "lang". A test fills these folders first and then calls Open, since the dialog reads them while
// it is being constructed.
class ViewerDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a usable temporary folder nothing else makes sense, and a fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(m_dir.isValid());
        SelectBuiltinResources(ResourceSet::Viewer);
        SetProgramFolderOverride(m_dir.path().toStdString());
        // A global shared by all tests in the process. It is cleared here and in TearDown so that
        // a language chosen by one test does not translate the texts of another.
        g_strLangFile.clear();
    }

    void TearDown() override
    {
        // The dialog goes first, while the folder it was opened on is still in force; the
        // overrides are lifted afterwards.
        m_dlg.reset();
        SetProgramFolderOverride({});
        SetUserDefaultLangIdOverride(std::nullopt);
        g_strLangFile.clear();
    }

    // Only builds the path. Each test creates the folder itself, because one of them needs it to
    // be missing.
    QString imageDir() const { return m_dir.filePath(QStringLiteral("image")); }

    // Writes each entry of kPictures in the format its extension names, then adds files the viewer
    // must leave out. All pictures have one colour, so the size tells them apart and the colour
    // proves that they were decoded.
    void MakeAlbum()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("image/sub"));
        QString dir = imageDir() + QLatin1Char('/');
        QColor c(200, 40, 40);
        for (const Picture& p : kPictures) {
            QString path = dir + QLatin1String(p.name);
            // In lower case, so that "00000001.PNG" and "alpha.BMP" take the same branch as their
            // lower-case forms.
            QString ext = QFileInfo(path).suffix().toLower();
            bool ok = false;
            // The broken file keeps its .jpg name, so it is listed and only fails on loading.
            // Formats with their own byte makers come next, and the rest go through save(), where
            // "tif" and "tiff" are both passed as "tiff".
            if (p.width == 0)
                ok = WriteBytes(path, QByteArray("\xFF\xD8\xFF\xE0 this is not a picture"));
            else if (ext == "gif")
                ok = WriteBytes(path, MakeGif(p.width, p.height, c));
            else if (ext == "tga")
                ok = WriteBytes(path, MakeTga(p.width, p.height, c));
            else if (ext == "pcx")
                ok = WriteBytes(path, MakePcx(p.width, p.height, c));
            else
                ok = Solid(p.width, p.height, c).save(path, ext == "tif" || ext == "tiff" ? "tiff" : ext.toLatin1().constData());
            // A fatal failure leaves only this function, not the calling test.
            ASSERT_TRUE(ok) << p.name;
        }
        // Files of other kinds, also pictures of formats the viewer does not list.
        ASSERT_TRUE(WriteBytes(dir + "notes.txt", "not a picture\n"));
        // A real JPEG whose last extension is "bak": the name decides what is listed, not the
        // content. Together with the .txt and .jp2 files this makes three extra files in the
        // folder, which a later test counts.
        ASSERT_TRUE(Solid(10, 10, c).save(dir + "00000003.jpg.bak", "jpg"));
        ASSERT_TRUE(WriteBytes(dir + "00000004.jp2", "\0\0\0\x0cjP  \r\n\x87\n"));
        // A proper picture one level down, to show that sub-folders are not searched.
        ASSERT_TRUE(Solid(10, 10, c).save(dir + "sub/00000010.jpg"));
    }

    // Constructs the dialog, which also shows itself. A second call builds the new dialog before
    // the old one is destroyed, and references from the earlier call are then no longer valid.
    CViewerDlg& Open()
    {
        m_dlg = std::make_unique<CViewerDlg>();
        return *m_dlg;
    }

    // The full path as the viewer reports it. The index must lie between 0 and kCount - 1.
    std::string PathOf(int i) const
    {
        return (imageDir() + QLatin1Char('/') + QLatin1String(kPictures[i].name)).toStdString();
    }

    // The picture last readable at or before index i.
    static const Picture& ShownAt(int i)
    {
        // Ends because entry 0 is readable. For index 8, the broken file, it goes back to 7 and
        // gives the 48 x 48 icon. The result refers into kPictures itself, so a caller can work
        // out its index by subtracting the array.
        while (kPictures[i].width == 0)
            --i;
        return kPictures[i];
    }

    // Presses a button by its control id. Qt ignores click() on a disabled button, so a test that
    // relies on the effect needs the button enabled.
    void Click(int controlId)
    {
        CImageButton* b = m_dlg->button(controlId);
        ASSERT_NE(b, nullptr);
        b->click();
    }

    // Delivers the event straight to the dialog, whatever child lies under the point. For a move,
    // button is NoButton and buttons holds what is kept down; for a release, the released button
    // is no longer among buttons.
    void SendMouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(p), m_dlg->mapToGlobal(QPointF(p)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &event);
    }

    // Declared before m_dlg, so the folder outlives the dialog even without TearDown.
    QTemporaryDir m_dir;
    std::unique_ptr<CViewerDlg> m_dlg;
};

} // namespace

TEST_F(ViewerDlgTest, ListsPicturesInNameOrderAndShowsTheFirst)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    std::vector<std::string> expected;
    for (int i = 0; i < kCount; ++i)
        expected.push_back(PathOf(i));
    // Case-insensitive order puts "alpha.BMP" before "Beta.tiff"; a comparison by bytes would put
    // the capital B first.
    EXPECT_EQ(dlg.imagePaths(), expected); // no text file, nothing from the sub-folder
    EXPECT_EQ(dlg.imageCount(), kCount);
    EXPECT_EQ(dlg.currentIndex(), 0);
    EXPECT_EQ(dlg.picture().size(), QSize(120, 90));
    EXPECT_EQ(dlg.windowTitle(), QString::fromStdString(PathOf(0) + " (100%)"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dlg.isVisible());
}

// Walks the whole album with the Next button. At the broken file the index and current path move
// on, while the picture and caption stay with the last one that could be read.
TEST_F(ViewerDlgTest, EveryFormatShowsAndAnUnreadableFileKeepsThePreviousPicture)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    // Starts at 1 because opening the dialog has already shown picture 0.
    for (int i = 1; i < kCount; ++i) {
        Click(IDC_NEXT);
        // At i = 8 this is entry 7, so the checks expect path 8 as the current one but the size
        // and caption of the icon.
        const Picture& shown = ShownAt(i);
        EXPECT_EQ(dlg.currentIndex(), i);
        EXPECT_EQ(dlg.currentPath(), PathOf(i));
        EXPECT_EQ(dlg.picture().size(), QSize(shown.width, shown.height)) << kPictures[i].name;
        // The caption names the picture on screen.
        QString shownPath = QString::fromStdString(PathOf(int(&shown - kPictures)));
        EXPECT_EQ(dlg.windowTitle(), shownPath + " (100%)") << kPictures[i].name;
        // The picture itself, not only its size: the middle pixel is the test colour.
        QColor middle = dlg.picture().pixelColor(shown.width / 2, shown.height / 2);
        // The colour was written as 200, 40, 40. The wide bounds leave room for the losses of JPEG
        // compression.
        EXPECT_GT(middle.red(), 150) << kPictures[i].name;
        EXPECT_LT(middle.green(), 100) << kPictures[i].name;
    }
    // No temporary picture is left beside the album or in the temporary folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("~tmp2.jpg"))));
    // The twelve pictures and the three other files, 15 in all; the sub-folder is not a file and
    // does not count.
    EXPECT_EQ(QDir(imageDir()).entryList(QDir::Files).size(), kCount + 3);
}

// A picture beyond the limits is named in place of the picture, from the first picture on,
// under its own caption; an unreadable one keeps the picture before it.
TEST_F(ViewerDlgTest, APictureBeyondTheLimitsIsNamedInItsPlace)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("image"));
    // Only a header claiming 60000 x 60000 pixels, so the size must be judged before any pixel
    // data is read.
    ASSERT_TRUE(WriteBytes(imageDir() + "/00000000.png", MakePngHeaderOnly(60000, 60000)));
    ASSERT_TRUE(WriteBytes(imageDir() + "/00000001.jpg", JpegClaiming(20000, 13000)));
    // A metafile some 30000 pixels square.
    const std::vector<uint8_t> wmf =
        MakePlaceableWmf(32000, 32000, 100, QRect(0, 0, 100, 100), QRect(100, 0, 100, 100));
    // 32000 units at 100 to the inch are 320 inches, which makes 30720 pixels at 96 dpi.
    ASSERT_TRUE(WriteBytes(imageDir() + "/00000002.wmf",
                           QByteArray(reinterpret_cast<const char*>(wmf.data()), qsizetype(wmf.size()))));
    ASSERT_TRUE(Solid(64, 48, Qt::red).save(imageDir() + "/00000003.jpg"));
    ASSERT_TRUE(WriteBytes(imageDir() + "/00000004.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture")));
    const char* names[] = {"00000000.png", "00000001.jpg", "00000002.wmf"};
    CViewerDlg& dlg = Open();
    dlg.resize(400, 300);
    // Picture 0 is on screen after opening, so only the later two need a click.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        if (i > 0)
            Click(IDC_NEXT);
        EXPECT_EQ(dlg.currentIndex(), i);
        EXPECT_TRUE(dlg.picture().isNull());
        EXPECT_EQ(dlg.windowTitle(), QString::fromStdString(dlg.currentPath()) + " (100%)");
        // The message consists of the bare file name, a colon and the text for the over-limit
        // error, while the caption carries the full path.
        EXPECT_EQ(dlg.GetPictureMessage(),
                  QString::fromLatin1(names[i]) + ": " + DescribeKitError(KitError::OverLimit));
        // The message is drawn: the area is not all black.
        const QImage shown = dlg.canvas()->grab().toImage();
        bool drawn = false;
        for (int y = 0; y < shown.height() && !drawn; ++y)
            for (int x = 0; x < shown.width() && !drawn; ++x)
                drawn = qGray(shown.pixel(x, y)) > 128;
        EXPECT_TRUE(drawn);
    }
    // A readable picture clears the message again, so a stale one cannot cover it.
    Click(IDC_NEXT);
    EXPECT_EQ(dlg.picture().size(), QSize(64, 48));
    EXPECT_TRUE(dlg.GetPictureMessage().isEmpty());
    // Kept for the unreadable file that follows: the index goes to 4, but the picture and caption
    // remain those of entry 3.
    const QString caption = dlg.windowTitle();
    Click(IDC_NEXT);
    EXPECT_EQ(dlg.currentIndex(), 4);
    EXPECT_EQ(dlg.picture().size(), QSize(64, 48));
    EXPECT_EQ(dlg.windowTitle(), caption);
}

// The message in place of such a picture is a text of the viewer, translated as its tips are:
// here by the language file the viewer carries.
TEST_F(ViewerDlgTest, ThePictureBeyondTheLimitsIsNamedInTheUsersLanguage)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("image"));
    QDir(m_dir.path()).mkpath(QStringLiteral("lang"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSAVO_SOURCE_DIR "/viewer/lang/lumeno.tch"),
                            m_dir.filePath(QStringLiteral("lang/lumeno.tch"))));
    // Must be set before Open, so that the dialog finds the language file when it builds its
    // texts.
    g_strLangFile = "lumeno.tch";
    ASSERT_TRUE(WriteBytes(imageDir() + "/huge.jpg", JpegClaiming(20000, 13000)));
    CViewerDlg& dlg = Open();
    EXPECT_TRUE(dlg.picture().isNull());
    // The translation covers the separator too: a full-width colon stands where the English
    // message has a colon and a blank.
    EXPECT_EQ(dlg.GetPictureMessage(), QString::fromUtf8("huge.jpg：圖片超出大小限制"));
}

// A file name that is not valid in the locale's encoding still names its file; a phone photo
// stored sideways is shown upright.
TEST_F(ViewerDlgTest, PhotosWhoseNamesAreNotUtf8AreShownUpright)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("image"));
    // Kept as a byte string and written through std::ofstream. Taking the path through QString
    // would replace the bytes that are not valid UTF-8 and name a different file.
    const std::string path = imageDir().toStdString() + "/caf\xE9 \xFF.jpg";
    const QByteArray jpeg = OrientedJpeg(UprightBlocks(64, 48), 8);
    {
        // The inner block closes the stream, so the whole picture is on disk before the viewer
        // opens it.
        std::ofstream out(path, std::ios::binary);
        out.write(jpeg.constData(), jpeg.size());
    }
    CViewerDlg& dlg = Open();
    ASSERT_EQ(dlg.imagePaths(), std::vector<std::string>{path});
    ASSERT_EQ(dlg.picture().size(), QSize(64, 48));
    // The size alone is not enough: a turn to the wrong side gives 64 x 48 as well. Only the
    // position of the blocks tells the right turn from the wrong one.
    EXPECT_EQ(WrongBlocks(dlg.picture(), QSize(64, 48)), "");
}

// Pixel pictures keep their own size at any screen resolution, whereas a metafile is measured in
// inches and grows with it. The limit therefore has to be checked against the size at the
// resolution in use.
TEST_F(ViewerDlgTest, PicturesKeepTheirPixelsOnAHighDpiScreenWithinTheLimit)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("image"));
    const QString bmp = imageDir() + "/photo.bmp";
    ASSERT_TRUE(Solid(100, 80, Qt::red).save(bmp));
    // 125 inches square: 12000 pixels at 96 dpi fit the limit, 18000 at 144 dpi do not.
    const std::vector<uint8_t> wmf =
        MakePlaceableWmf(12500, 12500, 100, QRect(0, 0, 100, 100), QRect(100, 0, 100, 100));
    const QString big = imageDir() + "/big.wmf";
    ASSERT_TRUE(WriteBytes(big, QByteArray(reinterpret_cast<const char*>(wmf.data()), qsizetype(wmf.size()))));

    // A single pixel is enough, as the image serves only as a device that reports a resolution.
    QImage screen(1, 1, QImage::Format_RGB32);
    // 5669 dots per metre times 0.0254 metres per inch is 143.99, which rounds to 144.
    screen.setDotsPerMeterX(5669); // 144 dpi
    screen.setDotsPerMeterY(5669);
    ASSERT_EQ(screen.logicalDpiY(), 144);
    EXPECT_EQ(CViewerDlg::LoadPicture(bmp.toStdString(), &screen).size(), QSize(100, 80));
    COlePicture holder;
    ASSERT_TRUE(holder.LoadFromFile(big.toStdString()));
    // Loaded without a device, the same file is measured at 96 dpi: 125 inches give 12000 pixels,
    // and it loads.
    EXPECT_EQ(holder.GetImageSize(), QSize(12000, 12000));
    EXPECT_TRUE(CViewerDlg::LoadPicture(big.toStdString(), &screen).isNull());
}

// The buttons stop at entries 0 and 11. Keys and the timer go round, from 11 to 0, and the keys
// also from 0 back to 11.
TEST_F(ViewerDlgTest, ButtonsStopAtTheEndsWhileKeysAndTheTimerWrap)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    const int last = kCount - 1;

    Click(IDC_PREVIOUS);
    EXPECT_EQ(dlg.currentIndex(), 0);
    Click(IDC_LAST);
    EXPECT_EQ(dlg.currentIndex(), last);
    Click(IDC_NEXT);
    EXPECT_EQ(dlg.currentIndex(), last);

    // Each case names a key, the index it is pressed at and the index expected after it. The cases
    // with 3 and 4 check a plain step in the middle, the others the wrap at an end.
    struct KeyCase {
        Qt::Key key;
        int from, to;
    } keys[] = {
        {Qt::Key_Return, last, 0}, {Qt::Key_Enter, last, 0},   {Qt::Key_Space, last, 0},
        {Qt::Key_PageDown, last, 0}, {Qt::Key_PageDown, 3, 4}, {Qt::Key_Backspace, 0, last},
        {Qt::Key_PageUp, 0, last},   {Qt::Key_PageUp, 4, 3},
    };
    for (const KeyCase& k : keys) {
        // The starting point is reached with the buttons only, since they do not wrap and so
        // cannot pass the wanted index by going round.
        if (k.from == 0)
            Click(IDC_FIRST);
        else if (k.from == last)
            Click(IDC_LAST);
        else
            while (dlg.currentIndex() != k.from)
                Click(dlg.currentIndex() < k.from ? IDC_NEXT : IDC_PREVIOUS);
        QTest::keyClick(&dlg, k.key);
        EXPECT_EQ(dlg.currentIndex(), k.to) << k.key << " from " << k.from;
    }

    Click(IDC_LAST);
    // Called directly, so the step is tested without starting the slide show or waiting for its
    // interval.
    dlg.OnTimer();
    EXPECT_EQ(dlg.currentIndex(), 0);
    dlg.OnTimer();
    EXPECT_EQ(dlg.currentIndex(), 1);
}

// A focused push button normally takes Space as a click on itself. Here the dialog has to get the
// key first, or Space on the Close button would close the viewer instead of showing the next
// picture.
TEST_F(ViewerDlgTest, KeysReachTheViewerWhateverButtonHasTheFocus)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    CImageButton* close = dlg.button(IDC_CLOSE);
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_EQ(dlg.currentIndex(), 1);
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_EQ(dlg.currentIndex(), 2);
    EXPECT_TRUE(dlg.isVisible());
    // Enter must step on to the next picture and not press the slide show button that receives it.
    QTest::keyClick(dlg.button(IDC_SLIDE_SHOW), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dlg.currentIndex(), 3);
    EXPECT_FALSE(dlg.slideShowRunning());

    QTest::keyClick(close, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(dlg.navigator().zoom(), 150);
    QTest::keyClick(close, Qt::Key_Plus); // the main keyboard's plus is not a viewer key
    EXPECT_EQ(dlg.navigator().zoom(), 150);

    // Esc still closes it.
    QTest::keyClick(close, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// Follows the zoom through its steps, the three fits and the return to 100 %, together with the
// state of the actual size button. The fits are compared with the functions of ZoomNavigator, so
// the test checks which sizes the dialog passes and not the arithmetic.
TEST_F(ViewerDlgTest, ZoomStepsFitsAndTheActualSizeButton)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    CImageButton* actual = dlg.button(IDC_ACTUAL_SIZE);

    QTest::keyClick(&dlg, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(dlg.navigator().zoom(), 150);
    EXPECT_TRUE(actual->isEnabled());
    EXPECT_TRUE(dlg.windowTitle().endsWith(" (150%)"));
    QTest::keyClick(&dlg, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(dlg.navigator().zoom(), 100);
    EXPECT_FALSE(actual->isEnabled()); // zoom steps enable it exactly when not at 100 %
    // One step below 100 is 70, and one step above it was 150: the steps are not of equal size.
    Click(IDC_ZOOM_OUT);
    EXPECT_EQ(dlg.navigator().zoom(), 70);
    EXPECT_EQ(dlg.navigator().mode(), ZOOM_CUSTOM);
    EXPECT_TRUE(actual->isEnabled());

    QTest::keyClick(&dlg, Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(dlg.navigator().zoom(), 100);
    EXPECT_EQ(dlg.navigator().mode(), ZOOM_ACTUAL);
    EXPECT_FALSE(actual->isEnabled());

    // The fits follow the view below the strip; the picture is 120 x 90.
    const int vw = dlg.navigator().viewWidth();
    const int vh = dlg.navigator().viewHeight();
    EXPECT_EQ(dlg.navigator().viewTop(), dlg.stripBottom() + 1);
    EXPECT_EQ(vw, dlg.width());
    // The strip takes rows 0 to stripBottom, that is stripBottom + 1 rows. With a bottom of 39 in
    // a dialog 300 high, the view would start at row 40 and be 260 high.
    EXPECT_EQ(vh, dlg.height() - dlg.stripBottom() - 1);
    Click(IDC_FIT_WIDTH);
    EXPECT_EQ(dlg.navigator().zoom(), ZoomNavigator::FitWidthZoom(vw, 120));
    EXPECT_TRUE(actual->isEnabled());
    Click(IDC_FIT_HEIGHT);
    EXPECT_EQ(dlg.navigator().zoom(), ZoomNavigator::FitHeightZoom(vh, 90));
    QTest::keyClick(&dlg, Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(dlg.navigator().mode(), ZOOM_FIT_WINDOW);
    EXPECT_EQ(dlg.navigator().zoom(), ZoomNavigator::FitWindowZoom(vw, vh, 120, 90));
    EXPECT_EQ(dlg.windowTitle(),
              QString::fromStdString(ZoomNavigator::Caption(PathOf(0), dlg.navigator().zoom())));

    // A fit mode is applied again to the next picture and after a resize.
    Click(IDC_NEXT);
    EXPECT_EQ(dlg.navigator().zoom(), ZoomNavigator::FitWindowZoom(vw, vh, 130, 95));
    // Makes sure the resize applies to a normal window and not to a maximised or full-screen one.
    dlg.showNormal();
    dlg.resize(400, 300);
    EXPECT_EQ(dlg.navigator().viewWidth(), 400);
    EXPECT_EQ(dlg.navigator().zoom(),
              ZoomNavigator::FitWindowZoom(400, 300 - dlg.stripBottom() - 1, 130, 95));
}

TEST_F(ViewerDlgTest, TheDisabledActualSizeButtonIsDimmerThanWhenEnabled)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    CImageButton* actual = dlg.button(IDC_ACTUAL_SIZE);
    // The lightest pixel the button shows on the strip.
    auto lightest = [&] {
        // Grabs the dialog and not the button, so the shot shows the button as painted over the
        // strip behind it.
        const QImage shot = dlg.grab(actual->geometry()).toImage();
        int most = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                most = std::max(most, QColor(shot.pixel(x, y)).lightness());
        return most;
    };
    // The button is enabled after opening although the zoom is already 100 %. It takes a zoom
    // action to disable it, which is what the click below does.
    ASSERT_TRUE(actual->isEnabled());
    const int enabled = lightest();
    Click(IDC_ACTUAL_SIZE);
    ASSERT_FALSE(actual->isEnabled());
    EXPECT_LT(lightest(), enabled);
    EXPECT_GT(lightest(), 0); // still there, faded
}

TEST_F(ViewerDlgTest, DraggingPansALargePicture)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    // Steps over the unreadable entry 8 on the way. The picture has to be larger than the view in
    // both directions, otherwise there would be nothing to pan.
    while (dlg.currentIndex() != 9)
        Click(IDC_NEXT);
    ASSERT_EQ(dlg.picture().size(), QSize(2000, 1500));
    const ZoomNavigator& nav = dlg.navigator();
    // Well inside the view, so that moving 50 pixels to the left and 20 up stays clear of the
    // strip and the border.
    QPoint start(nav.viewLeft() + 200, nav.viewTop() + 100);

    SendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(nav.dragging());
    // The pan is the distance dragged, with the sign reversed: 30 pixels left and 20 up give +30
    // and +20.
    SendMouse(QEvent::MouseMove, start - QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(nav.panX(), 30);
    EXPECT_EQ(nav.panY(), 20);
    // The release moves the picture too, and is measured from the press: 50 from the start, not 20
    // on top of the earlier 30.
    SendMouse(QEvent::MouseButtonRelease, start - QPoint(50, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(nav.panX(), 50);
    EXPECT_FALSE(nav.dragging());

    // A new zoom puts the picture back into the corner; a picture that fits cannot move.
    Click(IDC_FIT_WINDOW);
    EXPECT_EQ(nav.panX(), 0);
    SendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, start - QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(nav.panX(), 0);
    EXPECT_EQ(nav.panY(), 0);
    SendMouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);

    // A press on the button strip starts no drag.
    SendMouse(QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(nav.dragging());
}

TEST_F(ViewerDlgTest, SlideShowTogglesItsTimer)
{
    MakeAlbum();
    CViewerDlg& dlg = Open();
    // The same button starts and stops the show, so both the flag and the timer have to follow
    // each click.
    Click(IDC_SLIDE_SHOW);
    EXPECT_TRUE(dlg.slideShowRunning());
    EXPECT_TRUE(dlg.slideShowTimer().isActive());
    EXPECT_EQ(dlg.slideShowTimer().interval(), 1000);
    Click(IDC_SLIDE_SHOW);
    EXPECT_FALSE(dlg.slideShowRunning());
    EXPECT_FALSE(dlg.slideShowTimer().isActive());

    // Closing the viewer stops a running slide show.
    Click(IDC_SLIDE_SHOW);
    Click(IDC_CLOSE);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.slideShowTimer().isActive());
}

TEST_F(ViewerDlgTest, EmptyOrMissingFolderShowsNothing)
{
    // The missing folder has to come first, since both rounds share one temporary folder and the
    // second creates it.
    for (bool makeFolder : {false, true}) {
        if (makeFolder)
            QDir(m_dir.path()).mkpath(QStringLiteral("image"));
        CViewerDlg& dlg = Open();
        EXPECT_EQ(dlg.imageCount(), 0);
        // With no pictures every way of stepping must leave the index at 0. The keys and the timer
        // matter most, because wrapping round a count of zero has no valid result.
        Click(IDC_NEXT);
        Click(IDC_LAST);
        QTest::keyClick(&dlg, Qt::Key_Space);
        QTest::keyClick(&dlg, Qt::Key_Backspace);
        dlg.OnTimer();
        EXPECT_EQ(dlg.currentIndex(), 0);
        EXPECT_TRUE(dlg.picture().isNull());
        Click(IDC_FIT_WINDOW);
        // Without a picture there is no size to fit, and both fits end at a zoom of 5.
        EXPECT_EQ(dlg.navigator().zoom(), 5);
        Click(IDC_FIT_HEIGHT);
        EXPECT_EQ(dlg.navigator().zoom(), 5);
    }
}

// Both language files are in place for each case, so only the locale decides which one is used, if
// any.
TEST_F(ViewerDlgTest, ChineseLocalesGiveTranslatedTips)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("lang"));
    for (const char* file : {"lumeno.tch", "lumeno.sch"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSAVO_BIN_DIR "/lang/") + file,
                                m_dir.filePath(QStringLiteral("lang/")) + file))
            << file;
    }
    // The Hong Kong locale expects the same traditional texts as the Taiwan one. English comes
    // last, so it also shows that a language chosen earlier does not stay in force.
    struct Case {
        const char* locale;
        const char* close;
        const char* next;
    } cases[] = {
        {"zh_TW.UTF-8", "關閉", "下一張"},
        {"zh_CN.UTF-8", "关闭", "下一张"},
        {"zh_HK.UTF-8", "關閉", "下一張"},
        {"en_US.UTF-8", "Close", "Next"},
    };
    for (const Case& c : cases) {
        // LC_ALL takes precedence over LANG and the other locale variables. It is set before the
        // language is chosen, and the dialog is opened only after that, since its tips follow the
        // choice.
        qputenv("LC_ALL", c.locale);
        CViewerApp::ChooseLanguageFile();
        CViewerDlg& dlg = Open();
        EXPECT_EQ(dlg.button(IDC_CLOSE)->ToolTipShown(), QString::fromUtf8(c.close)) << c.locale;
        EXPECT_EQ(dlg.button(IDC_NEXT)->ToolTipShown(), QString::fromUtf8(c.next)) << c.locale;
    }
    // The environment belongs to the whole process, so later tests must not inherit the last
    // locale.
    qunsetenv("LC_ALL");
}
