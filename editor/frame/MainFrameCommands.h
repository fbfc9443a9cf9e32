// Command ids of the editor's menus, tool bars and accelerators, as the resources number them.
// A command with a prompt string has the string's id and name (resources/ResourceIds.h); the
// others are numbered here.
#pragma once

#include "resources/ResourceIds.h"

namespace cmd {
using ::ID_FILE_NEW;
using ::ID_FILE_OPEN;
using ::ID_FILE_CLOSE;
using ::ID_FILE_SAVE;
using ::ID_FILE_SAVE_AS;
using ::ID_APP_ABOUT;
using ::ID_APP_EXIT;
using ::ID_EDIT_COPY;
using ::ID_EDIT_CUT;
using ::ID_EDIT_PASTE;
using ::ID_NEXT_PANE;
using ::ID_PREV_PANE;
using ::ID_VIEW_STATUS_BAR;
constexpr unsigned ID_RECENT_FILE1 = 283;
constexpr unsigned ID_RECENT_FILE4 = 286;
using ::ID_NEW_FOLDER;
using ::ID_NEW_LINK;
using ::ID_DELETE;
using ::ID_MOVE_UP;
using ::ID_MOVE_DOWN;
using ::ID_PREVIEW_WEB_PAGES;
using ::ID_EXPORT_WEB_PAGES;
using ::ID_IMPORT_FOLDER;
using ::ID_IMPORT_FILES;
constexpr unsigned ID_LAYOUT_PROPERTIES = 176;
constexpr unsigned ID_WEBSITE_PROPERTIES = 179;
constexpr unsigned ID_HELP_CONTENTS = 312;
constexpr unsigned ID_TIP_OF_THE_DAY = 333;
constexpr unsigned ID_VIEW_ALBUM_EXPLORER = 349;
constexpr unsigned ID_VIEW_FILE_EXPLORER = 350;
constexpr unsigned ID_VIEW_PROPERTY_PANE = 351;
using ::ID_VIEW_LARGE_ICONS;
using ::ID_VIEW_SMALL_ICONS;
using ::ID_VIEW_DETAILS;
using ::ID_VIEW_THUMBNAILS;
using ::ID_VIEW_LIST;
using ::ID_HOME_PAGE;
using ::ID_CONVERT_IMAGES;
constexpr unsigned ID_REFRESH = 382;
using ::ID_VIEW_TOOLBAR;
using ::ID_EXPORT_PHOTO_ALBUM;
using ::ID_PREVIEW_PHOTO_ALBUM;
constexpr unsigned ID_ENVIRONMENT = 451;
}  // namespace cmd
