// The users test console: the manager over the in-process system and the console-side messages.
#include "UsersConsole.h"

#include "CMNet2SystemBase.h"
#include "CMNetConnectionBase.h"
#include "Library.h"
#include "MessageTypes.h"
#include "QtUserPermissionManager.h"
#include "RegistryDest.h"
#include "UserPermissionsRecipient.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <cstring>
#include <thread>

// Builds users messages byte by byte and hands them to the in-process console, whose system the
// permission manager runs against. The static builders only make a message; FromConsole injects
// it, and Deliver also runs the slots it posted. What goes the other way is read back with
// SentFrames. The console is created before the manager and outlives it.
UsersConsole::UsersConsole()
    : mConsole(std::make_unique<InProcessConsoleSystem>()), mManager(std::make_unique<cQtUserPermissionManager>())
{
}

UsersConsole::~UsersConsole()
{
    mManager.reset();
}

cQtUserPermissionDriver* UsersConsole::Driver() const
{
    return mManager->driver();
}

void UsersConsole::FromConsole(const cCMNetMessage& message)
{
    // Capturing by reference is sound because the join below outlasts the thread's use of the
    // message. The caller must not hold the data lock, or the join would wait for ever on a thread
    // that cannot take it.
    std::thread systemCall([&] {
        QMutexLocker lock(&mConsole->System()->DataLock());
        mConsole->SendFromConsole(message);
    });
    systemCall.join();
}

void UsersConsole::Deliver(const cCMNetMessage& message)
{
    FromConsole(message);
    QCoreApplication::sendPostedEvents();
}

cCMNetMessage UsersConsole::UsersParam(UBYTE param, std::array<UBYTE, 4> bytes3to6, const std::vector<UBYTE>& data)
{
    // Seven bytes come before the data, so 32 bytes of data make a 39-byte payload.
    std::vector<UBYTE> payload = {DEST_USERS,   DEST_USERS,   param,       bytes3to6[0],
                                  bytes3to6[1], bytes3to6[2], bytes3to6[3]};
    payload.insert(payload.end(), data.begin(), data.end());
    return cCMNetMessage(payload.data(), static_cast<uint32_t>(payload.size()), MV_MT_PARAM, !data.empty());
}

cCMNetMessage UsersConsole::SyncReply(const sUsersBlock& block)
{
    cCMNetMessage message(UsersWire::kBlockSize, MV_MT_USERS_SYNC_REPLY);
    message.SetLongFrame(true);
    WriteUsersBlock(block, message.GetData());
    return message;
}

sUsersBlock UsersConsole::Block(const QList<int>& active)
{
    sUsersBlock block = cUserPermissionsRecipient::BuildDefaultUsers();
    // Sets the flag both ways, so a user active by default but not listed is switched off; a
    // listed number outside the range is ignored.
    for (std::size_t u = 0; u < UsersWire::kNumUsers; ++u)
        block.mUsers[u].mActive = active.contains(int(u)) ? 1 : 0;
    return block;
}

cCMNetMessage UsersConsole::PermissionLibraryRecall(UBYTE target, UBYTE type, const sUserPermissionSet& set)
{
    sLibrary record{};
    record.mHeader.mFields.mType = type;
    std::memcpy(record.mData.mPermissions, set.mWords, sizeof set.mWords);
    // Zero-filled, so the bytes between the five header bytes and the library image at
    // ParamMsg::kLength stay 0.
    std::vector<UBYTE> bytes(ParamMsg::kLength + LibImage::kMessageImageBytes, 0);
    const UBYTE header[] = {0, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, target, type};
    std::memcpy(bytes.data(), header, sizeof header);
    cLibrary::SerialiseToPayload(record, bytes.data() + ParamMsg::kLength, LibImage::kMessageImageBytes);
    return cCMNetMessage(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, true);
}

std::vector<std::vector<UBYTE>> UsersConsole::SentFrames() const
{
    std::vector<std::vector<UBYTE>> frames;
    for (const cCMNetMessage& message : mConsole->Link().Sent()) {
        const sCMNetFrame frame = cCMNetConnectionBase::EncodeMessage(message);
        // Copied out because the frame's buffer is freed at the end of each pass.
        frames.emplace_back(frame.mData.get(), frame.mData.get() + frame.mSize);
    }
    return frames;
}
