// Runs the headless export program (tools/WebExportDriver.cpp) as a process of its own, as the
// end-to-end tests of the build tree and of the installed tree do.
#pragma once

#include <csignal>
#include <string>

#include <sys/resource.h>

#include <QProcess>
#include <QString>
#include <QStringList>

// Exports the album at albumPath into folder (its photo album when photoAlbum); the exit code, or
// -1 when the program did not end by itself within two minutes. errors gets what it wrote to stderr.
// fileSizeLimit > 0: it runs under that file-size limit, as after "ulimit -f", with SIGXFSZ at its
// default action.
inline int RunExportDriver(const std::string& program, const std::string& albumPath, const std::string& folder,
                           bool photoAlbum, std::string& errors, long fileSizeLimit = 0)
{
    QStringList arguments = {QString::fromStdString(albumPath), QString::fromStdString(folder)};
    if (photoAlbum)
        arguments.prepend("--photo-album");
    QProcess process;
    if (fileSizeLimit > 0)
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
        });
    process.start(QString::fromStdString(program), arguments);
    if (!process.waitForFinished(120000))
        return -1;
    errors = process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
