// Show sync of a console's show manager.
#include "SimulatedShowSync.h"

#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "FakeConsole.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "NVData.h"
#include "SceneManagerRecipient.h"
#include "ShowSyncFormat.h"

#include <QMutexLocker>

#include <memory>

namespace {

using namespace ShowSync;

quint16 Index16(const cCMNetMessage& request)
{
    return request.Word16At(ParamMsg::kChannel);
}

// The library pull reads its index as 32 bits where the pushes and the scene pull read 16, so the
// two helpers are not interchangeable. Reply still echoes just two of these bytes.
quint32 Index32(const cCMNetMessage& request)
{
    return request.Word32At(ParamMsg::kChannel);
}

// The reply to a request: its parameter's answer, the request's bytes 3 and 4, the result, then data.
QByteArray Reply(const cCMNetMessage& request, quint8 param, quint8 result, const QByteArray& data = {})
{
    // The head is the same for both frame kinds. Without data it goes out alone as a short frame,
    // which is how failed pulls are answered; with an image behind it, it becomes a long parameter
    // frame.
    const QByteArray head =
        WireBytes({kDest, kDest, param, request.At(ParamMsg::kChannel), request.At(ParamMsg::kMix), result, 0});
    return data.isEmpty() ? ShortFrame(head) : LongFrame(MV_MT_PARAM, head + data);
}

// Returns a copy of exactly `size` bytes after the header, or an empty array when the message is
// too short. Callers treat empty as a failed image, and surplus bytes are ignored.
QByteArray Payload(const cCMNetMessage& request, std::size_t size)
{
    if (request.GetLength() < kPayload + size)
        return {};
    return QByteArray(reinterpret_cast<const char*>(request.GetData() + kPayload), qsizetype(size));
}

// The cast relies on the recipient registered at this destination being the scene manager;
// static_cast does not verify it.
cSceneManagerRecipient& Scenes(cCMNet2System& system)
{
    return *static_cast<cSceneManagerRecipient*>(system.GetRecipient(DEST_SCENEMANAGER));
}

cLibraryManagerRecipient& Libraries(cCMNet2System& system)
{
    return *static_cast<cLibraryManagerRecipient*>(system.GetRecipient(DEST_LIBRARYMANAGER));
}

// CopyImage receives only a pointer, so the buffer must already have the full image size. Callers
// run SerialiseScene first, so that the image includes changes made to the record alone.
QByteArray ImageOf(const cNVData& record)
{
    QByteArray image(qsizetype(NVImage::kImageSize), '\0');
    record.CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

QByteArray PushState(cCMNet2System& system, const cCMNetMessage& request)
{
    const QByteArray image = Payload(request, NVImage::kImageSize);
    // The image is loaded into a temporary record first, so one that is short or fails to load
    // leaves the live state as it was. Only a loaded record reaches RecallShow, whose refusal is
    // reported as a version failure instead of a CRC failure.
    auto record = std::make_unique<cNVData>();
    if (image.isEmpty() || !record->LoadImage(reinterpret_cast<const UBYTE*>(image.constData()), true))
        return Reply(request, PARAM_SHOWMANAGER_NV_PUSH_REPLY, SM_RESULT_NVDATA_CRC_FAIL);
    const bool recalled = system.RecallShow(*record->GetRecord(), true);
    return Reply(request, PARAM_SHOWMANAGER_NV_PUSH_REPLY, recalled ? SM_RESULT_OK : SM_RESULT_VER_FAIL);
}

QByteArray PushScene(cCMNet2System& system, const cCMNetMessage& request)
{
    const QByteArray image = Payload(request, NVImage::kImageSize);
    cNVData* slot = Scenes(system).GetScene(Index16(request));
    // Unlike PushState, this loads straight into the console's slot. An index without a slot, a
    // short image and a failed load all give the same CRC result.
    const bool stored =
        slot && !image.isEmpty() && slot->LoadImage(reinterpret_cast<const UBYTE*>(image.constData()), true);
    return Reply(request, PARAM_SHOWMANAGER_SCENE_PUSH_REPLY, stored ? SM_RESULT_OK : SM_RESULT_SCENE_CRC_FAIL);
}

QByteArray PushLibrary(cCMNet2System& system, const cCMNetMessage& request)
{
    const QByteArray image = Payload(request, LibImage::kImageSize);
    // The emptiness test must come first: the library manager gets a bare pointer and could not
    // tell that the image was short.
    const bool stored = !image.isEmpty() &&
                        Libraries(system).CopyUserLibraryFromBuffer(reinterpret_cast<const UBYTE*>(image.constData()),
                                                                    Index16(request), true);
    return Reply(request, PARAM_SHOWMANAGER_LIB_PUSH_REPLY, stored ? SM_RESULT_OK : SM_RESULT_LIB_CRC_FAIL);
}

QByteArray PullScene(cCMNet2System& system, const cCMNetMessage& request)
{
    cNVData* slot = Scenes(system).GetScene(Index16(request));
    // An absent slot and one marked invalid, as every slot is after a scenes push start, both
    // answer with an error and no image.
    if (!slot || !slot->IsValid())
        return Reply(request, PARAM_SHOWMANAGER_SCENE_PULL_REPLY, SM_RESULT_FILE_OPEN_ERROR);
    slot->SerialiseScene(); // a rename changed the record only
    return Reply(request, PARAM_SHOWMANAGER_SCENE_PULL_REPLY, SM_RESULT_OK, ImageOf(*slot));
}

QByteArray PullLibrary(cCMNet2System& system, const cCMNetMessage& request)
{
    const cLibrary* library = Libraries(system).GetUserLibrary(Index32(request));
    if (!library || !library->IsValid())
        return Reply(request, PARAM_SHOWMANAGER_LIB_PULL_REPLY, SM_RESULT_FILE_OPEN_ERROR);
    QByteArray image(qsizetype(LibImage::kImageSize), '\0');
    library->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return Reply(request, PARAM_SHOWMANAGER_LIB_PULL_REPLY, SM_RESULT_OK, image);
}

} // namespace

// Dispatches on the parameter byte. Requests with a result get one reply; the two push starts,
// unknown parameters and messages too short for a parameter header get none.
QList<QByteArray> SimulatedShowSync::Take(cCMNet2System& system, const cCMNetMessage& request)
{
    if (request.GetLength() < ParamMsg::kLength)
        return {};
    // Held until return, so that the helpers change or serialise the shared state and copy its
    // image as one step.
    QMutexLocker lock(&system.DataLock());
    switch (request.At(ParamMsg::kParam)) {
    case PARAM_SHOWMANAGER_SYNC_REQUEST:
        return {Reply(request, PARAM_SHOWMANAGER_REMOTE_SYNC_READY, SM_RESULT_OK)};
    case PARAM_SHOWMANAGER_SCENES_PUSH_START:
        // A pushed show replaces the console's scenes and libraries; the pushes that follow fill them.
        for (std::size_t i = 0; i < kNumScenes; ++i)
            Scenes(system).GetScene(i)->SetValid(false);
        return {};
    case PARAM_SHOWMANAGER_LIBS_PUSH_START:
        for (std::size_t i = 0; i < kNumUserLibraries; ++i)
            Libraries(system).GetUserLibrary(i)->SetValid(false);
        return {};
    case PARAM_SHOWMANAGER_NV_PUSH:
        return {PushState(system, request)};
    case PARAM_SHOWMANAGER_SCENE_PUSH:
        return {PushScene(system, request)};
    case PARAM_SHOWMANAGER_LIB_PUSH:
        return {PushLibrary(system, request)};
    case PARAM_SHOWMANAGER_NV_PULL: {
        // The live state is pulled without a validity test, so this request always answers OK with
        // an image.
        cNVData* live = system.GetNVData();
        live->SerialiseScene();
        return {Reply(request, PARAM_SHOWMANAGER_NV_PULL_REPLY, SM_RESULT_OK, ImageOf(*live))};
    }
    case PARAM_SHOWMANAGER_SCENE_PULL:
        return {PullScene(system, request)};
    case PARAM_SHOWMANAGER_LIB_PULL:
        return {PullLibrary(system, request)};
    case PARAM_SHOWMANAGER_SYNC_END:
        return {Reply(request, PARAM_SHOWMANAGER_SYNC_END_ACK, SM_RESULT_OK)};
    default:
        return {};
    }
}
