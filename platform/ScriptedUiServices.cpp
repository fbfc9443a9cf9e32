/*
 * Answers UI requests without showing anything: a request is appended to one shared log, then
 * answered from the front of the queue for its own kind through next(). Because the queues are
 * separate, answers must be in order within a kind but not between kinds, while the log keeps the
 * overall order. A beep is logged without an answer, and wait-cursor calls only move counters. An
 * answer has to be queued before the call that consumes it.
 */
#include "platform/ScriptedUiServices.h"

#include "platform/WinConstants.h"

template <typename T>
T ScriptedUiServices::next(std::deque<T>& answers, T fallback)
{
    // An empty queue is not an error: the caller's fallback is returned and the count rises, so a
    // test can detect questions it did not script.
    if (answers.empty()) {
        ++m_unscripted;
        return fallback;
    }
    T value = std::move(answers.front());
    answers.pop_front();
    return value;
}

std::vector<ScriptedUiServices::Request> ScriptedUiServices::requestsOf(Kind kind) const
{
    std::vector<Request> out;
    for (const Request& r : m_requests) {
        if (r.kind == kind)
            out.push_back(r);
    }
    return out;
}

void ScriptedUiServices::clear()
{
    m_requests.clear();
    m_messageBoxAnswers.clear();
    m_folderAnswers.clear();
    m_openAnswers.clear();
    m_saveAnswers.clear();
    m_exportAnswers.clear();
    m_shellAnswers.clear();
    m_startAnswers.clear();
    // The wait depth is reset too, so if a wait cursor is still open here, its later
    // endWaitCursor() takes the depth to -1.
    m_unscripted = 0;
    m_waitDepth = 0;
    m_waitCount = 0;
}

int ScriptedUiServices::messageBox(const std::string& text, const std::string& title, unsigned type)
{
    Request r{Kind::MessageBox};
    r.text = text;
    r.title = title;
    r.type = type;
    m_requests.push_back(r);
    int fallback = IDCANCEL;
    // Only the button-set bits select the fallback, so MB_YESNO combined with an icon flag still
    // gives IDNO. Sets without a case, such as MB_YESNOCANCEL, keep IDCANCEL.
    switch (type & MB_TYPEMASK) {
    case MB_OK: fallback = IDOK; break;
    case MB_YESNO: fallback = IDNO; break;
    case MB_ABORTRETRYIGNORE: fallback = IDABORT; break;
    default: break;
    }
    return next(m_messageBoxAnswers, fallback);
}

std::string ScriptedUiServices::browseForFolder(const std::string& title, const std::string& startFolder)
{
    Request r{Kind::BrowseForFolder};
    r.text = title;
    r.folder = startFolder;
    m_requests.push_back(r);
    return next(m_folderAnswers, std::string());
}

std::vector<std::string> ScriptedUiServices::openFileNames(const std::string& title, const std::string& folder,
                                                           const std::string& filter, bool multiple,
                                                           const std::string& defaultExtension)
{
    Request r{Kind::OpenFile};
    r.text = title;
    r.folder = folder;
    r.filter = filter;
    r.multiple = multiple;
    r.extension = defaultExtension;
    m_requests.push_back(r);
    return next(m_openAnswers, std::vector<std::string>());
}

std::string ScriptedUiServices::saveFileName(const std::string& title, const std::string& suggested,
                                             const std::string& filter, const std::string& defaultExtension)
{
    Request r{Kind::SaveFile};
    r.text = title;
    r.folder = suggested;
    r.filter = filter;
    r.extension = defaultExtension;
    m_requests.push_back(r);
    return next(m_saveAnswers, std::string());
}

bool ScriptedUiServices::askExportFolder(std::string& folder)
{
    Request r{Kind::ExportFolder};
    // Copied before the answer is applied, so the log holds the proposed folder, not the chosen
    // one. Declining leaves the caller's string unchanged.
    r.folder = folder;
    m_requests.push_back(r);
    ExportAnswer a = next(m_exportAnswers, ExportAnswer{false, std::string()});
    if (a.accept)
        folder = a.folder;
    return a.accept;
}

bool ScriptedUiServices::shellOpen(const std::string& target)
{
    Request r{Kind::ShellOpen};
    r.text = target;
    m_requests.push_back(r);
    return next(m_shellAnswers, false);
}

bool ScriptedUiServices::startProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    Request r{Kind::StartProgram};
    r.text = program;
    r.arguments = arguments;
    m_requests.push_back(r);
    return next(m_startAnswers, false);
}

void ScriptedUiServices::beginWaitCursor()
{
    ++m_waitDepth;
    ++m_waitCount;
}

void ScriptedUiServices::endWaitCursor()
{
    // There is no lower bound: an end without a begin shows as a negative depth.
    --m_waitDepth;
}

void ScriptedUiServices::beep()
{
    m_requests.push_back(Request{Kind::Beep});
}
