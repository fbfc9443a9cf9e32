// Test sandbox of the web export: a temporary folder with a fake program folder (holding the
// navigation buttons and ie.ico), a source folder for the album's files, the scripted UI
// services and the program-wide records reset to their defaults.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/Album.h"
#include "model/EnvSetting.h"
#include "model/ImageHelpers.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Paths.h"
#include "platform/ScriptedUiServices.h"
#include "platform/SharedHelpers.h"

namespace fs = std::filesystem;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every LF of a golden becomes CR LF, as the pages are written.
inline std::string Crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Relative paths of every file below folder, sorted.
inline std::set<std::string> FilesBelow(const std::string& folder)
{
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file())
            files.insert(fs::relative(it->path(), folder).generic_string());
    }
    return files;
}

// Every file below folder by its relative path, with its bytes: two exports compared whole.
inline std::map<std::string, std::string> FileContentsBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& file : FilesBelow(folder))
        files[file] = ReadFile(folder + "/" + file);
    return files;
}

// Names of files left behind under a temporary name.
inline std::vector<std::string> TemporaryFilesBelow(const std::string& folder)
{
    std::vector<std::string> left;
    for (const std::string& file : FilesBelow(folder))
        if (fs::path(file).filename().string().starts_with(".~"))
            left.push_back(file);
    return left;
}

// The address with every "%XX" turned back into its byte, as a browser asks the server for it.
inline std::string PercentDecoded(const std::string& address)
{
    std::string out;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size() && std::isxdigit(static_cast<unsigned char>(address[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(address[i + 2]))) {
            out += char(std::stoi(address.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += address[i];
        }
    }
    return out;
}

struct SiteCheck {
    int pages = 0;
    int addresses = 0;                 // relative addresses checked
    std::vector<std::string> problems; // "page -> address" that names no file; pages with bare LFs
};

// Walks every page of an exported site: each relative address in an href, src or background
// attribute (either "=" spelling) must name a file of the site once percent-decoded, it must hold
// no byte that a browser would read as something else, and lines end in CR LF.
inline SiteCheck CheckSite(const std::string& site)
{
    static const std::regex attribute(R"re((?:href|src|background)\s*=\s*"([^"]*)")re", std::regex::icase);
    SiteCheck check;
    for (const std::string& file : FilesBelow(site)) {
        if (!file.ends_with(".htm"))
            continue;
        ++check.pages;
        const std::string page = ReadFile(site + "/" + file);
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i] == '\n' && (i == 0 || page[i - 1] != '\r')) {
                check.problems.push_back(file + ": bare line feed");
                break;
            }
        }
        for (auto it = std::sregex_iterator(page.begin(), page.end(), attribute); it != std::sregex_iterator();
             ++it) {
            std::string address = (*it)[1];
            if (ClassifyLinkTarget(address) == LTK_URL)
                continue;
            if (address.starts_with("./"))
                address.erase(0, 2);
            ++check.addresses;
            const bool plain = std::all_of(address.begin(), address.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u > 0x20 && u < 0x7F && c != '#' && c != '?' && c != '<' && c != '>' && c != '\\';
            });
            if (!plain || !fs::is_regular_file(site + "/" + PercentDecoded(address)))
                check.problems.push_back(file + " -> " + address);
        }
    }
    return check;
}

inline const char* const kNavButtonNames[] = {"otiznavl.gif", "otiznavn.gif", "otiznavf.gif", "otiznavt.gif",
                                             "otiznavp.gif"};

class ExportSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path().toStdString();
        program = root + "/program";
        source = root + "/source";
        fs::create_directories(program + "/button");
        fs::create_directories(source);
        for (const char* name : kNavButtonNames)
            WriteFile(program + "/button/" + name, std::string("GIF89a-") + name);
        WriteFile(program + "/ie.ico", "icon-bytes");
        SetProgramFolderOverride(program);
        theWebsiteProperty.Reset(true);
        theLayoutProperty.Reset();
        theEnvSetting.Reset();
        g_nThumbnailCounter = 0;
        album = std::make_unique<Album>();
        album->NewAlbum();
    }

    void TearDown() override
    {
        album.reset();
        SetProgramFolderOverride(std::string());
        theWebsiteProperty.Reset(true);
        theLayoutProperty.Reset();
        theEnvSetting.Reset();
    }

    // A picture of the given size in the source folder; format from the extension.
    std::string MakePicture(const std::string& name, int width, int height, QColor colour = QColor(40, 120, 200))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = source + "/" + name;
        // Qt writes no GIF; the image kit does.
        KitImage kit;
        int format = 0;
        const bool saved = ImageFormatFromExtension(path, &format) && kit.CreateFromBitmap(image) &&
                           kit.Save(path, format);
        EXPECT_TRUE(saved) << path;
        return path;
    }

    // A picture of noise in the source folder, which no encoder makes much smaller than it is.
    std::string MakeNoisePicture(const std::string& name, int width, int height, unsigned seed)
    {
        QImage image(width, height, QImage::Format_RGB32);
        std::mt19937 random(seed);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Each channel at one end or the other: the most a picture's samples can differ.
                const unsigned bits = random();
                line[x] = qRgb(bits & 1 ? 255 : 0, bits & 2 ? 255 : 0, bits & 4 ? 255 : 0);
            }
        }
        const std::string path = source + "/" + name;
        KitImage kit;
        int format = 0;
        EXPECT_TRUE(ImageFormatFromExtension(path, &format) && kit.CreateFromBitmap(image) && kit.Save(path, format))
            << path;
        return path;
    }

    std::string MakeFile(const std::string& name, const std::string& bytes = "content")
    {
        const std::string path = source + "/" + name;
        WriteFile(path, bytes);
        return path;
    }

    TreeItemHandle AddFolder(TreeItemHandle parent, const std::string& caption, const std::string& url = {})
    {
        auto folder = std::make_unique<CSiteFolder>();
        folder->m_nId = album->m_nNextFolderId++;
        folder->m_strCaption = caption;
        folder->m_strUrl = url;
        return album->Tree().InsertLast(parent, caption, std::move(folder));
    }

    CSiteLink& AddLink(TreeItemHandle item, const std::string& caption, const std::string& url,
                       const std::string& desc = {})
    {
        CSiteFolder* folder = album->Tree().GetFolder(item);
        auto link = std::make_unique<CSiteLink>();
        link->m_nId = int(folder->m_links.size());
        link->m_strCaption = caption;
        link->m_strUrl = url;
        link->m_strDesc = desc;
        folder->m_links.push_back(std::move(link));
        folder->m_nLinkCount = int(folder->m_links.size());
        return *folder->m_links.back();
    }

    CSiteFolder& FolderOf(TreeItemHandle item) { return *album->Tree().GetFolder(item); }
    TreeItemHandle Root() { return album->Tree().GetRootItem(); }

    // Runs a whole-site export into folder, confirming it.
    bool ExportTo(const std::string& folder, bool wholeSite = true)
    {
        ui.answerExportFolder(folder);
        std::string chosen;
        return album->ExportWebPages(chosen, wholeSite);
    }

    QTemporaryDir m_dir;
    std::string root, program, source;
    ScriptedUiServices ui;
    ScopedUiServices scopedUi{ui};
    std::unique_ptr<Album> album;
};
