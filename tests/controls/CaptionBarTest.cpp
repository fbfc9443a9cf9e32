/*
 * Paints two small widgets into images, clicks one of them and checks the pixels and the requests
 * that follow. The caption bar gets its colours and text before its first size, which shows that
 * the gradient is built by the resize and not by the colour change. The label test routes shell
 * requests to a scripted service and queues the answer before the click, because the click asks
 * for it at once.
 */
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "controls/CaptionBar.h"
#include "controls/ColorLabel.h"
#include "controls/GradientImage.h"
#include "platform/ScriptedUiServices.h"
#include "platform/SystemColors.h"

namespace {

// DrawChildren leaves out the window background, so a pixel the widget does not paint keeps the
// black fill.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(CaptionBarTest, GradientFollowsTheSizeAndTextIsWhite)
{
    CCaptionBar bar;
    bar.SetColors(CLR_CAPTION_DARK, CLR_CAPTION_LIGHT);
    bar.SetText("Album Explorer");
    EXPECT_FALSE(bar.HasGradient());
    bar.resize(200, 18);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    ASSERT_EQ(bar.Gradient().size(), QSize(200, 18));

    const QImage expected = CreateGradientImage(CLR_CAPTION_DARK, CLR_CAPTION_LIGHT, 200, 18, GRADIENT_HORIZONTAL, 256);
    const QImage image = Render(bar);
    EXPECT_EQ(QColor(image.pixel(0, 17)), QColor(0x0F, 0x28, 0x6E));
    EXPECT_EQ(image.pixel(199, 17), expected.pixel(199, 17));
    // Counts pure white pixels in the left 120 columns. Asking for more than 10 shows that text
    // was drawn without tying the test to one font's shapes.
    int white = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 120; ++x)
            white += QColor(image.pixel(x, y)) == QColor(Qt::white);
    EXPECT_GT(white, 10);

    // New colours show after the next resize.
    bar.SetColors(RGB(255, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(QColor(Render(bar).pixel(199, 17)), QColor(expected.pixel(199, 17)));
    bar.resize(100, 18);
    EXPECT_EQ(bar.Gradient().size(), QSize(100, 18));
    EXPECT_EQ(QColor(Render(bar).pixel(99, 17)), QColor(Qt::red));
}

TEST(ColorLabelTest, BackgroundAndClickOpensTheText)
{
    ScriptedUiServices ui;
    ScopedUiServices scope(ui);
    CColorLabel label(QStringLiteral("https://example.org/"));
    EXPECT_EQ(&label.SetBkColor(RGB(255, 255, 255)), &label);
    label.resize(200, 20);
    EXPECT_EQ(QColor(Render(label).pixel(199, 19)), QColor(Qt::white));

    ui.answerShellOpen(false);
    QTest::mouseClick(&label, Qt::LeftButton);
    const auto opened = ui.requestsOf(ScriptedUiServices::Kind::ShellOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, "https://example.org/");
    // A refused open shows nothing.
    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::MessageBox).empty());
}

}  // namespace
