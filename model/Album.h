// The album in memory and the home of every album operation: the folder tree with its records,
// the ids and name counters, the clipboards, the modified mark and the export-needed flags.
// The album tree pane shows it; the frame calls its operations. Operations of other areas
// (project files, exports, previews, edit commands) are methods of this class too, each group
// in its own .cpp file. One instance for the editor's life; user-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "model/AlbumListSink.h"
#include "model/AlbumTree.h"
#include "model/ExportFiles.h"
#include "model/ExportSpace.h"
#include "model/FolderPlacement.h"
#include "model/HtmlPageWriter.h"
#include "model/ImageHelpers.h"
#include "model/SiteClipboard.h"
#include "model/SiteFolder.h"
#include "model/TreeItemHandle.h"

class CrlfSink;
class ExportPictureWork;
class QIODevice;

// True when levels more levels of folders fit under parent within what a load accepts, so that no
// edit makes an album that could not be opened again.
bool FolderLevelsFit(const AlbumTree& tree, TreeItemHandle parent, std::size_t levels);

class Album : public QObject {
    Q_OBJECT

public:
    explicit Album(QObject* parent = nullptr);
    ~Album() override;

    AlbumTree& Tree() { return m_tree; }
    const AlbumTree& Tree() const { return m_tree; }

    // Null (the default) reports to nobody.
    void SetListSink(AlbumListSink* sink);
    AlbumListSink& ListSink() { return *m_pListSink; }

    // ---- album state (Album.cpp)
    // Replaces the album by one folder "Index" with id 0, selected; not modified, clipboards
    // and drag state cleared, both exports outdated.
    void NewAlbum();
    // True marks the album modified and both exports outdated; false only clears the mark.
    void SetModified(bool modified);
    bool IsModified() const { return m_bModified; }
    void SetExportNeeded(bool needed);
    // The album list shows the item's folder; a null item empties the list.
    void ShowFolderInList(TreeItemHandle item);
    // A label typed for an item: refused (false) when it is empty or only white space, else it
    // becomes label and caption as typed and the album is modified.
    bool OnEndLabelEdit(TreeItemHandle item, const std::string& text);
    // The folder of the selected item, or null.
    CSiteFolder* GetSelectedFolder() const { return m_tree.GetFolder(m_tree.GetSelectedItem()); }

    // ---- album files (AlbumSave.cpp, AlbumLoad.cpp)
    // Writes the album as a version-3 ".www" file: into a temporary file beside it, renamed over
    // the old one when complete. On failure says so (message box), leaves the old file as it was
    // and the album modified, and returns false.
    bool SaveAlbum(const std::string& path);
    // Every line of the file onto the device; false when a write failed.
    bool WriteAlbumFile(QIODevice& device);
    void WriteAlbumTree(CrlfSink& out);
    // The item's folder with this depth (stored into it), then its sub-folders one level deeper.
    void WriteFolderSubtree(CrlfSink& out, TreeItemHandle item, int depth);
    // Reads a ".www" file (version 3 text, or binary version 1 or 2). A file that cannot be
    // opened gives false and changes nothing; one that cannot be read gives false and a new
    // album with reset properties. True: the file's album, not modified, both exports outdated.
    bool LoadAlbum(const std::string& path);
    // LoadAlbum on bytes already read.
    bool LoadAlbumData(std::string_view bytes);
    // Whether the last load that failed has already told the user why (a message box).
    bool LoadWasReported() const { return m_bLoadReported; }
    // Replaces the tree by these folders, placed by their depths; selects and expands the first.
    void BuildTreeFromFolders(std::vector<std::unique_ptr<CSiteFolder>> folders);

    // ---- import of disk folders and files (AlbumImport.cpp)
    // A file becomes a link of the selected folder; a folder's files become its links and its
    // sub-folders new album folders. Then the folder is expanded, selected and listed.
    void ImportPath(const std::string& path);
    // Each non-empty path becomes a link of the selected folder, in list order.
    void ImportFiles(const std::vector<std::string>& paths);
    void ImportDroppedFile(const std::string& path);
    // A new album folder named after the disk folder under the drop target, then filled.
    void ImportDroppedFolder(const std::string& path);
    void AddPathToFolder(const std::string& path, TreeItemHandle item);
    void AddFolderTree(const std::string& folder, TreeItemHandle item);

    // ---- web export (WebExport.cpp, WebExportPages.cpp) and autorun files (AutorunFiles.cpp)
    // Exports the whole album (wholeSite) or the selected folder with its sub-folders as web
    // pages. On return folder holds the folder chosen, or the proposal when it was declined.
    // True when the walk ran to its end; only a whole-site export clears m_bWebPagesOutdated.
    bool ExportWebPages(std::string& folder, bool wholeSite);
    // Proposes gen.location (or DefaultExportFolder()), has it confirmed, stores the answer in
    // gen.location, then checks it: while a file the album links stands where the export writes
    // a file of its own (writesOwnFile of its path relative to the folder, in FoldCase), says so
    // and asks again; a non-empty folder needs OK, a missing one is created (one level). linked
    // is left holding the album's files as found for the folder. False, after any message, when
    // the export must end.
    bool ConfirmExportFolder(std::string& folder, ExportLinkedFiles& linked,
                             const std::function<bool(const std::string&)>& writesOwnFile);
    // The end of an export: shows in one message what could not be written and which linked
    // files could not be found or read; true when every file was written.
    bool EndExport();
    void BuildParentHistory(TreeItemHandle item, std::string& history);
    void GenerateFolderPages(TreeItemHandle item, std::string history);
    void GenerateFolder(TreeItemHandle item, std::string& history);
    std::string BuildTopFolderBar();
    // The top folder bar, built once per walk (it is the same on every page of an export).
    const std::string& TopFolderBar();
    std::string BuildSubfolderList(TreeItemHandle item);
    std::string BuildItemLink(const CSiteFolder& folder, bool isRoot, bool centered);
    static std::string CombineCaption(const std::string& text, const std::string& picture, int positionStyle);
    void BuildImageTable(const std::string& topBar, const std::string& history, const CSiteFolder& folder, int rows,
                         int cols, std::vector<std::string>& pages, int width, bool isRoot);
    std::string BuildLinkCell(const CSiteLink& link, bool exported);
    // The work of one picture link of the image table: its thumbnail link, its exported address
    // and its shown size (the thumbnail and size only in the writing walk).
    void ExportPictureLink(const std::string& url, std::string& thumb, std::string& exportedUrl, PictureSize& size);
    int CountFolderImages(const CSiteFolder& folder) const;
    void WriteFolderPageFiles(const CSiteFolder& folder, const std::string& topBar, const std::string& history,
                              const std::string& subList, const std::string& desc,
                              const std::vector<std::string>& pages, bool isRoot);
    // "Previous", the page numbers within ten of page, "Next"; each number followed by "&nbsp".
    std::string BuildIndexBar(const CSiteFolder& folder, int page, int pageCount, bool isRoot) const;
    void WritePageFile(const std::string& caption, const std::string& topBar, const std::string& history,
                       const std::string& subList, const std::string& desc, const std::string& pageText,
                       const std::string& indexBar, const std::string& fileName, bool isRoot);
    // Writes the picture page and returns its file name, also when it could not be written.
    std::string WriteImagePage(int pageIndex, int pictureIndex, int imageCount, const std::string& folderCaption,
                               const std::string& topBar, const std::string& prefix, const std::string& history,
                               const std::string& pictureUrl, const std::string& caption,
                               const std::string& description, int width, int height, bool isRoot);
    void CopyNavButtons();
    void CopyNavButton(const std::string& sourceFolder, const std::string& destinationFolder, const std::string& name);
    // Copies a file that ships beside the program into folder; a failed copy is skipped.
    void CopyProgramFile(const std::string& folder, const std::string& name);
    // kind 0: the web export's autorun.exe, ie.ico and autorun.inf; 1: the photo album's inf.
    void WriteAutorun(int kind);
    void WriteAutorunInf(int kind);
    // History cell of one folder: its link in the history font.
    std::string FolderCell(const CSiteFolder& folder, bool isRoot);

    // ---- photo-album export (PhotoAlbumExport.cpp) and previews (Previews.cpp)
    // Exports every picture in album order, each folder's title picture first, into
    // <folder>/image with the viewer, its language files and autorun.inf beside them. On return
    // folder holds the chosen folder with a trailing "/". True when the walk ran to its end;
    // then m_bAlbumOutdated is cleared.
    bool ExportPhotoAlbum(std::string& folder);
    // Title picture and pictures of item and, in pre-order, of its sub-folders; *number is the
    // next picture number, advanced once per title and per picture link, and past each number
    // whose name a file of linked holds. Queued on the export's picture work (m_pPictureWork),
    // which ExportPhotoAlbum sets for the walk.
    void ExportAlbumFolder(TreeItemHandle item, const std::string& imageFolder, int* number,
                           const ExportLinkedFiles& linked);
    // Copies source to destinationStem + its extension, shrunk to the export limit when larger;
    // a source that cannot be found or read is noted in m_exportLog and its number stays a gap.
    void ExportAlbumImage(const std::string& destinationStem, const std::string& source);
    // Export when outdated, then open the first page (or start the viewer); one more export and
    // one more try when that fails. The export folder, or "" when an export was declined.
    std::string PreviewWebPages();
    std::string PreviewPhotoAlbum();
    // The selected folder's first page, exported from that folder when the pages are outdated.
    void OnPreviewSelectedFolder();

    // ---- edit commands (AlbumEdit.cpp) and album drag and drop (AlbumEditDrag.cpp)
    // Each works on the selected item and does nothing without one; each change is marked.
    TreeItemHandle NewFolder();              // "New Folder<n>" under the selected item, selected
    CSiteLink* NewLink();                    // "New Link<n>" at the end of the selected folder
    void CutFolder();
    void CopyFolder();
    // Pastes *m_pActiveClipboard into the selected folder; true when anything was pasted.
    bool PasteItems();
    bool DeleteFolder();                     // asks first; never the root; true when deleted
    void MoveFolderUp();
    void MoveFolderDown();
    // 0 when target is source or lies inside it; else the sub-tree is copied under target.
    int CopyFolderInto(TreeItemHandle target, TreeItemHandle source);
    bool IsInSubtree(TreeItemHandle item, TreeItemHandle ancestor) const;
    // Copy under newParent at its sorted place: new ids, labels kept to 48 characters.
    TreeItemHandle CopySubtree(TreeItemHandle source, TreeItemHandle newParent);
    int MoveFolder(TreeItemHandle item, TreeItemHandle after, bool selectAfter, bool select);
    // Album list forms, on the selected item's children and folder (direction 0 up, 1 down).
    int MoveChildFolder(int direction, int folderId);
    bool MoveLink(int direction, int linkId); // true when the link moved
    void DeleteChildFolder(int folderId);
    // Asks (one text for one row, another for several), then deletes; true when confirmed.
    bool DeleteListItems(const std::vector<int>& folderIds, const std::vector<int>& linkIds);
    void OpenChildFolder(int folderId);
    void RefreshSelectedLabel();
    void RefreshChildLabel(int folderId);
    bool ItemHasText(TreeItemHandle item) const;
    bool IsNotRoot(TreeItemHandle item) const;
    bool CanPasteInto(TreeItemHandle item) const;
    // The paste test of the album list: the clipboard against the selected item.
    bool CanPasteIntoSelected() const;
    // Rows of the album list (in row order) into a clipboard or the drag set.
    void TakeListRows(CSiteClipboard& set, int mode, const std::vector<int>& folderIds, const std::vector<int>& linkIds);
    void BeginTreeDrag(TreeItemHandle item);
    void BeginListDrag(const std::vector<int>& folderIds, const std::vector<int>& linkIds);
    // Drop of the album drag on m_hDropTarget; copy when exactly Ctrl was held. False when
    // nothing was pasted (a refused target beeps). Ends the drag either way.
    bool DropAlbumDrag(bool copy);
    // True when the album drag may not land on target (then the drop only beeps).
    bool IsDropRefused(TreeItemHandle target) const;
    // Drop of the album drag on a folder row of the list (the selected item's child), with the
    // refusals of a drop on the tree.
    bool DropOnChildFolder(int folderId, bool copy);
    void EndAlbumDrag();

    CHtmlPageWriter m_pageWriter; // the web export's page writer

signals:
    // The modified mark changed (the document's title follows it).
    void modifiedChanged(bool modified);
    // An album drag ended, dropped or not, in whichever pane: its drop target is gone.
    void albumDragEnded();

public:
    // ---- state shared by the album operations
    CSiteClipboard m_clipboard;  // Cut, Copy and Paste
    CSiteClipboard m_dragSet;    // the album drag under way
    CSiteClipboard* m_pActiveClipboard = &m_clipboard; // the set a paste reads
    bool m_bDragging = false;
    TreeItemHandle m_hDragItem;
    TreeItemHandle m_hDropTarget;
    int m_nNextFolderId = 0;     // ids are handed out once and never reused; upward below kFolderIdLimit
    FolderIdGaps m_folderIdGaps; // then the free ids of the loaded album
    int m_nNewFolderCount = 0;   // the name counters run for the whole program run
    int m_nNewLinkCount = 0;
    bool m_bWebPagesOutdated = true;
    bool m_bAlbumOutdated = true;
    std::string m_strExportFolder; // folder of the export last started
    ExportPictureWork* m_pPictureWork = nullptr; // the picture work of the export under way
    ExportWriteLog m_exportLog;    // what the export under way could not write
    // What the last export found before it wrote anything that it would write (its pages to the
    // byte: those of the first walk, composed without the pieces whose sizes are added instead).
    ExportEstimate m_exportEstimate;

private:
    // The next folder id, handed out once and below kFolderIdLimit (so the next load keeps it);
    // -1 when none is left, so what needs a new folder is refused rather than given a repeated id.
    int TakeFolderId();
    // True when count more ids can be handed out (checked before a copy changes anything).
    bool FolderIdsLeft(std::size_t count) const;
    // A new link for a file, appended to the folder (helper of the import).
    CSiteLink* AppendFileLink(CSiteFolder& folder, const std::string& path, const std::string& name);
    TreeItemHandle AddImportedFolder(TreeItemHandle parent, const std::string& name);
    void AddFolderTreeLevel(const std::string& folder, TreeItemHandle item);

    // Edits that fill the album list once at their end hold back the refill that each removal
    // of a child of the shown folder would bring, for as long as they run.
    struct ListRefillHold {
        explicit ListRefillHold(Album& album) : m_album(album) { ++m_album.m_nListRefillsHeld; }
        ~ListRefillHold() { --m_album.m_nListRefillsHeld; }
        ListRefillHold(const ListRefillHold&) = delete;
        ListRefillHold& operator=(const ListRefillHold&) = delete;
        Album& m_album;
    };
    int m_nListRefillsHeld = 0;

    // What the export adds up before it writes; false when the export must end (after the
    // message). Also ends in the message an export that ran out of memory.
    bool FitsOnDisk(ExportPictureWork& work, const std::string& folder);
    bool EndExportOutOfMemory(const std::string& folder);

    // The walk's pieces of page text that are the same on many pages, and their sizes.
    std::string m_topBar;
    bool m_bTopBarBuilt = false;
    PageTextSize m_topBarSize;
    PageTextSize m_historySize; // of the history line of the folder being generated
    PageTextSize m_subListSize; // of its sub-folder list

    AlbumTree m_tree;
    bool m_bModified = false;
    bool m_bLoadReported = false;
    AlbumListSink m_noSink;
    AlbumListSink* m_pListSink = &m_noSink;
};

// The text of autorun.inf for the export kind of Album::WriteAutorun (written in text mode).
std::string AutorunInfText(int kind);

// Takes the link with this id out of the folder and frees it; the later ids close the gap.
void RemoveLinkById(CSiteFolder& folder, int id);
