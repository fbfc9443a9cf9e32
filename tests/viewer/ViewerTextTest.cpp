// The viewer's texts: the built-in English tips, the language file chosen by the language id,
// and how its values replace the English ones.
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ShownToolTip.h"
#include "controls/ImageButton.h"

#include "platform/LanguageId.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "resources/ViewerResourceIds.h"
#include "viewer/ViewerApp.h"
#include "viewer/ViewerDlg.h"
#include "viewer/ViewerText.h"

namespace {

// Pairs each tip id with its built-in English text, which is also the key a language file uses to
// replace it: "Zoom In=Heran" changes IDS_ZOOM_IN. The fixture below points the program folder at
// a temporary one and names a file in g_strLangFile; tests write that file under lang/ and then
// ask LoadText. Write before the first lookup, because a file already read is not read again.
const std::pair<unsigned, const char*> kEnglish[] = {
    {IDS_SLIDE_SHOW, "Slide show"}, {IDS_FIRST, "First"},           {IDS_PREVIOUS, "Previous"},
    {IDS_NEXT, "Next"},             {IDS_LAST, "Last"},             {IDS_ZOOM_OUT, "Zoom Out"},
    {IDS_ZOOM_IN, "Zoom In"},       {IDS_ACTUAL_SIZE, "100%"},      {IDS_FIT_WIDTH, "Fit Width"},
    {IDS_FIT_HEIGHT, "Fit Height"}, {IDS_FIT_WINDOW, "Fit Window"}, {IDS_CLOSE, "Close"},
};

class ViewerTextTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SelectBuiltinResources(ResourceSet::Viewer);
        SetProgramFolderOverride(m_dir.path().toStdString());
        QDir(m_dir.path()).mkpath(QStringLiteral("lang"));
        g_strLangFile = "lumeno.tch";
    }
    // These settings are global and outlive the fixture, while the temporary folder is deleted
    // with it; left set, they would point later tests at a folder that is gone.
    void TearDown() override
    {
        SetProgramFolderOverride({});
        SetUserDefaultLangIdOverride(std::nullopt);
        g_strLangFile.clear();
    }

    // Opening with WriteOnly truncates, so a second call replaces the file. Leaving the function
    // closes it, which flushes the text before LoadText can read it. A failed ASSERT returns from
    // this helper only, not from the calling test.
    void WriteLangFile(const std::string& text, const char* name = "lumeno.tch")
    {
        QFile file(m_dir.filePath(QStringLiteral("lang/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(ViewerLanguage, FileForLanguageId)
{
    struct Case {
        unsigned short id;
        const char* file;
    } cases[] = {
        {1028, "lumeno.tch"}, {3076, "lumeno.tch"}, {4100, "lumeno.tch"}, {5124, "lumeno.tch"},
        {2052, "lumeno.sch"}, {1033, ""},           {0, ""},              {1041, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LangFileForId(c.id), c.file) << c.id;

    // Going from 2052 to 1033 shows that an id without a file clears the earlier choice instead of
    // leaving it.
    SetUserDefaultLangIdOverride(2052);
    CViewerApp::ChooseLanguageFile();
    EXPECT_EQ(g_strLangFile, "lumeno.sch");
    SetUserDefaultLangIdOverride(1033);
    CViewerApp::ChooseLanguageFile();
    EXPECT_EQ(g_strLangFile, "");
    // No fixture here, so the override has to be removed by hand.
    SetUserDefaultLangIdOverride(std::nullopt);
}

TEST_F(ViewerTextTest, EnglishWithoutALanguageFile)
{
    for (const char* name : {"", "lumeno.tch"}) { // none chosen / chosen but missing
        g_strLangFile = name;
        for (const auto& [id, text] : kEnglish)
            EXPECT_EQ(LoadText(id), text) << id;
    }
    EXPECT_EQ(LoadText(104), "");  // no such string
}

TEST_F(ViewerTextTest, TranslationReplacesOnlyWhatTheFileHas)
{
    // The section is "[string]" here and "[String]" in other tests; both are found.
    WriteLangFile("; comment\n"
                  "[Other]\nClose=wrong section\n"
                  "[string]\n"
                  "  next =  Weiter  \n"
                  "Close=\n"
                  "Zoom In=Heran\n"
                  ";Last=commented out\n"
                  "Zoom In=second\n"
                  "100%=Original\n");
    // Runs over the whole table, so tips the file leaves out or comments out, such as Last, are
    // checked to stay English.
    for (const auto& [id, text] : kEnglish) {
        std::string expected = text;
        if (id == IDS_NEXT)
            expected = "Weiter"; // key in another case, blanks trimmed
        else if (id == IDS_ZOOM_IN)
            expected = "Heran"; // the first of two keys
        else if (id == IDS_ACTUAL_SIZE)
            expected = "Original";
        EXPECT_EQ(LoadText(id), expected) << id; // an empty value keeps the English text
    }
}

TEST_F(ViewerTextTest, OlderTranslationsAreReadInTheCodePageOfTheirLanguage)
{
    // One file mixes two encodings, so the choice cannot be made once for the whole file.
    WriteLangFile("[String]\nNext=\xA4\x55\xA4\x40\xB1\x69\nClose=\xE9\x97\x9C\xE9\x96\x89\n", "lumeno.tch");
    WriteLangFile("[String]\nClose=\xB9\xD8\xB1\xD5\n", "lumeno.sch");
    EXPECT_EQ(LoadText(107), "下一張");  // Big5
    EXPECT_EQ(LoadText(115), "關閉");    // UTF-8 in the same file
    // Only the file name changes between the lookups, and that alone makes LoadText use the other
    // file and its code page.
    g_strLangFile = "lumeno.sch";
    EXPECT_EQ(LoadText(115), "关闭");  // GBK
}

TEST_F(ViewerTextTest, TheFileIsReadOnce)
{
    WriteLangFile("[String]\nNext=Weiter\n");
    EXPECT_EQ(LoadText(107), "Weiter");
    WriteLangFile("[String]\nNext=Suivant\n");
    EXPECT_EQ(LoadText(107), "Weiter");
    // A key absent from the file that was read still falls back to English.
    EXPECT_EQ(LoadText(105), "First");
}

TEST_F(ViewerTextTest, LongTranslationIsCutTo1023Bytes)
{
    // The last character of First takes three bytes: 1021 + 3 = 1024, one over the limit, so 1021
    // bytes remain.
    WriteLangFile("[String]\nNext=" + std::string(1500, 'x') + "\nFirst=" + std::string(1021, 'y') +
                  "\xE5\x85\xA8\n");
    EXPECT_EQ(LoadText(IDS_NEXT), std::string(1023, 'x'));
    // A character that would not fit whole is dropped.
    EXPECT_EQ(LoadText(IDS_FIRST), std::string(1021, 'y'));
}

TEST_F(ViewerTextTest, ShippedFilesTranslateEveryTip)
{
    for (const char* name : {"lumeno.tch", "lumeno.sch"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSAVO_BIN_DIR "/lang/") + name,
                                m_dir.filePath(QStringLiteral("lang/")) + name))
            << name;
        g_strLangFile = name;
        for (const auto& [id, text] : kEnglish) {
            std::string translated = LoadText(id);
            EXPECT_NE(translated, text) << name << " " << id;
            // Invalid UTF-8 would turn into replacement characters on the way through QString and
            // no longer match.
            EXPECT_TRUE(QString::fromUtf8(translated.c_str()).toUtf8().toStdString() == translated)
                << name << " " << id;
        }
    }
    // One known word from each file catches the two being swapped, which the checks above would
    // let pass.
    g_strLangFile = "lumeno.sch";
    EXPECT_EQ(LoadText(IDS_CLOSE), "关闭");
    g_strLangFile = "lumeno.tch";
    EXPECT_EQ(LoadText(IDS_CLOSE), "關閉");
}

// A language file is anyone's to write: a translation that looks like markup shows in the
// button's tip as it stands, not as a heading in a table as wide as the screen.
TEST_F(ViewerTextTest, ATipThatLooksLikeMarkupIsShownAsItStands)
{
    const char* const markup = "<h1>BIG</h1><table width=3000><td>x</table>";
    WriteLangFile(std::string("[String]\nNext=") + markup + "\n");
    CViewerDlg dlg;
    // Nothing here calls show(), so the wait succeeds only if the constructor shows the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    CImageButton* next = dlg.button(IDC_NEXT);
    ASSERT_NE(next, nullptr);
    const QPoint over = next->rect().center();
    QTest::mouseMove(next, over);
    // Sending the event directly avoids the hover delay, and sendEvent returns after it is
    // handled, so the tip can be read at once.
    QHelpEvent hover(QEvent::ToolTip, over, next->mapToGlobal(over));
    QApplication::sendEvent(next, &hover);
    EXPECT_EQ(ShownToolTipText(), QString::fromUtf8(markup));
    QWidget* tip = ShownToolTipWindow();
    ASSERT_NE(tip, nullptr);
    // Read as markup, the table would ask for 3000 pixels; the 43 plain characters fit well below
    // 450.
    EXPECT_LT(tip->width(), 450);
}
