// File name of the album viewer program, as it ships beside the editor and as each photo album
// carries it.
#pragma once

#ifdef _WIN32
inline constexpr char kViewerProgramName[] = "lumeno.exe";
#else
inline constexpr char kViewerProgramName[] = "lumeno";
#endif
