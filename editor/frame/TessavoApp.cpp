#include "editor/frame/TessavoApp.h"

#include <QApplication>

#include "controls/ExportFolderDlg.h"
#include "editor/frame/ForeignDropFilter.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/PlainTextFilter.h"
#include "editor/frame/TessavoDoc.h"
#include "platform/Resources.h"

CEditorApp::CEditorApp() = default;

CEditorApp::~CEditorApp()
{
    m_frame.reset();
    m_doc.reset();
}

bool CEditorApp::InitInstance(const std::vector<std::string>& arguments)
{
    // Every resource from here on comes from the user's language module when it loads.
    m_hLangModule = LoadUserLanguageModule();
    InstallExportFolderDialog();
    // Before any window: they hold for every window of the run.
    m_dropFilter = std::make_unique<CForeignDropFilter>();
    m_textFilter = std::make_unique<CPlainTextFilter>();
    qApp->installEventFilter(m_dropFilter.get());
    qApp->installEventFilter(m_textFilter.get());

    m_frame = std::make_unique<CMainFrame>();
    m_doc = std::make_unique<CTessavoDoc>(m_frame.get());
    m_frame->SetDocument(m_doc.get());
    if (!m_frame->OnCreate())
        return false;

    // The first argument that is not a switch names an album to open.
    std::string album;
    for (const std::string& argument : arguments) {
        if (!argument.empty() && argument.front() != '-') {
            album = argument;
            break;
        }
    }
    if (album.empty()) {
        m_doc->OnNewDocument();
        m_doc->SetPathName(std::string());
    } else if (!m_doc->OpenDocumentFile(album)) {
        return false;
    }
    m_frame->show();
    return true;
}

int CEditorApp::ExitInstance(int code)
{
    m_frame.reset();
    if (m_hLangModule)
        FreeLanguageModule();
    m_hLangModule = false;
    return code;
}
