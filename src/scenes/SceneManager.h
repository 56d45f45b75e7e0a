// The scene manager: so far the reading of a scene file or a model data file into a state record.
#pragma once

#include <QString>

class cNVData;

class cSceneManager
{
public:
    static constexpr int kSceneFileUnreadable = -2;
    static constexpr int kSceneFileRefused = -3;

    // Reads the state image at path into scene with the checksum test on. 0; kSceneFileUnreadable when
    // the file cannot be read or is shorter than an image; kSceneFileRefused when the image fails its
    // checks (the reason is the scene's error text). Either failure is logged and leaves scene as it was.
    static int InitSceneFromPath(cNVData* scene, const QString& path);
    // The same for a model data file of the application resources.
    static int InitSceneFromResource(cNVData* scene, const QString& name);
};
