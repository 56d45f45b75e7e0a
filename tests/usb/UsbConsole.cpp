// The USB test console: the manager and the drive driver over the in-process system.
#include "UsbConsole.h"

#include "CMNet2SystemBase.h"
#include "CMNetConnectionBase.h"
#include "QtKXUSBDriveDriver.h"
#include "USBConfigManager.h"
#include "UsbQmlTypes.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <thread>

// The in-process system is made first and, as the first member declared, is destroyed last, so the
// manager and the drive driver live wholly within its lifetime. The manager is built with the data
// lock free, the drive driver with it held.
UsbConsole::UsbConsole() : mConsole(std::make_unique<InProcessConsoleSystem>())
{
    RegisterUsbQmlTypes();
    mManager = std::make_unique<cUSBConfigManager>(nullptr);
    LockSystemData();
    mDrive = std::make_unique<cQtKXUSBDriveDriver>();
    UnlockSystemData();
}

// The resets are written out because the implicit member destruction would run without the lock
// that the drive driver is destroyed under.
UsbConsole::~UsbConsole()
{
    LockSystemData();
    mDrive.reset();
    UnlockSystemData();
    mManager.reset();
}

cQtStereoUSBDriver* UsbConsole::Stereo() const
{
    return mManager->kxDriveStereoDriver();
}

cQtMultiUSBDriver* UsbConsole::Multi() const
{
    return mManager->kxDriveMultiDriver();
}

// The caller must not hold the data lock: the second thread waits for it, and join would then
// never return. The join also keeps the captured references valid and ensures the message is
// dispatched before sendPostedEvents runs the slots queued to the calling thread. Tests can
// therefore check driver values straight after this call.
void UsbConsole::Deliver(const cCMNetMessage& message)
{
    std::thread systemCall([&] {
        QMutexLocker lock(&mConsole->System()->DataLock());
        mConsole->SendFromConsole(message);
    });
    systemCall.join();
    QCoreApplication::sendPostedEvents();
}

void UsbConsole::SetKey(bool present)
{
    Deliver(KeyReport(present));
}

cCMNetMessage UsbConsole::KeyReport(bool present)
{
    return DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS, {UBYTE(present ? 0x14 : 0x13), 0});
}

// The tick runs first so that waiting commands reach the link. Each message then goes through the
// connection's own encoder, and the link is cleared so that the next call starts empty.
std::vector<std::vector<UBYTE>> UsbConsole::TakeFrames()
{
    mConsole->RunTicks();
    std::vector<std::vector<UBYTE>> frames;
    for (const cCMNetMessage& message : mConsole->Link().Sent()) {
        const sCMNetFrame frame = cCMNetConnectionBase::EncodeMessage(message);
        frames.emplace_back(frame.mData.get(), frame.mData.get() + frame.mSize);
    }
    mConsole->Link().Clear();
    return frames;
}

// Unset parts of the record stay zero. The name is copied without a terminator and without a
// length check, so it must fit its field; one that fills it exactly leaves no zero behind it.
cCMNetMessage UsbConsole::TransportReport(UBYTE param, UBYTE state, const TransportFields& f)
{
    Bytes record(KXDriveFormat::Transport::kSize, 0);
    auto put = [&](std::size_t at, const Bytes& bytes) { std::copy(bytes.begin(), bytes.end(), record.begin() + at); };
    put(KXDriveFormat::Transport::kFileNumber, U32(f.fileNumber));
    put(KXDriveFormat::Transport::kTotalTime, U32(f.total));
    put(KXDriveFormat::Transport::kCurrentTime, U32(f.current));
    put(KXDriveFormat::Transport::kErrorCount, U16(f.errors));
    record[KXDriveFormat::Transport::kDriveFull] = f.full;
    put(KXDriveFormat::Transport::kFileName, Bytes(f.name.begin(), f.name.end()));
    return DriveMessage(DEST_KXUDRIVE_HOST, param, Join({{state, 0, 0, 0}, record}));
}

// Entries not passed stay zero in value and valid byte, so they read as invalid. Pass no more
// entries than the record holds, as nothing checks it here.
cCMNetMessage UsbConsole::Statistics(const std::vector<std::pair<std::uint32_t, UBYTE>>& entries)
{
    Bytes record(KXDriveFormat::Statistics::kSize, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Bytes value = U32(entries[i].first);
        std::copy(value.begin(), value.end(), record.begin() + i * KXDriveFormat::Statistics::kEntryStride);
        record[i * KXDriveFormat::Statistics::kEntryStride + KXDriveFormat::Statistics::kFlag] = entries[i].second;
    }
    return DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_USB_STATISTICS, Join({{0, 0, 0, 0}, record}));
}
