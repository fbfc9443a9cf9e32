// The editor's only top-level window: the pane groups in splitters, two tool bars, the status
// bar and the owner-drawn menu bar; it owns the album and the panes, publishes the pane
// pointers (EditorGlobals.h) and runs every command of the menus, tool bars and accelerators.
// Each concern lives in its own file: MainFrame.cpp (construction, layout, pane groups),
// MainFrameFile.cpp (album files, recent files, close), MainFrameEdit.cpp (command routing,
// update rules, edit commands), MainFrameMenu.cpp (menu bar, tool bars),
// MainFrameExport.cpp (exports, imports, property sheets, help). GUI thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "editor/frame/MainFrameRules.h"

class Album;
class CFileListView;
class CFileTreeView;
class CMenuXP;
class CPropertyFormView;
class CSiteListView;
class CSiteTreeView;
class CTessavoDoc;
class QAction;
class QLabel;
class QSplitter;
class QStatusBar;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kRecentFileCount = 4;
    using RecentFileArray = std::array<std::string, kRecentFileCount>;

    // Reads the recent files and the environment settings and loads the shared cursors.
    CMainFrame();
    ~CMainFrame() override;

    // Builds the window: panes, bars, a new album, the menu bar and its check marks. False when
    // a part could not be made (the program then ends).
    bool OnCreate();

    Album& GetAlbum() { return *m_album; }
    void SetDocument(CTessavoDoc* doc) { m_pDocument = doc; }
    CTessavoDoc* GetDocument() const { return m_pDocument; }
    // Title bar from the document title.
    void UpdateFrameTitle();

    // ---- album files and recent files (MainFrameFile.cpp)
    // Every file command starts here: a label still being typed in the album tree or the album
    // list is taken as Enter would take it, so the typed name is saved or asked about. Tool
    // buttons, menus and drops take no focus, which would have ended the edit.
    void EndLabelEdits();
    void ResetAlbum();
    // Loads path, the property records with it; true when the album was read.
    bool OpenAlbum(const std::string& path);
    bool SaveAlbum(const std::string& path);
    // An album file dropped on the window: through the document's open path, except the album
    // that is open already, which stays as it is. False when the user cancelled the save
    // question, which ends the drop.
    bool OpenAlbumFile(const std::string& path);
    // An album file opened from the file list: the album that is open stays as it is; another
    // is opened after the editor's own save question (Cancel keeps the album open).
    void OpenAlbumFromFileList(const std::string& path);
    void OnFileClose();
    // 0 save, 1 go on without saving, 2 cancel.
    int QuerySaveChanges();
    // The editor's save question before another album opens: false when the user cancelled or
    // the save failed (the open album then stays as it is).
    bool SaveBeforeOpening();
    void OpenRecentFile(int i);    // 1-based
    void AddRecentFile(const std::string& path);
    void RemoveRecentFile(int i);  // 0-based
    // False when the settings store could not be written.
    bool SaveRecentFiles();
    // Tells the user, once per run, that settings could not be stored (stored false).
    void ReportIfSettingsNotStored(bool stored);
    const RecentFileArray& RecentFiles() const { return m_recentFiles; }
    const std::string& AlbumPath() const { return m_strAlbumPath; }
    bool IsClosing() const { return m_bClosing; }

    // ---- command routing (MainFrameEdit.cpp)
    // Runs a command by id when its update rule allows it (a disabled command does nothing).
    void RunCommand(unsigned id);
    bool IsCommandEnabledNow(unsigned id) const;
    CommandContext CurrentContext() const;
    FocusTarget FocusedTarget() const;
    // Applies the update rules to every menu item and tool-bar button.
    void UpdateCommandUI();

    // ---- pane groups (MainFrame.cpp)
    // The pane at its place in the splitters when it is of the expected class, else null.
    CSiteTreeView* GetSiteTreeView() const;
    CSiteListView* GetSiteListView() const;
    CFileTreeView* GetFileTreeView() const;
    CFileListView* GetFileListView() const;
    CPropertyFormView* GetPropertyFormView() const;
    // The three View check marks (album explorer, file explorer, property pane).
    bool GetPaneVisibility(int& album, int& file, int& prop) const;
    void LoadPaneChecks();
    void OnViewAlbumExplorer();
    void OnViewFileExplorer();
    void OnViewPropertyPane();
    void OnViewToolbar();
    // Rows of the splitters as shown now (for tests): heights of the album row, file row and
    // property row; a hidden row is 0.
    bool IsAlbumRowShown() const;
    bool IsFileRowShown() const;
    bool IsPropertyRowShown() const;
    QToolBar* ToolBar(int n) const { return n == 0 ? m_wndToolBar : m_wndToolBar2; }

    // ---- menus (MainFrameMenu.cpp)
    void BuildMenuBar();
    void BuildFileMenu(bool first);
    CMenuXP* Popup(int position) const;
    bool IsChecked(unsigned id) const;
    void SetChecked(unsigned id, bool checked);
    // Icon of the menu image list (bitmap 320), for the panes' context menus.
    QPixmap MenuIcon(int index) const;

    // ---- exports, imports, properties, help (MainFrameExport.cpp)
    void OnPreviewWebPages();
    void OnExportWebPages();
    void OnExportPhotoAlbum();
    void OnPreviewPhotoAlbum();
    void OnImportFolder();
    void OnImportFiles();
    void OnWebsiteProperties();
    void OnLayoutProperties();
    void OnEnvironment();
    void OnConvertImages();
    void OnHelpContents();
    void OnHomePage();
    void OnTipOfTheDay();
    void OnAppAbout();

protected:
    // No menu on the tool-bar area: hiding one bar there would leave View > Toolbar checked.
    QMenu* createPopupMenu() override { return nullptr; }
    void closeEvent(QCloseEvent* event) override;
    // Album files dropped from a file manager open in turn.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Pane creation: one function per pane; null while that pane is not part of the program.
    QWidget* CreateSiteTreePane(QWidget* parent);
    QWidget* CreateSiteListPane(QWidget* parent);
    QWidget* CreateFileTreePane(QWidget* parent);
    QWidget* CreateFileListPane(QWidget* parent);
    QWidget* CreatePropertyPane(QWidget* parent);
    void OnCreateClient();
    void ActivateNextPane(bool previous);
    void LayoutPaneGroups(int h);
    void SetRowShown(QWidget* row, bool shown, int height);

    void CreateToolBars();
    QToolBar* CreateToolBar(int resource, const std::vector<unsigned>& buttons);
    void AppendItem(CMenuXP& menu, unsigned stringId, unsigned command, int icon, bool checked = false);
    void ScheduleCommandUpdate();
    // The focus that the commands follow while a menu holds the keyboard.
    void RememberPaneFocus(QWidget* now);
    void CreateLockIndicators();
    void UpdateLockIndicators();
    void OnClose(QCloseEvent* event);
    // "Cannot read the album file", unless the reader has already said why.
    void ReportUnreadAlbum(const std::string& path);
    void RefreshFileListIfShowing(const std::string& folder);
    void OnViewMode(unsigned id);
    void OnSelectAll();

    // Edit commands routed by focus.
    void OnNewFolder();
    void OnNewLink();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnRefresh();

    std::unique_ptr<Album> m_album;
    CTessavoDoc* m_pDocument = nullptr;
    std::string m_strAlbumPath;
    bool m_bClosing = false;
    bool m_bSettingsNotStoredReported = false;
    RecentFileArray m_recentFiles;

    std::vector<QPixmap> m_menuImages; // bitmap 320 cut into 16 x 16 images
    std::array<CMenuXP*, 6> m_menus{}; // File, Edit, Action, View, Options, Help
    QToolBar* m_wndToolBar = nullptr;
    QToolBar* m_wndToolBar2 = nullptr;
    std::multimap<unsigned, QAction*> m_toolButtons;
    QSplitter* m_wndSplitterOuter = nullptr;
    QSplitter* m_wndSplitterInner = nullptr;
    QSplitter* m_albumRow = nullptr;
    QSplitter* m_fileRow = nullptr;
    QWidget* m_propertyRow = nullptr;
    // Focus windows of the panes (null when the pane is missing).
    QWidget* m_siteTreeFocus = nullptr;
    QWidget* m_siteListFocus = nullptr;
    QWidget* m_folderTreeFocus = nullptr;
    QWidget* m_fileListFocus = nullptr;
    QPointer<QWidget> m_lastFocus; // the last focus outside the menu bar and menus
    std::array<QLabel*, 3> m_indicators{}; // caps, num and scroll lock
    bool m_updatePending = false;
};
