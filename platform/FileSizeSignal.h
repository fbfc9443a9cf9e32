// How the programs meet the file-size limit (ulimit -f). Free function; call it once at the start
// of main, before any thread is started.
#pragma once

// Ignores SIGXFSZ, so that a write the limit stops fails with EFBIG and is reported as any failed
// write, instead of the signal ending the program with its unsaved work.
void IgnoreFileSizeSignal();
