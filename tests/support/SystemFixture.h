// A real console system for tests, published as the process-wide system, with recording helpers.
#pragma once

#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "CMNetRecipient.h"
#include "ConsoleLink.h"
#include "MessageTypes.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Shared record of who saw what, in order.
struct EventLog {
    void Add(std::string event)
    {
        QMutexLocker lock(&mMutex);
        mEvents.push_back(std::move(event));
    }
    std::vector<std::string> Events() const
    {
        QMutexLocker lock(&mMutex);
        return mEvents;
    }
    void Clear()
    {
        QMutexLocker lock(&mMutex);
        mEvents.clear();
    }

    mutable QMutex mMutex;
    std::vector<std::string> mEvents;
};

// A recipient that records every message it is given and passes it to its subscribers.
class RecordingRecipient : public cCMNetRecipient
{
public:
    RecordingRecipient(cNVDataBase* record, EventLog& log, std::string name, std::size_t params = 30,
                       std::size_t channels = 256)
        : cCMNetRecipient(record, params, channels), mLog(log), mName(std::move(name))
    {
    }

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override
    {
        mLog.Add(mName);
        mReceived.push_back(message);
        cCMNetRecipient::EntrypointMessage(message, source);
    }
    bool IsParam32Bit(UBYTE param) const override { return param >= m32BitFrom; }
    const char* GetClassName() const override { return "RecordingRecipient"; }

    UBYTE m32BitFrom = 255;
    std::vector<cCMNetMessage> mReceived;

private:
    EventLog& mLog;
    std::string mName;
};

// A network object that records informs and ticks.
class RecordingObject : public cCMNetObject
{
public:
    explicit RecordingObject(eCMNetObjectScanStyle style = CMNET_OBJ_SCAN_NONE, EventLog* log = nullptr,
                             std::string name = "object")
        : cCMNetObject(style), mLog(log), mName(std::move(name))
    {
    }

    void EntrypointMessage(cCMNetMessage& message) override
    {
        ++mInformed;
        mLastMessage = message;
        if (mLog)
            mLog->Add(mName);
    }
    void ActionTick() override
    {
        ++mTicks;
        if (mOnTick)
            mOnTick(*this);
    }
    const char* GetClassName() const override { return "RecordingObject"; }

    int mInformed = 0;
    int mTicks = 0;
    cCMNetMessage mLastMessage;
    std::function<void(RecordingObject&)> mOnTick;

private:
    EventLog* mLog;
    std::string mName;
};

// Stands in for the console connection: records what would be sent.
class RecordingLink : public iConsoleLink
{
public:
    explicit RecordingLink(EventLog& log) : mLog(log) {}
    void SendMessageToConsole(const cCMNetMessage& message) override
    {
        mLog.Add("network");
        mSent.push_back(message);
    }
    std::vector<cCMNetMessage> mSent;

private:
    EventLog& mLog;
};

class SystemFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Enters a recording recipient into a destination slot (the system owns it).
    RecordingRecipient* AddRecipient(UBYTE dest, std::size_t params = 30, std::size_t channels = 256);

    static cCMNetMessage ParamMessage(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value,
                                      UBYTE source = 0);
    static cCMNetMessage Param32Message(UBYTE dest, UBYTE param, uint32_t value);
    cCMNetMessage TickMessage(UBYTE param) const;

    cCMNet2System* mSystem = nullptr;
    EventLog mEvents;
    std::unique_ptr<RecordingLink> mLink;
};
