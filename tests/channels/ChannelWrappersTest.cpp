// The small wrappers QML binds to for a channel: its name as a string container and the group mute
// flags of a channel list.
#include "ChannelStringContainer.h"
#include "MixerRecipient.h"
#include "MuteDriver.h"
#include "ParamDriver.h"
#include "QtMuteAssertBitField.h"
#include "SystemFixture.h"

#include <QMutexLocker>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A plain QObject with a name that can change and a designator that stays fixed, so the container
// can be tested without a real channel.
class NamedStrip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString channelName READ channelName NOTIFY channelNameChanged)
    Q_PROPERTY(QString designator READ designator CONSTANT)

public:
    QString channelName() const { return mName; }
    QString designator() const { return "Ch 7"; }
    void Rename(const QString& name)
    {
        // The signal goes out on each call, even when the name stays the same; the test needs that
        // to send a repeated empty name.
        mName = name;
        emit channelNameChanged();
    }

signals:
    void channelNameChanged();

private:
    QString mName = "Vox";
};

class MuteGroupStrip : public QObject, public iMuteDriver
{
public:
    explicit MuteGroupStrip(int index)
        : mDriver(PARAM_MIXER_MUTEGROUP_MUTE, DEST_MIXER, static_cast<UBYTE>(index), 0, 255, true, false,
                  CMNET_OBJ_SCAN_ON_REQUEST)
    {
    }
    cParamDriver* muteDriver() override { return &mDriver; }

private:
    cParamDriver mDriver;
};

} // namespace

TEST(ChannelStringContainer, ShowsTheNameOrTheDesignatorWhileUnnamed)
{
    NamedStrip strip;
    cChannelStringContainer container(&strip);
    QSignalSpy texts(&container, &cStringContainer::textChanged);
    EXPECT_EQ(container.GetText(), "Vox");

    // From "Vox", the first empty name turns the text into "Ch 7". The second leaves it there and
    // must not signal, and "Kick" gives the second change: three renames, two signals.
    strip.Rename("");
    strip.Rename("");
    strip.Rename("Kick");
    ASSERT_EQ(texts.count(), 2);
    EXPECT_EQ(texts.at(0).at(0).toString(), "Ch 7");
    EXPECT_EQ(texts.at(1).at(0).toString(), "Kick");
}

class MuteAssertBitFieldTest : public ConsoleSystemFixture
{
protected:
    void TearDown() override
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The strips go first, so their drivers are destroyed before the fixture's own teardown
        // runs.
        mStrips.clear();
        ConsoleSystemFixture::TearDown();
    }
    std::vector<std::unique_ptr<MuteGroupStrip>> mStrips;
};

TEST_F(MuteAssertBitFieldTest, EachBitFollowsItsStripsMuteAndStripsWithoutOneStayClear)
{
    QObject plain;
    QList<QObject*> list;
    {
        QMutexLocker lock(&mSystem->DataLock());
        for (int i = 0; i < 4; ++i)
            mStrips.push_back(std::make_unique<MuteGroupStrip>(i));
    }
    // The plain object takes place 2, so strip 3 sits at place 3 and strip 2 exists but stays
    // outside the list.
    list << mStrips[0].get() << mStrips[1].get() << &plain << mStrips[3].get();
    // Set before the field exists, so the field must pick up a mute that is already on, without a
    // change signal to tell it.
    mStrips[1]->muteDriver()->setValue(1);

    cQtMuteAssertBitField field(list);
    QSignalSpy changes(&field, &cQtMuteAssertBitField::bfChanged);
    EXPECT_EQ(field.bf(), 0b0010UL);

    mStrips[3]->muteDriver()->setValue(1);
    EXPECT_EQ(field.bf(), 0b1010UL);
    mStrips[1]->muteDriver()->setValue(0);
    EXPECT_EQ(field.bf(), 0b1000UL);
    mStrips[2]->muteDriver()->setValue(1);  // not in the list
    EXPECT_EQ(field.bf(), 0b1000UL);
    // Strip 3 going on and strip 1 going off are the two changes; the initial state and the
    // unlisted strip 2 add none.
    EXPECT_EQ(changes.count(), 2);
}

#include "ChannelWrappersTest.moc"
