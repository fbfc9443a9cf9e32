// Pane groups shown and hidden from the View menu, and their state at the next start.
#include <QToolBar>

#include "FrameFixture.h"
#include "editor/frame/EditorSettings.h"
#include "editor/frame/MainFrameCommands.h"

TEST_F(FrameTest, PaneGroupsToggleAndNeverHideBothExplorers)
{
    Create();
    EXPECT_TRUE(frame->IsChecked(cmd::ID_VIEW_ALBUM_EXPLORER));
    EXPECT_TRUE(frame->IsAlbumRowShown());

    frame->RunCommand(cmd::ID_VIEW_ALBUM_EXPLORER);
    EXPECT_FALSE(frame->IsChecked(cmd::ID_VIEW_ALBUM_EXPLORER));
    EXPECT_FALSE(frame->IsAlbumRowShown());
    EXPECT_TRUE(frame->IsFileRowShown());

    // The property pane twice: the album row stays hidden.
    frame->RunCommand(cmd::ID_VIEW_PROPERTY_PANE);
    EXPECT_FALSE(frame->IsPropertyRowShown());
    frame->RunCommand(cmd::ID_VIEW_PROPERTY_PANE);
    EXPECT_TRUE(frame->IsPropertyRowShown());
    EXPECT_FALSE(frame->IsAlbumRowShown());

    // Hiding the file explorer brings the album explorer back.
    frame->RunCommand(cmd::ID_VIEW_FILE_EXPLORER);
    EXPECT_FALSE(frame->IsChecked(cmd::ID_VIEW_FILE_EXPLORER));
    EXPECT_TRUE(frame->IsChecked(cmd::ID_VIEW_ALBUM_EXPLORER));
    EXPECT_TRUE(frame->IsAlbumRowShown());
    EXPECT_FALSE(frame->IsFileRowShown());

    // The tool bar command hides both bars.
    frame->RunCommand(cmd::ID_VIEW_TOOLBAR);
    EXPECT_TRUE(frame->ToolBar(0)->isHidden());
    EXPECT_TRUE(frame->ToolBar(1)->isHidden());
    EXPECT_FALSE(frame->IsChecked(cmd::ID_VIEW_TOOLBAR));
}

TEST_F(FrameTest, StoredPaneStateShapesTheNextStart)
{
    PaneVisibility panes;
    panes.albumExplorer = false;
    ASSERT_TRUE(SavePaneVisibility(panes));
    Create();
    EXPECT_FALSE(frame->IsChecked(cmd::ID_VIEW_ALBUM_EXPLORER));
    EXPECT_TRUE(frame->IsChecked(cmd::ID_VIEW_FILE_EXPLORER));
    EXPECT_FALSE(frame->IsAlbumRowShown());
    EXPECT_TRUE(frame->IsFileRowShown());
}
