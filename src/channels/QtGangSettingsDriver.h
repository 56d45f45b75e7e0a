// The gang editor's way to the console: reads one gang (follow flags and members) from the mirror and
// sends a whole gang record, and tells which input strips are in any gang.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

#include <cstdint>

using u64 = std::uint64_t;

class cRecipientBase;

class cQtGangSettingsDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    static constexpr int MAX_NUMBER_OF_GANG_MEMBERS = 12;
    // Console channels 0 to 54 can be gang members (those that are input strips).
    static constexpr unsigned kGangableChannels = 55;
    static constexpr std::size_t kGangMessageLength = 27;

    // Callers hold the data lock: the driver subscribes and reads gang 0.
    cQtGangSettingsDriver(QObject* parent, eCMNetObjectScanStyle style);

    // Switches to another gang and re-reads it; takes the data lock.
    void SetGangIndex(UBYTE GangIndex);
    // Queues the record of the current gang: FirstMember (255: none) first, then the other input
    // strips of Members in channel order. More than twelve members are refused, logged, and leave
    // the pending record as it was.
    void SetGangSettings(ULONG GangSettings, u64 Members, UBYTE FirstMember);
    // Bit j: input strip j is in some gang.
    u64 GetGangedChannels() const;

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cQtGangSettingsDriver"; }

    // Whether console channel j is an input strip (a mono input or the first of a linked pair).
    static bool IsGangableChannel(unsigned channel);

signals:
    void gangSettingsInvalid(UBYTE GangIndex, ULONG GangSettings, u64 Members);
    void inputModelInvalid();
    void scanNVDataForMembers();

private:
    struct sPendingGang {
        ULONG mSettings = 0;
        UBYTE mCount = 0;
        UBYTE mMembers[MAX_NUMBER_OF_GANG_MEMBERS];
    };

    void ReadGangSettings();
    // Read the mirror; the caller holds the data lock.
    static u64 ReadGangedChannels();
    static u64 ReadMembers(UBYTE gang);
    u64 Members() const;
    void UpdateGangedChannels();

    cRecipientBase* mGangManager = nullptr;
    UBYTE mGangIndex = 0;
    mutable QMutex mMutex; // guards the pending record and the two member words
    sPendingGang mPending;
    u64 mMembers = 0;
    u64 mGangedChannels = 0;
};
