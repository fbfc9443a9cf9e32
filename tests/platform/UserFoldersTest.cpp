// Export proposals and dialog start folders: the Pictures folder, never the program's own.
#include <fstream>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/UserFolders.h"

namespace {

// A home with its own XDG configuration whose user-dirs name a Pictures folder, made or not.
class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The folder must exist before the stream further down opens user-dirs.dirs in it, because
        // an output stream makes no folders.
        QDir(m_dir.path()).mkpath(QStringLiteral("home/config"));
        qputenv("HOME", QFile::encodeName(m_dir.path() + "/home"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/home/config"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the test body asks for a folder. Bilder itself is left unmade; tests
        // that need it call MakeFolder.
        std::ofstream(Path("home/config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    }
    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        // These two settings are not members of the fixture, so an empty string puts them back
        // before the next test starts.
        SetProgramFolderOverride(std::string());
        SetOpenAlbumPath(std::string());
    }

    std::string Path(const std::string& relative) const
    {
        return QFile::encodeName(m_dir.path()).toStdString() + "/" + relative;
    }
    void MakeFolder(const std::string& relative) const { QDir().mkpath(QFile::decodeName(Path(relative).c_str())); }

    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

}  // namespace

TEST_F(UserFoldersTest, ExportGoesIntoPicturesNeverBesideTheProgram)
{
    // A program folder the user may write (as after an install into the home) is still no place
    // for pages.
    MakeFolder("program");
    SetProgramFolderOverride(Path("program"));
    EXPECT_EQ(UserPicturesFolder(), Path("home")) << "no Pictures folder yet: home";
    EXPECT_EQ(DefaultExportFolder(), Path("home/Export"));
    MakeFolder("home/Bilder");
    // The same question now has another answer, home/Bilder/Export instead of home/Export, so the
    // folder is looked for again at the call and not remembered.
    EXPECT_EQ(DefaultExportFolder(), Path("home/Bilder/Export"));
}

TEST_F(UserFoldersTest, DialogsStartInTheAlbumsFolderElseInPictures)
{
    MakeFolder("home/Bilder");
    MakeFolder("albums/trip");
    const std::string pictures = Path("home/Bilder");
    const std::string album = Path("albums/trip");

    struct Case {
        const char* albumPath;  // relative to the sandbox; empty: no album open
        const char* given;
        std::string expected;
    };
    // An absolute path is returned as given, while ../elsewhere/name.www gives up its folders and
    // becomes name.www in the album's folder.
    const Case cases[] = {
        {"", "", pictures},
        {"", "Untitled", pictures + "/Untitled"},
        {"albums/trip/trip.www", "", album},
        {"albums/trip/trip.www", "Untitled", album + "/Untitled"},
        {"albums/trip/trip.www", "../elsewhere/name.www", album + "/name.www"},
        {"albums/trip/trip.www", "/abs/folder", "/abs/folder"},
        {"albums/gone/old.www", "", pictures},  // the album's folder was removed
    };
    for (const Case& c : cases) {
        // Path of an empty string would be the sandbox folder with a slash after it, not empty, so
        // the case without an album is passed apart.
        SetOpenAlbumPath(*c.albumPath ? Path(c.albumPath) : std::string());
        EXPECT_EQ(DialogStartPath(c.given), c.expected) << c.albumPath << " | " << c.given;
    }
}

TEST_F(UserFoldersTest, TypedFoldersAreTakenFromTheAlbumsFolderAndTildeIsHome)
{
    MakeFolder("albums/trip");
    SetOpenAlbumPath(Path("albums/trip/trip.www"));
    const std::string home = Path("home");
    const std::string album = Path("albums/trip");
    // Only a tilde that stands alone or before a slash is home: ~//web/../out is cleaned to
    // home/out, but ~web and web/~ are ordinary names under the album's folder. Empty input stays
    // empty and does not become that folder.
    const struct {
        const char* typed;
        std::string expected;
    } cases[] = {
        {"~", home},
        {"~/", home},
        {"~/web/trip", home + "/web/trip"},
        {"~//web/../out", home + "/out"},
        {"~web", album + "/~web"},
        {"web/~", album + "/web/~"},
        {"out", album + "/out"},
        {"/abs/~/out", "/abs/~/out"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveUserFolder(c.typed), c.expected) << c.typed;
}
