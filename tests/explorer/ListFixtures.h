// Files for the list and preview tests, made at test time.
#pragma once

#include <string>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

// Turns a Qt path into the 8-bit encoding used for file names, the form in which records and
// previews hold paths.
inline std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Replaces an existing file and returns the path even if it could not be opened. The size must fit
// an int.
inline std::string WriteBytes(const QString& folder, const QString& name, qint64 size, char fill = 'x')
{
    QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(static_cast<int>(size), fill));
    return Local(path);
}

// With a null format, Qt picks the encoder from the name's suffix. A failed save is not reported.
inline std::string WritePicture(const QString& folder, const QString& name, int width, int height,
                                QColor colour = Qt::red, const char* format = nullptr)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QString path = QDir(folder).filePath(name);
    image.save(path, format);
    return Local(path);
}
