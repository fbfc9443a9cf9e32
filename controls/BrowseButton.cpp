/*
 * Asks for a path with a folder or file dialog, chosen by m_nMode, and keeps it in m_strPath.
 * Browse has BrowseByMode store the new path, then returns it both through its argument and as its
 * result, so the mode must be set first.
 */
#include "controls/BrowseButton.h"

#include <vector>

#include "platform/AppMessageBox.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "resources/ResourceIds.h"

CBrowseButton::CBrowseButton(QWidget* parent) : QPushButton(parent) {}

std::string CBrowseButton::Browse(std::string& out)
{
    BrowseByMode();
    out = m_strPath;
    return m_strPath;
}

void CBrowseButton::BrowseByMode()
{
    // The last result is replaced even when the user cancels.
    if (m_nMode == BROWSE_IMAGE || m_nMode == BROWSE_SOUND)
        m_strPath = BrowseFile();
    else
        m_strPath = BrowseFolder();
}

std::string CBrowseButton::BrowseFolder()
{
    return ::BrowseForFolder(LoadResString(IDS_SELECT_FOLDER));
}

std::string CBrowseButton::FilterForMode(int mode)
{
    // Each entry is a description and its patterns, separated by bars. Every mode other than sound
    // gets the image list.
    if (mode == BROWSE_SOUND)
        return "Wave Sound (*.wav)|*.wav|"
               "Midi Sequencer (*.mid)|*.mid|"
               "RealMedia (*.ram)|*.ram|"
               "RealMedia (*.ra)|*.ra|"
               "AIFF Sound (*.aif;*.aifc;*.aiff)|*.aif;*.aifc;*.aiff|"
               "AU Sound (*.au;*.snd)|*.au;*.snd|"
               "All Files (*.*)|*.*||";
    return "Gif Files (*.gif)|*.gif|"
           "JPG Files (*.jpg)|*.jpg|"
           "JPEG Files (*.jpeg)|*.jpeg|"
           "All Files (*.*)|*.*||";
}

std::string CBrowseButton::BrowseFile()
{
    const std::vector<std::string> files =
        uiServices().openFileNames(std::string(), std::string(), FilterForMode(m_nMode), false);
    // An empty selection becomes an empty path, which then replaces the stored one.
    return files.empty() ? std::string() : files.front();
}
