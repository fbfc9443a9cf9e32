/*
 * Checks a store of typed values under nested keys, kept in a text file, both through key handles
 * and through its parser directly. The fixture redirects the store to a temporary file, so the
 * tests leave the user's own settings alone. Handles are obtained with Open, which needs an
 * existing key, or Create, which makes it, and then read and write values by name. Letter case
 * does not matter in the names of keys or values.
 */
#include <cstdint>
#include <string>

#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "platform/SettingsStore.h"

namespace {

// Points the store at a file in a fresh temporary folder for each test.
class SettingsTest : public ::testing::Test {
protected:
    // The folders config/tessavo are not made here, so the first Create in a test has to make them
    // along with the file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = QFile::encodeName(m_dir.filePath("config/tessavo/settings.reg")).toStdString();
        Settings::SetStoreFileOverride(m_file);
    }
    // An empty path removes the override and brings the default location back.
    void TearDown() override { Settings::SetStoreFileOverride(""); }

    // Reads the file directly, bypassing Settings, so a test can compare what is really on disk. A
    // file that cannot be opened gives an empty string, just like an empty file.
    std::string ReadStoreText() const
    {
        QFile f(QString::fromStdString(m_file));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    QTemporaryDir m_dir;
    std::string m_file;
};

}  // namespace

TEST_F(SettingsTest, DefaultStoreIsInTheUserConfigFolder)
{
    Settings::SetStoreFileOverride("");
    // Only the end of the path is compared, since the part before it depends on the user's
    // configuration folder.
    const std::string file = Settings::StoreFile();
    EXPECT_NE(file.find("/tessavo/settings.reg"), std::string::npos) << file;
}

TEST_F(SettingsTest, MissingKeyOpensNothingAndCreateMakesIt)
{
    EXPECT_FALSE(Settings::Open("SOFTWARE\\Tessavo\\EnvSetting"));
    auto created = Settings::Create("SOFTWARE\\Tessavo\\EnvSetting");
    ASSERT_TRUE(created);
    EXPECT_TRUE(Settings::Open("software\\tessavo\\envsetting"));  // names ignore case
    EXPECT_TRUE(Settings::Open(kProductKey));                     // keys above were made too
    auto product = Settings::Open(kProductKey);
    // Exactly one name, in the spelling used at creation: opening the key in lower case added no
    // second one.
    EXPECT_EQ(product->subKeyNames(), std::vector<std::string>{"EnvSetting"});
    std::string text;
    EXPECT_FALSE(created->readString("RecentFile1", text));
}

TEST_F(SettingsTest, ValuesRoundTripWithTheirTypes)
{
    {
        // These handles end with the inner block, so the reads further down go through newly
        // opened ones.
        auto key = Settings::Create("SOFTWARE\\Tessavo\\EnvSetting");
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->writeDword("ThumbnailMaxSizeX", 150));
        // The store keeps 32 unsigned bits. A caller that wants -1 casts the value it reads back,
        // as done below.
        EXPECT_TRUE(key->writeDword("ExportImgMaxSizeX", 0xFFFFFFFFu));
        auto recent = Settings::Create("SOFTWARE\\Tessavo\\RecentFileList");
        EXPECT_TRUE(recent->writeString("RecentFile1", "/home/u/My Album=1\\x.www"));
        // The name and the text contain ], = and line breaks, which have a meaning in the file
        // format, so they survive only if they are escaped on writing and restored on reading.
        EXPECT_TRUE(recent->writeString("Odd]Name=\n", "line1\nline2\ttab"));
        auto product = Settings::Open(kProductKey);
        EXPECT_TRUE(product->writeString("ShowTipsAtStartup", "0"));
    }
    auto key = Settings::Open("SOFTWARE\\Tessavo\\EnvSetting");
    ASSERT_TRUE(key);
    std::uint32_t v = 0;
    EXPECT_TRUE(key->readDword("thumbnailmaxsizex", v));
    EXPECT_EQ(v, 150u);
    EXPECT_TRUE(key->readDword("ExportImgMaxSizeX", v));
    EXPECT_EQ(static_cast<std::int32_t>(v), -1);
    EXPECT_EQ(key->valueType("ThumbnailMaxSizeX"), Settings::ValueType::Dword);

    auto recent = Settings::Open("SOFTWARE\\Tessavo\\RecentFileList");
    std::string text;
    EXPECT_TRUE(recent->readString("RecentFile1", text));
    EXPECT_EQ(text, "/home/u/My Album=1\\x.www");
    EXPECT_TRUE(recent->readString("Odd]Name=\n", text));
    EXPECT_EQ(text, "line1\nline2\ttab");
    EXPECT_EQ(recent->valueNames(), (std::vector<std::string>{"RecentFile1", "Odd]Name=\n"}));

    // Overwriting keeps one value; deleting removes it.
    EXPECT_TRUE(recent->writeString("recentfile1", "/b.www"));
    EXPECT_EQ(recent->valueNames().size(), 2u);
    EXPECT_TRUE(recent->deleteValue("RECENTFILE1"));
    EXPECT_FALSE(recent->deleteValue("RecentFile1"));
    EXPECT_FALSE(recent->readString("RecentFile1", text));
}

TEST_F(SettingsTest, ReadsRespectTheBufferAndTheType)
{
    auto key = Settings::Create(kProductKey);
    ASSERT_TRUE(key);
    // Writing has no such limit, but reading does: 255 characters plus the zero make 256 bytes and
    // fail, while 254 plus the zero make 255 and fit.
    EXPECT_TRUE(key->writeString("Long", std::string(255, 'x')));  // 256 bytes with the zero
    EXPECT_TRUE(key->writeString("Fits", std::string(254, 'y')));
    EXPECT_TRUE(key->writeString("Tiny", "1"));
    // The low byte comes first, so the bytes are 32 33 34 00 in hex, which read as text give
    // "234".
    EXPECT_TRUE(key->writeDword("Number", 0x00343332));  // bytes "234\0"
    std::string text;
    EXPECT_FALSE(key->readString("Long", text));
    EXPECT_TRUE(key->readString("Fits", text));
    EXPECT_EQ(text.size(), 254u);
    EXPECT_TRUE(key->readString("Number", text));  // raw bytes up to the zero
    EXPECT_EQ(text, "234");
    std::uint32_t v = 0;
    // The bytes 31 00 fill the low end of the number, giving 0x31. A string longer than four bytes
    // is refused instead of being cut.
    EXPECT_TRUE(key->readDword("Tiny", v));  // "1\0": two raw bytes
    EXPECT_EQ(v, 0x31u);
    EXPECT_FALSE(key->readDword("Fits", v));  // longer than 4 bytes
    EXPECT_FALSE(key->readDword("Missing", v));
}

TEST_F(SettingsTest, UnreadableOrUnwritableStoreKeepsWhatIsThere)
{
    auto key = Settings::Create(kProductKey);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->writeString("ShowTipsAtStartup", "1"));
    const std::string before = ReadStoreText();

    // A folder where the file should be: nothing opens, nothing is written.
    Settings::SetStoreFileOverride(QFile::encodeName(m_dir.path()).toStdString());
    EXPECT_FALSE(Settings::Open(kProductKey));
    EXPECT_FALSE(Settings::Create(kProductKey));
    // This handle was made while the store was the good file, yet the write fails: a handle works
    // on the store in force at the time of the call.
    EXPECT_FALSE(key->writeString("ShowTipsAtStartup", "0"));

    // A store below a file cannot be created.
    Settings::SetStoreFileOverride(m_file + "/below/settings.reg");
    EXPECT_FALSE(Settings::Create(kProductKey));

    // The original file has to be in force again only for Settings; the comparison shows that the
    // failed calls left its text unchanged.
    Settings::SetStoreFileOverride(m_file);
    EXPECT_EQ(ReadStoreText(), before);
}

TEST(SettingsStore, SkipsBrokenLinesAndKeepsTheRest)
{
    // Only two values survive. The orphan has no key, xyz is not hex, 123456789 has more than
    // eight digits, and the others lack a name or a type. The unterminated key line also ends the
    // current key, so Lost is not added to ViewWnd. Naming ViewWnd again continues the same key,
    // and the later FileExplorer is accepted with a single digit.
    SettingsStore store = SettingsStore::Parse("; comment\n"
                                               "orphan=sz:no key yet\n"
                                               "[SOFTWARE\\\\Tessavo\\\\ViewWnd]\r\n"
                                               "AlbumExplorer=dword:00000000\n"
                                               "FileExplorer=dword:xyz\n"
                                               "PropertyWnd=dword:123456789\n"
                                               "=sz:no name\n"
                                               "NoType=1\n"
                                               "[unterminated\n"
                                               "Lost=sz:after a broken key line\n"
                                               "[SOFTWARE\\\\Tessavo\\\\ViewWnd]\n"
                                               "FileExplorer=dword:1\n");
    const SettingsKeyData* key = store.findKey("SOFTWARE\\Tessavo\\ViewWnd");
    // Must stop the test on failure, since the lines below go through the pointer.
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 2u);
    EXPECT_EQ(key->values[0].name, "AlbumExplorer");
    EXPECT_EQ(key->values[1].name, "FileExplorer");
    // Writing out what was parsed from its own output must change nothing, so repeated loading and
    // saving does not alter the file.
    EXPECT_EQ(SettingsStore::Parse(store.serialize()).serialize(), store.serialize());
}
