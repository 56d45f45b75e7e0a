// The scene manager: so far the reading of a scene file or a model data file into a state record.
#pragma once

#include <QString>

class cNVData;

class cSceneManager
{
public:
    // Reads the state image at path into scene with the checksum test on. 0, or -2 when the file
    // cannot be read or is shorter than an image (logged, scene untouched). Whether the scene is
    // usable is its valid flag.
    static int InitSceneFromPath(cNVData* scene, const QString& path);
    // The same for a model data file of the application resources.
    static int InitSceneFromResource(cNVData* scene, const QString& name);
};
