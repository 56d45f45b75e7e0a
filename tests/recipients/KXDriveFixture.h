// The real system with its USB drive recipients, and builders for the drive messages they take.
#pragma once

#include "KXDriveHost.h"
#include "KXDriveMultitrackRecipient.h"
#include "KXDriveStereoRecipient.h"
#include "KXDriveUSB.h"
#include "SystemFixture.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<UBYTE>;

inline Bytes U16(std::uint16_t v)
{
    return {UBYTE(v), UBYTE(v >> 8)};
}

inline Bytes U32(std::uint32_t v)
{
    return {UBYTE(v), UBYTE(v >> 8), UBYTE(v >> 16), UBYTE(v >> 24)};
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Names as fixed-size, zero-padded records; a name as long as the record fills it with no zero.
inline Bytes Records(const std::vector<std::string>& names, std::size_t recordSize)
{
    Bytes out;
    for (const std::string& name : names) {
        Bytes record(recordSize, 0);
        std::copy_n(name.begin(), std::min(name.size(), recordSize), record.begin());
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

// Names back to back, each ended by a zero byte.
inline Bytes Packed(const std::vector<std::string>& names)
{
    Bytes out;
    for (const std::string& name : names) {
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
    }
    return out;
}

// "n0", "n1", ...
inline std::vector<std::string> NumberedNames(const char* prefix, std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(std::string(prefix).append(std::to_string(i)));
    return names;
}

// A drive message: source, destination and parameter, then the given bytes from byte 3, zero-padded to the
// 7 bytes that dispatch asks of every parameter message.
inline cCMNetMessage DriveMessage(UBYTE dest, UBYTE param, const Bytes& from3, bool longFrame = true)
{
    Bytes payload{dest, dest, param};
    payload.insert(payload.end(), from3.begin(), from3.end());
    if (payload.size() < ParamMsg::kLength)
        payload.resize(ParamMsg::kLength, 0);
    return cCMNetMessage(payload.data(), static_cast<uint32_t>(payload.size()), MV_MT_PARAM, longFrame);
}

// The names of the valid entries in index order, read the way the screens read them.
template <class tCache> std::vector<std::string> ValidNames(tCache& cache)
{
    std::vector<std::string> names;
    QMutexLocker lock(&cache.GetMutex());
    for (std::size_t i = 0; i < tCache::kCapacity; ++i) {
        if (cache.GetItem(i).IsValid())
            names.emplace_back(cache.GetItem(i).GetName());
    }
    return names;
}

class KXDriveFixture : public SystemFixture
{
protected:
    cKXDriveStereoRecipient& Stereo() { return *dynamic_cast<cKXDriveStereoRecipient*>(Slot(DEST_KXDRIVE_STEREO)); }
    cKXDriveMultitrackRecipient& Multitrack()
    {
        return *dynamic_cast<cKXDriveMultitrackRecipient*>(Slot(DEST_KXDRIVE_MULTITRACK));
    }
    cKXDriveHost& Host() { return *dynamic_cast<cKXDriveHost*>(Slot(DEST_KXUDRIVE_HOST)); }
    cKXDriveUSB& USB() { return *dynamic_cast<cKXDriveUSB*>(Slot(DEST_KXUDRIVE_USB)); }

    void Send(cCMNetMessage message) { mSystem->SendLocalMessage(message, nullptr); }

    // Fills the three lists with "rec0".., "play0".. and "mt0".. through their own messages.
    void FillAllLists(std::size_t count)
    {
        using namespace KXDriveFormat;
        Send(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST,
                          Join({U32(count), Records(NumberedNames("rec", count), kLongRecordSize)})));
        Send(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST,
                          Join({U16(count), U16(0), Records(NumberedNames("play", count), kLongRecordSize)})));
        Send(DriveMessage(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST,
                          Join({U32(count), Records(NumberedNames("mt", count), kShortRecordSize)})));
    }

    // Leaves the host's key flag alone.
    void EmptyAllLists()
    {
        Stereo().ClearCaches();
        Multitrack().ClearCache();
    }

    std::size_t ListSizes() { return Recordings().size() + Playlist().size() + Projects().size(); }
    std::vector<std::string> Recordings() { return ValidNames(Stereo().GetRecordingsCache()); }
    std::vector<std::string> Playlist() { return ValidNames(Stereo().GetPlaylistCache()); }
    std::vector<std::string> Projects() { return ValidNames(Multitrack().GetCache()); }

private:
    cRecipientBase* Slot(UBYTE dest)
    {
        cRecipientBase* recipient = mSystem->GetRecipient(dest);
        EXPECT_TRUE(recipient && recipient->IsPresent()) << int(dest);
        return recipient;
    }
};
