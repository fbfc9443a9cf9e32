// Runs the headless export program (tools/WebExportDriver.cpp) as a process of its own, as the
// end-to-end tests of the build tree and of the installed tree do.
#pragma once

#include <string>

#include <QProcess>
#include <QString>
#include <QStringList>

// Exports the album at albumPath into folder (its photo album when photoAlbum); the exit code, or
// -1 when the program did not end by itself within two minutes. errors gets what it wrote to stderr.
inline int RunExportDriver(const std::string& program, const std::string& albumPath, const std::string& folder,
                           bool photoAlbum, std::string& errors)
{
    QStringList arguments = {QString::fromStdString(albumPath), QString::fromStdString(folder)};
    if (photoAlbum)
        arguments.prepend("--photo-album");
    QProcess process;
    process.start(QString::fromStdString(program), arguments);
    if (!process.waitForFinished(120000))
        return -1;
    errors = process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
