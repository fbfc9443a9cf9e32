// Path helpers: the program folder, separators, "inside a folder", sorted listings, file copy.
// Paths are byte strings in the locale's encoding; "/" separates. A path from an old album holds
// no "/" and separates with "\"; in any other path "\" is an ordinary character of a name, as a
// Linux file name may hold it. Comparisons are case-sensitive.
// Free functions; ProgramFolder's override is process-wide (set it before threads start).
#pragma once

#include <string>
#include <vector>

// Folder of the running program, without a trailing "/" (the data folders button/, lang/,
// doc/, help/ sit in it).
std::string ProgramFolder();
// Fixes the folder ProgramFolder() gives (tests); an empty text goes back to the real one.
void SetProgramFolderOverride(const std::string& folder);

// The path with "/" as its separator: in a path from an old album (one without "/") every "\"
// becomes "/"; any other path comes back as it is.
std::string NormalizeSeparators(const std::string& path);

// Where the last component of path starts: after its last separator (see NormalizeSeparators).
std::size_t FileNameStart(const std::string& path);

// True when path lies strictly inside folder: folder's components are a proper leading part of
// path's components ("/a/Export2/x" is not inside "/a/Export"; the folder itself is not inside).
// Both are taken lexically: separators normalised, "." and empty components dropped, ".." folded.
bool IsPathInside(const std::string& path, const std::string& folder);

// The last component of a path; empty for "." and "..", so a name taken from a resource or an
// album cannot climb out of the folder it is joined to.
std::string FileNamePart(const std::string& path);

// A data file of the program: FileNamePart(name) in the folder `subfolder` of ProgramFolder(),
// so a name from a language module cannot point elsewhere; empty when name has no file name.
std::string ProgramDataFile(const std::string& subfolder, const std::string& name);

// Longest file name, in bytes, that the file systems take.
constexpr std::size_t kMaxFileNameBytes = 255;

// name within kMaxFileNameBytes with insert placed before its extension (the text from its last
// "." on; a leading "." starts no extension): the part before the extension is cut as far as
// needed, never inside a UTF-8 character. An extension too long to leave room is cut with it.
std::string FitFileName(const std::string& name, const std::string& insert = {});

// A path as a message names it: unchanged up to kMessagePathBytes bytes; a longer one keeps its
// first and last kMessagePathEndBytes bytes around "...", never cut inside a UTF-8 character, so
// a path of any length gives a message that can be read (and both its folder and file show).
constexpr std::size_t kMessagePathEndBytes = 120;
constexpr std::size_t kMessagePathBytes = 2 * kMessagePathEndBytes + 16;
std::string PathForMessage(const std::string& path);

// The text lower-cased in Unicode (bytes in the locale's encoding), as generated names are made:
// the one key under which names are compared where letter case must not count (an export folder
// may lie on a disk that ignores it). A lower-cased name is its own key.
std::string FoldCase(const std::string& text);

// A generated file name: name lower-cased (FoldCase) and fitted (FitFileName), since
// lower-casing may make a name longer. The whole name, a "\\" in it included.
std::string LowerCaseName(const std::string& name);

// The path with its last component (the file name) made a generated name (LowerCaseName);
// folders are left as they are.
std::string LowerCaseFileName(const std::string& path);

// Copies a regular file over the target (CopyOutputFile: a symbolic link there is replaced, never
// followed). False when the source is not a regular file, the target is a folder, or the copy fails.
bool CopyFileOverwrite(const std::string& from, const std::string& to);

enum class ListKind { All, Files, Folders };
// Names in the folder (no "." or ".."), sorted by name case-insensitively (ties by bytes).
// Empty when the folder cannot be read.
std::vector<std::string> ListFolderSorted(const std::string& folder, ListKind kind = ListKind::All);

// An address of a page made from a path of names: every byte but the unreserved ones of the
// address syntax (letters, digits, "-", ".", "_", "~") and the "/" between names is written as
// "%XX", so any file name reaches its file. Names are bytes, UTF-8 in the locale the program
// runs in, so a non-ASCII name gives the UTF-8 percent forms that browsers send for it.
std::string EncodeAddressPath(const std::string& path);

// A web address as the user typed it, except that '"', "<" and ">" are percent-encoded so it
// cannot leave the attribute that holds it.
std::string EscapeTypedAddress(const std::string& address);

// Joins a folder and a name with one "/".
std::string JoinPath(const std::string& folder, const std::string& name);
