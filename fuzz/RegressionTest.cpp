// Every input that once showed a fault, replayed through the entry point of its folder.
#include "FuzzEntryPoints.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Every input stored for the entry point of that name keeps the entry point's promise.
void Replay(const char* name)
{
    const Fuzz::tEntry entry = Fuzz::EntryByName(name);
    ASSERT_NE(entry, nullptr);
    const QDir dir(QStringLiteral(KX_FUZZ_REGRESSIONS "/%1").arg(QString::fromLatin1(name)));
    const QFileInfoList inputs = dir.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << dir.path().toStdString();
    for (const QFileInfo& input : inputs) {
        SCOPED_TRACE(input.fileName().toStdString());
        QFile file(input.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const char* problem =
            entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())).mBroken;
        EXPECT_EQ(problem, nullptr) << problem;
    }
}

} // namespace

TEST(FuzzRegression, Framing)
{
    Replay("framing");
}

TEST(FuzzRegression, StateImage)
{
    Replay("state_image");
}

TEST(FuzzRegression, Library)
{
    Replay("library");
}

TEST(FuzzRegression, SceneFile)
{
    Replay("scene_file");
}

TEST(FuzzRegression, BlockMessage)
{
    Replay("block_message");
}

TEST(FuzzRegression, HandshakeReply)
{
    Replay("handshake_reply");
}

TEST(FuzzRegression, Dispatch)
{
    Replay("dispatch");
}
