// The "..." button that picks an image file, a sound file or a folder, by its mode. The owner
// sets the mode and calls Browse from its click handler. Owned by its parent; GUI thread only.
#pragma once

#include <string>

#include <QPushButton>

enum BrowseMode {
    BROWSE_FOLDER = 0,  // any value other than the two below
    BROWSE_IMAGE = 1,
    BROWSE_SOUND = 2,
};

class CBrowseButton : public QPushButton {
    Q_OBJECT

public:
    explicit CBrowseButton(QWidget* parent = nullptr);

    // Runs the picker of the mode; out and the result are the path, empty on Cancel.
    std::string Browse(std::string& out);
    void BrowseByMode();
    std::string BrowseFolder();
    std::string BrowseFile();

    // The file dialog's filter of a mode ("Desc|pattern|...||").
    static std::string FilterForMode(int mode);

    int m_nMode = BROWSE_IMAGE;
    std::string m_strPath;
};
