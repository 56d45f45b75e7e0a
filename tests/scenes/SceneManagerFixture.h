// The scene manager over the real system as built, with the real offline responders: ticks run on the
// test thread, so the driver's signals reach the manager at once; what a tick sends is recorded.
#pragma once

#include "CMNetMessage.h"
#include "MenuModel.h"
#include "MessageResponderSet.h"
#include "SceneManager.h"
#include "SceneManagerRecipient.h"
#include "SceneMenuItem.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <vector>

using Bytes = std::vector<UBYTE>;

inline Bytes BytesOf(const cCMNetMessage& message)
{
    return Bytes(message.GetData(), message.GetData() + message.GetLength());
}

// The 7 bytes of a scene-manager request.
inline Bytes Request(UBYTE param, UBYTE byte3 = 0, UBYTE byte4 = 0, UBYTE byte5 = 0, UBYTE byte6 = 0)
{
    return {DEST_SCENEMANAGER, DEST_SCENEMANAGER, param, byte3, byte4, byte5, byte6};
}

// A parameter message of destination 2 with bytes 3 to 6 and, for a long frame, more bytes after them.
inline cCMNetMessage SceneMessage(UBYTE param, std::initializer_list<UBYTE> bytes3to6,
                                  std::initializer_list<UBYTE> more = {}, bool longFrame = true)
{
    Bytes bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, param};
    bytes.insert(bytes.end(), bytes3to6.begin(), bytes3to6.end());
    bytes.insert(bytes.end(), more.begin(), more.end());
    return cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, longFrame && bytes.size() > 7);
}

class SceneManagerFixture : public SystemFixture
{
protected:
    void SetUp() override
    {
        mHome = qgetenv("HOME");
        UseUserFolders();
        ASSERT_FALSE(HasFatalFailure());
        SystemFixture::SetUp();
        ASSERT_NE(InstallMessageResponders(), nullptr);
        SetSession(true);
        mScenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        for (std::size_t cue = 0; cue < cSceneManagerRecipient::kNumScenes; ++cue)
            SetCueEntry(cue, 0, cSceneManagerRecipient::kNoScene); // a console without cues
        mManager = std::make_unique<cSceneManager>(nullptr, nullptr);
    }
    void TearDown() override
    {
        mManager.reset();
        SystemFixture::TearDown();
        QStandardPaths::setTestModeEnabled(false);
        qputenv("HOME", mHome);
    }

    // Offline answers mirror scenes into the current show: keep it inside a temporary home.
    virtual void UseUserFolders()
    {
        ASSERT_TRUE(mHomeDir.isValid());
        qputenv("HOME", QFile::encodeName(mHomeDir.path()));
        QStandardPaths::setTestModeEnabled(true);
    }

    // Offline: the responders answer; else a console session.
    void SetSession(bool localResponder)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(localResponder);
        mSystem->SetSyncSession(false);
        mSystem->NotifyConnectionMode();
    }

    // What one scan sends, and so (offline) what the responders answer before it returns.
    std::vector<Bytes> SentAtNextTick()
    {
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<Bytes> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            sent.push_back(BytesOf(message));
        return sent;
    }

    // A slot stored offline: the responder names it "Scene n+1".
    void Store(int slot)
    {
        ASSERT_EQ(mManager->storeScene(slot, QStringLiteral("x")), cSceneManager::SUCCESS);
        SentAtNextTick();
        ASSERT_EQ(Scene(slot)->type(), cSceneManager::STORED);
    }

    // The console adds cue entry `cue` for `scene` under a number given in hundredths.
    void AddCue(UWORD cue, UWORD scene, std::uint32_t packedNumber)
    {
        mConsole->SendFromConsole(SceneMessage(
            PARAM_SCENEMANAGER_CUELIST_ADDED, {UBYTE(scene), UBYTE(scene >> 8), UBYTE(cue), UBYTE(cue >> 8)},
            {UBYTE(packedNumber), UBYTE(packedNumber >> 8), UBYTE(packedNumber >> 16), UBYTE(packedNumber >> 24)}));
    }

    void SetCueEntry(std::size_t cue, std::uint32_t number, UWORD scene)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->mData.mCueList[cue] = sCueListEntry{number, scene};
    }

    static cSceneMenuItem* Item(cMenuModel* model, int row) { return static_cast<cSceneMenuItem*>(model->ItemAt(row)); }
    cSceneMenuItem* Scene(int slot) const { return Item(mManager->fullSceneMenuModel(), slot); }
    cSceneMenuItem* Cue(int entry) const { return Item(mManager->CueMenuModel(), entry); }
    cMenuModel* ListedCues() const { return mManager->filteredCueMenuModel(); }

    // The listed cues as "cueNum(cueIndex)".
    QStringList CueRows() const
    {
        QStringList rows;
        for (int row = 0; row < ListedCues()->items()->count(); ++row)
            rows << QStringLiteral("%1(%2)")
                        .arg(Item(ListedCues(), row)->cueNum())
                        .arg(Item(ListedCues(), row)->cueIndex());
        return rows;
    }
    std::vector<int> SortIndexes() const
    {
        std::vector<int> indexes;
        for (int row = 0; row < ListedCues()->items()->count(); ++row)
            indexes.push_back(Item(ListedCues(), row)->sortIndex());
        return indexes;
    }

    QTemporaryDir mHomeDir;
    QByteArray mHome;
    cSceneManagerRecipient* mScenes = nullptr;
    std::unique_ptr<cSceneManager> mManager;
};
