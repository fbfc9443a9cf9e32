// The picture work of one export on the worker pool. The user-interface thread plans every
// picture in album order (its numbers and target names), queues its pixel work, and takes the
// results back in the same order, so the number of threads changes how fast an export runs,
// never what it writes. One instance per export, owned by it; user-interface thread only (the
// workers only run the queued jobs).
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/ImageHelpers.h"
#include "platform/WorkerPool.h"

class CHtmlPageWriter;
class ExportWriteLog;
struct ExportEstimate;

// What the web export's walk needs back from the work of one picture link.
struct WebPictureResult {
    bool thumbnailMade = false;
    std::string thumbnailLink;  // the thumbnail's address, or the picture's own without one
    PictureSize shownSize;      // 0 by 0 without an export limit or when it cannot be found
};

class ExportPictureWork {
public:
    // The files that writer places go through this export while it lasts.
    explicit ExportPictureWork(CHtmlPageWriter* writer = nullptr, int threads = WorkerPool::ThreadCount());
    ~ExportPictureWork();
    ExportPictureWork(const ExportPictureWork&) = delete;
    ExportPictureWork& operator=(const ExportPictureWork&) = delete;

    // ---- The web export walks its folders twice: the first walk names every file and queues
    // the work without writing a page, the second writes each page once its pictures are done.
    bool Planning() const { return m_planning; }
    void StartWritingWalk();
    // First walk: the picture link at url takes its thumbnail number; the placement the page
    // writer asks for between the two calls joins its work, so the picture is decoded once.
    // Only with a page writer.
    const ThumbnailPlan& BeginPicture(const std::string& url, const std::string& exportFolder);
    void EndPicture();
    // Second walk: the next picture's results, once its work is done.
    WebPictureResult TakePicture();
    // A file the page writer places: copied or converted on a worker.
    void Place(const FilePlacement& placement);

    // ---- The photo album: one picture copied, or shrunk to the export limit.
    void ShrinkForAlbum(const std::string& source, const std::string& destination);
    // A folder's title picture, drawn and written on a worker, or by Finish when no worker has
    // started it by then.
    void RenderTitle(const std::string& caption, const std::string& description, const std::string& destination);

    // ---- Work queued while held waits until released, so an export can first find out what it
    // would write (AddToEstimate) and start nothing when that does not fit.
    void Hold() { m_holding = true; }
    void Release();
    // Adds what the queued work writes at most: copies by their sizes, pictures by their bound.
    void AddToEstimate(ExportEstimate& estimate) const;

    // Returns once every queued job has ended; counts in log the files they could not write.
    void Finish(ExportWriteLog* log = nullptr);

    // One queued piece of work (the kinds are in the .cpp file).
    struct Job;

private:
    struct WebPictureJob;
    void Queue(std::unique_ptr<Job> job);
    void Start(Job* job);
    void DrawUnclaimedTitles();

    WorkerPool m_pool;
    CHtmlPageWriter* m_writer;
    QSize m_titleSize; // found once, on the user-interface thread
    bool m_planning = true;
    bool m_holding = false;
    std::vector<Job*> m_held; // queued while held, not started yet
    std::deque<std::unique_ptr<Job>> m_jobs;
    std::vector<WebPictureJob*> m_pictures; // in walk order
    std::vector<Job*> m_titles;             // title jobs, in walk order
    std::size_t m_nextPicture = 0;
    std::unique_ptr<WebPictureJob> m_open; // between BeginPicture and EndPicture
};

// Points an album's picture-work pointer at an export's work for the scope's life.
class PictureWorkScope {
public:
    PictureWorkScope(ExportPictureWork*& slot, ExportPictureWork* work) : m_slot(slot) { m_slot = work; }
    ~PictureWorkScope() { m_slot = nullptr; }
    PictureWorkScope(const PictureWorkScope&) = delete;
    PictureWorkScope& operator=(const PictureWorkScope&) = delete;

private:
    ExportPictureWork*& m_slot;
};
