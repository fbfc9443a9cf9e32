// Album records: defaults, deep copies, renumbering, comparisons, the row sort, clipboards.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/SiteClipboard.h"
#include "model/SiteFolder.h"
#include "model/SiteItemRef.h"
#include "model/SiteLink.h"

namespace {

// Checks the album's folder and link records, and the item references and clipboard that work with
// them, on objects built in memory. A folder owns its links, while a CSiteItemRef only points at a
// folder or link owned elsewhere, so the tests keep those objects alive as long as the references.
// The sort tests build on the comparison rules: links are ordered by Compare, and folders stay in
// front in the order they had.
std::unique_ptr<CSiteLink> MakeLink(int id, std::string caption, std::string url = {})
{
    auto link = std::make_unique<CSiteLink>();
    link->m_nId = id;
    link->m_strCaption = std::move(caption);
    link->m_strUrl = std::move(url);
    return link;
}

TEST(SiteRecords, DefaultsOfNewFolderAndLink)
{
    const CSiteFolder f;
    EXPECT_EQ(f.m_nDepth, 0);
    // An id of -1 marks a record that has not been numbered yet.
    EXPECT_EQ(f.m_nId, -1);
    EXPECT_TRUE(f.m_strCaption.empty() && f.m_strDesc.empty() && f.m_strUrl.empty() && f.m_strLinkImage.empty());
    EXPECT_EQ(f.m_nRows, -1);
    EXPECT_EQ(f.m_nCols, -1);
    EXPECT_EQ(f.m_nPosStyle, 2);
    EXPECT_EQ(f.m_nLinkStyle, 0);
    EXPECT_EQ(f.m_nLinkCount, 0);
    EXPECT_TRUE(f.m_links.empty());

    const CSiteLink l;
    EXPECT_EQ(l.m_nId, -1);
    EXPECT_TRUE(l.m_strCaption.empty() && l.m_strLinkImage.empty() && l.m_strUrl.empty() && l.m_strDesc.empty());
    EXPECT_EQ(l.m_nPosStyle, 2);
    // Links start with style 2 while folders start with 0, so the two defaults must not be merged.
    EXPECT_EQ(l.m_nLinkStyle, 2);
}

TEST(SiteRecords, FolderCopyIsDeepCountsLinksAndSkipsDepth)
{
    // The fields get values other than their defaults, so one that the copy forgets shows up
    // below.
    CSiteFolder src;
    src.m_nDepth = 3;
    src.m_nId = 7;
    src.m_strCaption = "Trip";
    src.m_strDesc = "d";
    src.m_strUrl = "http://x";
    src.m_nRows = 2;
    src.m_nCols = 4;
    src.m_strLinkImage = "a.png";
    src.m_nPosStyle = 1;
    src.m_nLinkStyle = 2;
    src.m_nLinkCount = 5; // a hand-edited file: "pagecount" 5 but three "page" sections
    for (int i = 0; i < 3; ++i)
        src.m_links.push_back(MakeLink(i, "L" + std::to_string(i)));

    CSiteFolder copy(src);
    // Depth is left out of the copy and falls back to 0, although the source has 3.
    EXPECT_EQ(copy.m_nDepth, 0);
    EXPECT_EQ(copy.m_nId, 7);
    EXPECT_EQ(copy.m_strCaption, "Trip");
    EXPECT_EQ(copy.m_strDesc, "d");
    EXPECT_EQ(copy.m_strUrl, "http://x");
    EXPECT_EQ(copy.m_nRows, 2);
    EXPECT_EQ(copy.m_nCols, 4);
    EXPECT_EQ(copy.m_strLinkImage, "a.png");
    EXPECT_EQ(copy.m_nPosStyle, 1);
    EXPECT_EQ(copy.m_nLinkStyle, 2);
    // Taken from the three links actually copied, not from the source's wrong count of 5.
    EXPECT_EQ(copy.m_nLinkCount, 3);
    ASSERT_EQ(copy.m_links.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.m_links[i]->m_nId, i);
        // Different addresses mean that the copy owns its own links; sharing them would lead to a
        // double delete.
        EXPECT_NE(copy.m_links[i].get(), src.m_links[i].get());
    }
    copy.m_links[1]->m_strCaption = "changed";
    EXPECT_EQ(src.m_links[1]->m_strCaption, "L1");
}

TEST(SiteRecords, RenumberAfterReorder)
{
    CSiteFolder f;
    for (int i = 0; i < 4; ++i)
        f.m_links.push_back(MakeLink(i, "L" + std::to_string(i)));
    // L0, L1, L2, L3 becomes L1, L2, L3, L0, and dropping the last leaves ids 1, 2, 3. Renumbering
    // turns these into 0, 1, 2 without moving the links, so L1 ends up with id 0.
    std::rotate(f.m_links.begin(), f.m_links.begin() + 1, f.m_links.end());
    f.m_links.pop_back();
    // A wrong count on purpose: RenumberLinks must set it from the vector.
    f.m_nLinkCount = 9;
    f.RenumberLinks();
    EXPECT_EQ(f.m_nLinkCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.m_links[i]->m_nId, i);
    EXPECT_EQ(f.m_links[0]->m_strCaption, "L1");
}

// None stands for a default-built reference that points at nothing.
enum class Side { Folder, Link, None };
struct CompareCase {
    Side a;
    std::string captionA, urlA;
    Side b;
    std::string captionB, urlB;
    // 0 compares captions and 1 compares URLs; with another value, such as 2 or -1, the links
    // count as equal.
    int column;
    // Only the sign of the result is part of the rule, so the test reduces it to -1, 0 or 1 before
    // comparing.
    int sign;
};

// Compare orders a pair only when both sides are links. If a folder or an empty reference is
// involved the result is 0, which leaves the placing of folders to the sort.
TEST(SiteRecords, CompareThroughItemRefs)
{
    const std::vector<CompareCase> cases = {
        {Side::Link, "apple", "", Side::Link, "Banana", "", 0, -1},
        {Side::Link, "Banana", "", Side::Link, "apple", "", 0, 1},
        {Side::Link, "Banana", "", Side::Link, "banana", "", 0, 0},
        {Side::Link, "z", "B.htm", Side::Link, "a", "a.htm", 1, 1},
        {Side::Link, "a", "x", Side::Link, "b", "X", 1, 0},
        {Side::Link, "apple", "a", Side::Link, "Banana", "b", 2, 0},
        {Side::Link, "apple", "a", Side::Link, "Banana", "b", -1, 0},
        {Side::Folder, "b", "", Side::Folder, "a", "", 0, 0},
        {Side::Folder, "b", "", Side::Link, "a", "", 0, 0},
        {Side::Link, "b", "", Side::Folder, "a", "", 0, 0},
        {Side::None, "", "", Side::Link, "a", "", 0, 0},
        // Case folding beyond ASCII, a multibyte character counting as one.
        {Side::Link, "\xC3\xA9t\xC3\xA9", "", Side::Link, "\xC3\x89T\xC3\x89", "", 0, 0},
    };
    for (const auto& c : cases) {
        // Both kinds of record are filled for each side and the lambda picks one. They are
        // declared inside the loop body, before the references that point at them, and so outlive
        // those.
        CSiteFolder fa, fb;
        CSiteLink la, lb;
        // The folder gets the caption too, so the folder cases compare "b" with "a" and would give
        // a nonzero result if folder captions counted.
        fa.m_strCaption = la.m_strCaption = c.captionA;
        la.m_strUrl = c.urlA;
        fb.m_strCaption = lb.m_strCaption = c.captionB;
        lb.m_strUrl = c.urlB;
        auto make = [](Side s, CSiteFolder& f, CSiteLink& l) {
            return s == Side::Folder ? CSiteItemRef(&f) : s == Side::Link ? CSiteItemRef(&l) : CSiteItemRef();
        };
        const CSiteItemRef ra = make(c.a, fa, la), rb = make(c.b, fb, lb);
        const int r = ra.Compare(&rb, c.column);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.captionA << " vs " << c.captionB << " column " << c.column;
    }
}

// The prefix tells folder rows from link rows in the expected lists. A row must refer to one or
// the other, since one that is not a folder is read as a link.
std::vector<std::string> Captions(const std::vector<CSiteItemRef>& rows)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r.Folder() ? "F:" + r.Folder()->m_strCaption : r.Link()->m_strCaption);
    return out;
}

TEST(SiteRecords, RowSortKeepsFoldersFirstInOrderAndLinksStable)
{
    CSiteFolder zeta, alpha;
    zeta.m_strCaption = "zeta";
    alpha.m_strCaption = "alpha";
    CSiteLink cherry, apple, banana, apple2;
    cherry.m_strCaption = "cherry";
    apple.m_strCaption = "apple";
    apple.m_strUrl = "1";
    banana.m_strCaption = "Banana";
    // Equal to "apple" when case is ignored, but spelled differently, so the output shows which of
    // the two came first.
    apple2.m_strCaption = "Apple";
    apple2.m_strUrl = "2";

    // Folder rows mixed in among links, as a comparator-driven sort would see them.
    std::vector<CSiteItemRef> rows = {CSiteItemRef(&cherry), CSiteItemRef(&zeta), CSiteItemRef(&apple),
                                      CSiteItemRef(&banana), CSiteItemRef(&alpha), CSiteItemRef(&apple2)};
    // zeta stays ahead of alpha because folders keep the order they were found in and are not
    // sorted by name.
    SortItemRefs(rows, 0, false);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"F:zeta", "F:alpha", "apple", "Apple", "Banana", "cherry"}));

    // Descending order is not the ascending list reversed: folders stay in front, and apple still
    // comes before Apple because ties keep their order.
    SortItemRefs(rows, 0, true);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"F:zeta", "F:alpha", "cherry", "Banana", "apple", "Apple"}));
}

TEST(SiteRecords, RowSortOnManyRandomRowsIsSafeAndOrdered)
{
    // A fixed seed repeats the same rows on each run of a build, so a failure can be reproduced.
    std::mt19937 rng(42);
    // The owners sit behind unique_ptr, so a growing vector moves only the pointers and the
    // addresses kept in rows stay valid.
    std::vector<std::unique_ptr<CSiteFolder>> folders;
    std::vector<std::unique_ptr<CSiteLink>> links;
    std::vector<CSiteItemRef> rows;
    for (int i = 0; i < 400; ++i) {
        if (rng() % 4 == 0) {
            folders.push_back(std::make_unique<CSiteFolder>());
            folders.back()->m_nId = i;
            rows.emplace_back(folders.back().get());
        } else {
            links.push_back(std::make_unique<CSiteLink>());
            // Only five letters in two cases, so some 300 links produce many ties, which is what a
            // test of stability needs.
            links.back()->m_strCaption = std::string(1, static_cast<char>((rng() % 2 ? 'a' : 'A') + rng() % 5));
            // The id records the insertion position; the tie check below relies on it.
            links.back()->m_nId = i;
            rows.emplace_back(links.back().get());
        }
    }
    SortItemRefs(rows, 0, false);
    ASSERT_EQ(rows.size(), 400u);
    std::size_t k = 0;
    // The first rows must be the folders in creation order. Afterwards k is the index of the first
    // link row.
    for (; k < folders.size(); ++k)
        EXPECT_EQ(rows[k].Folder(), folders[k].get());
    // Starts one past the first link so that the previous row is a link too.
    for (std::size_t i = k + 1; i < rows.size(); ++i) {
        const CSiteLink* prev = rows[i - 1].Link();
        const CSiteLink* cur = rows[i].Link();
        // Fails if a folder ended up among the links, and protects the calls below from a null
        // pointer.
        ASSERT_TRUE(prev && cur);
        const int c = prev->Compare(cur, 0);
        EXPECT_LE(c, 0);
        if (c == 0) {
            EXPECT_LT(prev->m_nId, cur->m_nId); // equal captions keep their order
        }
    }
}

TEST(SiteRecords, ClipboardClearAndMoveListContents)
{
    CSiteClipboard clip;
    EXPECT_EQ(clip.m_nMode, CLIP_COPY);
    EXPECT_EQ(clip.m_bFromList, 0);
    EXPECT_TRUE(clip.m_hTreeItem.isNull());
    clip.m_nMode = CLIP_CUT;
    clip.m_bFromList = 1;
    // Arbitrary handle values are enough, because no tree looks them up here.
    clip.m_hTreeItem = TreeItemHandle(5);
    clip.m_hListFolderItem = TreeItemHandle(6);
    clip.m_folderIds = {1, 2};
    clip.m_linkIds = {3};
    clip.Clear();
    EXPECT_EQ(clip.m_nMode, CLIP_COPY);
    EXPECT_EQ(clip.m_bFromList, 0);
    EXPECT_TRUE(clip.m_hTreeItem.isNull());
    EXPECT_TRUE(clip.m_hListFolderItem.isNull());
    EXPECT_TRUE(clip.m_folderIds.empty());
    EXPECT_TRUE(clip.m_linkIds.empty());

    // The target's old contents are replaced, not extended: 1, 2, 3 disappears and 4, 7 takes its
    // place. The source must be left empty.
    std::vector<int> target = {1, 2, 3}, source = {4, 7};
    MoveListContents(target, source);
    EXPECT_EQ(target, (std::vector<int>{4, 7}));
    EXPECT_TRUE(source.empty());
}

} // namespace
