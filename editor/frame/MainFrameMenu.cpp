// The owner-drawn menu bar, the two tool bars, the status bar texts and the accelerators.
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

#include "controls/AccelKeyText.h"
#include "controls/CaptionBar.h"
#include "controls/MenuXP.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/MainFrameCommands.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

using namespace cmd;

namespace {
// Both sizes are the side of one square image in a strip as well as the size it is shown at, so
// CutStrip must be given the size that its bitmap was drawn for.
constexpr int kMenuIconSize = 16;
constexpr int kToolButtonSize = 32;
// Marks a gap both in the stringId column of the menu tables and in the tool bar lists, so no real
// string or command listed there may have the number 0.
constexpr unsigned kSeparator = 0;

// Runs parallel to m_menus: BuildMenuBar gives title i to menu i. The position also decides the
// contents, since position 0 is filled by BuildFileMenu and positions 1 to 5 by the tables below.
// A reordering here has to be made there too.
constexpr unsigned kPopupTitles[] = {IDS_MENU_FILE, IDS_MENU_EDIT,    IDS_MENU_ACTION,
                                     IDS_MENU_VIEW, IDS_MENU_OPTIONS, IDS_MENU_HELP};

// One row of a popup that BuildMenuBar fills. In a separator row the other three fields are not
// read.
struct MenuRow {
    unsigned stringId; // 0: separator
    // Serves twice: it is the number passed to RunCommand and the id of the string from which
    // AppendItem takes the status bar prompt.
    unsigned command;
    // Zero-based place in the menu image strip, not in the menu: icon 3 is the square that starts
    // at x = 48.
    int icon;          // -1: none
    // Only the state at start-up; afterwards SetChecked changes the item itself and the table
    // stays as it is.
    bool checked;
};

const MenuRow kEditItems[] = {
    {IDS_MENU_NEW_FOLDER, ID_NEW_FOLDER, 3, false},
    {IDS_MENU_NEW_LINK, ID_NEW_LINK, 4, false},
    {0, 0, -1, false},
    {IDS_MENU_EDIT_CUT, ID_EDIT_CUT, 5, false},
    {IDS_MENU_EDIT_COPY, ID_EDIT_COPY, 6, false},
    {IDS_MENU_EDIT_PASTE, ID_EDIT_PASTE, 7, false},
    {IDS_MENU_DELETE, ID_DELETE, 8, false},
    {0, 0, -1, false},
    {IDS_MENU_MOVE_UP, ID_MOVE_UP, 9, false},
    {IDS_MENU_MOVE_DOWN, ID_MOVE_DOWN, 10, false},
    {0, 0, -1, false},
    {IDS_MENU_CONVERT_IMAGES, ID_CONVERT_IMAGES, 20, false},
};
// The two import rows give the command id as string id as well, so their caption and their prompt
// come from the same string.
const MenuRow kActionItems[] = {
    {IDS_MENU_EXPORT_WEB_PAGES, ID_EXPORT_WEB_PAGES, 13, false},
    {IDS_MENU_PREVIEW_WEB_PAGES, ID_PREVIEW_WEB_PAGES, 14, false},
    {0, 0, -1, false},
    {IDS_MENU_EXPORT_PHOTO_ALBUM, ID_EXPORT_PHOTO_ALBUM, 21, false},
    {IDS_MENU_PREVIEW_PHOTO_ALBUM, ID_PREVIEW_PHOTO_ALBUM, 22, false},
    {0, 0, -1, false},
    {ID_IMPORT_FOLDER, ID_IMPORT_FOLDER, -1, false},
    {ID_IMPORT_FILES, ID_IMPORT_FILES, -1, false},
};
// Of the five list modes only Details starts checked. Nothing in this table makes the modes
// exclude each other; whoever checks one has to uncheck the others through SetChecked.
const MenuRow kViewItems[] = {
    {IDS_MENU_VIEW_TOOLBAR, ID_VIEW_TOOLBAR, -1, true},
    {IDS_MENU_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR, -1, true},
    {0, 0, -1, false},
    {IDS_MENU_VIEW_ALBUM_EXPLORER, ID_VIEW_ALBUM_EXPLORER, -1, true},
    {IDS_MENU_VIEW_FILE_EXPLORER, ID_VIEW_FILE_EXPLORER, -1, true},
    {IDS_MENU_VIEW_PROPERTY_PANE, ID_VIEW_PROPERTY_PANE, -1, true},
    {0, 0, -1, false},
    {IDS_MENU_VIEW_LARGE_ICONS, ID_VIEW_LARGE_ICONS, -1, false},
    {IDS_MENU_VIEW_SMALL_ICONS, ID_VIEW_SMALL_ICONS, -1, false},
    {IDS_MENU_VIEW_LIST, ID_VIEW_LIST, -1, false},
    {IDS_MENU_VIEW_DETAILS, ID_VIEW_DETAILS, -1, true},
    {IDS_MENU_VIEW_THUMBNAILS, ID_VIEW_THUMBNAILS, -1, false},
    {0, 0, -1, false},
    {IDS_MENU_REFRESH, ID_REFRESH, -1, false},
};
const MenuRow kOptionsItems[] = {
    {IDS_MENU_WEBSITE_PROPERTIES, ID_WEBSITE_PROPERTIES, 18, false},
    {IDS_MENU_LAYOUT_PROPERTIES, ID_LAYOUT_PROPERTIES, 19, false},
    {0, 0, -1, false},
    {IDS_MENU_ENVIRONMENT, ID_ENVIRONMENT, -1, false},
};
const MenuRow kHelpItems[] = {
    {IDS_MENU_HELP_CONTENTS, ID_HELP_CONTENTS, 15, false},
    {IDS_MENU_TIP_OF_THE_DAY, ID_TIP_OF_THE_DAY, -1, false},
    {IDS_MENU_HOME_PAGE, ID_HOME_PAGE, -1, false},
    {0, 0, -1, false},
    {IDS_ABOUT_TITLE, ID_APP_ABOUT, -1, false},
};

// Accelerator table 101; the menu strings carry their own shortcut texts.
constexpr std::uint8_t kCtrlKey = FVIRTKEY | FCONTROL;
// BuildMenuBar turns each entry into a window-wide shortcut that runs the command directly,
// without passing through a menu item. A changed key therefore also needs a change in the menu
// string that displays it.
const ACCEL kAccelerators[] = {
    {kCtrlKey, 'C', ID_EDIT_COPY},          {kCtrlKey, 'F', ID_NEW_FOLDER},
    {kCtrlKey, 'I', ID_NEW_LINK},           {kCtrlKey, 'N', ID_FILE_NEW},
    {kCtrlKey, 'O', ID_FILE_OPEN},          {kCtrlKey, 'S', ID_FILE_SAVE},
    {kCtrlKey, 'V', ID_EDIT_PASTE},         {kCtrlKey, VK_DOWN, ID_MOVE_DOWN},
    {FVIRTKEY, VK_F1, ID_HELP_CONTENTS},    {FVIRTKEY, VK_F5, ID_REFRESH},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},        {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
    {kCtrlKey, VK_UP, ID_MOVE_UP},          {kCtrlKey, 'X', ID_EDIT_CUT},
};

// Menu text without its mnemonic marks and shortcut.
QString PlainMenuText(const QString& text)
{
    // Without a tab the whole text is kept. "Cu&t\tCtrl+X" becomes "Cu&t" here and "Cut" after the
    // next step.
    QString plain = text.section('\t', 0, 0);
    plain.remove('&');
    return plain;
}

// Cuts a strip into squares from left to right. A remainder narrower than one square is dropped:
// 100 pixels at size 16 give 6 images and leave 4 pixels unused. The size must be positive, or the
// loop would not advance. A null strip gives an empty vector, which the callers show as items
// without icons.
std::vector<QPixmap> CutStrip(const QPixmap& strip, int size)
{
    std::vector<QPixmap> images;
    if (strip.isNull())
        return images;
    for (int x = 0; x + size <= strip.width(); x += size)
        images.push_back(strip.copy(x, 0, size, std::min(size, strip.height())));
    return images;
}
}  // namespace

// Returns null for a position outside the menu bar, so callers have to test the result.
CMenuXP* CMainFrame::Popup(int position) const
{
    return position >= 0 && position < int(m_menus.size()) ? m_menus[std::size_t(position)] : nullptr;
}

// An index of -1, or one past the end of the strip, gives a null pixmap; a missing bitmap thus
// costs the icons but not the items.
QPixmap CMainFrame::MenuIcon(int index) const
{
    return index >= 0 && std::size_t(index) < m_menuImages.size() ? m_menuImages[std::size_t(index)] : QPixmap();
}

// The first menu that holds the command decides. A command found in no menu counts as unchecked.
bool CMainFrame::IsChecked(unsigned id) const
{
    for (CMenuXP* menu : m_menus) {
        if (CMenuXPItemData* item = menu ? menu->FindItem(id) : nullptr)
            return item->isChecked();
    }
    return false;
}

// Unlike IsChecked, this goes on after the first match, so that an item present in several menus
// gets the same state in each.
void CMainFrame::SetChecked(unsigned id, bool checked)
{
    for (CMenuXP* menu : m_menus) {
        if (CMenuXPItemData* item = menu ? menu->FindItem(id) : nullptr) {
            // Has to come first: a QAction that is not checkable does not report itself as
            // checked.
            item->setCheckable(true);
            // Setting the mark by code does not emit triggered, so the command is not run by it.
            item->setChecked(checked);
            menu->update();
        }
    }
}

// Adds one text item, or nothing when its string is empty; FindItem then has no item for that
// command in this menu.
void CMainFrame::AppendItem(CMenuXP& menu, unsigned stringId, unsigned command, int icon, bool checked)
{
    const QString text = LoadResQString(stringId);
    if (text.isEmpty())
        return; // a text the resources do not hold (the home page address)
    auto* item = new CMenuXPTextItemData(command, text, MenuIcon(icon));
    // The command's string has the form "prompt\ntip"; the menu uses the part before the line
    // break. If that is empty, the caption without its marks is the prompt.
    const QString prompt = LoadResQString(command).section('\n', 0, 0);
    item->setStatusTip(prompt.isEmpty() ? PlainMenuText(text) : prompt);
    menu.AppendItem(checked ? CMenuXP::MF_CHECKED : CMenuXP::MF_ENABLED, item);
}

// The order matters: the images are cut before any item is added, because AppendItem fetches icons
// through MenuIcon, and all popups exist before the first is filled. CreateToolBar borrows missing
// texts from these menus, so it finds them only after this has run.
void CMainFrame::BuildMenuBar()
{
    m_menuImages = CutStrip(LoadResBitmap(IDB_MENU_IMAGES), kMenuIconSize);
    QMenuBar* bar = menuBar();
    CMenuXP::PrepareMenuBar(bar);
    for (std::size_t i = 0; i < m_menus.size(); ++i) {
        m_menus[i] = new CMenuXP(this);
        m_menus[i]->setTitle(LoadResQString(kPopupTitles[i]));
        bar->addMenu(m_menus[i]);
        // One connection for each popup serves all its items, including those that BuildFileMenu
        // adds later, because the command is read from the item that was clicked.
        connect(m_menus[i], &QMenu::triggered, this, [this](QAction* action) {
            auto* item = qobject_cast<CMenuXPItemData*>(action);
            if (!item || item->m_bSeparator || item->m_bTitle)
                return;
            // The commands set their own check marks; undo the action's automatic toggle.
            if (item->isCheckable())
                item->setChecked(!item->isChecked());
            RunCommand(item->m_nID);
        });
        connect(m_menus[i], &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
    }
    BuildFileMenu(true);

    // Position 0 is absent because the File menu changes with the recent files and has its own
    // builder. Each table travels with its length, as the tables differ in size.
    const std::pair<int, std::pair<const MenuRow*, std::size_t>> popups[] = {
        {1, {kEditItems, std::size(kEditItems)}},       {2, {kActionItems, std::size(kActionItems)}},
        {3, {kViewItems, std::size(kViewItems)}},       {4, {kOptionsItems, std::size(kOptionsItems)}},
        {5, {kHelpItems, std::size(kHelpItems)}},
    };
    for (const auto& [position, rows] : popups) {
        CMenuXP& menu = *m_menus[std::size_t(position)];
        menu.SetBackgroundBitmap(LoadResBitmap(IDB_MENU_BACKGROUND));
        for (std::size_t r = 0; r < rows.second; ++r) {
            const MenuRow& row = rows.first[r];
            if (row.stringId == kSeparator)
                menu.AppendSeparator();
            else
                AppendItem(menu, row.stringId, row.command, row.icon, row.checked);
        }
    }

    for (const ACCEL& accelerator : kAccelerators) {
        // Each shortcut listens to its accelerator entry's key combination; the menus show
        // the shortcut texts of their own strings.
        auto* shortcut = new QShortcut(QKeySequence(CAccelKeyText(&accelerator).GetKeyCombination()), this);
        // The key works while the frame's window is active, whichever pane in it has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        const unsigned command = accelerator.cmd;
        connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
    }
}

// Builds the whole File menu. BuildMenuBar passes true for the still empty menu; AddRecentFile and
// RemoveRecentFile pass false after each change of the list, since the number and order of the
// entries may differ.
void CMainFrame::BuildFileMenu(bool first)
{
    CMenuXP* menu = m_menus[0];
    // The recent files may change before the menu bar exists; the later first build then picks
    // them up.
    if (!menu)
        return;
    // On a rebuild the old items have to go first, or each item would appear twice.
    if (!first)
        menu->DeleteItemData();
    menu->SetBackgroundBitmap(LoadResBitmap(IDB_MENU_BACKGROUND));
    menu->AppendTitleBar(new CMenuXPTitleItemData(LoadResQString(IDS_FILE_TITLE)));
    menu->SetTitleGradient(CLR_CAPTION_DARK, CLR_CAPTION_LIGHT);

    AppendItem(*menu, IDS_MENU_FILE_NEW, ID_FILE_NEW, 0);
    AppendItem(*menu, IDS_MENU_FILE_OPEN, ID_FILE_OPEN, 1);
    AppendItem(*menu, IDS_MENU_FILE_CLOSE, ID_FILE_CLOSE, -1);
    menu->AppendSeparator();
    AppendItem(*menu, IDS_MENU_FILE_SAVE, ID_FILE_SAVE, 2);
    AppendItem(*menu, IDS_MENU_FILE_SAVE_AS, ID_FILE_SAVE_AS, -1);
    // Looking at the first slot is enough: AddRecentFile inserts at the front and RemoveRecentFile
    // moves later entries up, so an empty first slot means an empty list.
    if (!m_recentFiles[0].empty())
        menu->AppendSeparator();
    // The slot number is part of the command, so the ids from ID_RECENT_FILE1 on must be
    // consecutive. Slot 2 gets ID_RECENT_FILE1 + 2; OpenRecentFile counts from 1 and knows the
    // same file as number 3.
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (m_recentFiles[std::size_t(i)].empty())
            continue;
        // "&&" shows a path's own "&" instead of making it a mnemonic.
        auto* item = new CMenuXPTextItemData(
            ID_RECENT_FILE1 + unsigned(i),
            QString::fromLocal8Bit(m_recentFiles[std::size_t(i)]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        menu->AppendItem(CMenuXP::MF_ENABLED, item);
    }
    menu->AppendSeparator();
    AppendItem(*menu, IDS_MENU_APP_EXIT, ID_APP_EXIT, -1);
}

// The resource number names the image strip and also makes the object name, by which QMainWindow
// tells its tool bars apart when it saves or restores their layout; each bar therefore needs its
// own number.
QToolBar* CMainFrame::CreateToolBar(int resource, const std::vector<unsigned>& buttons)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolbar%1").arg(resource));
    bar->setIconSize(QSize(kToolButtonSize, kToolButtonSize));
    bar->setMovable(true);
    const std::vector<QPixmap> images = CutStrip(LoadResBitmap(resource), kToolButtonSize);
    std::size_t image = 0;
    for (unsigned id : buttons) {
        // A separator takes no image. In the main bar ID_NEW_FOLDER is at index 4 of the list but
        // gets image 3, because one separator precedes it.
        if (id == kSeparator) {
            bar->addSeparator();
            continue;
        }
        const QString text = LoadResQString(id);
        // When the strip has fewer images than there are buttons, the remaining buttons are still
        // created, without an icon.
        QAction* action = bar->addAction(image < images.size() ? QIcon(images[image]) : QIcon(), QString());
        ++image;
        // Here both halves of "prompt\ntip" are used: the second as tool tip, the first for the
        // status bar.
        QString tip = text.section('\n', 1, 1);
        QString prompt = text.section('\n', 0, 0);
        if (tip.isEmpty()) {
            // Commands whose text the table lacks show the menu's words.
            for (CMenuXP* menu : m_menus) {
                if (CMenuXPItemData* item = menu ? menu->FindItem(id) : nullptr) {
                    tip = PlainMenuText(item->m_strText);
                    break;
                }
            }
        }
        // Runs after the search in the menus, so a tip found there also serves as the prompt.
        if (prompt.isEmpty())
            prompt = tip;
        action->setToolTip(tip);
        action->setStatusTip(prompt);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        m_toolButtons.emplace(id, action);
    }
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

// The ids are listed in the order of the images in each strip. Inserting, removing or moving a
// button shifts the pictures of those after it unless the bitmap is changed as well; separators
// can be moved freely.
void CMainFrame::CreateToolBars()
{
    m_wndToolBar = CreateToolBar(IDR_MAINFRAME,
                                 {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kSeparator, ID_NEW_FOLDER, ID_NEW_LINK,
                                  kSeparator, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_DELETE, kSeparator,
                                  ID_MOVE_UP, ID_MOVE_DOWN, kSeparator, ID_EXPORT_WEB_PAGES, ID_PREVIEW_WEB_PAGES,
                                  ID_EXPORT_PHOTO_ALBUM, ID_PREVIEW_PHOTO_ALBUM});
    // The list modes follow this strip's order, with thumbnails first, while the View menu has
    // them last.
    m_wndToolBar2 = CreateToolBar(IDR_TOOLBAR_VIEW, {ID_CONVERT_IMAGES, kSeparator, ID_VIEW_THUMBNAILS,
                                                 ID_VIEW_LARGE_ICONS, ID_VIEW_SMALL_ICONS, ID_VIEW_LIST,
                                                 ID_VIEW_DETAILS, kSeparator, ID_HELP_CONTENTS});
}
