// Fixtures of the dialog tests: a settings store in a temporary folder, and a program folder
// that the test fills.
#pragma once

#include <fstream>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/Settings.h"

// Points the settings store at a file in a fresh temporary folder for the test's lifetime.
class TempSettingsStore {
public:
    TempSettingsStore() { Settings::SetStoreFileOverride(File()); }
    ~TempSettingsStore() { Settings::SetStoreFileOverride(std::string()); }
    std::string File() const { return m_dir.filePath(QStringLiteral("settings.reg")).toStdString(); }

private:
    QTemporaryDir m_dir;
};

// A temporary program folder for the test's lifetime.
class TempProgramFolder {
public:
    TempProgramFolder() { SetProgramFolderOverride(Path()); }
    ~TempProgramFolder() { SetProgramFolderOverride(std::string()); }
    std::string Path() const { return m_dir.path().toStdString(); }

    // Writes a file below the folder, making its sub-folders.
    std::string Write(const std::string& relative, const std::string& bytes) const
    {
        const std::string path = Path() + "/" + relative;
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    QTemporaryDir m_dir;
};
