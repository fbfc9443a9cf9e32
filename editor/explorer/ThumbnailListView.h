// The list pane base of the file list and the album list: one row model shown either as a
// report (columns) or as icons, the three image lists (32 px icons, 16 px icons and 80 x 80
// tiles) with the folder at index 0 and the generic file at 1, and the per-extension icon
// caches. In thumbnail mode the tiles of the rows are made lazily, a slice at a time and
// visible rows first, so a large folder never holds up the window. Owned by its parent
// window; user-interface thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

class QListView;
class QStackedLayout;
class QTreeView;
class QModelIndex;
class CThumbnailListView;

// One image list: images of one square size, addressed by index.
class CIconImageList {
public:
    explicit CIconImageList(int side) : m_side(side) {}
    int Side() const { return m_side; }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // Grows with empty images or shrinks to count.
    void SetImageCount(int count);
    // Appends; returns the new index.
    int Add(const QPixmap& image);
    bool Replace(int index, const QPixmap& image);
    QPixmap Get(int index) const;

private:
    int m_side;
    std::vector<QPixmap> m_images;
};

// What an icon or tile is cached under: the lower-case extension, and whether the entry is a
// folder (a folder "a.zip" does not look like the file "b.zip").
struct IconCacheKey {
    std::string extension;
    bool folder = false;
};
// Image index -> key; looked up by value.
using ExtensionCache = std::map<int, IconCacheKey>;

// Makes the 80 x 80 tiles of the thumbnail list. Owned by the view.
class KitImage;

class CThumbnailMaker {
public:
    static constexpr int kTileSize = 80;

    CThumbnailMaker(CIconImageList* thumbnails, int iconWidth, int iconHeight);
    virtual ~CThumbnailMaker() = default;

    struct Probe {
        int width = 0, height = 0;          // picture size
        int thumbWidth = 0, thumbHeight = 0; // tile picture size
        bool isImage = false;
        int format = -1;
    };
    // True when the file was examined to its end (also when it is no picture); false when it
    // cannot be read as the picture its extension promises. With `tile`, a picture
    // of the image kit's is left there decoded for its tile (a JPEG or PNG already reduced
    // towards the tile size); without, only its size is read where the format allows.
    static bool ProbeImageFile(const std::string& path, Probe& probe, KitImage* tile = nullptr);
    // The tile picture size of a picture of this size: the longer side 80, nothing enlarged.
    static void ThumbnailSize(int width, int height, int& thumbWidth, int& thumbHeight);

    // Appends the file's tile and returns its index, or a cached or default index.
    int MakeListThumbnail(const std::string& path, ExtensionCache& cache);

private:
    CIconImageList* m_thumbnails;
    int m_nIconWidth;
    int m_nIconHeight;
};

class CThumbnailListView : public QWidget {
    Q_OBJECT

public:
    // The list control's views (the values of the list styles).
    enum ListStyle { LVS_ICON = 0, LVS_REPORT = 1, LVS_SMALLICON = 2, LVS_LIST = 3 };
    // Roles of column-0 items.
    static constexpr int RecordRole = Qt::UserRole + 1;   // the row's record (quintptr)
    static constexpr int ImageRole = Qt::UserRole + 2;    // image index
    static constexpr int PendingRole = Qt::UserRole + 3;  // path whose tile is still to be made

    explicit CThumbnailListView(QWidget* parent = nullptr);
    ~CThumbnailListView() override;

    // ---- image lists
    void AttachIconLists();
    void ResetImageLists();
    void AddDefaultIcons();
    void AddIconTile(const std::string& path, int index);
    int GetIconIndex(CIconImageList& list, const std::string& path, bool small, bool open);
    int GetThumbnailIndex(const std::string& path);
    CIconImageList& LargeIcons() { return m_largeIcons; }
    CIconImageList& SmallIcons() { return m_smallIcons; }
    CIconImageList& Thumbnails() { return m_thumbnails; }
    const ExtensionCache& SmallIconCache() const { return m_smallCache; }
    const ExtensionCache& LargeIconCache() const { return m_largeCache; }
    const ExtensionCache& ThumbnailCache() const { return m_thumbnailCache; }
    bool IsThumbnailMode() const { return m_bThumbnailMode; }
    // Into thumbnail mode (large-icon style) or back to the icon lists; false when the view
    // already was in that mode, so the caller need not fill it again.
    bool SwitchThumbnailMode(bool on);

    // ---- the list control
    void SetListStyle(ListStyle style);
    ListStyle GetListStyle() const { return m_style; }
    void InsertColumn(int column, const QString& heading, Qt::Alignment alignment, int width);
    int GetItemCount() const;
    // Inserts a row (clamped to the end) and returns its index.
    int InsertItem(int row, const QString& text, int image);
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    void SetItemImage(int row, int image);
    int GetItemImage(int row) const;
    // The row's tile is made later, when it is (nearly) visible; until then it shows image 1.
    void SetItemThumbnailLater(int row, const std::string& path);
    // Makes pending tiles: visible rows first; all of them when onlyVisible is false.
    // Returns how many were made.
    int MakePendingThumbnails(bool onlyVisible, int budgetMs = -1);
    int PendingThumbnailCount() const;
    void DeleteAllItems();
    void DeleteItem(int row);

    // Selection, focus and editing.
    std::vector<int> GetSelectedRows() const; // top to bottom
    int GetFirstSelectedRow() const;          // -1: none
    int GetSelectedCount() const;
    void SetItemSelected(int row, bool selected);
    // Every row selected, in one change of the selection.
    void SelectAllRows();
    void ClearSelection();
    // Both views back at their first row (a refill would keep the old scroll offset).
    void ScrollToFirstRow();
    void SetFocusedRow(int row);
    void EditLabel(int row);
    void SetItemEditable(int row, bool editable);
    int HitTest(const QPoint& globalPos) const;
    // Puts the rows in this order (a permutation of the present row indexes) in one step; the
    // selection and the current row stay with their rows.
    void ReorderRows(const std::vector<int>& order);

    QStandardItemModel* Model() const { return m_model; }
    QTreeView* ReportView() const { return m_report; }
    QListView* IconView() const { return m_icons; }
    QWidget* CurrentView() const;

    // Called by the model when the user finished typing a label (not on cancel).
    virtual void OnEndLabelEdit(int row, const QString& text) {}

protected:
    // Hooks of the derived panes.
    virtual void OnRowActivated(int row) {}
    // Once per change of the selection that selected rows; the topmost row it selected.
    virtual void OnRowsSelected(int firstRow) {}
    virtual void OnColumnClick(int column) {}
    virtual void OnContextMenuAt(const QPoint& globalPos) {}
    virtual void OnFocusIn() {}
    // Key presses and releases on the views; true eats the event.
    virtual bool OnKey(QKeyEvent* event) { return false; }
    // Mouse on the views' viewports (drag and drop); true eats the event.
    virtual bool OnViewportMouse(QMouseEvent* event) { return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetRowIcon(QStandardItem* item, int image);

    bool m_bThumbnailMode = false;

private:
    void ScheduleThumbnails();
    // The selected rows as inclusive spans, top to bottom, none touching another.
    std::vector<std::pair<int, int>> SelectedSpans() const;
    bool IsRowVisible(int row) const;

    CIconImageList m_largeIcons{32};
    CIconImageList m_smallIcons{16};
    CIconImageList m_thumbnails{CThumbnailMaker::kTileSize};
    ExtensionCache m_smallCache, m_largeCache, m_thumbnailCache;
    CThumbnailMaker* m_pThumbnailMaker = nullptr;

    QStandardItemModel* m_model = nullptr;
    QTreeView* m_report = nullptr;
    QListView* m_icons = nullptr;
    QStackedLayout* m_stack = nullptr;
    ListStyle m_style = LVS_REPORT;
    QTimer m_thumbnailTimer;
};

// The shell icon of path into the list; its index, or -1 without an icon.
int AddShellIcon(CIconImageList& list, const std::string& path, bool small, bool open);
