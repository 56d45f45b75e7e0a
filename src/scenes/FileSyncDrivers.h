// The six file transfers of a show sync: the state image, the 300 scenes and the 512 user libraries,
// each pulled from or pushed to the console. They differ in their messages, the indexes they skip, how
// they store a reply and how they report progress.
#pragma once

#include "QtFileSyncDriver.h"

class cLibraryManagerRecipient;
class cSceneManagerRecipient;

class cNVPullSyncDriver : public cQtFileSyncDriver
{
public:
    cNVPullSyncDriver();
    const char* GetClassName() const override { return "cNVPullSyncDriver"; }
    void Start() override;
    void SetRange(ULONG Start, ULONG Length) override;

protected:
    int Reply(bool Success, ULONG Index, cCMNetMessage& Message) override;
};

class cNVPushSyncDriver : public cQtFileSyncDriver
{
public:
    cNVPushSyncDriver();
    const char* GetClassName() const override { return "cNVPushSyncDriver"; }
    void Start() override;
    void SetRange(ULONG Start, ULONG Length) override;

protected:
    int Request(ULONG Index, cCMNetMessage& Message) override;
};

// What the scene and library transfers share: the recipient they read and the files counted per run.
class cCountingSyncDriver : public cQtFileSyncDriver
{
public:
    using cQtFileSyncDriver::cQtFileSyncDriver;
    // The files of the last run: those held, and those transferred.
    ULONG DoneCount() const override { return mDone; }
    ULONG TotalCount() const override { return mTotal; }

protected:
    void EmitProgress() { emit progressChanged(mTotal ? float(mDone) / float(mTotal) : 0.0f); }

    UWORD mTotal = 0;
    UWORD mDone = 0;
};

class cScenePullSyncDriver : public cCountingSyncDriver
{
public:
    cScenePullSyncDriver();
    const char* GetClassName() const override { return "cScenePullSyncDriver"; }
    void Start() override;

protected:
    int Request(ULONG Index, cCMNetMessage& Message) override;
    int Reply(bool Success, ULONG Index, cCMNetMessage& Message) override;

private:
    cSceneManagerRecipient* mRecipient;
};

class cScenePushSyncDriver : public cCountingSyncDriver
{
public:
    cScenePushSyncDriver();
    const char* GetClassName() const override { return "cScenePushSyncDriver"; }
    void Start() override;

protected:
    int Request(ULONG Index, cCMNetMessage& Message) override;
    int Reply(bool Success, ULONG Index, cCMNetMessage& Message) override;

private:
    cSceneManagerRecipient* mRecipient;
};

class cLibraryPullSyncDriver : public cCountingSyncDriver
{
public:
    cLibraryPullSyncDriver();
    const char* GetClassName() const override { return "cLibraryPullSyncDriver"; }
    void Start() override;

protected:
    int Request(ULONG Index, cCMNetMessage& Message) override;
    int Reply(bool Success, ULONG Index, cCMNetMessage& Message) override;

private:
    cLibraryManagerRecipient* mRecipient;
};

class cLibraryPushSyncDriver : public cCountingSyncDriver
{
public:
    cLibraryPushSyncDriver();
    const char* GetClassName() const override { return "cLibraryPushSyncDriver"; }
    void Start() override;

protected:
    int Request(ULONG Index, cCMNetMessage& Message) override;
    int Reply(bool Success, ULONG Index, cCMNetMessage& Message) override;

private:
    cLibraryManagerRecipient* mRecipient;
};
