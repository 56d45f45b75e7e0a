// Who owns a driver: binding slots to channels, and the owner's cleaner releasing what it published.
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "BreakpointTables.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QPointer>
#include <QProcess>

#include <vector>

namespace {

// Both the stored test values and the drivers use this number, so a newly bound driver finds a
// value waiting for it.
constexpr UBYTE kOwnedParam = 14;

// An owner as the holders are: one published driver, one kept privately, both created on demand.
class Owner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* levelDriver READ levelDriver NOTIFY levelDriverChanged)

public:
    Owner() : mCleaner(new cDriverCleaner(this)) {}
    // Cleaning must happen in this destructor's body, while the members and the notify signal of
    // Owner still exist. In the QObject base destructor it would be too late for both.
    ~Owner() override { mCleaner->CleanProperties(); }

    cParamDriver* levelDriver() const { return mLevel; }
    // Expects the caller to hold the data lock. It returns true only when the level driver was
    // created, not when it was moved to another channel.
    bool Bind(UBYTE channel)
    {
        const bool created = CreateOrReassignDriver(mCleaner, &mLevel, kOwnedParam, DEST_MIXER, channel, 0, channel,
                                                    true, false, CMNET_OBJ_SCAN_ON_REQUEST);
        // The result is ignored because no property exposes this driver, so nobody needs telling.
        CreateOrReassignDriver(mCleaner, &mFader, &gFaderLaw, kOwnedParam, DEST_MIXER, channel, 0, channel, true, false,
                               CMNET_OBJ_SCAN_ON_REQUEST);
        // Moving to another channel keeps the same object, so the property's value has not changed
        // and no signal is due.
        if (created)
            emit levelDriverChanged();
        return created;
    }

    cDriverCleaner* mCleaner;
    // Both slots start out null; the first Bind fills them and later ones leave the pointers as
    // they are.
    cParamDriver* mLevel = nullptr;
    cNonLinearCCDriver* mFader = nullptr;

signals:
    void levelDriverChanged();
};

} // namespace

class DriverOwnershipTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        mMixer = mConsole->AddStoreRecipient(DEST_MIXER);
        // Each channel holds a hundred times its number, 300 for channel 3 and 900 for channel 9,
        // so a driver's value tells which channel it is bound to.
        for (UBYTE channel : {UBYTE(3), UBYTE(9)})
            mMixer->SetNVValueForParam(UWORD(channel * 100), channel, 0, kOwnedParam, nullptr);
    }
    bool Bind(Owner& owner, UBYTE channel)
    {
        // Drivers are created and moved under the data lock, so tests go through this helper and
        // not through owner.Bind directly.
        QMutexLocker lock(&mSystem->DataLock());
        return owner.Bind(channel);
    }
    StoreRecipient* mMixer = nullptr;
};

TEST_F(DriverOwnershipTest, BindingTwiceCreatesOnceThenRetargetsTheSameObjects)
{
    int notified = 0; // before the owner: its destruction notifies once more
    Owner owner;
    QObject::connect(&owner, &Owner::levelDriverChanged, [&] { ++notified; });

    EXPECT_TRUE(Bind(owner, 3));
    cParamDriver* level = owner.mLevel;
    cNonLinearCCDriver* fader = owner.mFader;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(level->value(), 300);
    // Two are owned: the published level driver and the private fader driver.
    EXPECT_EQ(owner.mCleaner->OwnedCount(), 2u);

    // False together with unchanged pointers shows that the drivers were kept; the value moving
    // from 300 to 900 shows that they were really rebound.
    EXPECT_FALSE(Bind(owner, 9));
    EXPECT_EQ(owner.mLevel, level);
    EXPECT_EQ(owner.mFader, fader);
    EXPECT_EQ(level->value(), 900) << "re-targeted to the new channel";
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(owner.mCleaner->OwnedCount(), 2u);

    // The dummy parent is the QObject parent, never the owner.
    EXPECT_EQ(level->parent()->objectName(), "QtParamDummyParent");
}

TEST_F(DriverOwnershipTest, OwnerDestructionNullsNotifiesOnceAndDeletesEveryDriver)
{
    // On the heap, so that the test decides when the destructor runs and can look at what remains.
    auto* owner = new Owner;
    Bind(*owner, 3);
    // QPointers turn null when their object is deleted, so they can still be asked after the owner
    // is gone.
    QPointer<cParamDriver> level = owner->mLevel;
    QPointer<cNonLinearCCDriver> fader = owner->mFader;

    std::vector<bool> seenEmpty;
    std::vector<bool> driverAlive;
    // Runs during the owner's destruction and records what a binding would see at that moment. The
    // order checked is: member emptied, signal sent, driver deleted.
    QObject::connect(owner, &Owner::levelDriverChanged, [&] {
        seenEmpty.push_back(owner->property("levelDriver").value<QObject*>() == nullptr);
        driverAlive.push_back(!level.isNull());
    });
    delete owner;

    EXPECT_EQ(seenEmpty, std::vector<bool>{true}) << "one notify, with the member already empty";
    EXPECT_EQ(driverAlive, std::vector<bool>{true}) << "the driver goes after the notify";
    EXPECT_TRUE(level.isNull());
    EXPECT_TRUE(fader.isNull()) << "an unpublished driver is deleted too";
}

// Ownership goes by object, not by member address: a second AddProperty for the same object
// replaces the remembered address, so the object is deleted once and only the latest member is set
// to null.
TEST_F(DriverOwnershipTest, AddingTheSameObjectTwiceOnlyMovesItsMember)
{
    QObject owner;
    cPropertyCleaner cleaner(&owner);
    QPointer<QObject> object = new QObject;
    QObject* first = object;
    QObject* second = object;
    cleaner.AddProperty(&first);
    cleaner.AddProperty(&second);
    EXPECT_EQ(cleaner.OwnedCount(), 1u);
    cleaner.CleanProperties();
    EXPECT_TRUE(object.isNull());
    EXPECT_EQ(second, nullptr);
    // This pointer now dangles; it may be compared with null but must not be followed.
    EXPECT_NE(first, nullptr) << "the replaced member address is no longer written";
    EXPECT_EQ(cleaner.OwnedCount(), 0u);
}

// The warning is printed as a process ends, so a helper program is run once per mode and its
// output examined.
TEST(DummyParentExitTest, WarnsAboutDriversNoOwnerDeletedAndStaysQuietOtherwise)
{
    struct Case {
        const char* mode;
        bool warns;
    };
    for (const Case& c : {Case{"leak", true}, Case{"clean", false}}) {
        SCOPED_TRACE(c.mode);
        QProcess process;
        process.start(QStringLiteral(DUMMY_PARENT_EXIT_PROGRAM), {QString::fromLatin1(c.mode)});
        // Waits up to a minute for the helper to finish; on a timeout the whole test ends,
        // including any mode still to come.
        ASSERT_TRUE(process.waitForFinished(60000));
        // Leftover drivers are only reported: the exit code is 0 in the leak mode as well.
        EXPECT_EQ(process.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (!c.warns) {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
            continue;
        }
        // Skipping empty parts drops the piece after the final newline, which would otherwise
        // count as a line.
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        // One heading and two lines for each of the two leftover children make five. It must stop
        // here on a mismatch, because the lines are then read by index.
        ASSERT_EQ(lines.size(), 5) << out.toStdString();
        // Addresses differ from run to run, so only the text around them is compared.
        EXPECT_TRUE(lines[0].startsWith("ExitTestDummyParent 0x")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith("::~cDummyParent - Child object should have already been deleted, "
                                      "children().count() = 2"))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith("0) 0x"));
        EXPECT_EQ(lines[2], "  Child objectName: first");
        EXPECT_TRUE(lines[3].startsWith("1) 0x"));
        EXPECT_EQ(lines[4], "  Child objectName: second");
    }
}

#include "DriverOwnershipTest.moc"
