// What the driver tests share: a message's bytes, drivers made under the data lock, and what one scan
// sends to the console.
#pragma once

#include "CMNetMessage.h"
#include "KXTypes.h"
#include "SystemFixture.h"

#include <QMutexLocker>

#include <memory>
#include <utility>
#include <vector>

inline std::vector<UBYTE> BytesOf(const cCMNetMessage& message)
{
    return std::vector<UBYTE>(message.GetData(), message.GetData() + message.GetLength());
}

class DriverTestFixture : public ConsoleSystemFixture
{
protected:
    // Drivers are made and destroyed under the data lock, as holders do.
    template <class T, class... Args> std::unique_ptr<T> Make(Args&&... args)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<T>(std::forward<Args>(args)...);
    }
    template <class T> void Destroy(std::unique_ptr<T>& driver)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }

    // The bytes of every message one scan sends to the console.
    std::vector<std::vector<UBYTE>> SentAtNextScan()
    {
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<std::vector<UBYTE>> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            sent.push_back(BytesOf(message));
        return sent;
    }
};
