// A main frame with its document over a settings store in a temporary folder and the scripted
// UI services, so no real dialog opens.
#pragma once

#include <memory>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editor/frame/MainFrame.h"
#include "editor/frame/TessavoDoc.h"
#include "model/Album.h"
#include "platform/ScriptedUiServices.h"
#include "platform/Settings.h"

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Settings::SetStoreFileOverride(Path("settings.reg"));
    }
    void TearDown() override
    {
        Destroy();
        Settings::SetStoreFileOverride(std::string());
    }

    void Create()
    {
        frame = std::make_unique<CMainFrame>();
        frame->SetShowTipAtStart(false);
        doc = std::make_unique<CTessavoDoc>(frame.get());
        frame->SetDocument(doc.get());
        ASSERT_TRUE(frame->OnCreate());
        doc->OnNewDocument();
        doc->SetPathName(std::string());
    }
    void Destroy()
    {
        frame.reset();
        doc.reset();
    }

    std::string Path(const std::string& name) const { return (m_dir.path() + "/" + name.c_str()).toStdString(); }

    // A saved album whose root folder carries the caption.
    std::string MakeAlbum(const std::string& name, const std::string& caption)
    {
        Album album;
        album.NewAlbum();
        album.Tree().GetFolder(album.Tree().GetRootItem())->m_strCaption = caption;
        const std::string path = Path(name);
        EXPECT_TRUE(album.SaveAlbum(path));
        return path;
    }

    std::string RootCaption() const
    {
        const Album& album = frame->GetAlbum();
        return album.Tree().GetFolder(album.Tree().GetRootItem())->m_strCaption;
    }

    QTemporaryDir m_dir;
    ScriptedUiServices ui;
    ScopedUiServices scoped{ui};
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTessavoDoc> doc;
};
