// Recording stand-ins for tests: an event log, a recipient and a network object that record what
// reaches them, and a console link that records what would go to the console.
#pragma once

#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "CMNetRecipient.h"
#include "ConsoleLink.h"
#include "MessageTypes.h"

#include <QMutex>

#include <functional>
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

// Stands in for the console connection: records what would be sent, from any thread.
class RecordingLink : public iConsoleLink
{
public:
    explicit RecordingLink(EventLog& log) : mLog(log) {}
    void SendMessageToConsole(const cCMNetMessage& message) override
    {
        mLog.Add("network");
        QMutexLocker lock(&mMutex);
        mSent.push_back(message);
    }
    std::vector<cCMNetMessage> Sent() const
    {
        QMutexLocker lock(&mMutex);
        return mSent;
    }
    void Clear()
    {
        QMutexLocker lock(&mMutex);
        mSent.clear();
    }

    // Read directly only while no other thread sends.
    std::vector<cCMNetMessage> mSent;

private:
    EventLog& mLog;
    mutable QMutex mMutex;
};
