#include "editor/frame/MainFrame.h"

#include <cctype>

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/DragState.h"
#include "controls/MenuXP.h"
#include "editor/dialogs/EditorDialogs.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeView.h"
#include "editor/propform/PropertyFormView.h"
#include "editor/frame/EditorSettings.h"
#include "editor/frame/MainFrameCommands.h"
#include "editor/frame/TessavoDoc.h"
#include "model/Album.h"
#include "model/EnvSetting.h"
#include "platform/LockKeys.h"
#include "platform/Resources.h"
#include "platform/SharedHelpers.h"
#include "resources/ResourceIds.h"

namespace {
constexpr int kRowMinimum = 20;    // a row whose height is below this is not shown
// The status bar's lock-key indicators: their text is the string of the pane's id.
constexpr unsigned kIndicatorIds[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
}  // namespace

CMainFrame::CMainFrame() : m_album(std::make_unique<Album>())
{
    m_recentFiles = LoadRecentFiles();
    LoadEnvSettings(theEnvSetting);
    LoadSharedCursors();
    g_pAlbum = m_album.get();
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // The focus moves while the children go; nothing may reach this half-destroyed frame.
    disconnect(qApp, nullptr, this, nullptr);
    // The panes are children of this window and go with it; nobody may reach them after.
    g_pSiteTreeView = nullptr;
    g_pSiteTree = nullptr;
    g_pSiteListView = nullptr;
    g_pFileTreeView = nullptr;
    g_pFileListView = nullptr;
    g_pPropertyFormView = nullptr;
    delete takeCentralWidget();
    if (g_pAlbum == m_album.get())
        g_pAlbum = nullptr;
}

bool CMainFrame::OnCreate()
{
    OnCreateClient();
    // The menu comes before the tool bars, whose tips fall back on the menu's words.
    BuildMenuBar();
    CreateToolBars();
    if (!m_wndToolBar || !m_wndToolBar2)
        return false;
    statusBar()->showMessage(QString());
    CreateLockIndicators();

    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    setAcceptDrops(true);
    g_dragState = DRAG_NONE;

    if (m_siteTreeFocus)
        m_siteTreeFocus->setFocus();
    m_album->NewAlbum();
    if (g_pFileTreeView)
        g_pFileTreeView->Populate();
    if (LoadShowTipsAtStartup())
        ShowTipOfTheDay(nullptr);
    LoadPaneChecks();

    // Commands follow focus, clicks and keys: re-check their rules after each.
    qApp->installEventFilter(this);
    RememberPaneFocus(QApplication::focusWidget());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { RememberPaneFocus(now); });
    connect(m_album.get(), &Album::modifiedChanged, this, [this] { ScheduleCommandUpdate(); });
    UpdateCommandUI();
    return true;
}

// ---- client area: two splitters and the five panes

void CMainFrame::OnCreateClient()
{
    const QRect desktop = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    setGeometry(desktop);
    const int w = desktop.width();
    const int h = desktop.height();

    const PaneVisibility panes = LoadPaneVisibility();
    const int top = ExplorerAreaHeight(panes.propertyWnd, h);
    const int albumRow = AlbumRowHeight(panes.albumExplorer, panes.fileExplorer, panes.propertyWnd, h);

    m_wndSplitterOuter = new QSplitter(Qt::Vertical, this);
    m_wndSplitterOuter->setObjectName("outerSplitter");
    m_wndSplitterInner = new QSplitter(Qt::Vertical, m_wndSplitterOuter);
    m_wndSplitterInner->setObjectName("innerSplitter");
    m_albumRow = new QSplitter(Qt::Horizontal, m_wndSplitterInner);
    m_albumRow->setObjectName("albumExplorer");
    m_fileRow = new QSplitter(Qt::Horizontal, m_wndSplitterInner);
    m_fileRow->setObjectName("fileExplorer");
    m_propertyRow = new QWidget(m_wndSplitterOuter);
    m_propertyRow->setObjectName("propertyArea");
    auto* propertyLayout = new QVBoxLayout(m_propertyRow);
    propertyLayout->setContentsMargins(0, 0, 0, 0);

    // The two rows share their column split, as one 2 x 2 splitter does.
    connect(m_albumRow, &QSplitter::splitterMoved, this, [this] { m_fileRow->setSizes(m_albumRow->sizes()); });
    connect(m_fileRow, &QSplitter::splitterMoved, this, [this] { m_albumRow->setSizes(m_fileRow->sizes()); });

    if (QWidget* pane = CreateSiteTreePane(m_albumRow))
        m_albumRow->addWidget(pane);
    if (QWidget* pane = CreateSiteListPane(m_albumRow))
        m_albumRow->addWidget(pane);
    QWidget* fileList = CreateFileListPane(m_fileRow);
    if (QWidget* pane = CreateFileTreePane(m_fileRow))
        m_fileRow->addWidget(pane);
    if (fileList)
        m_fileRow->addWidget(fileList);
    if (QWidget* pane = CreatePropertyPane(m_propertyRow))
        propertyLayout->addWidget(pane);

    m_albumRow->setSizes({w / 4, w - w / 4});
    m_fileRow->setSizes({w / 4, w - w / 4});
    setCentralWidget(m_wndSplitterOuter);
    SetRowShown(m_albumRow, albumRow >= 0 && panes.albumExplorer, albumRow);
    SetRowShown(m_fileRow, top - albumRow > 0, top - albumRow);
    SetRowShown(m_propertyRow, h - top > 0 && panes.propertyWnd, h - top);
    m_wndSplitterOuter->setSizes({top, h - top});
    m_wndSplitterInner->setSizes({albumRow, top - albumRow});
}

namespace {
template <class View>
View* PaneAt(const QSplitter* row, int column)
{
    return row && column < row->count() ? dynamic_cast<View*>(row->widget(column)) : nullptr;
}
}  // namespace

CSiteTreeView* CMainFrame::GetSiteTreeView() const
{
    return PaneAt<CSiteTreeView>(m_albumRow, 0);
}

CSiteListView* CMainFrame::GetSiteListView() const
{
    return PaneAt<CSiteListView>(m_albumRow, 1);
}

CFileTreeView* CMainFrame::GetFileTreeView() const
{
    return PaneAt<CFileTreeView>(m_fileRow, 0);
}

CFileListView* CMainFrame::GetFileListView() const
{
    return PaneAt<CFileListView>(m_fileRow, 1);
}

CPropertyFormView* CMainFrame::GetPropertyFormView() const
{
    const QLayout* layout = m_propertyRow ? m_propertyRow->layout() : nullptr;
    QLayoutItem* item = layout && layout->count() > 0 ? layout->itemAt(0) : nullptr;
    return item ? dynamic_cast<CPropertyFormView*>(item->widget()) : nullptr;
}

void CMainFrame::SetRowShown(QWidget* row, bool shown, int height)
{
    row->setVisible(shown && height >= kRowMinimum);
}

bool CMainFrame::IsAlbumRowShown() const
{
    return !m_albumRow->isHidden();
}

bool CMainFrame::IsFileRowShown() const
{
    return !m_fileRow->isHidden();
}

bool CMainFrame::IsPropertyRowShown() const
{
    return !m_propertyRow->isHidden();
}

// ---- pane groups from the View menu

bool CMainFrame::GetPaneVisibility(int& album, int& file, int& prop) const
{
    if (!Popup(3))
        return false;
    album = IsChecked(cmd::ID_VIEW_ALBUM_EXPLORER) ? 1 : 0;
    file = IsChecked(cmd::ID_VIEW_FILE_EXPLORER) ? 1 : 0;
    prop = IsChecked(cmd::ID_VIEW_PROPERTY_PANE) ? 1 : 0;
    return true;
}

void CMainFrame::LoadPaneChecks()
{
    const PaneVisibility panes = LoadPaneVisibility();
    SetChecked(cmd::ID_VIEW_ALBUM_EXPLORER, panes.albumExplorer);
    SetChecked(cmd::ID_VIEW_FILE_EXPLORER, panes.fileExplorer);
    SetChecked(cmd::ID_VIEW_PROPERTY_PANE, panes.propertyWnd);
}

void CMainFrame::OnViewAlbumExplorer()
{
    int album = 0, file = 0, prop = 0;
    if (!GetPaneVisibility(album, file, prop))
        return;
    if (album) {
        SetChecked(cmd::ID_VIEW_ALBUM_EXPLORER, false);
        SetChecked(cmd::ID_VIEW_FILE_EXPLORER, true);
    } else {
        SetChecked(cmd::ID_VIEW_ALBUM_EXPLORER, true);
    }
    LayoutPaneGroups(height());
}

void CMainFrame::OnViewFileExplorer()
{
    int album = 0, file = 0, prop = 0;
    if (!GetPaneVisibility(album, file, prop))
        return;
    if (file) {
        SetChecked(cmd::ID_VIEW_FILE_EXPLORER, false);
        SetChecked(cmd::ID_VIEW_ALBUM_EXPLORER, true);
    } else {
        SetChecked(cmd::ID_VIEW_FILE_EXPLORER, true);
    }
    LayoutPaneGroups(height());
}

void CMainFrame::OnViewPropertyPane()
{
    int album = 0, file = 0, prop = 0;
    if (!GetPaneVisibility(album, file, prop))
        return;
    SetChecked(cmd::ID_VIEW_PROPERTY_PANE, !prop);
    LayoutPaneGroups(height());
}

// Heights follow the frame's current height, not the desktop's.
void CMainFrame::LayoutPaneGroups(int h)
{
    int album = 1, file = 1, prop = 1;
    if (!GetPaneVisibility(album, file, prop))
        return;
    const int top = ExplorerAreaHeight(prop, h);
    const int albumRow = AlbumRowHeight(album, file, prop, h);
    SetRowShown(m_propertyRow, prop != 0, h - top);
    SetRowShown(m_albumRow, album != 0, albumRow);
    SetRowShown(m_fileRow, file != 0, top - albumRow);
    m_wndSplitterOuter->setSizes({top, std::max(0, h - top)});
    m_wndSplitterInner->setSizes({albumRow, std::max(0, top - albumRow)});
}

void CMainFrame::OnViewToolbar()
{
    const bool show = !IsChecked(cmd::ID_VIEW_TOOLBAR);
    m_wndToolBar->setVisible(show);
    m_wndToolBar2->setVisible(show);
    SetChecked(cmd::ID_VIEW_TOOLBAR, show);
}

// ---- status bar: the message pane, then the caps, num and scroll lock indicators

void CMainFrame::CreateLockIndicators()
{
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        auto* label = new QLabel(statusBar());
        label->setObjectName(QStringLiteral("indicator%1").arg(kIndicatorIds[i], 0, 16));
        const QString text = LoadResQString(kIndicatorIds[i]);
        label->setProperty("indicatorText", text);
        // Sized for its text, so the panes keep their places when a light goes on or off.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        statusBar()->addPermanentWidget(label);
        m_indicators[i] = label;
    }
    UpdateLockIndicators();
}

void CMainFrame::UpdateLockIndicators()
{
    // A lock that is off, or a state the platform does not give, shows a blank pane.
    const std::optional<LockKeys> keys = lockKeySource().read();
    const bool on[] = {keys && keys->caps, keys && keys->num, keys && keys->scroll};
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        if (m_indicators[i])
            m_indicators[i]->setText(on[i] ? m_indicators[i]->property("indicatorText").toString() : QString());
    }
}

// ---- events

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Ctrl+A goes on to the windows after the frame has acted on it.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier) && isAncestorOf(qobject_cast<QWidget*>(watched)))
            OnSelectAll();
        break;
    }
    case QEvent::FocusIn:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::ApplicationStateChange:
        ScheduleCommandUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ScheduleCommandUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_updatePending = false;
        UpdateCommandUI();
        // A lock key may have changed with the key, or while another window was active.
        UpdateLockIndicators();
    });
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    OnClose(event);
}

// ---- album files dropped from a file manager

namespace {
// The local album files among the dropped entries, in drop order; other files are left alone.
std::vector<std::string> DroppedAlbumFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const std::string path = url.toLocalFile().toLocal8Bit().toStdString();
        std::string extension = GetFileExtension(path);
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == "www")
            files.push_back(path);
    }
    return files;
}

}  // namespace

bool CMainFrame::OpenAlbumFile(const std::string& path)
{
    if (!m_pDocument || path == m_strAlbumPath)
        return true;
    // Cancel on the save question ends the whole drop, not just this file.
    if (!m_pDocument->SaveModified())
        return false;
    m_pDocument->OpenDocumentFile(path, false);
    return true;
}

// Drops from other programs reach the frame as copy-only drags (CForeignDropFilter), so the
// files stay where they are.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedAlbumFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedAlbumFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = DroppedAlbumFiles(event->mimeData());
    if (files.empty())
        return;
    event->acceptProposedAction();
    EndLabelEdits();
    // Each opens in turn, so the last one stays open.
    for (const std::string& path : files) {
        if (!OpenAlbumFile(path))
            break;
    }
}
