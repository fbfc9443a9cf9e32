// Measuring exports: the wall time of a piece of work, and the peak memory of an export in a
// process of its own (the benchmark runs itself again with arguments that make it a probe, and
// the probe prints its peak resident memory at its end). Benchmark code only; one thread.
#pragma once

#include <functional>
#include <string>

#include <QStringList>

// Seconds that work takes.
double Seconds(const std::function<void()>& work);

// The peak resident memory of this process so far (VmHWM), in KiB; -1 when it cannot be read.
long PeakKiB();

// Runs `program` with `arguments` and returns the number (KiB) it printed on its standard output;
// -1 when it failed.
long ProbePeakKiB(const char* program, const QStringList& arguments);

// The peak memory of one export in a fresh process: `program` run as
// "program --probe kind album out", which calls ExportProbe. -1 when it failed.
long ProbeExportPeakKiB(const char* program, const std::string& kind, const std::string& album,
                        const std::string& out);

// The probe's side of an export: the album's web export ("web") or its photo album
// ("photo-album", under the export limit limitX x limitY) into out, then PeakKiB() on standard
// output. 0 when the export ran to its end.
int ExportProbe(const std::string& kind, const std::string& album, const std::string& out, int limitX, int limitY);

// The baseline's probe: one picture decoded whole, then PeakKiB() on standard output. 0 when the
// picture was read.
int DecodeProbe(const std::string& path);
