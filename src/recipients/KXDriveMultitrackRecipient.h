// Destination 30: the multitrack projects on the console's USB drive.
#pragma once

#include "CMNetRecipient.h"
#include "FileCache.h"
#include "KXDriveFile.h"

// Owns the multitrack project list, which is changed by this recipient's own list messages and,
// through GetCache and ClearCache, by cKXDriveHost.
class cKXDriveMultitrackRecipient : public cCMNetRecipient
{
public:
    using tCache = cFileCache<cKXDriveShortFile, KXDriveFormat::kFileCacheSize>;

    static constexpr std::size_t kParams = 41;
    static constexpr std::size_t kChannels = 999;

    explicit cKXDriveMultitrackRecipient(cNVDataBase* record);
    ~cKXDriveMultitrackRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cKXDriveMultitrackRecipient"; }

    void ClearCache();

    // Hands out the live list, not a copy; cKXDriveHost holds the cache's mutex while it adds
    // names.
    tCache& GetCache() { return mRecordings; }

private:
    void HandleRecordings(cCMNetMessage& message, cCMNetObject* source);

    tCache mRecordings;
};
