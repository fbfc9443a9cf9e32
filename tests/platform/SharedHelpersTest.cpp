/*
 * Checks small independent helpers for colours, font sizes, bounded copies, link targets and path
 * text. Most tests run a table of inputs chosen at the edges of a rule, and print the input on
 * failure so that the broken row can be found. Link classification yields a kind, which then
 * selects the export subfolder.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/SharedHelpers.h"

TEST(ColorToHtml, FormatsRedFromTheLowByte)
{
    // The low byte is red, so 0x00B44619 splits into blue B4, green 46 and red 19 and is written
    // in reverse as #1946B4. COLOR_NONE has no colour of its own and comes out white.
    const struct { COLORREF color; const char* html; } cases[] = {
        {0x00B44619, "#1946B4"}, {0, "#000000"}, {COLOR_NONE, "#FFFFFF"}, {0x0A0B0C, "#0C0B0A"},
        {RGB(255, 0, 1), "#FF0001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHtml(c.color), c.html) << std::hex << c.color;
}

TEST(HtmlFontSize, FollowsThePointThresholds)
{
    // Each threshold belongs to the larger size: 119 gives 2 and 120 gives 3. Zero and negative
    // heights give 1; the sign is not dropped, or -200 would give 5 as 200 does.
    const struct { int tenths; int size; } cases[] = {
        {99, 1}, {100, 2}, {119, 2}, {120, 3}, {139, 3}, {140, 4}, {169, 4}, {170, 5}, {219, 5},
        {220, 6}, {309, 6}, {310, 7}, {5000, 7}, {20, 1}, {0, 1}, {-5, 1}, {-200, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlFontSize(c.tenths), c.size) << c.tenths;
}

TEST(CopyStringToBuffer, KeepsWithinTheFieldAndWholeCharacters)
{
    // Eight places hold seven characters and the closing zero.
    FixedText<8> field;
    CopyStringToBuffer(field, "abcdefghij");
    EXPECT_EQ(field, "abcdefg");

    char raw[6];
    // Five bytes are free beside the zero, but the second é would need bytes five and six. The
    // copy stops after four bytes so that no half character is left.
    CopyStringToBuffer(raw, sizeof raw, "ab\xC3\xA9\xC3\xA9");  // "abéé": 6 bytes, 5 fit
    EXPECT_STREQ(raw, "ab\xC3\xA9");
    // Empty text still writes the closing zero, which clears the earlier contents.
    CopyStringToBuffer(raw, sizeof raw, "");
    EXPECT_STREQ(raw, "");
}

TEST(ClassifyLinkTarget, UsesSchemeThenExtension)
{
    // A scheme followed by "//" decides before the extension, so file.zip on an ftp host is a URL.
    // The http, https and mailto schemes need no slashes. Everything else goes by its extension in
    // any case, and a name without a dot is compared whole, which makes "zip" an archive.
    const struct { const char* target; LinkTargetKind kind; } cases[] = {
        {"http://example.org/a.jpg", LTK_URL},
        {"Ftp://host/file.zip", LTK_URL},
        {"mailto:someone@example.org", LTK_URL},
        {"Http:x", LTK_URL},
        {"https://example.org/blog/", LTK_URL},
        {"HTTPS:x.jpg", LTK_URL},
        {"webcal://host/cal.ics", LTK_URL},  // any scheme followed by "//"
        {"svn+ssh://host/repo.zip", LTK_URL},
        {"1ab://host/x.jpg", LTK_IMAGE},     // a scheme starts with a letter
        {"a b://host/x.jpg", LTK_IMAGE},
        {"news:comp.lang.zip", LTK_ARCHIVE}, // a scheme without "//" is not enough
        {"//host/share/x.jpg", LTK_IMAGE},
        {"C:\\Pics\\Cat.Jpeg", LTK_IMAGE},
        {"a.TIFF", LTK_IMAGE},
        {"readme.HTML", LTK_DOCUMENT},
        {"song.mp3", LTK_AUDIO},
        {"clip.Mpeg", LTK_VIDEO},
        {"archive.tar.gz", LTK_ARCHIVE},
        {"zip", LTK_ARCHIVE},
        {"file:///c:/x.xyz", LTK_URL},
        {"README", LTK_OTHER},
        {"", LTK_OTHER},
        {"photo.", LTK_OTHER},
        // Script and inline-data addresses are names, whatever their case and slashes.
        {"javascript://%0aalert(11)", LTK_OTHER},
        {"JaVaScRiPt://%0Aalert(12)", LTK_OTHER},
        {"vbscript://x", LTK_OTHER},
        {"VBScript:msgbox(1)", LTK_OTHER},
        {"data://text/html,x.jpg", LTK_IMAGE},
        {"DATA:image/png;base64,AAAA", LTK_OTHER},
        {"javascript:x.gif", LTK_IMAGE},
        {"javascripts://host/a.zip", LTK_URL}, // another scheme, only its start alike
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyLinkTarget(c.target), c.kind) << c.target;
}

TEST(LinkTargetSubFolder, NamesTheExportFolders)
{
    EXPECT_STREQ(LinkTargetSubFolder(LTK_IMAGE), "image");
    EXPECT_STREQ(LinkTargetSubFolder(LTK_DOCUMENT), "doc");
    EXPECT_STREQ(LinkTargetSubFolder(LTK_AUDIO), "audio");
    EXPECT_STREQ(LinkTargetSubFolder(LTK_VIDEO), "video");
    EXPECT_STREQ(LinkTargetSubFolder(LTK_ARCHIVE), "zip");
    EXPECT_STREQ(LinkTargetSubFolder(LTK_OTHER), "others");
    // A URL has no export folder; the result is an empty string and not null, so it can be used as
    // text directly.
    EXPECT_STREQ(LinkTargetSubFolder(LTK_URL), "");
}

TEST(GetFileExtension, TakesTextAfterTheLastDot)
{
    // Separators play no part: the last dot in "C:\\my.folder\\file" is in the folder name, so
    // everything after it is returned. The case of the extension is kept.
    const struct { const char* path; const char* ext; } cases[] = {
        {"C:\\my.folder\\file", "folder\\file"}, {"archive.tar.gz", "gz"}, {"README", ""},
        {"a.", ""}, {".hidden", "hidden"}, {"/home/u/pic.JPG", "JPG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileExtension(c.path), c.ext) << c.path;
}

TEST(StartsWithNoCase, NeedsAShorterPrefix)
{
    // The text must be longer than the prefix, so equal strings fail and an empty prefix matches
    // "abc" but not "". Case is ignored beyond ASCII as well, as the accented row shows.
    const struct { const char* text; const char* prefix; bool result; } cases[] = {
        {"C:\\Export\\files\\a.jpg", "c:\\export", true},
        {"c:\\export", "C:\\Export", false},  // equal length
        {"abc", "abcd", false},
        {"abc", "", true},
        {"", "", false},
        {"/home/u/Export2/a.jpg", "/home/u/export", true},  // no separator check here
        {"\xC3\x89t\xC3\xA9/a", "\xC3\xA9t\xC3\xA9", true},  // "Été/a" begins with "été"
        {"abc", "abd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartsWithNoCase(c.text, c.prefix), c.result) << c.text << " / " << c.prefix;
}
