/*
 * Drives a CSiteListView over a real Album and checks that its rows, the folder's stored links and
 * the tree selection stay in step. The fixture fills the root with two folders and four links, so
 * rows 0 and 1 are folders and row n from 2 on stands for link n - 2. Tests call the list's
 * handlers directly or send Qt mouse and key events, then compare the rows with the stored order.
 * Links go straight into a folder, so the list is told afterwards through ShowFolderInList or
 * LinkAdded. Message boxes, shell opens and beeps are answered and recorded by ScriptedUiServices.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "controls/DragState.h"
#include "editor/albumpanes/SiteListView.h"
#include "model/Album.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "platform/ScriptedUiServices.h"
#include "platform/WinConstants.h"

namespace {

class SiteListTest : public ::testing::Test {
protected:
    // The list already exists when this runs, because it is a member built before SetUp. It
    // therefore learns of the new content only from the ShowFolderInList call at the end.
    void SetUp() override
    {
        album.NewAlbum();
        root = album.Tree().GetRootItem();
        rootFolder = album.Tree().GetFolder(root);
        sub1 = AddFolder("Trips");
        sub2 = AddFolder("Family");
        AddLink("beta", "/pics/b.jpg");
        AddLink("Alpha", "http://example.org/");
        AddLink("gamma", "/pics/a.png");
        AddLink("delta", "");
        // Building the content must not count as a change, since later tests read IsModified to
        // see whether their own action set the flag.
        album.SetModified(false);
        album.ShowFolderInList(root);
    }

    // The caption is stored twice, in the folder object and in the tree item, which is why the
    // rename test checks both places. InsertLast keeps the call order, so "Trips" gets row 0 and
    // "Family" row 1.
    TreeItemHandle AddFolder(const std::string& caption)
    {
        auto folder = std::make_unique<CSiteFolder>();
        folder->m_nId = album.m_nNextFolderId++;
        folder->m_strCaption = caption;
        return album.Tree().InsertLast(root, caption, std::move(folder));
    }

    // Without a folder argument the link goes into the root folder. The folder takes ownership, so
    // the returned pointer is good only as long as the folder keeps that link. The list is not
    // told about the new link here.
    CSiteLink* AddLink(const std::string& caption, const std::string& url, CSiteFolder* folder = nullptr)
    {
        folder = folder ? folder : rootFolder;
        auto link = std::make_unique<CSiteLink>();
        link->m_strCaption = caption;
        link->m_strUrl = url;
        CSiteLink* raw = link.get();
        folder->m_links.push_back(std::move(link));
        folder->RenumberLinks();
        return raw;
    }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(list.GetItemText(row, 0).toStdString());
        return rows;
    }

    // Reads the stored order rather than the displayed one, and checks along the way that each
    // link's id equals its index. Calling it after a sort or a deletion thus also proves that the
    // links were renumbered.
    std::vector<std::string> LinkOrder() const
    {
        std::vector<std::string> captions;
        for (std::size_t i = 0; i < rootFolder->m_links.size(); ++i) {
            EXPECT_EQ(rootFolder->m_links[i]->m_nId, static_cast<int>(i));
            captions.push_back(rootFolder->m_links[i]->m_strCaption);
        }
        return captions;
    }

    // The album is declared before the list that points to it, so the list is destroyed first and
    // can still detach from a living album.
    Album album;
    CSiteListView list{nullptr, &album};
    TreeItemHandle root, sub1, sub2;
    CSiteFolder* rootFolder = nullptr;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(SiteListTest, FollowsTheAlbumFoldersThenLinks)
{
    EXPECT_EQ(Rows(), (Texts{"Trips", "Family", "beta", "Alpha", "gamma", "delta"}));
    EXPECT_EQ(list.FolderRows(), 2);
    EXPECT_EQ(list.ShownItem(), root);
    EXPECT_EQ(list.ShownFolder(), rootFolder);
    EXPECT_EQ(list.GetItemText(2, 1).toStdString(), "/pics/b.jpg");
    EXPECT_EQ(list.GetItemText(0, 1).toStdString(), "");
    // Folder rows use image 0; the link rows checked below share image 1, whatever their target
    // is.
    EXPECT_EQ(list.GetItemImage(0), 0);
    EXPECT_EQ(list.GetItemImage(3), 1); // web address
    EXPECT_EQ(list.GetItemImage(5), 1); // no target
    EXPECT_EQ(list.GetItemImage(2), 1); // a missing file: the generic icon

    // Selecting another folder in the tree lists that one; a null item empties the list.
    album.Tree().SelectItem(sub1);
    EXPECT_EQ(list.ShownItem(), sub1);
    EXPECT_EQ(list.GetItemCount(), 0);
    album.ShowFolderInList(root);
    album.ShowFolderInList(TreeItemHandle());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.ShownFolder(), nullptr);
}

TEST_F(SiteListTest, AddsLinkRowsOnlyForTheShownFolder)
{
    CSiteLink* added = AddLink("new", "/x/new.doc");
    list.LinkAdded(root, added);
    EXPECT_EQ(Rows().back(), "new");
    CSiteLink* elsewhere = AddLink("away", "", album.Tree().GetFolder(sub2));
    list.LinkAdded(sub2, elsewhere);
    // Six rows from the fixture plus "new" make seven; "away" went into another folder than the
    // shown one and must add no row.
    EXPECT_EQ(list.GetItemCount(), 7);
}

TEST_F(SiteListTest, RenamingRowsFollowsTheFolderAndLinkRules)
{
    QSignalSpy links(&list, &CSiteListView::showLink);
    // Row 3 less the two folder rows is link 1, "Alpha". The blanks around the new caption are
    // kept, not trimmed.
    list.OnEndLabelEdit(3, QStringLiteral("  Spaced "));
    EXPECT_EQ(rootFolder->m_links[1]->m_strCaption, "  Spaced ");
    EXPECT_EQ(list.GetItemText(3, 0).toStdString(), "  Spaced ");
    EXPECT_EQ(links.size(), 1);
    EXPECT_TRUE(album.IsModified());

    list.OnEndLabelEdit(2, QString()); // a link may lose its caption
    EXPECT_EQ(rootFolder->m_links[0]->m_strCaption, "");

    list.OnEndLabelEdit(0, QString()); // a folder keeps its name
    EXPECT_EQ(album.Tree().GetFolder(sub1)->m_strCaption, "Trips");
    list.OnEndLabelEdit(0, QStringLiteral("Voyages"));
    EXPECT_EQ(album.Tree().GetFolder(sub1)->m_strCaption, "Voyages");
    EXPECT_EQ(album.Tree().GetItemText(sub1), "Voyages");
    EXPECT_EQ(list.GetItemText(0, 0).toStdString(), "Voyages");
}

TEST_F(SiteListTest, SortingReordersTheFolderLinksAndAlternates)
{
    // The first click sorts ascending and leaves the direction flipped for the next click, which
    // is why SortDescending is already true afterwards.
    list.OnColumnClick(0);
    EXPECT_EQ(Rows(), (Texts{"Trips", "Family", "Alpha", "beta", "delta", "gamma"}));
    EXPECT_EQ(LinkOrder(), (Texts{"Alpha", "beta", "delta", "gamma"}));
    EXPECT_TRUE(album.IsModified());
    EXPECT_TRUE(list.SortDescending());

    list.OnColumnClick(1); // descending by target, folders still first
    EXPECT_EQ(Rows(), (Texts{"Trips", "Family", "Alpha", "beta", "gamma", "delta"}));
    EXPECT_EQ(LinkOrder(), (Texts{"Alpha", "beta", "gamma", "delta"}));
    EXPECT_EQ(rootFolder->m_nLinkCount, 4);

    // The new order is what the list shows after a refill.
    list.Refill();
    EXPECT_EQ(Rows(), (Texts{"Trips", "Family", "Alpha", "beta", "gamma", "delta"}));
}

TEST_F(SiteListTest, OpeningFoldersPicturesAndOtherTargets)
{
    std::vector<std::string> shown;
    int start = -1;
    // Replacing the callback captures the picture list and start index without opening a preview.
    list.m_runPreview = [&](const std::vector<std::string>& l, int s, QWidget*) {
        shown = l;
        start = s;
    };
    list.SetItemSelected(4, true);
    list.OpenRow(4);
    // The web address and the empty target are left out of the picture list. The start index
    // counts within that shorter list, so "gamma" is link 2 but picture 1.
    EXPECT_EQ(shown, (Texts{"/pics/b.jpg", "/pics/a.png"}));
    EXPECT_EQ(start, 1);

    ScriptedUiServices ui;
    // Declared after ui, so the scope ends before the services object it refers to is destroyed.
    ScopedUiServices scope(ui);
    ui.answerShellOpen(true);
    list.OpenRow(3);
    ASSERT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).size(), 1u);
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen)[0].text, "http://example.org/");
    list.OpenRow(5); // empty target: nothing
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::ShellOpen).size(), 1u);

    // Opening a folder row selects that folder in the tree, and the list then follows the tree to
    // show it.
    list.OpenRow(1);
    EXPECT_EQ(album.Tree().GetSelectedItem(), sub2);
    EXPECT_EQ(list.ShownItem(), sub2);
}

TEST_F(SiteListTest, StepsThroughLinkRowsOnly)
{
    std::vector<CSiteLink*> links;
    QObject::connect(&list, &CSiteListView::showLink, [&](CSiteLink* link) { links.push_back(link); });
    // The argument picks the step: 0 goes to the first link, 1 to the previous, 2 to the next and
    // 3 to the last. Other values such as 4 change nothing, and a step past either end keeps the
    // selection.
    list.SelectSiblingLink(0); // nothing selected: nothing
    EXPECT_TRUE(links.empty());
    list.SetItemSelected(0, true);
    list.SelectSiblingLink(0);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{2});
    list.SelectSiblingLink(1); // no link above
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{2});
    list.SelectSiblingLink(2);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{3});
    list.SelectSiblingLink(3);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{5});
    list.SelectSiblingLink(2);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{5});
    list.SelectSiblingLink(4);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{5});
    ASSERT_FALSE(links.empty());
    EXPECT_EQ(links.back(), rootFolder->m_links[3].get());
}

TEST_F(SiteListTest, DetachesFromTheAlbumWhenDestroyed)
{
    {
        // A second list on the same album also receives ShowFolderInList. Its destructor must
        // unregister it, or the call after this block would reach a dead object.
        CSiteListView second(nullptr, &album);
        album.ShowFolderInList(root);
        EXPECT_EQ(second.GetItemCount(), 6);
    }
    album.ShowFolderInList(root); // reaches no freed list
}

TEST_F(SiteListTest, SelectionTestsAndTheDeleteKey)
{
    // Position is 1 for the first row, 0 for the last, 2 for one in between and 3 for none or
    // several. It counts over folders and links together, so row 1, the last folder, still gives 2
    // and may move down.
    struct Case { std::vector<int> rows; int position; bool up, down, folder; } cases[] = {
        {{}, 3, false, false, false},     {{0}, 1, false, true, true},  {{1}, 2, true, true, true},
        {{5}, 0, true, false, false},     {{2, 3}, 3, false, false, false}, {{3}, 2, true, true, false}};
    for (const Case& c : cases) {
        for (int row : list.GetSelectedRows())
            list.SetItemSelected(row, false);
        for (int row : c.rows)
            list.SetItemSelected(row, true);
        EXPECT_EQ(list.GetSelectionPosition(), c.position) << c.rows.size();
        EXPECT_EQ(list.CanMoveUp(), c.up);
        EXPECT_EQ(list.CanMoveDown(), c.down);
        EXPECT_EQ(list.IsFolderRowSelected(), c.folder);
    }
    std::vector<int> folders, links;
    list.GetSelectionIds(folders, links);
    EXPECT_TRUE(folders.empty());
    // The last case left row 3 selected, and 3 - 2 gives link id 1. The Delete key below acts on
    // this same selection and removes "Alpha".
    EXPECT_EQ(links, std::vector<int>{1});

    ScriptedUiServices ui;
    ScopedUiServices scope(ui);
    ui.answerMessageBox(IDYES);
    QTest::keyClick(list.CurrentView(), Qt::Key_Delete);
    EXPECT_EQ(LinkOrder(), (Texts{"beta", "gamma", "delta"}));
    EXPECT_EQ(Rows(), (Texts{"Trips", "Family", "beta", "gamma", "delta"}));
}

TEST_F(SiteListTest, RowDragShowsItsCursorsAndEndsAtTheRelease)
{
    ScriptedUiServices ui;
    ScopedUiServices scoped{ui};
    // Three different standard shapes make the move, copy and refuse cursors distinguishable by
    // shape alone.
    g_hCursorMove = QCursor(Qt::DragMoveCursor);
    g_hCursorCopy = QCursor(Qt::DragCopyCursor);
    g_hCursorDrag = QCursor(Qt::ForbiddenCursor);
    list.resize(500, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTreeView* view = list.ReportView();
    QWidget* viewport = view->viewport();
    const auto at = [view](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    const auto shape = [] { return g_hCursorCurrent.get().shape(); };

    // "beta" (row 2) over the folder row "Trips", then over the link row "gamma".
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(2));
    // The move has to exceed Qt's start distance before the press counts as a drag.
    QTest::mouseMove(viewport, at(2) + QPoint(QApplication::startDragDistance() + 6, 0));
    ASSERT_TRUE(album.m_bDragging);
    EXPECT_EQ(album.m_dragSet.m_linkIds, std::vector<std::uint64_t>{rootFolder->m_links[0]->Serial()}); // "beta"
    QTest::mouseMove(viewport, at(0));
    EXPECT_EQ(shape(), Qt::DragMoveCursor);
    // The cursor must change on the key event itself, without another mouse move.
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(shape(), Qt::DragCopyCursor);
    QTest::keyRelease(view, Qt::Key_Control);
    EXPECT_EQ(shape(), Qt::DragMoveCursor);
    QTest::mouseMove(viewport, at(4));
    EXPECT_EQ(shape(), Qt::ForbiddenCursor);
    // Released over a link row: refused as on the tree.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(4));
    EXPECT_FALSE(album.m_bDragging);
    EXPECT_EQ(ui.requestsOf(ScriptedUiServices::Kind::Beep).size(), 1u);
    EXPECT_EQ(LinkOrder(), (Texts{"beta", "Alpha", "gamma", "delta"}));
    EXPECT_EQ(shape(), Qt::ArrowCursor);

    // Onto "Family" with Ctrl alone at the release: a copy.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(2));
    QTest::mouseMove(viewport, at(2) + QPoint(QApplication::startDragDistance() + 6, 0));
    QTest::mouseMove(viewport, at(1));
    // No Ctrl key event came before this, so the copy is decided by the modifiers of the release
    // event.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, at(1));
    EXPECT_FALSE(album.m_bDragging);
    ASSERT_EQ(album.Tree().GetFolder(sub2)->m_links.size(), 1u);
    EXPECT_EQ(album.Tree().GetFolder(sub2)->m_links[0]->m_strCaption, "beta");
    EXPECT_EQ(LinkOrder(), (Texts{"beta", "Alpha", "gamma", "delta"}));
    DropCursorOverride();
}
