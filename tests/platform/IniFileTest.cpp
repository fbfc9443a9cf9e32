#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/IniFile.h"

TEST(IniFile, FindsKeysWithoutRegardToCase)
{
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
    file.write("[String]\nNext=Suivant\nLong=" + QByteArray(1500, 'x') + "\nWide=" + QByteArray(1022, 'y')
               + "\xC3\xA9\nEmpty=\n");
    file.close();
    const std::string path = QFile::encodeName(file.fileName()).toStdString();

    EXPECT_EQ(ReadProfileString(path, "String", "next", "Next"), "Suivant");
    EXPECT_EQ(ReadProfileString(path, "String", "Zoom In", "Zoom In"), "Zoom In");
    EXPECT_EQ(ReadProfileString(path, "String", "Empty", "Close"), "");
    EXPECT_EQ(ReadProfileString(path, "String", "Long", "").size(), 1023u);
    EXPECT_EQ(ReadProfileString(path, "String", "Wide", "").size(), 1022u);  // é would be cut
    EXPECT_EQ(ReadProfileString(path + ".missing", "String", "Next", "Next"), "Next");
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
