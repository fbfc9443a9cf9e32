/*
 * Checks a picture control and a text link by rendering them off screen and sending them synthetic
 * mouse clicks. The picture tests load a red bitmap, render the control into an image and compare
 * single pixels at the edges. The link tests put scripted UI services in place first, queue the
 * answers, click, and then read the recorded requests to see what was opened and whether a beep
 * came.
 */
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/PictureCtrl.h"
#include "controls/StaticLink.h"
#include "imagekit/KitImage.h"
#include "platform/ScriptedUiServices.h"

namespace {

constexpr int kIdWithString = 125; // a string the built-in table holds
constexpr int kIdWithoutString = 301;

// Neither the control's background nor the test picture is green, so a pixel left unpainted cannot
// pass for white or red.
QImage renderWidget(QWidget& widget)
{
    QImage out(widget.size(), QImage::Format_RGB32);
    out.fill(Qt::green);
    widget.render(&out);
    return out;
}

// A failed ASSERT leaves only this helper, so the calling test still runs its own checks
// afterwards. BMP keeps the pixels without loss, which lets the tests compare exact red.
void loadRed(CPictureCtrl& control, int w, int h)
{
    QImage red(w, h, QImage::Format_RGB32);
    red.fill(Qt::red);
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(KitImage(red).Encode(&bmp, IMGFMT_BMP));
    ASSERT_TRUE(control.Picture().LoadFromData(bmp.data(), bmp.size()));
}

TEST(PictureCtrlTest, SmallPictureSitsTopLeftOnWhite)
{
    CPictureCtrl control(false);
    control.resize(300, 200);
    loadRed(control, 100, 50);
    QSize size;
    ASSERT_TRUE(control.GetPictureSize(&size));
    EXPECT_EQ(size, QSize(100, 50));
    const QImage out = renderWidget(control);
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(99, 49), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(100, 0), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(0, 50), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(299, 199), qRgb(255, 255, 255));
}

TEST(PictureCtrlTest, LargePictureIsSqueezedAndEmptyIsWhite)
{
    CPictureCtrl control(false);
    control.resize(50, 25);
    QSize size;
    EXPECT_FALSE(control.GetPictureSize(&size));
    EXPECT_EQ(renderWidget(control).pixel(49, 24), qRgb(255, 255, 255));
    loadRed(control, 100, 50);
    const QImage out = renderWidget(control);
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(49, 24), qRgb(255, 0, 0));
}

class StaticLinkTest : public ::testing::Test {
protected:
    // The order matters: the scope takes a reference to ui, so ui has to be constructed before it
    // and destroyed after it.
    ScriptedUiServices ui;
    ScopedUiServices scope{ui};
};

TEST_F(StaticLinkTest, TriesLinkThenTextThenStringResource)
{
    CStaticLink link(nullptr, "http://link.example/");
    link.setText("http://text.example/");
    link.Create(kIdWithString);
    // The answers are used up in order by the one click below: link refused, window text refused,
    // string resource accepted.
    ui.answerShellOpen(false);
    ui.answerShellOpen(false);
    ui.answerShellOpen(true);
    EXPECT_EQ(link.GetTextColor(), CStaticLink::kUnvisitedColor);
    QTest::mouseClick(&link, Qt::LeftButton);
    const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].text, "http://link.example/");
    EXPECT_EQ(opened[1].text, "http://text.example/");
    EXPECT_EQ(opened[2].text, "Slid show");
    EXPECT_EQ(link.GetTextColor(), CStaticLink::kVisitedColor);
    EXPECT_FALSE(link.IsNoLink());
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::Beep).empty());
}

TEST_F(StaticLinkTest, AllFailingBeepsAndTurnsTheLinkOff)
{
    CStaticLink link(nullptr, "http://link.example/");
    link.Create(kIdWithString);
    ui.answerShellOpen(false);
    ui.answerShellOpen(false);
    QTest::mouseClick(&link, Qt::LeftButton);
    // The empty window text is never handed to the opener.
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).size(), 2u);
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::Beep).size(), 1u);
    EXPECT_TRUE(link.IsNoLink());
    EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&link, Qt::LeftButton);
    // Two opens and one beep come from the first click; the second adds nothing because the link
    // is off.
    EXPECT_EQ(ui.requests().size(), 3u);
}

TEST_F(StaticLinkTest, AttachedWithoutStringIsNoLink)
{
    CStaticLink link;
    link.setText("http://text.example/");
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    // With no string for the id, attaching turns the link off at once, although the window text is
    // set. That is why the click below does not even beep.
    link.Attach(kIdWithoutString);
    EXPECT_TRUE(link.IsNoLink());
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_TRUE(ui.requests().empty());

    CStaticLink withString;
    withString.Attach(kIdWithString);
    EXPECT_FALSE(withString.IsNoLink());
}

TEST_F(StaticLinkTest, PictureControlWithoutAnythingToOpenOnlyBeeps)
{
    // The property pane creates its picture control (id 301, no text, no string): a click
    // opens nothing and beeps once.
    CPictureCtrl control(true);
    control.Create(kIdWithoutString);
    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).empty());
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::Beep).size(), 1u);
    EXPECT_TRUE(control.IsNoLink());
}

} // namespace
