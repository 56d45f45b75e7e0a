/*
 * Fills the request and digests the reply of each transfer, while the base class keeps the index,
 * the waiting and the retries. In the scene and library transfers, Start resets the counters and
 * counts the items to move. Request writes the index, and for a push the image, into the message
 * prepared in the constructor, or answers that the index is to be skipped. Reply stores a pulled
 * image and returns the result the base acts on. Damaged content is signalled through invalidFile
 * yet still counts as OK, whereas a short message or a busy show manager asks for a retry.
 */
#include "FileSyncDrivers.h"

#include "CMNet2System.h"
#include "ConsoleLog.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "NVData.h"
#include "SceneManagerRecipient.h"
#include "ShowSyncFormat.h"

using namespace ShowSync;

namespace {

// Null when there is no system or the recipient is of another type, so the drivers that keep this
// pointer test it before use.
cSceneManagerRecipient* SceneRecipient()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
}

cLibraryManagerRecipient* LibraryRecipient()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER)) : nullptr;
}

// Low byte first, with the two value bytes cleared: index 299 is 0x012B and goes out as 0x2B,
// 0x01, 0, 0. Index bits above the sixteenth are dropped.
void WriteIndex16(cCMNetMessage& Message, ULONG Index)
{
    Message.Put(ParamMsg::kChannel, UBYTE(Index & 0xFF));
    Message.Put(ParamMsg::kMix, UBYTE((Index >> 8) & 0xFF));
    Message.Put(ParamMsg::kValueLo, 0);
    Message.Put(ParamMsg::kValueHi, 0);
}

// Four bytes, least significant first: index 511 is 0x1FF and goes out as 0xFF, 0x01, 0, 0.
void WriteIndex32(cCMNetMessage& Message, ULONG Index)
{
    for (std::size_t i = 0; i < 4; ++i)
        Message.Put(ParamMsg::kValue32 + i, UBYTE((Index >> (8 * i)) & 0xFF));
}

// A name field that need not be terminated within its bytes.
QString NameOf(const char* Name, std::size_t Size)
{
    // The bound is tested before the byte is read, so a name that fills the whole field ends at
    // Size and nothing behind it is touched.
    std::size_t length = 0;
    while (length < Size && Name[length] != '\0')
        ++length;
    return QString::fromLatin1(Name, qsizetype(length));
}

// The show manager's result code. The Reply methods read it only when Success is false; a
// successful reply is judged by its length and image instead.
UBYTE Result(const cCMNetMessage& Message)
{
    return Message.At(kResultByte);
}

} // namespace

// ---- the state image ----

cNVPullSyncDriver::cNVPullSyncDriver() : cQtFileSyncDriver(PARAM_SHOWMANAGER_NV_PULL_REPLY)
{
    emit progressChanged(0);
    PrepareRequest(PARAM_SHOWMANAGER_NV_PULL, ParamMsg::kLength, false);
    SetRange(0, 1);
}

// There is a single state image, so the requested range is ignored and the run is always index 0,
// length 1.
void cNVPullSyncDriver::SetRange(ULONG, ULONG)
{
    cQtFileSyncDriver::SetRange(0, 1);
    emit progressChanged(0);
}

void cNVPullSyncDriver::Start()
{
    cQtFileSyncDriver::Start();
    emit currentFileChanged(QString());
}

// Recalls the received image as the current show. A result of file open error means there is no
// image to recall and ends the item as done; busy asks again, and other results fail the item.
int cNVPullSyncDriver::Reply(bool Success, ULONG Index, cCMNetMessage& Message)
{
    if (Success) {
        // A short image is asked for again rather than read past its end.
        if (Message.GetLength() < kImageMessageLength) {
            LOG_ERROR("%s::%s Unexpected Message size %d at index:%d", GetClassName(), "Reply",
                      int(Message.GetLength()), int(Index));
            return MSG_RESULT_RETRY;
        }
        cCMNet2SystemBase* system = GetCMNet2System();
        const auto* image = reinterpret_cast<const char*>(Message.BytesAt(kPayload, kImageMessageLength - kPayload));
        // A missing system, a missing image and a failed recall are all reported the same way. The
        // method still ends with OK, since asking again is kept for short or busy replies.
        if (!system || !image || !system->RecallShow(image, NVDataFromImage, false))
            emit invalidFile(QStringLiteral("Current state corrupt"));
    } else if (Result(Message) == SM_RESULT_SM_BUSY) {
        return MSG_RESULT_RETRY;
    } else if (Result(Message) != SM_RESULT_FILE_OPEN_ERROR) {
        return MSG_RESULT_UNKNOWN_ERROR;
    }
    emit progressChanged(1);
    return MSG_RESULT_OK;
}

cNVPushSyncDriver::cNVPushSyncDriver() : cQtFileSyncDriver(PARAM_SHOWMANAGER_NV_PUSH_REPLY)
{
    emit progressChanged(0);
    // Sized for a whole image, because Request writes the image straight into this message behind
    // the header.
    PrepareRequest(PARAM_SHOWMANAGER_NV_PUSH, kImageMessageLength, true);
    SetRange(0, 1);
}

// As with the pull, one image means one index, whatever range is asked for.
void cNVPushSyncDriver::SetRange(ULONG, ULONG)
{
    cQtFileSyncDriver::SetRange(0, 1);
    emit progressChanged(0);
}

void cNVPushSyncDriver::Start()
{
    cQtFileSyncDriver::Start();
    emit currentFileChanged(QString());
}

int cNVPushSyncDriver::Request(ULONG, cCMNetMessage& Message)
{
    // The live record as it is now: its kept image is only as new as the last load or save.
    auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
    if (cNVData* live = system ? system->GetNVData() : nullptr) {
        live->SerialiseScene();
        live->CopyImage(Message.GetData() + kPayload);
    }
    // With one item there are no steps in between, so progress jumps to full once the request is
    // filled, before the console has answered.
    emit progressChanged(1);
    return MSG_RESULT_OK;
}

// ---- scenes ----

cScenePullSyncDriver::cScenePullSyncDriver()
    : cCountingSyncDriver(PARAM_SHOWMANAGER_SCENE_PULL_REPLY), mRecipient(SceneRecipient())
{
    emit progressChanged(0);
    PrepareRequest(PARAM_SHOWMANAGER_SCENE_PULL, ParamMsg::kLength, false);
}

// Prepares a fresh run: counts the scenes the cache marks as stored and invalidates every local
// scene. A pull that stops early therefore leaves the scenes it has not reached invalid.
void cScenePullSyncDriver::Start()
{
    cCountingSyncDriver::Start();
    mTotal = 0;
    mDone = 0;
    if (mRecipient) {
        for (std::size_t i = 0; i < kNumScenes; ++i) {
            if (mRecipient->GetSceneCacheEntry(i)->mFlags & sSceneCache::kStored)
                ++mTotal;
            // Scenes the console does not hold end up empty.
            mRecipient->GetScene(i)->SetValid(false);
        }
    }
    emit currentFileChanged(QString());
}

// Asks for scenes flagged as stored and skips the rest, so only these raise mDone. With three
// stored scenes, progress runs 0, 1/3, 2/3, 1: Request raises the count and Reply shows it.
int cScenePullSyncDriver::Request(ULONG Index, cCMNetMessage& Message)
{
    // Comes before the skip test, so the display starts at zero even when the first scene of the
    // range is not stored.
    if (Index == StartIndex())
        EmitProgress();
    const sSceneCache* entry = mRecipient ? mRecipient->GetSceneCacheEntry(Index) : nullptr;
    if (Index >= kNumScenes || !entry || !(entry->mFlags & sSceneCache::kStored))
        return MSG_RESULT_SKIP;
    WriteIndex16(Message, Index);
    ++mDone;
    // The name is taken from the cache entry because Start has invalidated the scene itself.
    emit currentFileChanged(NameOf(reinterpret_cast<const char*>(entry->mName), sSceneCache::kNameSize));
    return MSG_RESULT_OK;
}

// Loads the image into the scene of the same index. A scene that turns out invalid is reported but
// not asked for again, as the message itself was complete.
int cScenePullSyncDriver::Reply(bool Success, ULONG Index, cCMNetMessage& Message)
{
    if (Index >= kNumScenes || !mRecipient)
        return MSG_RESULT_OUT_OF_RANGE;
    cNVData* scene = mRecipient->GetScene(Index);
    if (Success) {
        if (Message.GetLength() < kImageMessageLength) {
            LOG_ERROR("%s::%s Unexpected Message size %d at index:%d", GetClassName(), "Reply",
                      int(Message.GetLength()), int(Index));
            return MSG_RESULT_RETRY;
        }
        const UBYTE* image = Message.BytesAt(kPayload, kImageMessageLength - kPayload);
        if (image == nullptr)
            return MSG_RESULT_RETRY;
        scene->LoadImage(image, true);
        if (!scene->IsValid())
            emit invalidFile(QString::fromStdString(scene->GetErrorText()));
    } else if (Result(Message) == SM_RESULT_SM_BUSY) {
        return MSG_RESULT_RETRY;
    } else if (Result(Message) == SM_RESULT_FILE_OPEN_ERROR) {
        // The console could not open the file, so the scene stays empty and the item counts as
        // handled.
        scene->SetValid(false);
    } else {
        return MSG_RESULT_UNKNOWN_ERROR;
    }
    EmitProgress();
    return MSG_RESULT_OK;
}

cScenePushSyncDriver::cScenePushSyncDriver()
    : cCountingSyncDriver(PARAM_SHOWMANAGER_SCENE_PUSH_REPLY), mRecipient(SceneRecipient())
{
    emit progressChanged(0);
    PrepareRequest(PARAM_SHOWMANAGER_SCENE_PUSH, kImageMessageLength, true);
}

// Counts the valid local scenes, the same test Request uses to choose what to send, so that mDone
// can reach mTotal.
void cScenePushSyncDriver::Start()
{
    cCountingSyncDriver::Start();
    mTotal = 0;
    mDone = 0;
    if (mRecipient)
        for (std::size_t i = 0; i < kNumScenes; ++i)
            if (mRecipient->GetScene(i)->IsValid())
                ++mTotal;
    emit currentFileChanged(QString());
}

// An index past the last scene is an error, while an invalid scene within the range is merely
// skipped. The count rises when the message is filled, not when the console confirms it.
int cScenePushSyncDriver::Request(ULONG Index, cCMNetMessage& Message)
{
    if (Index >= kNumScenes) {
        LOG_ERROR("%s(%d,&Message) out of range!", "Request", int(Index));
        return MSG_RESULT_OUT_OF_RANGE;
    }
    const cNVData* scene = mRecipient ? mRecipient->GetScene(Index) : nullptr;
    if (!scene || !scene->IsValid()) {
        EmitProgress();
        return MSG_RESULT_SKIP;
    }
    WriteIndex16(Message, Index);
    scene->CopyImage(Message.GetData() + kPayload);
    ++mDone;
    EmitProgress();
    emit currentFileChanged(QString::fromStdString(scene->GetSceneName()));
    return MSG_RESULT_OK;
}

// Sends the progress value again without raising it, since Request has already counted this scene:
// the second of four gives 0.5 both times.
int cScenePushSyncDriver::Reply(bool, ULONG, cCMNetMessage&)
{
    EmitProgress();
    return MSG_RESULT_OK;
}

// ---- user libraries ----

cLibraryPullSyncDriver::cLibraryPullSyncDriver()
    : cCountingSyncDriver(PARAM_SHOWMANAGER_LIB_PULL_REPLY), mRecipient(LibraryRecipient())
{
    emit progressChanged(0);
    PrepareRequest(PARAM_SHOWMANAGER_LIB_PULL, ParamMsg::kLength, false);
}

// Counts the valid catalogue entries and invalidates all local user libraries. Validity is read
// from the catalogue, which is separate from the libraries being cleared, so Request can still
// tell which ones to fetch.
void cLibraryPullSyncDriver::Start()
{
    mTotal = 0;
    mDone = 0;
    if (mRecipient) {
        for (std::size_t i = 0; i < kNumUserLibraries; ++i) {
            if (mRecipient->GetUserCatalogueEntry(i).mValid)
                ++mTotal;
            mRecipient->GetUserLibrary(i)->SetValid(false);
        }
    }
    cCountingSyncDriver::Start();
}

// Works as the scene pull does, but carries the index in 32 bits and chooses by the catalogue
// entry's mValid.
int cLibraryPullSyncDriver::Request(ULONG Index, cCMNetMessage& Message)
{
    WriteIndex32(Message, Index);
    if (Index == StartIndex())
        EmitProgress();
    if (Index >= kNumUserLibraries || !mRecipient || !mRecipient->GetUserCatalogueEntry(Index).mValid)
        return MSG_RESULT_SKIP;
    ++mDone;
    const sLibraryCacheEntry& entry = mRecipient->GetUserCatalogueEntry(Index);
    emit currentFileChanged(NameOf(entry.mName, sizeof(entry.mName)));
    return MSG_RESULT_OK;
}

int cLibraryPullSyncDriver::Reply(bool Success, ULONG Index, cCMNetMessage& Message)
{
    if (Success) {
        // The length must match exactly here; a longer message is refused as well as a shorter
        // one.
        if (Message.GetLength() != kLibraryMessageLength) {
            LOG_ERROR("cLibraryPullSyncDriver::%s Unexpected Message Length: %d", "Reply", int(Message.GetLength()));
            return MSG_RESULT_RETRY;
        }
        const UBYTE* image = Message.BytesAt(kPayload, kLibraryMessageLength - kPayload);
        cLibrary* library =
            mRecipient && image ? mRecipient->CopyAndReturnUserLibraryFromBuffer(image, Index, true) : nullptr;
        // Stays null as long as nothing is wrong, which is what the isNull test below relies on.
        QString reason;
        if (!library)
            reason = QStringLiteral("Library not found");
        else if (!library->IsValid())
            reason = QString::fromStdString(library->GetErrorText());
        if (!reason.isNull()) {
            LOG_ERROR("%s - %s @ %d", "Reply", reason.toUtf8().constData(), int(Index));
            emit invalidFile(reason);
        }
    } else if (Result(Message) == SM_RESULT_SM_BUSY) {
        LOG_ERROR("cLibraryPullSyncDriver::%s SM_RESULT_SM_BUSY -> MSG_RESULT_RETRY eShowManagerResult:%d", "Reply",
                  int(Result(Message)));
        return MSG_RESULT_RETRY;
    } else if (Result(Message) != SM_RESULT_FILE_OPEN_ERROR) {
        LOG_ERROR("cLibraryPullSyncDriver::%s default -> MSG_RESULT_UNKNOWN_ERROR eShowManagerResult:%d", "Reply",
                  int(Result(Message)));
        return MSG_RESULT_UNKNOWN_ERROR;
    }
    // Reached for a stored library, for a damaged one already reported, and for a file the console
    // could not open: all three are finished items.
    EmitProgress();
    return MSG_RESULT_OK;
}

cLibraryPushSyncDriver::cLibraryPushSyncDriver()
    : cCountingSyncDriver(PARAM_SHOWMANAGER_LIB_PUSH_REPLY), mRecipient(LibraryRecipient())
{
    emit progressChanged(0);
    PrepareRequest(PARAM_SHOWMANAGER_LIB_PUSH, kLibraryMessageLength, true);
}

// The counters are set before the base class starts the run, so progress is never worked out from
// the previous run's totals.
void cLibraryPushSyncDriver::Start()
{
    mTotal = 0;
    mDone = 0;
    if (mRecipient)
        for (std::size_t i = 0; i < kNumUserLibraries; ++i)
            if (mRecipient->GetUserLibrary(i)->IsValid())
                ++mTotal;
    cCountingSyncDriver::Start();
}

int cLibraryPushSyncDriver::Request(ULONG Index, cCMNetMessage& Message)
{
    const cLibrary* library = Index < kNumUserLibraries && mRecipient ? mRecipient->GetUserLibrary(Index) : nullptr;
    if (!library || !library->IsValid())
        return MSG_RESULT_OUT_OF_RANGE;
    WriteIndex16(Message, Index);
    // Counted here but shown in Reply, so the first progress value of a run with four libraries is
    // 1/4, once the first reply is in.
    ++mDone;
    library->CopyImage(Message.GetData() + kPayload);
    emit currentFileChanged(QString::fromStdString(library->GetName()));
    return MSG_RESULT_OK;
}

int cLibraryPushSyncDriver::Reply(bool, ULONG, cCMNetMessage&)
{
    EmitProgress();
    return MSG_RESULT_OK;
}
