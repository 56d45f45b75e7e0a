// Where the firmware images a console can be updated from are found. The handshake asks it whether an
// update can be offered; the update driver opens the image from it.
#pragma once

#include "KXTypes.h"

#include <QString>

class cOTAImageFolder
{
public:
    // The folder, ending in "/"; ":/" (the resources) unless changed. Any thread.
    static void SetFolder(const QString& folder);
    static QString Folder();
    // The image's file name for a model; empty for a model that cannot be updated.
    static QString NameForBox(UBYTE boxID);
    // Whether an image for the model is there to send: only then can an update be offered. Any thread.
    static bool HasImageFor(UBYTE boxID);
};
