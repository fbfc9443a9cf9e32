// Resources by number: strings, icons, bitmaps and cursors of the current resource module.
// The current module is the language module when one was loaded at start, otherwise the
// program's built-in set (the editor's or the viewer's, chosen at start). There is no fall-back
// per resource: a language module that lacks a resource leaves it missing.
// Process-wide state; load the module at start, before windows are made. Lookups may come from
// any thread.
#pragma once

#include <initializer_list>
#include <string>

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The two programs number their resources separately.
enum class ResourceSet { Editor, Viewer };

// Chooses the built-in set (default: the editor's). Call once at program start.
void SelectBuiltinResources(ResourceSet set);
ResourceSet BuiltinResources();

// The string with this id (taken modulo 65536); the empty text when there is none.
std::string LoadResString(unsigned id);
QString LoadResQString(unsigned id);
// The string with this id, or fallback when the language module predates it, with each argument
// in place of the next "%s".
std::string LoadResMessage(unsigned id, const char* fallback, std::initializer_list<std::string> arguments = {});

// Pictures by number; a null icon, pixmap or the arrow cursor when the module has none.
QIcon LoadResIcon(int id);
QPixmap LoadResBitmap(int id);
QCursor LoadResCursor(int id);
// Resource path (":/...") of a picture resource of kind "icon", "bitmap" or "cursor", or empty.
QString ResourcePicturePath(const char* kind, int id);

// Language module: "<program folder>/lang/%04x.lan" for the user's language id, a data-only
// resource archive. 1028, 4100 and 5124 use the module of 3076.
unsigned short LanguageModuleId(unsigned short langId);
std::string LanguageModulePath(unsigned short langId);
// Loads the module at the path and makes it the current module; false (built-in set stays)
// when the file is missing or is not a resource archive.
bool LoadLanguageModule(const std::string& path);
// Start-up step: the user's language id (0 skips) -> module file -> load. True when loaded.
bool LoadUserLanguageModule();
// Releases a loaded module; the built-in set serves again. Does nothing when none is loaded.
void FreeLanguageModule();
bool IsLanguageModuleLoaded();
