// The album document: holds no album data. It runs New, Open, Save, Save As and the close as a
// single-document program does (the save question, the file dialogs, the title) and hands
// each to the main frame, which resets, loads or writes the album. Owned by the application;
// GUI thread only.
#pragma once

#include <string>

class CMainFrame;

class CTessavoDoc {
public:
    explicit CTessavoDoc(CMainFrame* frame) : m_pFrame(frame) {}

    // Overrides of the document's framework steps.
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // A close that does not end the program only starts a new album.
    void OnCloseDocument();

    // Framework commands: New, Open (with and without a dialog), Save, Save As.
    void OnFileNew();
    void OnFileOpen();
    // False when the user cancelled the save question or the file does not open; an album
    // file that opens but cannot be read still counts as opened (a new album is left). A
    // relative name is made absolute first. Without askToSave the caller has already asked
    // about the open album's changes.
    bool OpenDocumentFile(const std::string& name, bool askToSave = true);
    bool OnFileSave();
    bool OnFileSaveAs();
    // Asks "Save changes to %1?" for a modified album; false when the user cancelled or the
    // save failed.
    bool SaveModified();
    // Save under path, or under a name asked for when path is empty.
    bool DoSave(const std::string& path, bool replace = true);

    bool IsModified() const;
    const std::string& GetPathName() const { return m_strPathName; }
    const std::string& GetTitle() const { return m_strTitle; }
    // Sets the path and the title (the file's name); an empty path gives "Untitled".
    void SetPathName(const std::string& path);

    // True when path is a file that can be opened for reading.
    static bool CanOpenFile(const std::string& path);

    // Fields of the document template string (101): 0 window title, 3 filter name, 4 extension.
    static std::string TemplateField(int index);
    // The file dialogs' filter: "Pavrel Files (*.www)|*.www||".
    static std::string FileFilter();

private:
    CMainFrame* m_pFrame;
    std::string m_strPathName;
    std::string m_strTitle;
};
