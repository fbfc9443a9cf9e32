#include "editor/frame/TessavoDoc.h"

#include <QFile>
#include <QFileInfo>

#include "editor/frame/MainFrame.h"
#include "model/Album.h"
#include "platform/AppMessageBox.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/UserFolders.h"
#include "platform/WinConstants.h"
#include "resources/ResourceIds.h"

std::string CTessavoDoc::TemplateField(int index)
{
    const std::string text = LoadResString(IDR_MAINFRAME);
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return std::string();
        ++start;
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string CTessavoDoc::FileFilter()
{
    const std::string ext = TemplateField(4);
    return TemplateField(3) + "|*" + ext + "||";
}

bool CTessavoDoc::IsModified() const
{
    return m_pFrame->GetAlbum().IsModified();
}

void CTessavoDoc::SetPathName(const std::string& path)
{
    m_strPathName = path;
    SetOpenAlbumPath(path);
    m_strTitle = path.empty() ? LoadResString(IDS_UNTITLED)
                              : QFileInfo(QString::fromLocal8Bit(path)).fileName().toLocal8Bit().toStdString();
    m_pFrame->UpdateFrameTitle();
}

bool CTessavoDoc::OnNewDocument()
{
    m_pFrame->ResetAlbum();
    return true;
}

bool CTessavoDoc::CanOpenFile(const std::string& path)
{
    QFile file(QString::fromLocal8Bit(path));
    return QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly);
}

// Checks that the file opens; the album itself is read by the frame (OpenDocumentFile).
bool CTessavoDoc::OnOpenDocument(const std::string& path)
{
    // A file that does not open changes nothing. The text is shared with other files and
    // translated as it stands, so the file's path follows it on a line of its own.
    if (!CanOpenFile(path)) {
        AppMessageBox(LoadResString(IDS_CANNOT_OPEN_FILE) + "\n" + PathForMessage(path), MB_OK);
        return false;
    }
    return true;
}

// The album writer saves atomically, so the file is not created or emptied beforehand; a
// failed save keeps the album modified and the old file as it was.
bool CTessavoDoc::OnSaveDocument(const std::string& path)
{
    return m_pFrame->SaveAlbum(path);
}

void CTessavoDoc::OnCloseDocument()
{
    if (!m_pFrame->IsClosing()) {
        m_pFrame->ResetAlbum();
        SetPathName(std::string());
    }
}

bool CTessavoDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
    std::string prompt = LoadResString(IDS_ASK_TO_SAVE);
    const std::size_t at = prompt.find("%1");
    if (at != std::string::npos)
        prompt.replace(at, 2, name);
    switch (AppMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDYES:
        return DoSave(m_strPathName);
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CTessavoDoc::OnFileNew()
{
    m_pFrame->EndLabelEdits();
    if (!SaveModified())
        return;
    if (OnNewDocument())
        SetPathName(std::string());
}

void CTessavoDoc::OnFileOpen()
{
    m_pFrame->EndLabelEdits();
    const std::vector<std::string> files = uiServices().openFileNames(std::string(), std::string(), FileFilter(), false);
    if (files.empty() || files.front().empty())
        return;
    OpenDocumentFile(files.front());
}

bool CTessavoDoc::OpenDocumentFile(const std::string& name, bool askToSave)
{
    // A relative name (from the command line) is taken from the current folder once, so the
    // title, the recent list and later saves do not depend on where the program runs next.
    const std::string path =
        name.empty() ? name : QFileInfo(QString::fromLocal8Bit(name)).absoluteFilePath().toLocal8Bit().toStdString();
    if (askToSave && !SaveModified())
        return false;
    if (!OnOpenDocument(path))
        return false;
    // An album that could not be read leaves a new album behind: it must not be saved over
    // the file it failed to read, so the document is untitled then.
    const bool loaded = m_pFrame->OpenAlbum(path);
    SetPathName(loaded ? path : std::string());
    return true;
}

bool CTessavoDoc::OnFileSave()
{
    m_pFrame->EndLabelEdits();
    return DoSave(m_strPathName);
}

bool CTessavoDoc::OnFileSaveAs()
{
    m_pFrame->EndLabelEdits();
    return DoSave(std::string());
}

bool CTessavoDoc::DoSave(const std::string& path, bool replace)
{
    std::string target = path;
    if (target.empty()) {
        const std::string suggested = m_strPathName.empty() ? m_strTitle : m_strPathName;
        std::string ext = TemplateField(4);
        if (!ext.empty() && ext.front() == '.')
            ext.erase(0, 1);
        target = uiServices().saveFileName(std::string(), suggested, FileFilter(), ext);
        if (target.empty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    if (replace)
        SetPathName(target);
    return true;
}
