/*
 * Times work with a steady clock and reads memory from the kernel's high-water mark, which does
 * not fall when memory is freed. A memory figure therefore comes from a child process: the parent
 * starts it, a probe function there does the work and prints its peak, and the exit code tells the
 * parent whether the number counts.
 */
#include "ExportMeasure.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <QProcess>
#include <QString>

#include "HeadlessExport.h"
#include "imagekit/KitImage.h"
#include "model/EnvSetting.h"

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakKiB()
{
    constexpr const char* kKey = "VmHWM:";
    std::ifstream status("/proc/self/status");
    std::string line;
    // From "VmHWM:   20480 kB" this returns 20480: atol skips the blanks and stops at the unit.
    while (std::getline(status, line))
        if (line.rfind(kKey, 0) == 0)
            return std::atol(line.c_str() + std::strlen(kKey));
    return -1;
}

long ProbePeakKiB(const char* program, const QStringList& arguments)
{
    QProcess probe;
    // The child inherits this environment, so a TESSAVO_THREADS set beforehand reaches it.
    probe.start(QString::fromLocal8Bit(program), arguments);
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0)
        return -1;
    // The probe must print nothing before its number, or atol yields 0.
    return std::atol(probe.readAllStandardOutput().constData());
}

long ProbeExportPeakKiB(const char* program, const std::string& kind, const std::string& album,
                        const std::string& out)
{
    return ProbePeakKiB(program, {"--probe", QString::fromStdString(kind), QString::fromStdString(album),
                                  QString::fromStdString(out)});
}

int ExportProbe(const std::string& kind, const std::string& album, const std::string& out, int limitX, int limitY)
{
    const bool web = kind == "web";
    // A web export ignores both limits, so callers may pass 0.
    if (!web) {
        theEnvSetting.m_nExportMaxX = limitX;
        theEnvSetting.m_nExportMaxY = limitY;
    }
    const bool ok =
        RunHeadlessExport(album, out, web ? HeadlessExportKind::WebPages : HeadlessExportKind::PhotoAlbum).exported;
    std::printf("%ld\n", PeakKiB());
    return ok ? 0 : 1;
}

int DecodeProbe(const std::string& path)
{
    KitImage picture;
    const bool ok = picture.Load(path);
    std::printf("%ld\n", PeakKiB());
    return ok ? 0 : 1;
}
