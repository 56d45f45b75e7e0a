// Library manager driver: request building, the queued send and the reply signals.
#include "QtLibraryManagerDriver.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "LibraryManagerResponder.h"
#include "MessageTypes.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Turns library calls from the GUI into request messages, and console replies into Qt signals. The
// Send methods build a request, queue it and ask for a tick; ActionTick then sends what has been
// queued. Incoming messages enter through EntrypointMessage, which answers a show recall itself
// and passes library replies on to LibraryManagerMessage. The library recipient is looked up once
// at construction and may be null; when present, it decides whether a stored name is read from the
// reply or from the local user library.
constexpr UBYTE kRequestFlag = 1; // byte 4 of the recall, overwrite, delete and rename requests
constexpr UBYTE kSuccessBit = 0x01;
constexpr UBYTE kCacheReloadValue = 1; // a show recall with this value asks for the library cache again
constexpr char kFirstPrintableChar = ' ';
constexpr char kLastPrintable = '~';

// Reads bytes 3 to 6 as one number, lowest byte first: 01 00 00 00 gives 1. The bytes are widened
// before the shift because a byte of 128 or more shifted by 24 would not fit a signed int.
std::uint32_t Value32(const UBYTE* data)
{
    return std::uint32_t(data[3]) | std::uint32_t(data[4]) << 8 | std::uint32_t(data[5]) << 16 |
           std::uint32_t(data[6]) << 24;
}

UWORD Value16(const UBYTE* data)
{
    return static_cast<UWORD>(data[ParamMsg::kValueLo] | data[ParamMsg::kValueHi] << 8);
}

} // namespace

cQtLibraryManagerDriver::cQtLibraryManagerDriver()
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mLibraries(nullptr)
{
    AddEntrypoint(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY, 0);
    AddEntrypoint(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY, 0);
    AddEntrypoint(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_RECALL_STATUS, 0);
    AddEntrypoint(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY, 0);
    // Without a system, or when the recipient is of another type, the pointer stays null; the show
    // recall and StoreReplyName test it before use.
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mLibraries = dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
}

cQtLibraryManagerDriver::~cQtLibraryManagerDriver() = default;

// 0 doubles as the answer for a type that cannot be recalled, and SendLibraryRecall relies on it
// to drop the request. The types from LIB_INPUTCHANNEL to LIB_COMP are tested as a range and share
// one parameter, so they must stay contiguous.
UBYTE cQtLibraryManagerDriver::RecallParam(std::uint32_t type, bool userLib)
{
    UBYTE factory;
    if (type >= LIB_INPUTCHANNEL && type <= LIB_COMP)
        factory = cLibraryManagerResponder::kParamRecallFactoryProcessing;
    else if (type == LIB_FX)
        factory = cLibraryManagerResponder::kParamRecallFactoryFX;
    else if (type == LIB_USERPERMISSIONS)
        factory = cLibraryManagerResponder::kParamRecallFactoryProcessing2;
    else if (type == LIB_INPUTPATCH)
        factory = cLibraryManagerResponder::kParamRecallFactoryProcessing3;
    else
        return 0;
    return static_cast<UBYTE>(factory + (userLib ? kUserLibraryParamOffset : 0));
}

// The field must have room for 19 bytes. At most 18 are written after the clearing, so the last
// stays zero and ends the name. A letter such as é (0xE9) lies above "~" and becomes a dot, while
// a zero character is kept as zero.
void cQtLibraryManagerDriver::WriteNameField(UBYTE* field, const QString& name)
{
    std::memset(field, 0, kNameFieldSize);
    const qsizetype count = std::min<qsizetype>(name.size(), qsizetype(kNameChars));
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = name.at(i).unicode();
        if (c == 0)
            field[i] = 0;
        else if (c < char16_t(kFirstPrintableChar) || c > char16_t(kLastPrintable))
            field[i] = '.';
        else
            field[i] = static_cast<UBYTE>(c);
    }
}

// The message is pushed before the tick is requested, so that the tick finds it in the queue.
void cQtLibraryManagerDriver::Queue(const cCMNetMessage& message)
{
    mQueue.Push(message, this);
    RequestDeferredTick();
}

void cQtLibraryManagerDriver::Queue7(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value)
{
    // The value goes low byte first: index 300 is 0x012C, so byte 5 gets 0x2C and byte 6 gets
    // 0x01.
    const UBYTE bytes[ParamMsg::kLength] = {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, param, byte3, byte4,
                                            UBYTE(value),        UBYTE(value >> 8)};
    Queue(cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM));
}

void cQtLibraryManagerDriver::QueueNamed(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value, const QString& name)
{
    UBYTE bytes[kNamedRequestLength] = {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, param, byte3, byte4,
                                        UBYTE(value),        UBYTE(value >> 8)};
    WriteNameField(bytes + kNameFieldOffset, name);
    Queue(cCMNetMessage(bytes, kNamedRequestLength, MV_MT_PARAM, true));
}

void cQtLibraryManagerDriver::SendLibraryRecall(UWORD Index, UWORD Channel, eLibraryType Type, bool UserLib)
{
    const UBYTE param = RecallParam(Type, UserLib);
    if (param == 0) {
        LOG_ERROR("%s(%d,%d,%d,%d)", "SendLibraryRecall", Index, Channel, static_cast<int>(Type), UserLib ? 1 : 0);
        return;
    }
    Queue7(param, static_cast<UBYTE>(Channel), kRequestFlag, Index);
}

// Byte 4 holds the library type here instead of the request flag, and the index is sent as 0
// because the caller names no slot; the index in the reply tells which one it concerns.
void cQtLibraryManagerDriver::SendLibraryStore(UBYTE Channel, UBYTE Type, const QString& Name)
{
    QueueNamed(PARAM_LIBRARYMANAGER_STORE, Channel, Type, 0, Name);
}

void cQtLibraryManagerDriver::SendLibraryOverwrite(UWORD Index, UBYTE Channel)
{
    Queue7(PARAM_LIBRARYMANAGER_OVERWRITE, Channel, kRequestFlag, Index);
}

void cQtLibraryManagerDriver::SendLibraryDelete(UWORD Index)
{
    Queue7(PARAM_LIBRARYMANAGER_DELETE, 0, kRequestFlag, Index);
}

void cQtLibraryManagerDriver::SendLibraryRename(UWORD Index, const QString& Name)
{
    QueueNamed(PARAM_LIBRARYMANAGER_RENAME, 0, kRequestFlag, Index, Name);
}

void cQtLibraryManagerDriver::ActionTick()
{
    mQueue.SendAll();
}

void cQtLibraryManagerDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, "cQtLibraryManagerDriver"))
        return;
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    switch (data[ParamMsg::kTargetDest]) {
    case DEST_SCENEMANAGER:
        // Only a console session has a library cache to pull again; offline the recipient holds it.
        if (data[ParamMsg::kParam] == PARAM_BASE_SHOW_RECALL && Value32(data) == kCacheReloadValue && mLibraries &&
            mLibraries->IsOnline())
            Queue7(PARAM_LIBRARYMANAGER_LIBCACHE_PULL, 0, 0, 0);
        return;
    case DEST_LIBRARYMANAGER:
        LibraryManagerMessage(message);
        return;
    default:
        return;
    }
}

void cQtLibraryManagerDriver::LibraryManagerMessage(const cCMNetMessage& message)
{
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    // This bit and the index serve the delete and store replies; the recall status is judged by
    // its 32-bit value instead, where zero means success.
    const bool success = (data[ParamMsg::kMix] & kSuccessBit) != 0;
    const UWORD index = Value16(data);
    switch (data[ParamMsg::kParam]) {
    case PARAM_LIBRARYMANAGER_DELETE_REPLY:
        emit LibraryClearSignal(index, success);
        return;
    case PARAM_LIBRARYMANAGER_STORE_REPLY:
        emit LibraryStoreDoneSignal(index, success, StoreReplyName(message, index));
        return;
    case PARAM_LIBRARYMANAGER_RECALL_STATUS:
        emit LibraryRecallStatusSignal(Value32(data) == 0);
        return;
    case PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY:
        emit LibraryCachePullReplySignal();
        return;
    case PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY:
        emit FactoryLibraryCachePullReplySignal();
        return;
    default:
        return;
    }
}

// Returns an empty name whenever none can be read; the store signal still goes out with its index
// and success flag.
QString cQtLibraryManagerDriver::StoreReplyName(const cCMNetMessage& message, UWORD index) const
{
    if (!mLibraries)
        return {};
    if (mLibraries->IsOnline()) {
        // A console sends the slot's catalogue entry; a shorter reply has no name to read.
        if (message.GetLength() < kStoreReplyMinLength) {
            LOG_ERROR("cQtLibraryManagerDriver store reply too short:%u", message.GetLength());
            return {};
        }
        sLibraryCacheEntry entry;
        const UBYTE* wire = message.BytesAt(kStoreReplyEntryOffset, kStoreReplyMinLength - kStoreReplyEntryOffset);
        if (wire == nullptr)
            return {};
        cLibraryManagerRecipient::CopyLibraryCacheEntry(wire, entry);
        // The bounded length keeps the read inside the field when the name fills it without a
        // terminating zero.
        return QString::fromLatin1(entry.mName, qsizetype(strnlen(entry.mName, sizeof entry.mName)));
    }
    // User slots run from 0 to 511; the index comes from the message, so it is checked before the
    // lookup.
    if (index >= kUserSlots)
        return {};
    const cLibrary* library = mLibraries->GetUserLibrary(index);
    if (!library)
        return {};
    const std::string name = library->GetName();
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

#include "moc_QtLibraryManagerDriver.cpp"
