// Destination 29: the stereo recordings and play list of the console's USB drive.
#pragma once

#include "CMNetRecipient.h"
#include "FileCache.h"
#include "KXDriveFile.h"

// Holds two caches of long file records side by side and fills them from messages or directly.
// EntrypointMessage leads to the private handlers, which use the same public append methods a
// caller may use. The cache getters return references to the members, so these show every later
// change and must not outlive the recipient.
class cKXDriveStereoRecipient : public cCMNetRecipient
{
public:
    using tCache = cFileCache<cKXDriveLongFile, KXDriveFormat::kFileCacheSize>;

    static constexpr std::size_t kParams = 41;
    static constexpr std::size_t kChannels = 999;

    explicit cKXDriveStereoRecipient(cNVDataBase* record);
    ~cKXDriveStereoRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cKXDriveStereoRecipient"; }

    // Empties both lists, one after the other.
    void ClearCaches();
    void AppendRecordings(const UBYTE* records, int count);
    void AppendPlaylist(const UBYTE* records, int count);

    tCache& GetRecordingsCache() { return mRecordings; }
    tCache& GetPlaylistCache() { return mPlaylist; }

private:
    void HandlePlaylist(cCMNetMessage& message, cCMNetObject* source);
    void HandleRecordings(cCMNetMessage& message, cCMNetObject* source);

    tCache mRecordings;
    tCache mPlaylist;
};
