#include "model/ExportPictureWork.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <utility>

#include "imagekit/ImageFormat.h"
#include "imagekit/KitImage.h"
#include "model/EnvSetting.h"
#include "model/ExportFiles.h"
#include "model/ExportSpace.h"
#include "model/HtmlPageWriter.h"
#include "platform/Paths.h"

struct ExportPictureWork::Job {
    virtual ~Job() = default;
    virtual void Run() = 0; // on a worker
    // The files the job is to write: those it has not noted in writes when it throws failed.
    virtual std::vector<std::string> Targets() const = 0;
    // The bytes the job writes at most; copied (true) or made (false).
    virtual uint64_t Bound() const = 0;
    virtual bool Copies() const { return false; }
    std::atomic<bool> done{false};
    // The files the job wrote and how, read once it is done.
    std::vector<std::pair<std::string, OutputResult>> writes;
    // The file the job copies or converts; a write of it that found nothing to read (Skipped)
    // names it as a file not found or read.
    std::string source;
    std::string sourceTarget;
    int thrown = 0; // the errno standing for what the job threw, 0 when it ended normally
};

namespace {

// Runs the job; what it throws (memory running out on a huge picture) ends it, and the files it
// had not written yet count as failed writes, so a page never links one silently.
void RunJob(ExportPictureWork::Job& job)
{
    try {
        job.Run();
    } catch (const std::bad_alloc&) {
        job.thrown = ENOMEM;
    } catch (...) {
        job.thrown = ECANCELED;
    }
}

struct PlacementJob : ExportPictureWork::Job {
    FilePlacement placement;
    void Run() override { writes.emplace_back(placement.target, PlaceFileNow(placement)); }
    std::vector<std::string> Targets() const override { return {placement.target}; }
    uint64_t Bound() const override
    {
        return Copies() ? FileSizeOf(placement.source) : ConvertedPictureBound(placement.source, placement.convertTo);
    }
    bool Copies() const override { return placement.convertFrom < 0; }
};

struct AlbumPictureJob : ExportPictureWork::Job {
    std::string picture;
    std::string destination;
    int limitX = 0;
    int limitY = 0;
    void Run() override { writes.emplace_back(destination, ShrinkAlbumPicture(picture, destination, limitX, limitY)); }
    std::vector<std::string> Targets() const override { return {destination}; }
    // Shrunk in its own format, or copied as it is.
    uint64_t Bound() const override
    {
        const uint64_t copy = FileSizeOf(picture);
        int format = -1;
        if (limitX <= 0 || limitY <= 0 || !ImageFormatFromExtension(NormalizeSeparators(picture), &format))
            return copy;
        const QSize full = PicturePixelSize(picture);
        if (!full.isValid())
            return copy;
        const PictureSize shrunk = AlbumPictureSize(full.width(), full.height(), limitX, limitY);
        return std::max(copy, EncodedPictureBound(QSize(shrunk.cx, shrunk.cy), format));
    }
    bool Copies() const override { return limitX <= 0 || limitY <= 0; }
};

// A title picture is drawn by whichever thread claims it first: a worker that reaches it in the
// queue, or the user-interface thread, which draws the titles no worker has started while it
// would otherwise only wait.
struct TitleJob : ExportPictureWork::Job {
    std::string caption;
    std::string description;
    std::string destination;
    QSize size;
    std::atomic<bool> claimed{false};
    void Run() override
    {
        if (!claimed.exchange(true))
            writes.emplace_back(destination, RenderTextImageAt(caption, description, destination, size));
    }
    std::vector<std::string> Targets() const override { return {destination}; }
    uint64_t Bound() const override { return EncodedPictureBound(size.expandedTo(QSize(1, 1)), IMGFMT_JPG); }
};

} // namespace

// A picture link of the web export: its conversion when this link places the picture, its
// thumbnail and its shown size, from one decode.
struct ExportPictureWork::WebPictureJob : ExportPictureWork::Job {
    ThumbnailPlan thumbnail;
    bool converts = false;
    FilePlacement conversion;
    int limitX = 0; // the export limit, 0 for none
    int limitY = 0;
    ThumbnailResult thumbnailResult;
    bool thumbnailTried = false;
    PictureSize shown;

    void Run() override
    {
        KitImage whole;
        bool decoded = false;
        if (converts) {
            decoded = LoadForConversion(conversion, whole);
            writes.emplace_back(conversion.target, !decoded && RefusedForSize(whole)
                                                       ? TooLargeResult(conversion.source)
                                                       : ConvertLoadedPicture(decoded ? &whole : nullptr, conversion));
        }
        const bool kitRead = converts && conversion.convertFrom != IMGFMT_ICO && conversion.convertFrom != IMGFMT_EMF;
        thumbnailResult = MakeThumbnailFile(thumbnail, decoded ? &whole : nullptr, kitRead);
        thumbnailTried = true;
        writes.emplace_back(thumbnailResult.writtenPath, thumbnailResult.written);
        ShownPictureSize(thumbnail.source, thumbnailResult.sourceSize, limitX, limitY, shown);
    }
    uint64_t Bound() const override
    {
        // The conversion shares the thumbnail's source: its size is found once for both.
        const QSize full = converts || thumbnail.format >= 0 ? PicturePixelSize(thumbnail.path) : QSize();
        return (converts ? ConvertedPictureBound(conversion.source, conversion.convertTo, full) : 0) +
               ThumbnailBound(full);
    }
    // The thumbnail: a JPEG of the size MakeThumbnailFile makes, or the byte copy of a small JPEG
    // or GIF; a picture whose size (full) cannot be found counts at the largest.
    uint64_t ThumbnailBound(const QSize& full) const
    {
        if (thumbnail.format < 0)
            return 0;
        if (full.isValid() && (thumbnail.format == IMGFMT_ICO || thumbnail.format == IMGFMT_EMF))
            return EncodedPictureBound(full, IMGFMT_JPG);
        const bool sameType = thumbnail.format == IMGFMT_JPG || thumbnail.format == IMGFMT_GIF;
        const uint64_t copy = sameType ? FileSizeOf(thumbnail.path) : 0;
        const QSize largest(thumbnail.maxX, std::max(thumbnail.maxX, thumbnail.maxY));
        if (!full.isValid())
            return std::max(copy, EncodedPictureBound(largest, IMGFMT_JPG));
        const PictureSize made = ThumbnailSizeFor(full.width(), full.height(), thumbnail.maxX, thumbnail.maxY);
        if (made.cx == 0)
            return sameType ? copy : EncodedPictureBound(full, IMGFMT_JPG);
        return EncodedPictureBound(largest, IMGFMT_JPG); // whichever way up the decode turns it
    }
    // The thumbnail counts until it has been tried (a page without it shows the picture itself).
    std::vector<std::string> Targets() const override
    {
        std::vector<std::string> targets;
        if (converts)
            targets.push_back(conversion.target);
        if (!thumbnailTried)
            targets.push_back(thumbnail.jpegPath);
        return targets;
    }
};

ExportPictureWork::ExportPictureWork(CHtmlPageWriter* writer, int threads) : m_pool(threads), m_writer(writer)
{
    if (m_writer)
        m_writer->SetPlacer([this](const FilePlacement& placement) { Place(placement); });
}

ExportPictureWork::~ExportPictureWork()
{
    if (m_writer)
        m_writer->SetPlacer(nullptr);
    // The pool waits for its tasks before the jobs they run go.
    m_pool.WaitForAll();
}

void ExportPictureWork::Queue(std::unique_ptr<Job> job)
{
    Job* raw = job.get();
    m_jobs.push_back(std::move(job));
    if (m_holding)
        m_held.push_back(raw);
    else
        Start(raw);
}

void ExportPictureWork::Start(Job* job)
{
    m_pool.Run([job] {
        RunJob(*job);
        job->done.store(true, std::memory_order_release);
    });
}

void ExportPictureWork::Release()
{
    m_holding = false;
    for (Job* job : m_held)
        Start(job);
    m_held.clear();
    m_held.shrink_to_fit();
}

void ExportPictureWork::AddToEstimate(ExportEstimate& estimate) const
{
    for (const auto& job : m_jobs)
        (job->Copies() ? estimate.copies : estimate.pictures) += job->Bound();
}

void ExportPictureWork::StartWritingWalk()
{
    m_planning = false;
    m_nextPicture = 0;
}

const ThumbnailPlan& ExportPictureWork::BeginPicture(const std::string& url, const std::string& exportFolder)
{
    m_open = std::make_unique<WebPictureJob>();
    // A number whose name a linked file in the thumbnail folder holds is skipped: that file is
    // read where it stands.
    do
        m_open->thumbnail = PlanExportThumbnail(url, exportFolder);
    while (m_writer && m_writer->LinkedFiles().HoldsNumberName("files/thumbnail",
                                                               "thumbnail" + std::to_string(m_open->thumbnail.number)));
    if (theEnvSetting.HasExportLimit()) {
        m_open->limitX = theEnvSetting.m_nExportMaxX;
        m_open->limitY = theEnvSetting.m_nExportMaxY;
    }
    return m_open->thumbnail;
}

void ExportPictureWork::EndPicture()
{
    // A picture that could not be found or read is not read for its thumbnail either.
    if (m_writer && m_writer->IsUnread(m_open->thumbnail.path))
        m_open->thumbnail.format = -1;
    m_pictures.push_back(m_open.get());
    Queue(std::move(m_open));
}

WebPictureResult ExportPictureWork::TakePicture()
{
    WebPictureResult result;
    // Both walks visit the same links, so every picture of the second was planned in the first.
    if (m_nextPicture >= m_pictures.size())
        return result;
    const WebPictureJob& job = *m_pictures[m_nextPicture++];
    m_pool.WaitUntil([&job] { return job.done.load(std::memory_order_acquire); });
    result.thumbnailMade = job.thumbnailResult.made;
    // The picture's own address was named by the first walk, so this reserves nothing new.
    result.thumbnailLink =
        job.thumbnailResult.made ? job.thumbnailResult.link : m_writer->ExportUrlOf(job.thumbnail.path);
    result.shownSize = job.shown;
    return result;
}

void ExportPictureWork::Place(const FilePlacement& placement)
{
    // The open picture's own conversion shares its decode.
    if (m_open && !m_open->converts && placement.convertFrom >= 0 && placement.source == m_open->thumbnail.path) {
        m_open->converts = true;
        m_open->conversion = placement;
        m_open->source = placement.source;
        m_open->sourceTarget = placement.target;
        return;
    }
    auto job = std::make_unique<PlacementJob>();
    job->placement = placement;
    job->source = placement.source;
    job->sourceTarget = placement.target;
    Queue(std::move(job));
}

void ExportPictureWork::ShrinkForAlbum(const std::string& source, const std::string& destination)
{
    auto job = std::make_unique<AlbumPictureJob>();
    job->picture = source;
    job->destination = destination;
    job->source = source;
    job->sourceTarget = destination;
    if (theEnvSetting.HasExportLimit()) {
        job->limitX = theEnvSetting.m_nExportMaxX;
        job->limitY = theEnvSetting.m_nExportMaxY;
    }
    Queue(std::move(job));
}

void ExportPictureWork::RenderTitle(const std::string& caption, const std::string& description,
                                    const std::string& destination)
{
    if (!m_titleSize.isValid())
        m_titleSize = TitlePictureSize();
    auto job = std::make_unique<TitleJob>();
    job->caption = caption;
    job->description = description;
    job->destination = destination;
    job->size = m_titleSize;
    m_titles.push_back(job.get());
    Queue(std::move(job));
}

void ExportPictureWork::DrawUnclaimedTitles()
{
    for (Job* job : m_titles)
        RunJob(*job);
    m_titles.clear();
}

void ExportPictureWork::Finish(ExportWriteLog* log)
{
    DrawUnclaimedTitles();
    m_pool.WaitForAll();
    if (!log)
        return;
    // In queue order, so the first failure named is the same with any number of threads.
    for (const auto& job : m_jobs) {
        for (const auto& [path, result] : job->writes) {
            log->Note(path, result);
            if (result.status == OutputResult::Status::Skipped && path == job->sourceTarget)
                log->NoteUnread(NormalizeSeparators(job->source), result.error);
        }
        if (job->thrown == 0)
            continue;
        OutputResult failed;
        failed.status = OutputResult::Status::WriteFailed;
        failed.error = job->thrown;
        for (const std::string& target : job->Targets()) {
            const bool noted = std::any_of(job->writes.begin(), job->writes.end(),
                                           [&](const auto& write) { return write.first == target; });
            if (!noted)
                log->Note(target, failed);
        }
    }
}
