// The soft-key and soft-rotary editors over the real offline system: a channel manager, a layer
// manager and a scene manager as the connection interface builds them, the strips' texts, and what one
// scan sends to a destination, in order.
#pragma once

#include "InsertDriverFixture.h"

#include "LogCapture.h"
#include "MenuModel.h"
#include "QtLayerManager.h"
#include "SceneManager.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The payload bytes of one message as they went out.
using tSentBytes = std::vector<int>;

class SoftManagersFixture : public InsertDriverFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mHomeDir.isValid());
        mHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(mHomeDir.path()));
        QStandardPaths::setTestModeEnabled(true);
        InsertDriverFixture::SetUp();
        mLayers = std::make_unique<cQtLayerManager>(mManager.get(), mSystem->GetBoxInfo(), nullptr);
        mScenes = std::make_unique<cSceneManager>(nullptr, nullptr);
    }
    void TearDown() override
    {
        mScenes.reset();
        mLayers.reset();
        InsertDriverFixture::TearDown();
        QStandardPaths::setTestModeEnabled(false);
        qputenv("HOME", mHome);
    }

    // Every message one scan sends to the destination, in the order sent.
    std::vector<tSentBytes> SentInOrder(UBYTE dest)
    {
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<tSentBytes> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            if (message.GetLength() > 2 && message.At(0) == dest)
                sent.push_back(PayloadOf(message));
        return sent;
    }

    // The manager's menu of that name; the first of two with one name.
    template <class Manager> static cMenuModel* Menu(const Manager& manager, const QString& name)
    {
        for (cMenuModel* menu : manager.template findChildren<cMenuModel*>(QString(), Qt::FindDirectChildrenOnly))
            if (menu->modelName() == name)
                return menu;
        return nullptr;
    }
    static QString Text(const cMenuModel* menu, int row)
    {
        const iQtMenuItemInterface* item = menu->ItemAt(row);
        return item ? item->buttonText() : QStringLiteral("<none>");
    }
    static int ValueAt(const cMenuModel* menu, int row)
    {
        const iQtMenuItemInterface* item = menu->ItemAt(row);
        return item ? item->value() : -1;
    }
    int Count(cChannel::eUIChannelType type) const
    {
        return mManager->configuredChannelsForUIChannelType(type)->count();
    }
    // The channel index of the first configured channel of the first of the types that has any.
    int FirstIndex(std::initializer_list<cChannel::eUIChannelType> types) const
    {
        for (cChannel::eUIChannelType type : types)
            if (Count(type))
                return mManager->configuredChannelsForUIChannelType(type)->at(0)->channelIndex();
        return -1;
    }
    // The channel index of the last configured channel of the first of the types that has any.
    int LastIndex(std::initializer_list<cChannel::eUIChannelType> types) const
    {
        for (cChannel::eUIChannelType type : types)
            if (const int count = Count(type))
                return mManager->configuredChannelsForUIChannelType(type)->at(count - 1)->channelIndex();
        return -1;
    }

    // One row of a menu-content table: row count, first and last texts and values.
    struct sMenuCase {
        const char* mName;
        int mCount;
        QString mFirst;
        int mFirstValue;
        QString mLast;
        int mLastValue;
    };
    template <class Manager> void ExpectMenus(const Manager& manager, const std::vector<sMenuCase>& cases)
    {
        for (const sMenuCase& c : cases) {
            SCOPED_TRACE(c.mName);
            const cMenuModel* menu = Menu(manager, QString::fromLatin1(c.mName));
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->items()->count(), c.mCount);
            if (!c.mFirst.isNull()) {
                EXPECT_EQ(Text(menu, 0), c.mFirst);
            }
            EXPECT_EQ(ValueAt(menu, 0), c.mFirstValue);
            if (!c.mLast.isNull()) {
                EXPECT_EQ(Text(menu, c.mCount - 1), c.mLast);
            }
            EXPECT_EQ(ValueAt(menu, c.mCount - 1), c.mLastValue);
        }
    }

    QTemporaryDir mHomeDir;
    QByteArray mHome;
    std::unique_ptr<cQtLayerManager> mLayers;
    std::unique_ptr<cSceneManager> mScenes;
};
