/*
 * Checks the reading of language files in INI form, from the raw text to the value a caller gets.
 * Parsing is tested on text in memory, while loading and reading with a default use files in a
 * temporary folder. The remaining tests cover the steps applied to a value: taking off quotes,
 * converting from a code page and cutting to a buffer size without splitting a character.
 */
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/IniFile.h"

TEST(IniFile, FindsKeysWithoutRegardToCase)
{
    // The literal is split before "ern" because a hex escape takes in every hex digit that
    // follows, and "e" is one. The text starts with a UTF-8 byte order mark, which must not
    // disturb the parsing.
    IniFile ini = IniFile::Parse("\xEF\xBB\xBF; a language file\r\n"
                                 "[Other]\r\n"
                                 "Next=wrong section\r\n"
                                 "[string]\r\n"
                                 "  zoom in = Vergr\xC3\xB6\xC3\x9F" "ern  \r\n"
                                 "Next=\"Weiter\"\r\n"
                                 "Close=\r\n"
                                 "Fit Width=a=b\r\n"
                                 "no equals sign\r\n"
                                 "NEXT=second key of the name\r\n"
                                 "[String]\r\n"
                                 "Last=second section of the name\r\n");
    EXPECT_EQ(ini.value("String", "Zoom In"), "Vergr\xC3\xB6\xC3\x9F" "ern");
    // The later NEXT line does not replace this value: the first key of a name wins.
    EXPECT_EQ(ini.value("STRING", "next"), "Weiter");  // one pair of quotes taken off
    EXPECT_EQ(ini.value("String", "Close"), "");
    EXPECT_EQ(ini.value("String", "Fit Width"), "a=b");
    EXPECT_EQ(ini.value("String", "Last"), std::nullopt);  // only the first section counts
    EXPECT_EQ(ini.value("String", "Missing"), std::nullopt);
    EXPECT_EQ(ini.value("Nope", "Next"), std::nullopt);
    EXPECT_EQ(ini.value("Other", "Next"), "wrong section");
}

TEST(ReadProfileString, FallsBackToTheDefaultAndCutsToTheBuffer)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile file(tmp.filePath("lumeno.tch"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The default buffer leaves room for 1023 bytes. "Wide" is 1022 letters plus a two-byte
    // character, 1024 in all, so a cut at 1023 would split that character and the whole of it
    // goes.
    file.write("[String]\nNext=Suivant\nLong=" + QByteArray(1500, 'x') + "\nWide=" + QByteArray(1022, 'y')
               + "\xC3\xA9\nEmpty=\n");
    file.close();
    const std::string path = QFile::encodeName(file.fileName()).toStdString();

    EXPECT_EQ(ReadProfileString(path, "String", "next", "Next"), "Suivant");
    EXPECT_EQ(ReadProfileString(path, "String", "Zoom In", "Zoom In"), "Zoom In");
    // A key that is present but empty beats the default, which stands in only for a missing key or
    // file.
    EXPECT_EQ(ReadProfileString(path, "String", "Empty", "Close"), "");
    EXPECT_EQ(ReadProfileString(path, "String", "Long", "").size(), 1023u);
    EXPECT_EQ(ReadProfileString(path, "String", "Wide", "").size(), 1022u);  // é would be cut
    EXPECT_EQ(ReadProfileString(path + ".missing", "String", "Next", "Next"), "Next");
}

TEST(IniFile, LoadsOnlyARegularFileOfAtMostOneMebibyte)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string dir = tmp.path().toStdString();
    const std::string line = "[String]\nNext=Weiter\n";
    // The size must be at least that of the line, since the unsigned subtraction would wrap around
    // below it. The padding holds no equals sign and so adds no key.
    auto write = [&](const std::string& name, std::size_t size) {
        QFile file(QString::fromStdString(dir + "/" + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line.data(), qint64(line.size()));
        file.write(QByteArray(qsizetype(size - line.size()), ';'));
    };
    write("small.tch", line.size());
    write("limit.tch", IniFile::kMaxFileBytes);
    write("over.tch", IniFile::kMaxFileBytes + 1);
    ASSERT_EQ(mkfifo((dir + "/fifo.tch").c_str(), 0600), 0);  // no writer: an open would wait
    // This device never reaches an end, so it must be refused by its kind and not by counting
    // bytes. A link to a regular file still loads.
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.tch").c_str()), 0);
    ASSERT_EQ(symlink((dir + "/small.tch").c_str(), (dir + "/link.tch").c_str()), 0);
    const struct {
        const char* name;
        bool loads;
    } cases[] = {{"small.tch", true}, {"limit.tch", true}, {"link.tch", true}, {"over.tch", false},
                 {"fifo.tch", false}, {"zero.tch", false}, {"missing.tch", false}, {"", false}};
    for (const auto& c : cases) {
        // The empty name gives the path of the folder itself, which is no regular file.
        const std::optional<IniFile> ini = IniFile::Load(dir + "/" + c.name);
        ASSERT_EQ(ini.has_value(), c.loads) << c.name;
        if (ini) {
            EXPECT_EQ(ini->value("String", "Next"), "Weiter") << c.name;
        }
    }
}

TEST(ProfileValue, UnicodeAsItIsOtherTextInTheCodePage)
{
    const std::string big5Next = "\xA4\x55\xA4\x40\xB1\x69";  // 下一張
    // Valid UTF-8 passes unchanged even when a code page is named, and an unknown code page leaves
    // the bytes as they are. The cut comes before the conversion: 5 of the 6 Big5 bytes hold two
    // characters and half of the third, which is dropped.
    const struct {
        std::string bytes;
        const char* codePage;
        std::size_t buffer;
        std::string text;
    } cases[] = {
        {"\xE4\xB8\x8B\xE4\xB8\x80\xE5\xBC\xB5", "Big5", 1024, "下一張"},
        {big5Next, "Big5", 1024, "下一張"},
        {"\xB9\xD8\xB1\xD5", "GBK", 1024, "关闭"},
        {"\xE9t\xE9", "windows-1252", 1024, "été"},
        {big5Next, "Big5", 6, "下一"},  // the buffer holds 5 bytes: the last character is cut off
        {big5Next, "no such code page", 1024, big5Next},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileValue(c.bytes, c.codePage, c.buffer), c.text) << c.codePage << " " << c.buffer;
}

TEST(IniFile, TakesOffOnePairOfMatchingQuotes)
{
    const struct {
        const char* line;
        const char* value;
    } cases[] = {
        {"v=\"Weiter\"", "Weiter"},
        {"v='Suivant'", "Suivant"},
        {"v=  \" padded \"  ", " padded "},  // blanks inside the quotes stay
        {"v=\"\"", ""},
        {"v=\"a\"b\"", "a\"b"},               // only the outer pair
        {"v=\"mixed'", "\"mixed'"},             // no matching pair
        {"v=\"", "\""},
    };
    for (const auto& c : cases) {
        const IniFile ini = IniFile::Parse(std::string("[s]\n") + c.line + "\n");
        EXPECT_EQ(ini.value("s", "v"), c.value) << c.line;
    }
}
