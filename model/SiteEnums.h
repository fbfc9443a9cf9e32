// Enumerations of the album records. Their numbers are stored in album files ("posstyle",
// "lnkstyle") and must not change.
#pragma once

enum SiteItemKind : int {
    SIK_NONE = 0,
    SIK_FOLDER = 1,
    SIK_LINK = 2,
};

enum ClipboardMode : int {
    CLIP_COPY = 0, // a paste keeps the sources
    CLIP_CUT = 1,  // a paste removes the sources
};

// String-table texts 512..515 name these in the property pane.
enum PositionStyle : int {
    POS_IMAGE_LEFT = 0,
    POS_IMAGE_RIGHT = 1,
    POS_IMAGE_TOP = 2,
    POS_IMAGE_BOTTOM = 3,
};

// String-table texts 516..518.
enum LinkStyle : int {
    LNK_TEXT = 0,
    LNK_IMAGE = 1,
    LNK_BOTH = 2,
};
