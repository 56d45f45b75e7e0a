// Helpers shared by the show sync tests: the console's sync messages, valid and damaged images, and
// filling the mirror's scene cache, library catalogue, scene slots and user library slots.
#pragma once

#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "NVData.h"
#include "SceneManagerRecipient.h"
#include "ShowSyncFormat.h"
#include "TestLibraryImage.h"

#include <QByteArray>
#include <QMutexLocker>

#include <cstring>

namespace ShowSyncTesting {

// The console's parameter message of destination 5: result in byte 5, an image after byte 6.
inline cCMNetMessage SyncMessage(UBYTE param, UBYTE result = 0, const QByteArray& payload = {})
{
    QByteArray bytes;
    bytes.append(char(ShowSync::kDest)).append(char(ShowSync::kDest)).append(char(param));
    bytes.append(char(0)).append(char(0)).append(char(result)).append(char(0));
    bytes.append(payload);
    return cCMNetMessage(bytes.constData(), uint32_t(bytes.size()), MV_MT_PARAM, !payload.isEmpty());
}

inline QByteArray SceneImage(const char* name)
{
    cNVData record;
    record.InitialiseEmptyRecord();
    record.SetName(name);
    record.SerialiseScene();
    QByteArray image(qsizetype(NVImage::kImageSize), char(0));
    record.CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

// One byte inside the checked range flipped.
inline QByteArray Damaged(QByteArray image)
{
    image[1000] = char(image[1000] ^ 0x5A);
    return image;
}

inline cSceneManagerRecipient* Scenes(cCMNet2System* system)
{
    return static_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
}

inline cLibraryManagerRecipient* Libraries(cCMNet2System* system)
{
    return static_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
}

// The console's scene cache marks these scenes as stored, with names "Scene <index>".
inline void MarkConsoleScenes(cCMNet2System* system, std::initializer_list<int> indexes)
{
    QMutexLocker lock(&system->DataLock());
    for (int index : indexes) {
        UBYTE entry[1 + sSceneCache::kNameSize] = {sSceneCache::kStored};
        std::snprintf(reinterpret_cast<char*>(entry + 1), sSceneCache::kNameSize, "Scene %d", index);
        Scenes(system)->UpdateSceneCacheEntry(entry, std::size_t(index));
    }
}

// The console's user-library catalogue lists these libraries, named "Lib <index>".
inline cCMNetMessage LibraryCatalogue(std::initializer_list<int> indexes)
{
    using R = cLibraryManagerRecipient;
    QByteArray bytes(qsizetype(R::kPayloadOffset + R::kUserSlots * R::kWireEntrySize), char(0));
    bytes[0] = char(DEST_LIBRARYMANAGER);
    bytes[1] = char(DEST_LIBRARYMANAGER);
    bytes[2] = char(PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY);
    for (int index : indexes) {
        char* wire = bytes.data() + R::kPayloadOffset + qsizetype(index) * R::kWireEntrySize;
        wire[R::kWireValid] = 1;
        wire[R::kWireType] = char(LIB_GATE);
        std::snprintf(wire + R::kWireName, LibImage::kNameLength, "Lib %d", index);
    }
    return cCMNetMessage(bytes.constData(), uint32_t(bytes.size()), MV_MT_PARAM, true);
}

// Stores valid scenes into the local slots.
inline void StoreLocalScenes(cCMNet2System* system, std::initializer_list<int> indexes)
{
    QMutexLocker lock(&system->DataLock());
    for (int index : indexes) {
        const QByteArray image = SceneImage(QByteArray("Local ").append(QByteArray::number(index)).constData());
        Scenes(system)
            ->GetScene(std::size_t(index))
            ->LoadImage(reinterpret_cast<const UBYTE*>(image.constData()), true);
    }
}

inline void StoreLocalLibraries(cCMNet2System* system, std::initializer_list<int> indexes)
{
    QMutexLocker lock(&system->DataLock());
    for (int index : indexes) {
        const QByteArray image = LibraryImage(QByteArray("UserLib ").append(QByteArray::number(index)).constData());
        Libraries(system)->CopyUserLibraryFromBuffer(reinterpret_cast<const UBYTE*>(image.constData()),
                                                     std::size_t(index), true);
    }
}

} // namespace ShowSyncTesting
