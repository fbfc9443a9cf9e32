// Select-all (what Ctrl+A runs) in the file list and in the album list over a folder of many
// rows, each against filling that same list in the same run. Both lists are wired to a
// property pane as the main frame wires them, so the pane's answer to the selection is in the
// time. Prints the times (best of several runs) and the ratio select-all / fill, and the time of
// a sort by a column click with every row selected. Then a column click in each list with the
// current row at the end (a click on a row, then End), against the same fill: sort / fill within
// 2 as well.
//
// LIST_BENCH_ROWS (default 20000), LIST_BENCH_RUNS (default 5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTreeView>

#include "editor/albumpanes/SiteListView.h"
#include "editor/explorer/FileListView.h"
#include "editor/propform/PropertyFormView.h"
#include "model/Album.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"

namespace {

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    const int parsed = value ? std::atoi(value) : 0;
    return parsed > 0 ? parsed : fallback;
}

// Best wall-clock seconds of runs of once, each after prepare (not timed).
double Best(int runs, const std::function<void()>& prepare, const std::function<void()>& once)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        once();
        QCoreApplication::processEvents();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void Report(const char* list, int rows, double fill, const char* what, double time)
{
    std::printf("%-11s %6d rows   fill %8.1f ms   %-10s %8.1f ms   ratio %.2f\n", list, rows, fill * 1e3, what,
                time * 1e3, time / fill);
}

// The last row alone selected and current, as a click on a row and End leave it.
std::function<void()> CurrentAtEnd(CThumbnailListView* list)
{
    return [list] {
        const int last = list->GetItemCount() - 1;
        list->ClearSelection();
        list->SetItemSelected(last, true);
        list->SetFocusedRow(last);
    };
}

// After a sort: one row selected, and it is the current row.
bool SelectionFollowed(const CThumbnailListView* list)
{
    const std::vector<int> selected = list->GetSelectedRows();
    return selected.size() == 1 && list->ReportView()->selectionModel()->currentIndex().row() == selected.front();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = EnvInt("LIST_BENCH_ROWS", 20000);
    const int runs = EnvInt("LIST_BENCH_RUNS", 5);

    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    for (int i = 0; i < rows; ++i) {
        QFile file(dir.path() + QString::asprintf("/p%05d.jpg", i));
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
            return 1;
        }
    }

    // The album's root folder links every file, as a drop of the folder's files makes it.
    Album album;
    album.NewAlbum();
    const TreeItemHandle root = album.Tree().GetRootItem();
    CSiteFolder* rootFolder = album.Tree().GetFolder(root);
    for (int i = 0; i < rows; ++i) {
        auto link = std::make_unique<CSiteLink>();
        link->m_strCaption = QString::asprintf("p%05d", i).toStdString();
        link->m_strUrl = folder + QString::asprintf("/p%05d.jpg", i).toStdString();
        rootFolder->m_links.push_back(std::move(link));
    }
    rootFolder->RenumberLinks();

    QWidget window;
    CPropertyFormView pane(&window, &album);
    auto* files = new CFileListView(&window, &album);
    auto* links = new CSiteListView(&window, &album);
    // As the main frame connects them.
    QObject::connect(files, &CFileListView::showFile, &pane, &CPropertyFormView::ShowFile);
    QObject::connect(files, &CFileListView::showNothing, &pane, &CPropertyFormView::ShowNothing);
    QObject::connect(files, &CFileListView::propertyUpdateLock, &pane, &CPropertyFormView::SetUpdateLocked);
    QObject::connect(links, &CSiteListView::showNothing, &pane, &CPropertyFormView::ShowNothing);
    QObject::connect(links, &CSiteListView::showFolder, &pane, &CPropertyFormView::ShowFolder);
    QObject::connect(links, &CSiteListView::showLink, &pane, &CPropertyFormView::ShowLink);
    QObject::connect(links, &CSiteListView::propertyUpdateLock, &pane, &CPropertyFormView::SetUpdateLocked);
    window.resize(900, 700);
    files->setGeometry(0, 0, 450, 400);
    links->setGeometry(450, 0, 450, 400);
    window.show();

    // Each select-all starts from one selected row, as after a click.
    auto selectFirst = [](CThumbnailListView* list) {
        return [list] {
            list->ClearSelection();
            list->SetItemSelected(0, true);
        };
    };

    const double fillFiles = Best(runs, [] {}, [&] { files->FillFromFolder(folder, QPersistentModelIndex()); });
    const double selectFiles = Best(runs, selectFirst(files), [&] { files->SelectAllRows(); });
    const bool filesAll = files->GetSelectedCount() == rows;
    // A click on a column header with every row selected: the sort puts the selection back.
    const double sortFiles = Best(runs, [&] { files->SelectAllRows(); }, [&] { files->OnColumnClick(0); });
    const bool filesStillAll = files->GetSelectedCount() == rows;

    const double sortFilesAtEnd = Best(runs, CurrentAtEnd(files), [&] { files->OnColumnClick(0); });
    const bool filesFollowed = SelectionFollowed(files);

    const double fillLinks = Best(runs, [] {}, [&] { links->ShowFolderContents(root); });
    const double selectLinks = Best(runs, selectFirst(links), [&] { links->SelectAllRows(); });
    const bool linksAll = links->GetSelectedCount() == rows;
    const double sortLinksAtEnd = Best(runs, CurrentAtEnd(links), [&] { links->OnColumnClick(0); });
    const bool linksFollowed = SelectionFollowed(links);

    std::printf("select-all against filling the list (target: ratio within 2)\n");
    Report("file list", files->GetItemCount(), fillFiles, "select-all", selectFiles);
    Report("album list", links->GetItemCount(), fillLinks, "select-all", selectLinks);
    std::printf("file list, all rows selected: sort by name %.1f ms, ratio to the fill %.2f\n", sortFiles * 1e3,
                sortFiles / fillFiles);
    std::printf("\nsort by name with the current row at the end, against filling the list (target: ratio within 2)\n");
    Report("file list", files->GetItemCount(), fillFiles, "sort", sortFilesAtEnd);
    Report("album list", links->GetItemCount(), fillLinks, "sort", sortLinksAtEnd);
    if (!filesAll || !linksAll || !filesStillAll) {
        std::fprintf(stderr, "select-all left rows unselected\n");
        return 1;
    }
    if (!filesFollowed || !linksFollowed) {
        std::fprintf(stderr, "a sort lost the selected row or the current row\n");
        return 1;
    }
    return 0;
}
