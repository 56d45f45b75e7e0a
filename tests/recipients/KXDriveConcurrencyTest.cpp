// The drive file lists are read on other threads, under each list's own mutex, while the dispatch fills and
// empties them: a reader sees every entry whole, and never a list half refilled.
#include "KXDriveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace KXDriveFormat;
using KXDriveConcurrencyTest = KXDriveFixture;

// Every name written here is one letter repeated, as many times as the letter says.
std::size_t StereoLength(char letter)
{
    return 1 + static_cast<std::size_t>(letter - 'A') * 9;
}

std::size_t ProjectLength(char letter)
{
    return 1 + static_cast<std::size_t>(letter - 'A') % cKXDriveShortFile::kMaxNameLength;
}

std::vector<std::string> Repeated(char letter, std::size_t length, std::size_t count)
{
    return std::vector<std::string>(count, std::string(length, letter));
}

// Walks one list over and over, as the screens do, and counts entries that are not whole or not of the
// same fill as the rest of the walk.
template <class tCache> class Reader
{
public:
    Reader(tCache& cache, std::size_t (*length)(char)) : mCache(cache), mLength(length) {}

    void Run(const std::atomic<bool>& stop)
    {
        while (!stop.load()) {
            {
                QMutexLocker lock(&mCache.GetMutex());
                char letter = 0;
                for (std::size_t i = 0; i < tCache::kCapacity; ++i) {
                    const auto& item = mCache.GetItem(i);
                    if (!item.IsValid())
                        continue;
                    if (letter == 0)
                        letter = item.GetName()[0];
                    if (!IsWhole(item.GetName(), letter))
                        ++mBroken;
                }
            }
            ++mWalks;
            std::this_thread::yield();
        }
    }

    std::atomic<int> mWalks{0};
    std::atomic<int> mBroken{0};

private:
    // One operation fills or empties a list under its mutex, and every round fills with one letter, so a
    // walk sees each entry whole and all of them from the same round.
    bool IsWhole(const char* name, char letter) const
    {
        if (letter < 'A' || letter > 'Z')
            return false;
        const std::string text(name);
        return text.size() == mLength(letter) && text.find_first_not_of(letter) == std::string::npos;
    }

    tCache& mCache;
    std::size_t (*mLength)(char);
};

// One round of fills, all with names of one letter, built before the readers start so that the writing
// thread spends its time in the lists.
std::vector<cCMNetMessage> Round(char letter)
{
    const std::size_t stereo = StereoLength(letter), project = ProjectLength(letter);
    return {
        DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST,
                     Join({U32(999), Records(Repeated(letter, stereo, 999), kLongRecordSize)})),
        DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST,
                     Join({U16(300), U16(0), Records(Repeated(letter, stereo, 300), kLongRecordSize)})),
        DriveMessage(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST,
                     Join({U32(400), Records(Repeated(letter, project, 400), kShortRecordSize)})),
        DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_LIST,
                     Join({U16(200), U16(0), Packed(Repeated(letter, stereo, 200))})),
        DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_LIST,
                     Join({U16(200), U16(0), Packed(Repeated(letter, project, 200))})),
    };
}

TEST_F(KXDriveConcurrencyTest, ReadersOnOtherThreadsSeeOnlyWholeFills)
{
    using StereoCache = cKXDriveStereoRecipient::tCache;
    using ProjectCache = cKXDriveMultitrackRecipient::tCache;
    std::vector<std::vector<cCMNetMessage>> rounds;
    for (char letter : {'A', 'F', 'K', 'P', 'U', 'Z'})
        rounds.push_back(Round(letter));
    const cCMNetMessage keyIn = DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS, {0x14, 0});
    const cCMNetMessage keyOut = DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS, {0x13, 0});

    Reader<StereoCache> recordings(Stereo().GetRecordingsCache(), StereoLength);
    Reader<StereoCache> playlist(Stereo().GetPlaylistCache(), StereoLength);
    Reader<ProjectCache> projects(Multitrack().GetCache(), ProjectLength);
    std::atomic<bool> stop{false};
    std::thread threads[] = {std::thread([&] { recordings.Run(stop); }), std::thread([&] { playlist.Run(stop); }),
                             std::thread([&] { projects.Run(stop); })};

    // Keep the lists changing until every reader has walked its list many times meanwhile.
    const auto minWalks = [&] {
        return std::min({recordings.mWalks.load(), playlist.mWalks.load(), projects.mWalks.load()});
    };
    constexpr int kWalks = 50;
    const int walksBefore = minWalks();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::size_t round = 0;
    while ((round < 100 || minWalks() < walksBefore + kWalks) && std::chrono::steady_clock::now() < deadline) {
        for (const cCMNetMessage& message : rounds[round % rounds.size()])
            Send(message);
        if (round % 7 == 6) { // the key goes away and comes back
            Send(keyIn);
            Send(keyOut);
        }
        ++round;
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_GE(minWalks(), walksBefore + kWalks) << "the readers did not get to run within the time-out";
    EXPECT_EQ(recordings.mBroken.load(), 0);
    EXPECT_EQ(playlist.mBroken.load(), 0);
    EXPECT_EQ(projects.mBroken.load(), 0);
    // The last round left its names behind: the play list took 300 and then the 200 packed names.
    const bool emptied = round % 7 == 0;
    EXPECT_EQ(Recordings().size(), emptied ? 0u : 999u);
    EXPECT_EQ(Playlist().size(), emptied ? 0u : 500u);
    EXPECT_EQ(Projects().size(), emptied ? 0u : 600u);
}

} // namespace
