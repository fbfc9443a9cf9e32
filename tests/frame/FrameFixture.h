// The whole editor as the program starts it (CEditorApp over its main frame and document),
// over a settings store and a home folder in a temporary folder, with the scripted UI services
// so that no real dialog opens. Input goes through the frame's window as the window system
// delivers it: presses, moves and releases reach the widget under the pointer, and a move with
// the button held goes to the widget where the button went down.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include "controls/DragFolderTreeCtrl.h"
#include "controls/DragState.h"
#include "controls/MenuXP.h"
#include "editor/albumpanes/SiteListView.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "editor/explorer/FileListView.h"
#include "editor/explorer/FileTreeView.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/frame/EditorSettings.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/TessavoApp.h"
#include "editor/frame/TessavoDoc.h"
#include "editor/propform/PropertyFormView.h"
#include "model/Album.h"
#include "platform/ScriptedUiServices.h"
#include "platform/Settings.h"

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Settings::SetStoreFileOverride(Path("settings.reg"));
        // The file explorer's "Home" is the test's own folder.
        m_oldHome = qgetenv("HOME");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Home())));
        qputenv("HOME", QByteArray::fromStdString(Home()));
    }
    void TearDown() override
    {
        Destroy();
        qputenv("HOME", m_oldHome);
        Settings::SetStoreFileOverride(std::string());
    }

    // Starts the editor with these command-line arguments; false when the program would end.
    bool Start(const std::vector<std::string>& arguments = {})
    {
        // The user has switched the tip of the day off; it would open a modal dialog.
        EXPECT_TRUE(SaveShowTipsAtStartup(false));
        app = std::make_unique<CEditorApp>();
        const bool started = app->InitInstance(arguments);
        // The program installs the real export-folder dialog; tests answer it from the script.
        setUiServices(&ui);
        frame = app->MainFrame();
        doc = app->Document();
        if (started) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        }
        return started;
    }
    void Create() { ASSERT_TRUE(Start()); }
    void Destroy()
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        frame = nullptr;
        doc = nullptr;
        g_dragState = DRAG_NONE;
        DropCursorOverride();
    }

    std::string Path(const std::string& name) const { return (m_dir.path() + "/" + name.c_str()).toStdString(); }
    std::string Home() const { return Path("home"); }

    // A saved album whose root folder carries the caption.
    std::string MakeAlbum(const std::string& name, const std::string& caption)
    {
        Album album;
        album.NewAlbum();
        album.Tree().GetFolder(album.Tree().GetRootItem())->m_strCaption = caption;
        const std::string path = Path(name);
        EXPECT_TRUE(album.SaveAlbum(path));
        return path;
    }

    // The texts of the message boxes shown so far, in order.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& r : ui.requestsOf(ScriptedUiServices::Kind::MessageBox))
            texts.push_back(r.text);
        return texts;
    }

    std::string RootCaption() const
    {
        const Album& album = frame->GetAlbum();
        return album.Tree().GetFolder(album.Tree().GetRootItem())->m_strCaption;
    }

    // ---- disk: folders under the home folder, small pictures
    std::string MakeFolder(const std::string& relative) const
    {
        const QString path = QString::fromStdString(Home() + "/" + relative);
        EXPECT_TRUE(QDir().mkpath(path));
        return path.toStdString();
    }
    static std::string WritePicture(const std::string& folder, const std::string& name)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    // ---- the panes, as the program publishes them
    Album& GetAlbum() const { return frame->GetAlbum(); }
    AlbumTree& Tree() const { return frame->GetAlbum().Tree(); }
    CSiteTreeViewInner* SiteTree() const { return g_pSiteTree; }
    CSiteListView* SiteList() const { return g_pSiteListView; }
    CDragFolderTreeCtrl* FolderTree() const { return g_pFileTreeView->FolderTree(); }
    CFileListView* FileList() const { return g_pFileListView; }
    CPropertyFormView* Properties() const { return g_pPropertyFormView; }
    static QAbstractItemView* ViewOf(const CThumbnailListView* list)
    {
        return qobject_cast<QAbstractItemView*>(list->CurrentView());
    }

    // Where things are, as (widget, point in it) for the input helpers.
    struct Spot {
        QWidget* widget;
        QPoint pos;
    };
    Spot TreeItemSpot(TreeItemHandle item) const
    {
        SiteTree()->scrollTo(Tree().IndexOf(item));
        return {SiteTree()->viewport(), SiteTree()->ItemRect(item).center()};
    }
    // Empty space below the album tree's items: a click there focuses the tree and keeps its
    // selection (a click on the selected item would start editing its label).
    Spot TreeBlankSpot() const
    {
        QWidget* viewport = SiteTree()->viewport();
        return {viewport, QPoint(viewport->width() / 2, viewport->height() - 4)};
    }
    static Spot RowSpot(const CThumbnailListView* list, int row)
    {
        QAbstractItemView* view = ViewOf(list);
        const QModelIndex index = list->Model()->index(row, 0);
        view->scrollTo(index);
        return {view->viewport(), view->visualRect(index).center()};
    }
    // The folder tree item of a folder under the home folder, its parents expanded.
    QTreeWidgetItem* ExplorerItem(const std::string& path) const
    {
        QTreeWidgetItem* item = FolderTree()->topLevelItem(0);
        const QString wanted = QDir::cleanPath(QString::fromStdString(path));
        while (item) {
            item->setExpanded(true);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount() && !next; ++i) {
                const QString childPath = item->child(i)->data(0, CFolderTreeCtrl::PathRole).toString();
                if (childPath.isEmpty())
                    continue;
                const QString clean = QDir::cleanPath(childPath);
                if (clean == wanted)
                    return item->child(i);
                if (clean != "/" && wanted.startsWith(clean + "/"))
                    next = item->child(i);
            }
            item = next;
        }
        return nullptr;
    }
    Spot ExplorerSpot(const std::string& path) const
    {
        QTreeWidgetItem* item = ExplorerItem(path);
        EXPECT_NE(item, nullptr) << path;
        FolderTree()->scrollToItem(item);
        return {FolderTree()->viewport(), item ? FolderTree()->visualItemRect(item).center() : QPoint()};
    }
    // Clicks the folder in the folder tree, so the file list shows it.
    void ShowInExplorer(const std::string& path) { Click(ExplorerSpot(path)); }
    // The file list's row of the entry with this name, -1 when it is not listed.
    int FileRow(const std::string& name) const
    {
        for (int row = 0; row < FileList()->GetItemCount(); ++row)
            if (FileList()->GetItemText(row, 0).toStdString() == name)
                return row;
        return -1;
    }

    // ---- input through the frame's window
    QWindow* Window() const { return frame->windowHandle(); }
    QPoint InWindow(const Spot& spot) const { return Window()->mapFromGlobal(spot.widget->mapToGlobal(spot.pos)); }
    void Press(const Spot& spot, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(Window(), Qt::LeftButton, keys, InWindow(spot));
    }
    void MoveTo(const Spot& spot, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, keys, InWindow(spot));
    }
    void Release(const Spot& spot, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseRelease(Window(), Qt::LeftButton, keys, InWindow(spot));
    }
    void Click(const Spot& spot, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(Window(), Qt::LeftButton, keys, InWindow(spot));
    }
    void DoubleClick(const Spot& spot)
    {
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(spot));
    }
    // Press on from, move past the drag distance and over to with the button held, release
    // there with the keys.
    void Drag(const Spot& from, const Spot& to, Qt::KeyboardModifiers atRelease = {})
    {
        Press(from);
        MoveTo({from.widget, from.pos + QPoint(QApplication::startDragDistance() + 4, 0)});
        MoveTo({to.widget, to.pos + QPoint(0, 1)});
        MoveTo(to, atRelease);
        Release(to, atRelease);
    }

    // Keys go where the keyboard focus is, as typed keys do; what they post (an editor commits
    // its text that way) is delivered before the next step, as the event loop would.
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers keys = {})
    {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClick(Focus(), key, keys);
        QCoreApplication::processEvents();
    }
    static void Type(const std::string& text)
    {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClicks(Focus(), QString::fromStdString(text));
        QCoreApplication::processEvents();
    }
    // A line editor open inside the widget (a label being edited).
    static bool EditingIn(const QWidget* widget)
    {
        return qobject_cast<QLineEdit*>(Focus()) && widget->isAncestorOf(Focus());
    }

    // Opens the popup by a click on its title in the menu bar, as the user does.
    CMenuXP* OpenMenu(int position)
    {
        CMenuXP* menu = frame->Popup(position);
        QMenuBar* bar = frame->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(menu->isVisible());
        return menu;
    }
    // The offscreen platform, unlike a window manager, does not give the frame back its
    // activation when a popup closes.
    void ReactivateFrame()
    {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    // Clicks the item of the popup (0 File, 1 Edit, 2 Action, 3 View, 4 Options, 5 Help).
    void ChooseMenuItem(int position, unsigned id)
    {
        CMenuXP* menu = OpenMenu(position);
        QAction* item = menu->FindItem(id);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ReactivateFrame();
    }

    // Clicks the button of the command on either tool bar.
    void ClickToolButton(unsigned id)
    {
        for (QToolBar* bar : {frame->ToolBar(0), frame->ToolBar(1)}) {
            for (QAction* action : bar->actions()) {
                if (action->data().toUInt() != id)
                    continue;
                QWidget* button = bar->widgetForAction(action);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::processEvents();
                return;
            }
        }
        FAIL() << "no button " << id;
    }

    // Runs answer on the dialog of type Dialog that the command about to run opens modally;
    // answer must close it.
    template <typename Dialog>
    static void AnswerNextDialog(std::function<void(Dialog&)> answer)
    {
        QTimer::singleShot(0, [answer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<Dialog*>(widget);
                if (dialog && dialog->isVisible()) {
                    answer(*dialog);
                    return;
                }
            }
            ADD_FAILURE() << "the dialog did not open";
        });
    }

    static QUrl FileUrl(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }
    // Files dragged in from another program and released over the widget, as the window
    // system delivers such a drag: it enters the widget's window there, moves and drops; the
    // move starts out with the answer to the enter, and a refused move ends the drag without a
    // drop. The source offers these actions and proposes the one its keys ask for (Shift:
    // move); like a file manager it gives the addresses also as text, unless told not to. The
    // answers to the enter and to the drop; IgnoreAction where the window refused.
    struct DropAnswer {
        Qt::DropAction enter = Qt::IgnoreAction;
        Qt::DropAction drop = Qt::IgnoreAction;
    };
    DropAnswer DropUrls(QWidget* over, const QList<QUrl>& urls,
                        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                        Qt::KeyboardModifiers keys = Qt::ShiftModifier, bool asText = true)
    {
        QMimeData data;
        data.setUrls(urls);
        QStringList text;
        for (const QUrl& url : urls)
            text << url.toString();
        if (asText)
            data.setText(text.join(QLatin1Char('\n')));
        QWindow* window = over->window()->windowHandle();
        const QPoint at = window->mapFromGlobal(over->mapToGlobal(over->rect().center()));
        DropAnswer answer;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(window, &enter);
        const bool entered = enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction;
        if (entered)
            answer.enter = enter.dropAction();
        QDragMoveEvent move(at + QPoint(1, 0), offered, &data, Qt::LeftButton, keys);
        if (entered && (offered & answer.enter)) {
            move.setDropAction(answer.enter);
            move.accept();
        }
        QApplication::sendEvent(window, &move);
        if (!move.isAccepted() || move.dropAction() == Qt::IgnoreAction) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(window, &leave);
            return answer;
        }
        QDropEvent drop(at + QPoint(1, 0), offered, &data, Qt::NoButton, keys);
        QApplication::sendEvent(window, &drop);
        if (drop.isAccepted())
            answer.drop = drop.dropAction();
        return answer;
    }

    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    ScriptedUiServices ui;
    ScopedUiServices scoped{ui};
    std::unique_ptr<CEditorApp> app;
    CMainFrame* frame = nullptr;
    CTessavoDoc* doc = nullptr;
};
