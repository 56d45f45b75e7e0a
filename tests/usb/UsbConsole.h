// The USB configuration manager and the drive state driver on the in-process console system, with the
// console's drive reports injected as the system-call thread delivers them: on a second thread that
// holds the data lock, the recipients applying each report before the drivers see it.
#pragma once

#include "InProcessConsoleSystem.h"
#include "KXDriveFixture.h"

#include <memory>
#include <string>
#include <vector>

class cQtKXUSBDriveDriver;
class cQtMultiUSBDriver;
class cQtStereoUSBDriver;
class cUSBConfigManager;

// The transport record of a drive report.
struct TransportFields {
    std::uint32_t fileNumber = 0;
    std::uint32_t total = 0;
    std::uint32_t current = 0;
    std::uint16_t errors = 0;
    UBYTE full = 0;
    std::string name;
};

class UsbConsole
{
public:
    UsbConsole();
    ~UsbConsole();
    UsbConsole(const UsbConsole&) = delete;
    UsbConsole& operator=(const UsbConsole&) = delete;

    InProcessConsoleSystem& Console() { return *mConsole; }
    cUSBConfigManager* Manager() const { return mManager.get(); }
    cQtStereoUSBDriver* Stereo() const;
    cQtMultiUSBDriver* Multi() const;
    cQtKXUSBDriveDriver* Drive() const { return mDrive.get(); }

    // Dispatched on a second thread under the data lock, then the posted slots run.
    void Deliver(const cCMNetMessage& message);
    // A drive status report: a drive present or not.
    void SetKey(bool present);

    // The framed bytes of everything sent to the console since the last call, after one tick.
    std::vector<std::vector<UBYTE>> TakeFrames();

    // The drive status report that SetKey delivers.
    static cCMNetMessage KeyReport(bool present);
    // A host transport report: the state byte, then the 276-byte record.
    static cCMNetMessage TransportReport(UBYTE param, UBYTE state, const TransportFields& fields);
    // The host statistics report: entry i has the given value and valid byte.
    static cCMNetMessage Statistics(const std::vector<std::pair<std::uint32_t, UBYTE>>& entries);

private:
    std::unique_ptr<InProcessConsoleSystem> mConsole;
    std::unique_ptr<cUSBConfigManager> mManager;
    std::unique_ptr<cQtKXUSBDriveDriver> mDrive;
};
