// Every input that once showed a fault, replayed through the entry point of its folder.
#include "FuzzEntryPoints.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class FuzzRegression : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST_P(FuzzRegression, EveryStoredInputKeepsThePromise)
{
    const Fuzz::tEntry entry = Fuzz::EntryByName(GetParam());
    ASSERT_NE(entry, nullptr);
    const QDir dir(QStringLiteral(KX_FUZZ_REGRESSIONS "/%1").arg(QString::fromLatin1(GetParam())));
    const QFileInfoList inputs = dir.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << dir.path().toStdString();
    for (const QFileInfo& input : inputs) {
        SCOPED_TRACE(input.fileName().toStdString());
        QFile file(input.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const char* problem = entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        EXPECT_EQ(problem, nullptr) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzRegression,
                         ::testing::Values("framing", "state_image", "library", "scene_file", "block_message",
                                           "handshake_reply"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
