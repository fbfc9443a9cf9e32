/*
 * Checks how numbered texts are parsed from tables and looked up in the built-in sets or in a
 * language module loaded over them. The lookups take no handle: they depend on the selected set,
 * the loaded module and the folder and language overrides, all shared state that the fixture
 * resets after each test. A module path is derived from a language id, and a failed load must
 * leave the built-in texts in force.
 */
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/LanguageId.h"
#include "platform/Paths.h"
#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

namespace {

// The text of string 101 in the editor set. Tests compare against it to prove that the built-in
// editor texts are the ones being served.
const std::string kTitle101 =
    "!Zentavi\n\nPavrel\nPavrel Files (*.www)\n.www\nTessavo.Document\nPavrel Document";

// Every test leaves the built-in editor set in place.
class ResourcesTest : public ::testing::Test {
protected:
    // The module, the selected set and both overrides outlive a test, so one left behind would
    // change the results of the next.
    void TearDown() override
    {
        FreeLanguageModule();
        SelectBuiltinResources(ResourceSet::Editor);
        SetProgramFolderOverride("");
        SetUserDefaultLangIdOverride(std::nullopt);
    }
};

}  // namespace

TEST(StringTable, ParsesLinesAndEscapes)
{
    // Four lines are dropped: the one without a plain number, 70000, which does not fit in 16
    // bits, the one without a tab, and the comment. Numbers 1, 2 and 5 remain, hence size 3. An
    // empty text after the tab is still an entry, the carriage return at the end of a line is
    // removed, and the unknown escape \x stays as written.
    auto table = ParseStringTable("# comment\n"
                                  "1\tplain\n"
                                  "2\ta\\nb\\tc\\\\d\\x\r\n"
                                  "\n"
                                  "x3\tnot a number\n"
                                  "70000\ttoo big\n"
                                  "4 no tab\n"
                                  "5\t\n"
                                  "1\tlater line wins");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1], "later line wins");
    EXPECT_EQ(table[2], "a\nb\tc\\d\\x");
    EXPECT_EQ(table[5], "");
    // Holds both a real newline and a backslash followed by n. Escaping has to double the
    // backslash, or the two would come back the same.
    const std::string odd = "x\ny\tz\\n\r";
    EXPECT_EQ(UnescapeStringTableText(EscapeStringTableText(odd)), odd);
}

TEST_F(ResourcesTest, BuiltinStringsById)
{
    EXPECT_EQ(LoadResString(101), kTitle101);
    EXPECT_EQ(LoadResString(65536 + 101), kTitle101);  // id taken modulo 65536
    EXPECT_EQ(LoadResString(1), "");                   // no such string
    EXPECT_EQ(LoadResQString(101).left(8), QStringLiteral("!Zentavi"));
}

TEST_F(ResourcesTest, ViewerSetHasItsOwnNumbers)
{
    // The two sets number their texts independently: 101 is the title in one and absent from the
    // other, so selecting a set replaces the first instead of adding to it.
    SelectBuiltinResources(ResourceSet::Viewer);
    EXPECT_EQ(LoadResString(107), "Next");
    EXPECT_EQ(LoadResString(111), "100%");
    EXPECT_EQ(LoadResString(101), "");
    SelectBuiltinResources(ResourceSet::Editor);
    EXPECT_EQ(LoadResString(101), kTitle101);
}

TEST_F(ResourcesTest, LanguageModuleNameFromTheLanguageId)
{
    SetProgramFolderOverride("/opt/t");
    // Ids 0x0404, 0x1004 and 0x1404 share the module of 0x0C04, while 0x0804 keeps its own. The
    // file name is the resulting id as four lower-case hex digits.
    const struct { unsigned short id; const char* path; } cases[] = {
        {0x0409, "/opt/t/lang/0409.lan"}, {0x0404, "/opt/t/lang/0c04.lan"},
        {0x1004, "/opt/t/lang/0c04.lan"}, {0x1404, "/opt/t/lang/0c04.lan"},
        {0x0C04, "/opt/t/lang/0c04.lan"}, {0x0804, "/opt/t/lang/0804.lan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageModulePath(c.id), c.path) << c.id;
}

TEST_F(ResourcesTest, LoadedModuleServesEverythingWithoutFallback)
{
    // Both overrides must be set before the load, because the module path is built from the
    // program folder and the user's language id.
    SetProgramFolderOverride(TEST_LAN_FOLDER);
    SetUserDefaultLangIdOverride(LANGID_ZH_TW);  // maps to the 0c04 module
    ASSERT_TRUE(LoadUserLanguageModule());
    EXPECT_TRUE(IsLanguageModuleLoaded());
    EXPECT_EQ(LoadResString(101), "!Zentavi-L\n\nPavrel");
    EXPECT_EQ(LoadResString(102), "only in the module");
    EXPECT_EQ(LoadResString(391), "");  // built in, but not in the module
    EXPECT_FALSE(ResourcePicturePath("icon", 119).isEmpty());

    // Freeing the module brings the built-in texts back without selecting a set again, and texts
    // found only in the module disappear.
    FreeLanguageModule();
    EXPECT_FALSE(IsLanguageModuleLoaded());
    EXPECT_EQ(LoadResString(101), kTitle101);
    EXPECT_EQ(LoadResString(102), "");
}

TEST_F(ResourcesTest, MissingOrBrokenModuleKeepsTheBuiltinSet)
{
    SetProgramFolderOverride("/nonexistent");
    SetUserDefaultLangIdOverride(LANGID_EN_US);
    EXPECT_FALSE(LoadUserLanguageModule());
    // An id of 0 also makes the load report failure.
    SetUserDefaultLangIdOverride(0);
    EXPECT_FALSE(LoadUserLanguageModule());

    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile broken(tmp.filePath("0409.lan"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists and can be opened, so this reaches the check of its contents, unlike the
    // missing folder above.
    broken.write("MZ this is not a resource archive");
    broken.close();
    EXPECT_FALSE(LoadLanguageModule(QFile::encodeName(broken.fileName()).toStdString()));
    EXPECT_FALSE(IsLanguageModuleLoaded());
    EXPECT_EQ(LoadResString(101), kTitle101);
}

TEST_F(ResourcesTest, BuiltinTablesKeepTheirTextsExactly)
{
    // Every line of both tables must parse: a malformed line would silently lose a text.
    for (const char* table : {"/resources/builtin/strings.tsv", "/resources/lumeno/strings.tsv"}) {
        QFile file(QStringLiteral(TESSAVO_SOURCE_DIR) + QLatin1String(table));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << table;
        const std::string text = file.readAll().toStdString();
        std::size_t lines = 0;
        // Counts the lines that should yield an entry. As a later line replaces an earlier one
        // with the same number, a repeated number would make the sizes differ too.
        for (const QByteArray& line : QByteArray::fromStdString(text).split('\n'))
            lines += !line.isEmpty() && !line.startsWith('#');
        EXPECT_EQ(ParseStringTable(text).size(), lines) << table;
    }

    // Texts as the program shows them, typos and double blanks included.
    const struct { unsigned id; const char* text; } cases[] = {
        {IDS_SLIDE_SHOW, "Slid show"},
        {ID_DELETE, "Delete folers or items\nDelete"},
        {IDS_UNKNOWN_VERSION, "Unkown version!"},
        {IDS_MENU_FILE_NEW, "&New\tCtrl+N"},
        {IDS_MENU_EXPORT_WEB_PAGES, "&Export  Web Pages"},
        {IDS_FOLDER_NOT_EMPTY, "This folder contains files or subfolders, they may be overwrited during the output "
              "process. Do you really want to export files to  this folder?"},
        {IDS_POS_STYLE_FIRST, "Left image,right text"},
        {IDS_ASK_TO_SAVE, "Save changes to %1?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}
