// Reading the image files of a show into state records: a scene file (one whole state image) and a
// library file (one library image). Below the scene and library managers, which list, write and keep
// these files, so that a reader alone needs no more than the state records.
#pragma once

#include <QByteArray>
#include <QString>

class cLibrary;
class cNVData;

class cImageFileReader
{
public:
    static constexpr int kSceneFileUnreadable = -2;
    static constexpr int kSceneFileRefused = -3;
    static constexpr int kSceneFileShort = -4;
    static constexpr qsizetype kLibraryFileSize = 2048;

    // Reads the state image at path into scene with the checksum test on. 0; kSceneFileUnreadable when
    // the file cannot be read; kSceneFileShort when it is shorter than an image; kSceneFileRefused when
    // the image fails its checks (the reason is the scene's error text). Every failure is logged and
    // leaves scene as it was.
    static int ReadScene(cNVData* scene, const QString& path);

    // The image of a library file, exactly kLibraryFileSize bytes: false (logged) when the file cannot be
    // read or is shorter; of a longer file the first image, the rest logged as ignored.
    static bool ReadLibraryFile(QByteArray& bytes, const QString& path);
    // True when the file's image passed its checks and is now library, image kept; false (logged) when
    // the file cannot be read, is too short or its image is refused: library is then left as it was.
    static bool ReadLibrary(cLibrary* library, const QString& path);
};
