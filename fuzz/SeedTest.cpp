// The seeds reach their readers: each is taken and keeps its entry point's promises, and a damaged
// copy is refused with every promise kept, so that a fuzzing run starts on both sides of each check.
#include "FuzzEntryPoints.h"
#include "FuzzSeeds.h"

#include "NVImageLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

Fuzz::sOutcome RunEntry(const char* entry, const QByteArray& bytes)
{
    const Fuzz::tEntry run = Fuzz::EntryByName(entry);
    if (run == nullptr) {
        ADD_FAILURE() << "no entry point " << entry;
        return {};
    }
    return run(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

QByteArray SeedBytes(const char* entry, const char* name)
{
    for (const Fuzz::sSeed& seed : Fuzz::Seeds())
        if (std::string(seed.mEntry) == entry && seed.mName == QLatin1String(name))
            return seed.mBytes;
    ADD_FAILURE() << "no seed " << entry << "/" << name;
    return {};
}

QByteArray Flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

// The last whole image of the bytes with its sentinels gone.
QByteArray WithoutSentinels(QByteArray bytes)
{
    const auto size = qsizetype(NVImage::kImageSize);
    bytes.replace(bytes.size() - size, size, QByteArray(size, char(0xFF)));
    return bytes;
}

} // namespace

TEST(FuzzSeeds, EverySeedIsTakenByItsReaderWithEveryPromiseKept)
{
    std::set<std::string> entries;
    for (const Fuzz::sSeed& seed : Fuzz::Seeds()) {
        SCOPED_TRACE(std::string(seed.mEntry) + "/" + seed.mName.toStdString());
        const Fuzz::sOutcome outcome = RunEntry(seed.mEntry, seed.mBytes);
        EXPECT_EQ(outcome.mBroken, nullptr) << outcome.mBroken;
        EXPECT_EQ(outcome.mVerdict, Fuzz::eVerdict::Accepted);
        entries.insert(seed.mEntry);
    }
    EXPECT_EQ(entries, (std::set<std::string>{"framing", "state_image", "library", "scene_file", "block_message",
                                              "handshake_reply", "dispatch"}));
}

TEST(FuzzSeeds, ADamagedSeedIsRefusedWithEveryPromiseKept)
{
    const auto image = qsizetype(NVImage::kImageSize);
    const auto checked = qsizetype(NVImage::kChannelsOffset) + 3; // a byte the checksum covers
    const struct {
        const char* entry;
        const char* seed;
        std::function<QByteArray(const QByteArray&)> damage;
    } cases[] = {
        {"scene_file", "model-13", [&](const QByteArray& b) { return b.left(image - 1); }},
        {"scene_file", "model-13", [&](const QByteArray& b) { return Flipped(b, checked); }},
        {"state_image", "model-13", [&](const QByteArray& b) { return Flipped(b, checked); }},
        {"block_message", "model-13", [](const QByteArray& b) { return WithoutSentinels(b); }},
        {"library", "processing-0-whole", [](const QByteArray& b) { return Flipped(b, 1000); }},
        {"library", "processing-0-slot", [](const QByteArray& b) { return Flipped(b, 1000); }},
        {"library", "processing-0-file", [](const QByteArray& b) { return Flipped(b, 1000); }},
        {"library", "processing-0-file", [](const QByteArray& b) { return b.left(b.size() - 1); }},
        {"library", "processing-0-message", [](const QByteArray& b) { return b.left(100); }},
        // The console's state image without sentinels: the handshake must fail, never complete.
        {"handshake_reply", "all-replies", [](const QByteArray& b) { return WithoutSentinels(b); }},
        // A frame header over the length limit ends the connection, whole or split.
        {"framing", "all-replies", [](const QByteArray& b) { return b + QByteArray::fromHex("7FC8FFFFFFFF"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + "/" + c.seed);
        const Fuzz::sOutcome outcome = RunEntry(c.entry, c.damage(SeedBytes(c.entry, c.seed)));
        EXPECT_EQ(outcome.mBroken, nullptr) << outcome.mBroken;
        EXPECT_EQ(outcome.mVerdict, Fuzz::eVerdict::Refused);
    }
}
