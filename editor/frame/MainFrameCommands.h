// Command ids of the editor's menus, tool bars and accelerators, as the resources number them.
#pragma once

namespace cmd {
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
constexpr unsigned ID_RECENT_FILE1 = 283;
constexpr unsigned ID_RECENT_FILE4 = 286;
constexpr unsigned ID_NEW_FOLDER = 145;
constexpr unsigned ID_NEW_LINK = 146;
constexpr unsigned ID_DELETE = 147;
constexpr unsigned ID_MOVE_UP = 149;
constexpr unsigned ID_MOVE_DOWN = 150;
constexpr unsigned ID_PREVIEW_WEB_PAGES = 152;
constexpr unsigned ID_EXPORT_WEB_PAGES = 153;
constexpr unsigned ID_IMPORT_FOLDER = 158;
constexpr unsigned ID_IMPORT_FILES = 175;
constexpr unsigned ID_LAYOUT_PROPERTIES = 176;
constexpr unsigned ID_WEBSITE_PROPERTIES = 179;
constexpr unsigned ID_HELP_CONTENTS = 312;
constexpr unsigned ID_TIP_OF_THE_DAY = 333;
constexpr unsigned ID_VIEW_ALBUM_EXPLORER = 349;
constexpr unsigned ID_VIEW_FILE_EXPLORER = 350;
constexpr unsigned ID_VIEW_PROPERTY_PANE = 351;
constexpr unsigned ID_VIEW_LARGE_ICONS = 352;
constexpr unsigned ID_VIEW_SMALL_ICONS = 353;
constexpr unsigned ID_VIEW_DETAILS = 354;
constexpr unsigned ID_VIEW_THUMBNAILS = 355;
constexpr unsigned ID_VIEW_LIST = 356;
constexpr unsigned ID_HOME_PAGE = 357;
constexpr unsigned ID_CONVERT_IMAGES = 358;
constexpr unsigned ID_REFRESH = 382;
constexpr unsigned ID_VIEW_TOOLBAR = 443;
constexpr unsigned ID_EXPORT_PHOTO_ALBUM = 445;
constexpr unsigned ID_PREVIEW_PHOTO_ALBUM = 446;
constexpr unsigned ID_ENVIRONMENT = 451;
}  // namespace cmd
