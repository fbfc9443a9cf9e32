// The album tree's context menu: an XP-style popup whose entries depend on the item (the root
// offers no edit of itself) and on what the clipboard can paste there.
#include <QContextMenuEvent>

#include "controls/MenuXP.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "model/Album.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

// One menu row as plain constants. The text is a string resource id loaded each time a menu is
// built, and the command is the number that OnCommand receives when the row is chosen.
struct MenuEntry {
    int command;
    unsigned text;
    int icon; // index in the frame's menu image list, -1 none
};

constexpr MenuEntry kNewFolder{ID_NEW_FOLDER, IDS_MENU_NEW_FOLDER, 3};
constexpr MenuEntry kNewLink{ID_NEW_LINK, IDS_MENU_NEW_LINK, 4};
constexpr MenuEntry kCut{ID_EDIT_CUT, IDS_MENU_EDIT_CUT, 5};
constexpr MenuEntry kCopy{ID_EDIT_COPY, IDS_MENU_EDIT_COPY, 6};
constexpr MenuEntry kPaste{ID_EDIT_PASTE, IDS_MENU_EDIT_PASTE, 7};
constexpr MenuEntry kDelete{ID_DELETE, IDS_MENU_DELETE, 8};
constexpr MenuEntry kMoveUp{ID_MOVE_UP, IDS_MENU_MOVE_UP, 9};
constexpr MenuEntry kMoveDown{ID_MOVE_DOWN, IDS_MENU_MOVE_DOWN, 10};
constexpr MenuEntry kPreview{CSiteTreeViewInner::ID_PREVIEW_SELECTED_FOLDER, IDS_MENU_PREVIEW_SELECTED_FOLDER, -1};

} // namespace

// What goes in depends on two tests: the root with nothing to paste gets just New Folder and New
// Link, the root with something to paste gets a separator and Paste as well, and any other item
// gets the edit, move and preview groups.
std::unique_ptr<CMenuXP> CSiteTreeViewInner::BuildTreeContextMenu(TreeItemHandle item)
{
    auto menu = std::make_unique<CMenuXP>();
    menu->SetBackgroundBitmap(LoadResBitmap(IDB_MENU_BACKGROUND));
    const auto add = [&](const MenuEntry& entry) {
        QPixmap icon;
        // Calling an empty std::function throws, so until the frame has set m_menuIcons the rows
        // are built without pictures.
        if (entry.icon >= 0 && m_menuIcons)
            icon = m_menuIcons(entry.icon);
        menu->AppendItem(CMenuXP::MF_ENABLED, new CMenuXPTextItemData(entry.command,
                                                                       QString::fromLocal8Bit(LoadResString(entry.text)),
                                                                       icon));
    };

    const bool notRoot = IsNotRoot(item);
    const bool paste = CanPasteInto(item);
    add(kNewFolder);
    add(kNewLink);
    // Cut, Copy and Paste share this separator. It is added only when at least one of them
    // follows, so the short root menu does not end in a line.
    if (notRoot || paste)
        menu->AppendSeparator();
    if (notRoot) {
        add(kCut);
        add(kCopy);
    }
    if (paste)
        add(kPaste);
    if (notRoot) {
        add(kDelete);
        menu->AppendSeparator();
        add(kMoveUp);
        add(kMoveDown);
        menu->AppendSeparator();
        add(kPreview);
    }
    return menu;
}

void CSiteTreeViewInner::ShowTreeContextMenu(TreeItemHandle item, const QPoint& globalPos)
{
    // The menu must live until the command id has been read from the chosen entry. Closing the
    // menu without a choice leaves the pointer null, and no command runs.
    const std::unique_ptr<CMenuXP> menu = BuildTreeContextMenu(item);
    auto* chosen = qobject_cast<CMenuXPItemData*>(menu->exec(globalPos));
    if (chosen && chosen->IsValid())
        OnCommand(static_cast<int>(chosen->m_nID));
}

void CSiteTreeViewInner::OnCommand(int command)
{
    if (command == ID_PREVIEW_SELECTED_FOLDER)
        OnPreviewSelectedFolder();
    else
        emit commandRequested(command);
}

void CSiteTreeViewInner::contextMenuEvent(QContextMenuEvent* event)
{
    const TreeItemHandle item = ItemAt(event->pos());
    if (item.isNull())
        return; // no menu and no change of selection
    // The album's edit commands take no item and work on its selection, so the item under the
    // pointer has to be selected before a command can run.
    m_pAlbum->Tree().SelectItem(item);
    ShowTreeContextMenu(item, event->globalPos());
}
