// Library manager driver with the real library destination and, offline, its real responder: the bytes
// of every request, the replies turned into signals in both modes, and the library-cache reload.
#include "LibraryManagerRecipient.h"
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "QtLibraryManagerDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// The value is split low byte first: index 300 is 0x012C and becomes 0x2C, 0x01. The destination
// fills the first two bytes, so "byte 3" and "byte 4" are counted from zero.
Bytes Request7(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value)
{
    return {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, param, byte3, byte4, UBYTE(value), UBYTE(value >> 8)};
}

// A 26-byte request with its 19-byte name field.
Bytes Named(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value, const char* field)
{
    Bytes bytes = Request7(param, byte3, byte4, value);
    // Growing the buffer with zeros pads the rest of the name field. The copy below leaves out the
    // terminator and relies on that padding, and the text must fit the field because nothing here
    // cuts it.
    bytes.resize(cQtLibraryManagerDriver::kNamedRequestLength, 0);
    std::memcpy(bytes.data() + cQtLibraryManagerDriver::kNameFieldOffset, field, std::strlen(field));
    return bytes;
}

// A store reply as a console sends it: the head, then as many bytes of the slot's catalogue entry as given.
cCMNetMessage ConsoleStoreReply(UWORD index, bool success, std::size_t length, const char* name)
{
    Bytes bytes(length, 0);
    const Bytes head = Request7(PARAM_LIBRARYMANAGER_STORE_REPLY, 0, success ? 1 : 0, index);
    // The copy is limited to the shorter of the reply and the head, so a length below 7 would not
    // write past the buffer.
    std::copy(head.begin(), head.begin() + std::min<std::size_t>(length, head.size()), bytes.begin());
    Bytes entry(cLibraryManagerRecipient::kWireUsedSize, 0);
    entry[cLibraryManagerRecipient::kWireValid] = 1;
    entry[cLibraryManagerRecipient::kWireType] = LIB_GATE;
    std::memcpy(entry.data() + cLibraryManagerRecipient::kWireName, name, std::strlen(name));
    // Stops at the end of the entry or of the reply, whichever comes first. A 28-byte reply
    // carries the entry's first 21 bytes, and a 7-byte one carries none of it.
    for (std::size_t i = 0; i < entry.size() && 7 + i < length; ++i)
        bytes[7 + i] = entry[i];
    // Only a reply that goes beyond the 7-byte head is marked as a long frame.
    return cCMNetMessage(bytes.data(), static_cast<std::uint32_t>(bytes.size()), MV_MT_PARAM, length > 7);
}

} // namespace

class LibraryManagerDriverTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        ASSERT_NE(InstallMessageResponders(), nullptr);
        // The session is set before the driver exists, so the driver is built in console mode.
        // Tests that need another mode switch it afterwards.
        ConsoleSession();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtLibraryManagerDriver>();
        // Each signal is turned into one line of text in mSignals, which lets a test compare kind,
        // slot, result and order in one go. The lambdas have no receiver object, so they run
        // directly in the emitting thread.
        QObject::connect(mDriver.get(), &cQtLibraryManagerDriver::LibraryStoreDoneSignal,
                         [this](UWORD index, bool success, const QString& name) {
                             // The quotes keep an empty name visible, as in "store 14 failed ''".
                             mSignals.push_back("store " + std::to_string(index) + (success ? " ok " : " failed ") +
                                                "'" + name.toStdString() + "'");
                         });
        QObject::connect(mDriver.get(), &cQtLibraryManagerDriver::LibraryClearSignal, [this](UWORD index, bool success) {
            mSignals.push_back("clear " + std::to_string(index) + (success ? " ok" : " failed"));
        });
        QObject::connect(mDriver.get(), &cQtLibraryManagerDriver::LibraryRecallStatusSignal,
                         [this](bool success) { mSignals.push_back(success ? "recall ok" : "recall failed"); });
        QObject::connect(mDriver.get(), &cQtLibraryManagerDriver::LibraryCachePullReplySignal,
                         [this] { mSignals.push_back("cache"); });
        QObject::connect(mDriver.get(), &cQtLibraryManagerDriver::FactoryLibraryCachePullReplySignal,
                         [this] { mSignals.push_back("factory cache"); });
    }
    void TearDown() override
    {
        {
            // The inner scope gives the data lock back before the base tears down, so that the
            // base does not run with it held.
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        ConsoleSystemFixture::TearDown();
    }

    void ConsoleSession() { SetSession(false, false); }
    void Offline() { SetSession(true, false); }
    void SyncSession() { SetSession(true, true); }
    // Both flags are set before NotifyConnectionMode, so whoever is notified finds the complete
    // new mode. A sync session also has the local responder on, so that flag alone does not tell
    // it from offline.
    void SetSession(bool localResponder, bool sync)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(localResponder);
        mSystem->SetSyncSession(sync);
        mSystem->NotifyConnectionMode();
    }

    // What the next tick sends to the console, with the long-frame flag of each message.
    std::vector<std::pair<Bytes, bool>> SentAtNextTick()
    {
        // Clearing first means that only what the tick itself sends is returned. A message sent
        // too early would be missing from the result.
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<std::pair<Bytes, bool>> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            sent.emplace_back(Bytes(message.GetData(), message.GetData() + message.GetLength()),
                              message.IsLongFrame());
        return sent;
    }

    std::unique_ptr<cQtLibraryManagerDriver> mDriver;
    // Signals pile up in order of arrival until a test clears the list, so clear it before each
    // step that is compared exactly.
    std::vector<std::string> mSignals;
};

TEST_F(LibraryManagerDriverTest, RequestsAreBuiltAsTheConsoleReadsThemAndSentInOrderAtTheTick)
{
    struct sCase {
        const char* mName;
        std::function<void(cQtLibraryManagerDriver&)> mRequest;
        Bytes mBytes;
        bool mLongFrame;
    };
    // Recalls put the channel's low byte in byte 3, so 0x01F0 gives 0xF0, and the index in the
    // last two bytes, so 0x0102 gives 0x02, 0x01. The parameter depends on type and origin: FX
    // uses 15 for factory and 16 for user. In names, characters outside printable ASCII become a
    // dot, which covers tab, the accented e, the euro sign and 0x7F, while the tilde stays.
    // Cutting to 18 characters leaves a zero in the last byte of the 19-byte field.
    const sCase cases[] = {
        {"user permissions, user library", [](auto& d) { d.SendLibraryRecall(5, 3, LIB_USERPERMISSIONS, true); },
         Request7(19, 3, 1, 5), false},
        {"gate, factory; channel low byte, index little-endian",
         [](auto& d) { d.SendLibraryRecall(0x0102, 0x01F0, LIB_GATE, false); }, Request7(12, 0xF0, 1, 0x0102), false},
        {"input channel, user", [](auto& d) { d.SendLibraryRecall(7, 1, LIB_INPUTCHANNEL, true); },
         Request7(13, 1, 1, 7), false},
        {"compressor, factory", [](auto& d) { d.SendLibraryRecall(7, 1, LIB_COMP, false); }, Request7(12, 1, 1, 7),
         false},
        {"FX, factory", [](auto& d) { d.SendLibraryRecall(2, 4, LIB_FX, false); }, Request7(15, 4, 1, 2), false},
        {"FX, user", [](auto& d) { d.SendLibraryRecall(2, 4, LIB_FX, true); }, Request7(16, 4, 1, 2), false},
        {"input patch, factory", [](auto& d) { d.SendLibraryRecall(0, 0, LIB_INPUTPATCH, false); },
         Request7(21, 0, 1, 0), false},
        {"input patch, user", [](auto& d) { d.SendLibraryRecall(0, 0, LIB_INPUTPATCH, true); },
         Request7(22, 0, 1, 0), false},
        {"store", [](auto& d) { d.SendLibraryStore(7, LIB_PEQ, QStringLiteral("Vocal")); },
         Named(PARAM_LIBRARYMANAGER_STORE, 7, LIB_PEQ, 0, "Vocal"), true},
        {"overwrite", [](auto& d) { d.SendLibraryOverwrite(300, 9); },
         Request7(PARAM_LIBRARYMANAGER_OVERWRITE, 9, 1, 300), false},
        {"delete", [](auto& d) { d.SendLibraryDelete(511); }, Request7(PARAM_LIBRARYMANAGER_DELETE, 0, 1, 511), false},
        {"rename, accented last letter", [](auto& d) { d.SendLibraryRename(2, QStringLiteral("Caf\u00e9")); },
         Named(PARAM_LIBRARYMANAGER_RENAME, 0, 1, 2, "Caf."), true},
        {"rename, 25 characters cut to 18",
         [](auto& d) { d.SendLibraryRename(3, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")); },
         Named(PARAM_LIBRARYMANAGER_RENAME, 0, 1, 3, "ABCDEFGHIJKLMNOPQR"), true},
        {"rename, control and non-Latin-1 characters",
         [](auto& d) { d.SendLibraryRename(4, QStringLiteral("a\tb\u20ACc~\u007F")); },
         Named(PARAM_LIBRARYMANAGER_RENAME, 0, 1, 4, "a.b.c~."), true},
    };
    // All requests are queued before a single tick, so the comparison by index below also checks
    // that they leave in the order of the calls.
    for (const sCase& c : cases)
        c.mRequest(*mDriver);
    EXPECT_TRUE(mLink->Sent().empty()) << "nothing leaves before the tick";

    const auto sent = SentAtNextTick();
    // A wrong count has to stop the test here, because the loop indexes both lists with the same
    // number.
    ASSERT_EQ(sent.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sent[i].first, cases[i].mBytes) << cases[i].mName;
        EXPECT_EQ(sent[i].second, cases[i].mLongFrame) << cases[i].mName;
    }
    // A second tick sends nothing, so the first one emptied the queue.
    EXPECT_TRUE(SentAtNextTick().empty());
}

TEST_F(LibraryManagerDriverTest, ARecallOfAnUnknownLibraryTypeIsLoggedAndNotSent)
{
    LogCapture log;
    mDriver->SendLibraryRecall(5, 3, eLibraryType(11), true);
    mDriver->SendLibraryRecall(9, 1, LIB_NONE, false);
    // The logged numbers are index, channel, type and the user flag. Comparing the full list shows
    // that each refused call logs one line and nothing more.
    EXPECT_EQ(log.Texts(), (QStringList{"SendLibraryRecall(5,3,11,1)", "SendLibraryRecall(9,1,0,0)"}));
    EXPECT_TRUE(SentAtNextTick().empty());
}

TEST_F(LibraryManagerDriverTest, ConsoleRepliesBecomeSignals)
{
    // One byte more than the recipient's minimum length, so the reply is not refused as too short.
    // Apart from the 7-byte head it is all zeros, as only the signal matters here.
    Bytes catalogue(cLibraryManagerRecipient::kUserCatalogueMinLength + 1, 0);
    const Bytes catalogueHead = Request7(PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY, 0, 0, 0);
    std::copy(catalogueHead.begin(), catalogueHead.end(), catalogue.begin());
    Bytes fxCatalogue(7 + cLibraryManagerRecipient::kWireEntrySize, 0);
    const Bytes fxHead = Request7(PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY, 0, 0, 0);
    std::copy(fxHead.begin(), fxHead.end(), fxCatalogue.begin());

    struct sCase {
        cCMNetMessage mReply;
        std::string mSignal;
    };
    // A delete reply succeeds with 1 in byte 4, and 0xFE counts as failure although it is not
    // zero. The recall status 0x100 has a zero low byte and still means failure, so the status
    // can't be judged by that byte alone. The 40-byte store reply has room for a full name of 18
    // characters.
    const sCase cases[] = {
        {InProcessConsoleSystem::ParamMessage(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY, 0, 1, 300),
         "clear 300 ok"},
        {InProcessConsoleSystem::ParamMessage(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY, 0, 0xFE, 4),
         "clear 4 failed"},
        {InProcessConsoleSystem::Param32Message(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_RECALL_STATUS, 0),
         "recall ok"},
        {InProcessConsoleSystem::Param32Message(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_RECALL_STATUS, 0x100),
         "recall failed"},
        {cCMNetMessage(catalogue.data(), std::uint32_t(catalogue.size()), MV_MT_PARAM, true), "cache"},
        {cCMNetMessage(fxCatalogue.data(), std::uint32_t(fxCatalogue.size()), MV_MT_PARAM, true), "factory cache"},
        {ConsoleStoreReply(12, true, 28, "Lead Vox"), "store 12 ok 'Lead Vox'"},
        {ConsoleStoreReply(13, true, 40, "ABCDEFGHIJKLMNOPQR"), "store 13 ok 'ABCDEFGHIJKLMNOPQR'"},
        {ConsoleStoreReply(14, false, 28, ""), "store 14 failed ''"},
    };
    for (const sCase& c : cases) {
        mSignals.clear();
        mConsole->SendFromConsole(c.mReply);
        // Comparing with a list of one also fails if a reply raises a second signal.
        EXPECT_EQ(mSignals, std::vector<std::string>{c.mSignal});
    }
}

TEST_F(LibraryManagerDriverTest, AShortStoreReplyFromAConsoleGivesAnEmptyName)
{
    // 27 is one byte less than the 28 that yielded a name in the previous test, 8 leaves a single
    // byte of the entry, and 7 is the bare head.
    for (std::size_t length : {27u, 8u, 7u}) {
        SCOPED_TRACE(length);
        mSignals.clear();
        LogCapture log;
        cCMNetMessage reply = ConsoleStoreReply(12, true, length, "Lead Vox");
        {
            QMutexLocker lock(&mSystem->DataLock());
            // The reply goes straight to the driver under the data lock and does not pass through
            // the library destination first.
            mDriver->EntrypointMessage(reply);
        }
        // The missing name does not turn the result into a failure: slot and success come from the
        // head, which is complete at all three lengths.
        EXPECT_EQ(mSignals, std::vector<std::string>{"store 12 ok ''"});
        EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("cQtLibraryManagerDriver store reply too short:%1").arg(length)});
    }
}

TEST_F(LibraryManagerDriverTest, OfflineTheResponderAnswersAndNamesComeFromTheUserSlots)
{
    Offline();
    mDriver->SendLibraryStore(0, LIB_INPUTCHANNEL, QStringLiteral("Kick"));
    // The request leaves at this tick and the responder's answer comes back within the same run,
    // so the signal is there when the call returns.
    SentAtNextTick();
    ASSERT_EQ(mSignals.size(), 1u);
    const std::string stored = mSignals[0];
    // Checks that the text starts with "store " before the number is read from position 6, the
    // length of that prefix. The responder picks the slot, so the test has to take it from the
    // signal: "store 12 ok 'Kick'" would give 12.
    ASSERT_EQ(stored.rfind("store ", 0), 0u);
    const UWORD slot = UWORD(std::stoi(stored.substr(6)));
    EXPECT_EQ(stored, "store " + std::to_string(slot) + " ok 'Kick'");

    mSignals.clear();
    // Three requests share one tick, and their signals come back in the same order. Overwriting
    // keeps the name, and a rename is answered by a store signal with the new name, its accented
    // letter already replaced by a dot.
    mDriver->SendLibraryOverwrite(slot, 1);
    mDriver->SendLibraryRename(slot, QStringLiteral("Snar\u00e9"));
    mDriver->SendLibraryDelete(slot);
    SentAtNextTick();
    const std::string s = std::to_string(slot);
    EXPECT_EQ(mSignals, (std::vector<std::string>{"store " + s + " ok 'Kick'", "store " + s + " ok 'Snar.'",
                                                  "clear " + s + " ok"}));

    // A reply naming no user slot has no name to give.
    mSignals.clear();
    // This reply is only the 7-byte head. Offline the name is looked up by slot and not read from
    // the message, and slot 700 finds none.
    mConsole->SendFromConsole(
        InProcessConsoleSystem::ParamMessage(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY, 0, 1, 700));
    EXPECT_EQ(mSignals, std::vector<std::string>{"store 700 ok ''"});
}

TEST_F(LibraryManagerDriverTest, ARecallAnnouncementReloadsTheLibraryCacheOnlyInAConsoleSession)
{
    const std::pair<Bytes, bool> cacheRequest = {Request7(PARAM_LIBRARYMANAGER_LIBCACHE_PULL, 0, 0, 0),
                                                 false};
    struct sCase {
        const char* mName;
        std::function<void()> mSession;
        std::uint32_t mValue;
        std::vector<std::pair<Bytes, bool>> mSent;
    };
    // Only value 1 in a console session leads to a request. The last two rows keep value 1 and
    // change the session, so they show that the mode alone can suppress it.
    const sCase cases[] = {
        {"console session, value 1", [&] { ConsoleSession(); }, 1, {cacheRequest}},
        {"console session, value 3", [&] { ConsoleSession(); }, 3, {}},
        {"console session, value 0", [&] { ConsoleSession(); }, 0, {}},
        {"offline, value 1", [&] { Offline(); }, 1, {}},
        {"sync session, value 1", [&] { SyncSession(); }, 1, {}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        c.mSession();
        mConsole->SendFromConsole32(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, c.mValue);
        // The link is cleared before the tick runs, so finding the request here shows that the
        // driver queued it and did not send it on receiving the announcement.
        EXPECT_EQ(SentAtNextTick(), c.mSent);
    }
}
