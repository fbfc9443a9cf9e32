// The editor's application object: picks the language module, makes the main frame and the
// album document, processes the command line, and frees the module at the end. One instance
// in main(); GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CForeignDropFilter;
class CMainFrame;
class CPlainTextFilter;
class CTessavoDoc;

class CEditorApp {
public:
    CEditorApp();
    ~CEditorApp();

    // Start-up; arguments are the command line without the program name. False ends the
    // program (a frame that could not be built, or an album named on the command line that
    // does not open).
    bool InitInstance(const std::vector<std::string>& arguments);
    // Frees the language module when one was loaded; returns the exit code.
    int ExitInstance(int code);

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CTessavoDoc* Document() const { return m_doc.get(); }
    bool HasLanguageModule() const { return m_hLangModule; }

private:
    bool m_hLangModule = false;
    // Installed on the application for the program's run: drops from other programs, plain texts.
    std::unique_ptr<CForeignDropFilter> m_dropFilter;
    std::unique_ptr<CPlainTextFilter> m_textFilter;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CTessavoDoc> m_doc;
};
