// The property pane at the bottom of the editor: a preview of the selected item on the left
// (the picture itself, or the item's icon) and, on the right, the child dialog that shows and
// edits the item's fields. A double-click on the preview lets the picture fill the pane.
// Folders and links belong to the album, which shows something else here (or nothing) before
// it frees them. A file record is copied: the file list frees its records at every refill. Created by
// the main frame; user-interface thread only.
#pragma once

#include <optional>
#include <string>

#include <QRect>
#include <QWidget>

// Complete types: the slots take these pointers, and connecting to them needs the types.
#include "editor/explorer/FileRecord.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"

class Album;
class CFilePropDlg;
class CFolderPropDlg;
class CLinkPropDlg;
class CPictureCtrl;
class CTextPropDlg;

class CPropertyFormView : public QWidget {
    Q_OBJECT

public:
    enum ShownKind {
        SHOWN_NONE = 0,
        SHOWN_FOLDER = 1,
        SHOWN_LINK = 2,
        SHOWN_FILE = 3,
    };

    static constexpr int kIconSide = 32;

    // The size a picture of `size` is shown at in an area: its own when it fits, otherwise
    // shrunk to the area keeping its proportions.
    static QSize FittedSize(QSize size, QSize area);

    // album: edits of the child dialogs mark it modified (not owned).
    CPropertyFormView(QWidget* parent, Album* album);
    ~CPropertyFormView() override;

    QSize sizeHint() const override;

    // Shows the picture of a path, or its icon; every failure falls back to the icon.
    void ShowPreview(const std::string& path);
    void ShowFileIcon(const std::string& path);
    // Shows the shown object again (after the long-text editor or a switch of fill mode).
    void Redisplay();
    // Opens the long-text editor on a caption or description of the shown folder or link.
    void EditLongText(QWidget* caller, std::string* text);
    // The long-text editor's done button wrote its text.
    void OnLongTextDone();
    // Switches between the normal layout and the picture filling the pane.
    void ToggleFillPane();

    // A caption or target changed here: the album is marked modified and the album list's
    // selected row (with the tree label) follows.
    void RefreshSelectedRow();
    // The link dialog's navigation buttons (0 first, 1 previous, 2 next, 3 last).
    void SelectSiblingLink(int which);

    int ShownKind() const { return m_nShownKind; }
    CSiteFolder* ShownFolder() const { return m_pShownFolder; }
    CSiteLink* ShownLink() const { return m_pShownLink; }
    const CFileRecord* ShownFile() const { return m_shownFile ? &*m_shownFile : nullptr; }
    bool IsEditingText() const { return m_bEditingText; }
    bool IsFillPane() const { return m_bFillPane; }
    QRect PreviewArea() const { return m_rcPreviewArea; }
    QRect PictureRect() const { return m_rcPicture; }
    CPictureCtrl* Picture() const { return m_picture; }
    CFolderPropDlg* FolderDlg() const { return m_pFolderDlg; }
    CLinkPropDlg* LinkDlg() const { return m_pLinkDlg; }
    CFilePropDlg* FileDlg() const { return m_pFileDlg; }
    CTextPropDlg* TextDlg() const { return m_pTextDlg; }

    // While set, show requests are ignored (the lists set it while they fill).
    bool m_bUpdateLocked = false;

public slots:
    void ShowFolder(CSiteFolder* folder);
    void ShowLink(CSiteLink* link);
    void ShowFile(const CFileRecord* record);
    // Ignores the update lock.
    void ShowNothing();
    void SetUpdateLocked(bool locked) { m_bUpdateLocked = locked; }

signals:
    // For the album list's CSiteListView::RefreshSelectedRow.
    void refreshSelectedRowRequested();
    // For the album list's CSiteListView::SelectSiblingLink.
    void selectSiblingLinkRequested(int which);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows one child dialog (none in fill mode) and hides the others.
    void ShowChild(QWidget* dialog);
    void CloseTextEditor();
    void PreviewShownObject();
    // Loads a converted picture through the image kit, at the size it is shown at; false when
    // the kit cannot read it.
    bool LoadConverted(const std::string& path);
    // The area the picture is laid out in (the preview area, or the pane in fill mode).
    QRect LayoutArea() const;
    // Places and shows the picture control; iconSize fixes the size of an icon.
    void LayoutPicture(bool isIcon);
    void OnSize();

    // The file the held picture was read from, as it stood on disk, and the area it was made
    // for: asked for again (a row selected again, the list focused again), it is not read again.
    struct HeldPicture {
        std::string path;
        qint64 bytes = -1;
        qint64 modified = 0; // ms since the epoch
        QSize area;
        bool operator==(const HeldPicture&) const = default;
    };
    std::optional<HeldPicture> m_held;

    int m_nShownKind = SHOWN_NONE;
    std::optional<CFileRecord> m_shownFile; // a copy of the file list's record
    CSiteLink* m_pShownLink = nullptr;
    CSiteFolder* m_pShownFolder = nullptr;
    QRect m_rcPreviewArea;
    QRect m_rcPicture;
    bool m_bFillPane = false;
    bool m_bEditingText = false;
    Album* m_pAlbum;
    CFolderPropDlg* m_pFolderDlg = nullptr;
    CLinkPropDlg* m_pLinkDlg = nullptr;
    CFilePropDlg* m_pFileDlg = nullptr;
    CTextPropDlg* m_pTextDlg = nullptr;
    CPictureCtrl* m_picture = nullptr;
};
