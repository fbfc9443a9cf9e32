// Shared set-up of the album file tests: a fresh album and property records, a scripted UI that
// records message boxes, a temporary folder, and file helpers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "model/Album.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/ScriptedUiServices.h"

class AlbumFileTest : public ::testing::Test {
protected:
    AlbumFileTest() : m_scope(m_ui)
    {
        m_album.NewAlbum();
        // The two property records are global and outlive the fixture, so values set by an earlier
        // test are wiped here.
        theWebsiteProperty.Reset(true);
        theLayoutProperty.Reset();
    }

    std::string PathOf(const std::string& name) const { return (m_dir.path() + "/").toStdString() + name; }

    // A file that cannot be opened gives a marker text instead of a failure, so a comparison of
    // contents fails and shows why.
    static std::string ReadFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }

    // Returns void because the ASSERT macros leave the function with a plain return; that ends
    // this helper, not the test that called it.
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }

    // Saves the album and returns the file's bytes.
    std::string SaveBytes(const std::string& name = "saved.www")
    {
        EXPECT_TRUE(m_album.SaveAlbum(PathOf(name)));
        return ReadFile(PathOf(name));
    }

    bool LoadBytes(const std::string& bytes, const std::string& name = "load.www")
    {
        WriteFile(PathOf(name), bytes);
        return m_album.LoadAlbum(PathOf(name));
    }

    // The tree in pre-order: caption and index of the parent (-1 for a top-level item).
    std::vector<std::pair<std::string, int>> TreeShape()
    {
        std::vector<std::pair<std::string, int>> shape;
        // An explicit stack replaces recursion. Children are pushed last to first, so the first is
        // popped next and its whole branch is finished before its sibling. A root with children A
        // and C, where A holds B, gives root -1, A 0, B 1, C 0.
        std::vector<std::pair<TreeItemHandle, int>> pending;
        const auto top = m_album.Tree().GetChildren({});
        for (auto it = top.rbegin(); it != top.rend(); ++it)
            pending.emplace_back(*it, -1);
        while (!pending.empty()) {
            const auto [item, parent] = pending.back();
            pending.pop_back();
            const int index = int(shape.size());
            CSiteFolder* folder = m_album.Tree().GetFolder(item);
            shape.emplace_back(folder ? folder->m_strCaption : "<none>", parent);
            const auto children = m_album.Tree().GetChildren(item);
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.emplace_back(*it, index);
        }
        return shape;
    }

    std::vector<ScriptedUiServices::Request> Messages() const
    {
        return m_ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    }

    // True when the album is the clean one that a failed load leaves.
    void ExpectCleanNewAlbum()
    {
        EXPECT_EQ(TreeShape(), (std::vector<std::pair<std::string, int>>{{"Index", -1}}));
        EXPECT_FALSE(m_album.IsModified());
        EXPECT_TRUE(m_album.m_bWebPagesOutdated);
        EXPECT_TRUE(m_album.m_bAlbumOutdated);
        EXPECT_TRUE(m_album.m_clipboard.m_folderIds.empty());
        // A default-made record is the yardstick, so a title or meta variable read before the load
        // failed shows up as a difference.
        CWebsiteProperty fresh;
        EXPECT_TRUE(theWebsiteProperty == fresh);
        EXPECT_TRUE(theLayoutProperty == CLayoutProperty());
    }

    // The order counts: m_scope is built from m_ui, so m_ui must come first, and the album,
    // declared last, is destroyed while both and the folder still exist.
    ScriptedUiServices m_ui;
    ScopedUiServices m_scope;
    QTemporaryDir m_dir;
    Album m_album;
};
