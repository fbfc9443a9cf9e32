// Any file name, any character set: names with quotes, "<", "#", "?", "%", line feeds and accents
// reach their files through percent-encoded addresses and never become markup; page text is
// stored in the character set the page declares.
#include <iterator>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "ExportSandbox.h"

namespace {

const std::string kScriptName = "\"><img src=x onerror=document.title='PWNED-BY-FILENAME'>.gif";
const std::string kAttributeName = "x\" onfocus=\"document.title='PWNED2'\" autofocus=\".txt";
const std::string kTypedAddress = "http://ex.com/\"onclick=\"alert(5)";

// Chromium on this machine; empty when there is none (the tests that need it are skipped).
QString FindChromium()
{
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString browser = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!browser.isEmpty())
            return browser;
    }
    return {};
}

// The text that the element "probe" of page holds once Chromium has loaded it and run its scripts.
std::string ProbeInChromium(const QString& browser, const std::string& page)
{
    QProcess chromium;
    chromium.start(browser, {"--headless", "--disable-gpu", "--no-sandbox", "--allow-file-access-from-files",
                             "--virtual-time-budget=5000", "--dump-dom", QString::fromStdString("file://" + page)});
    if (!chromium.waitForFinished(120000))
        return "(Chromium did not finish)";
    const std::string dom = chromium.readAllStandardOutput().toStdString();
    const std::size_t at = dom.find("id=\"probe\">");
    if (at == std::string::npos)
        return "(the probe did not run)";
    return dom.substr(at + 11, dom.find('<', at + 11) - (at + 11));
}

class ExportNamesTest : public ExportSandbox {
protected:
    // A folder of hostile names imported as the user imports one, captions from the names.
    std::string ImportHostileFolder()
    {
        theEnvSetting.m_bFileNameAsLinkText = 1;
        const std::string folder = source + "/hostile";
        fs::create_directories(folder);
        const char* pictures[] = {"hash#1.jpg", "pct%41.jpg", "q?x.jpg", "lf\nname.jpg", "sp ace.jpg",
                                  "plain.jpg",  "Upper.JPG",  "Été à Noël.JPG", "a&b<c>.png"};
        int shade = 0;
        for (const char* name : pictures)
            MakePicture(std::string("hostile/") + name, 200, 160, QColor(0, 80 + 15 * shade++, 0));
        MakePicture("hostile/" + kScriptName, 40, 30);
        MakeFile("hostile/" + kAttributeName);
        MakeFile("hostile/ lead and trail .txt ");
        album->ImportPath(folder);
        AddLink(Root(), "Typed", kTypedAddress);
        return folder;
    }
};

TEST_F(ExportNamesTest, HostileNamesGiveAddressesThatResolveAndNoMarkup)
{
    ImportHostileFolder();
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));

    const SiteCheck check = CheckSite(site);
    EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
    EXPECT_GE(check.addresses, 30);
    for (const std::string& file : FilesBelow(site)) {
        if (!file.ends_with(".htm"))
            continue;
        const std::string page = ReadFile(site + "/" + file);
        EXPECT_EQ(page.find("<img src=x"), std::string::npos) << file;
        // A name shows as text (its quotes too): no tag carries a handler from a name.
        static const std::regex tag("<[^>]*>");
        static const std::regex handler(R"re(\son[a-z]+\s*=)re", std::regex::icase);
        for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it)
            EXPECT_FALSE(std::regex_search(it->str(), handler)) << file << ": " << it->str();
    }
    // Thirteen links on two folder pages of nine.
    const std::string index = ReadFile(site + "/index.htm") + ReadFile(site + "/main1.htm");
    // The typed address is written as typed but for the quote; the names show as text.
    EXPECT_NE(index.find("<A href=\"http://ex.com/%22onclick=%22alert(5)\">"), std::string::npos);
    EXPECT_NE(index.find("\"&gt;&lt;img src=x onerror=document.title='PWNED-BY-FILENAME'&gt;.gif"),
              std::string::npos);
    EXPECT_NE(index.find("./files/doc/x%22%20onfocus%3D%22document.title%3D%27pwned2%27%22%20autofocus%3D%22.txt"),
              std::string::npos);

    // Each picture page shows the copy of its own picture.
    const std::regex shown(R"re(<IMG src = "\./([^"]*)")re");
    int pictures = 0;
    for (int i = 0; i < 10; ++i) {
        const std::string page = ReadFile(site + "/d0i" + std::to_string(i) + ".htm");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(page, match, shown)) << i;
        EXPECT_TRUE(fs::is_regular_file(site + "/" + PercentDecoded(match[1].str()))) << match[1].str();
        ++pictures;
    }
    EXPECT_EQ(pictures, 10);
    // Plain names keep their exact addresses.
    EXPECT_NE(ReadFile(site + "/d0i5.htm").find("<IMG src = \"./files/image/plain.jpg\""), std::string::npos);
}

TEST_F(ExportNamesTest, AddressesOfAnySchemeAreLinkedAsTypedAndNothingIsCopied)
{
    const std::string addresses[] = {"https://example.org/blog/", "HTTPS://example.org/a.jpg",
                                     "webcal://example.org/cal.ics"};
    for (const std::string& address : addresses)
        AddLink(Root(), "Link", address);
    AddFolder(Root(), "Blog", "https://example.org/news/");
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));

    const std::string index = ReadFile(site + "/index.htm");
    for (const std::string& address : addresses)
        EXPECT_NE(index.find("<A href=\"" + address + "\">"), std::string::npos) << address;
    EXPECT_NE(index.find("<A href=\"https://example.org/news/\">"), std::string::npos);
    std::set<std::string> copied;
    for (const std::string& file : FilesBelow(site + "/files"))
        if (!file.starts_with("image/otiznav"))
            copied.insert(file);
    EXPECT_TRUE(copied.empty()) << ::testing::PrintToString(copied);
    EXPECT_TRUE(CheckSite(site).problems.empty());
}

TEST_F(ExportNamesTest, LongNamesAndNamesWithABackslashAreWrittenAndLinked)
{
    std::string dotted; // capital I with dot, whose lower case is a byte longer
    for (int i = 0; i < 120; ++i)
        dotted += "\xC4\xB0";
    for (const std::string& name : {std::string(251, 'b') + ".bmp", dotted + ".jpg", std::string("back\\slash.jpg")})
        AddLink(Root(), "", MakePicture(name, 200, 160)).m_nLinkStyle = LNK_IMAGE;
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));

    EXPECT_TRUE(ui.requestsOf(ScriptedUiServices::Kind::MessageBox).empty());
    const SiteCheck check = CheckSite(site);
    EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
    EXPECT_NE(ReadFile(site + "/d0i2.htm").find("<IMG src = \"./files/image/back%5Cslash.jpg\""), std::string::npos);
    EXPECT_EQ(ReadFile(site + "/files/image/back\\slash.jpg"), ReadFile(source + "/back\\slash.jpg"));
    std::set<std::string> pictures;
    for (const std::string& file : FilesBelow(site + "/files/image"))
        if (!file.starts_with("otiznav"))
            pictures.insert(file);
    EXPECT_EQ(pictures.size(), 3u);
}

TEST_F(ExportNamesTest, PageTextIsStoredInTheDeclaredCharacterSet)
{
    theWebsiteProperty.m_strHeader = "Caf\xC3\xA9 \xE2\x82\xAC";  // "Café €"
    const std::string picture = MakePicture("\xC3\x89t\xC3\xA9.jpg", 200, 160); // "Été.jpg"
    AddLink(Root(), "No\xC3\xABl", picture);
    struct Case {
        const char* charset;
        const char* declared;   // the Content-Type the page carries
        const char* header;     // the header's bytes on the page
        const char* caption;
    };
    const Case cases[] = {
        {"iso-8859-1", "iso-8859-1", "Caf\xE9 &#8364;", "No\xEBl"},
        {"windows-1252", "windows-1252", "Caf\xE9 \x80", "No\xEBl"},
        {"", "UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "No\xC3\xABl"},
        {"UTF-8", "UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "No\xC3\xABl"},
        // Declared with the label browsers know for the bytes, or as UTF-8 where none decodes the set.
        {"x-euc", "EUC-JP", "Caf\x8F\xAB\xB1 &#8364;", "No\x8F\xAB\xB3l"},
        {"utf-7", "UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "No\xC3\xABl"},
        {"hz-gb-2312", "UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "No\xC3\xABl"},
        {"x-user-defined", "UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "No\xC3\xABl"},
        {"DIN_66003", "UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "No\xC3\xABl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        theWebsiteProperty.m_language.m_szCharset = c.charset;
        const std::string site = root + "/Site_" + std::to_string(&c - cases);
        ASSERT_TRUE(ExportTo(site));
        for (const std::string name : {"index.htm", "d0i0.htm"}) {
            const std::string page = ReadFile(site + "/" + name);
            EXPECT_NE(page.find("<HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
                                std::string(c.declared) + "\">\r\n"),
                      std::string::npos)
                << name;
            EXPECT_NE(page.find(c.header), std::string::npos) << name;
        }
        EXPECT_NE(ReadFile(site + "/d0i0.htm").find(c.caption), std::string::npos);
        EXPECT_NE(ReadFile(site + "/d0i0.htm").find("<IMG src = \"./files/image/%C3%A9t%C3%A9.jpg\""),
                  std::string::npos);
        EXPECT_TRUE(CheckSite(site).problems.empty());
    }
}

TEST_F(ExportNamesTest, PlainAsciiPageWithoutCharsetDeclaresNone)
{
    AddLink(Root(), "Plain", MakePicture("plain.jpg", 200, 160));
    ASSERT_TRUE(ExportTo(root + "/Site"));
    EXPECT_EQ(ReadFile(root + "/Site/index.htm").find("Content-Type"), std::string::npos);
}

// The exported page in a real browser: no injected handler runs and every picture loads. Needs
// a Chromium on the machine; skipped without one.
TEST_F(ExportNamesTest, HostilePagesRunNoScriptAndShowEveryPictureInChromium)
{
    const QString browser = FindChromium();
    if (browser.isEmpty())
        GTEST_SKIP() << "no Chromium on this machine";

    // The build's own navigation buttons, so that every picture on a page is a real one.
    for (const char* name : kNavButtonNames)
        fs::copy_file(std::string(TESSAVO_BIN_DIR) + "/button/" + name, program + "/button/" + name,
                      fs::copy_options::overwrite_existing);
    ImportHostileFolder();
    theWebsiteProperty.m_language.m_szCharset = "iso-8859-1";
    const std::string site = root + "/Site";
    ASSERT_TRUE(ExportTo(site));
    for (const std::string page : {"index.htm", "main1.htm", "d0i0.htm", "d0i9.htm"}) {
        SCOPED_TRACE(page);
        // A copy beside the page with a probe, run once the page has loaded: the pictures that
        // did not load, the elements that carry an event handler, and the title.
        const std::string probe = site + "/probe_" + page;
        std::string text = ReadFile(site + "/" + page);
        text.insert(text.rfind("</BODY>"),
                    "<div id=probe></div><script>window.addEventListener('load',function(){"
                    "var bad=0,names='';for(var i=0;i<document.images.length;i++)"
                    "if(!document.images[i].naturalWidth){bad++;names+=' '+document.images[i].src;}"
                    "var handlers=document.querySelectorAll('[onerror],[onfocus],[onclick],[onload]').length;"
                    "document.getElementById('probe').textContent='handlers='+handlers+' title=['+document.title+"
                    "'] broken='+bad+' of '+document.images.length+names;});"
                    "</script>");
        WriteFile(probe, text);
        const std::string report = ProbeInChromium(browser, probe);
        const std::regex expected(R"re(handlers=0 title=\[[^\]]*\] broken=0 of [1-9][0-9]*)re");
        EXPECT_TRUE(std::regex_match(report, expected)) << report;
        EXPECT_EQ(report.find("title=[pwned"), std::string::npos) << report;
        EXPECT_EQ(report.find("title=[PWNED"), std::string::npos) << report;
    }
}

// Every character set the Language page offers, and the hidden ones an album may hold: the
// page shows its text exactly. Unrepresentable characters travel as references.
TEST_F(ExportNamesTest, EveryCharacterSetReadsRightInChromium)
{
    const QString browser = FindChromium();
    if (browser.isEmpty())
        GTEST_SKIP() << "no Chromium on this machine";
    const std::string text = "Caf\xC3\xA9 \xE2\x82\xAC \xCE\xA9 \xD0\x96 \xE6\x97\xA5"; // "Café € Ω Ж 日"
    theWebsiteProperty.m_strHeader = "<span id=t>" + text + "</span>";
    const char* const charsets[] = {
        "windows-1257", "windows-1250", "iso-8859-2",  "windows-1251", "koi8-r",       "windows-1253",
        "x-euc",        "iso-2022-jp",  "shift-jis",   "ks_c_5601-1987", "UTF-8",      "gb2312",
        "big5",         "windows-874",  "windows-1254", "iso-8859-1",  "DIN_66003",    "NS_4551-1",
        "SEN_850200_B", "_autodetect",  "_autodetect_kr", "csISO2022JP", "euc-kr",     "hz-gb-2312",
        "ibm852",       "ibm866",       "irv",         "iso-2022-kr",  "iso-8859-3",   "iso-8859-4",
        "iso-8859-5",   "iso-8859-6",   "iso-8859-7",  "iso-8859-8",   "ks_c_5601",    "unicode",
        "unicodeFEFF",  "utf-7",        "windows-1252", "windows-1255", "windows-1256", "windows-1258",
        "x-user-defined",
    };
    std::string frames;
    for (std::size_t i = 0; i < std::size(charsets); ++i) {
        theWebsiteProperty.m_language.m_szCharset = charsets[i];
        ASSERT_TRUE(ExportTo(root + "/cs" + std::to_string(i)));
        frames += "<iframe src=\"cs" + std::to_string(i) + "/index.htm\"></iframe>";
    }
    const std::string probe = root + "/probe.htm";
    WriteFile(probe, "<html><body><div id=probe></div>" + frames +
                         "<script>window.addEventListener('load',function(){var out='';"
                         "var f=document.getElementsByTagName('iframe');for(var i=0;i<f.length;i++){"
                         "var t=f[i].contentDocument.getElementById('t');out+=(t?t.textContent:'(none)')+'|';}"
                         "document.getElementById('probe').textContent=out;});</script></body></html>");
    const std::string report = ProbeInChromium(browser, probe);
    std::vector<std::string> shown;
    for (std::size_t start = 0, bar; (bar = report.find('|', start)) != std::string::npos; start = bar + 1)
        shown.push_back(report.substr(start, bar - start));
    ASSERT_EQ(shown.size(), std::size(charsets)) << report;
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], text) << charsets[i];
}

} // namespace
