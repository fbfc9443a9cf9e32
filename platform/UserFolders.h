// Where the programs write and where their file dialogs start: the user's Pictures folder (XDG),
// never the program's own folder.
// The open album's path is process-wide; set it from the UI thread.
#pragma once

#include <string>

// The user's Pictures folder when it exists, else the home folder.
std::string UserPicturesFolder();

// The export proposal when the album names none: "<Pictures folder>/Export".
std::string DefaultExportFolder();

// The album file in use (empty: none); file dialogs start in its folder.
void SetOpenAlbumPath(const std::string& path);

// A folder the user typed, made absolute: a leading "~" or "~/" is the home folder; another
// relative one is taken from the open album's folder, else from the Pictures folder. An absolute
// or empty one stays as it is.
std::string ResolveUserFolder(const std::string& folder);

// Where a file dialog starts for a given folder or file name: a path with a folder stays as it
// is; a bare name (or nothing) goes into the open album's folder, else the Pictures folder. Never
// the process's working directory.
std::string DialogStartPath(const std::string& given = std::string());
