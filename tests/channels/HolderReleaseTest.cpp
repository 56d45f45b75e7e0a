// The release of the dynamics, preamp and preamp-model holders: every published object is announced
// empty before it is deleted, so that QML never reads a dying driver, meter or package.
#include "ProcessingHoldersFixture.h"

#include "ChannelSourceDriverHolder.h"
#include "CompDriverHolder.h"
#include "CompRecipient.h"
#include "GateDriverHolder.h"
#include "PreampDriverHolder.h"
#include "PreampModelDriverHolder.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// Told by each notify signal of a holder; notes whether the property read empty at that moment.
class ReleaseProbe : public QObject
{
    Q_OBJECT

public:
    explicit ReleaseProbe(QObject* holder) : mHolder(holder)
    {
        const QMetaObject* meta = holder->metaObject();
        const int seen = metaObject()->indexOfSlot("Seen()");
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            QObject* object = property.read(holder).value<QObject*>();
            if (!object || !property.hasNotifySignal())
                continue;
            mObjects.emplace(property.name(), object);
            QMetaObject::connect(holder, property.notifySignalIndex(), this, seen);
        }
    }

    std::map<std::string, QPointer<QObject>> mObjects; // the published objects before the release
    std::map<std::string, bool> mEmptyWhenAnnounced;

public slots:
    void Seen()
    {
        const QMetaObject* meta = mHolder->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.notifySignalIndex() == senderSignalIndex())
                mEmptyWhenAnnounced[property.name()] = property.read(mHolder).value<QObject*>() == nullptr;
        }
    }

private:
    QObject* mHolder;
};

class HolderReleaseTest : public ProcessingHoldersFixture
{
};

} // namespace

TEST_F(HolderReleaseTest, EveryPublishedObjectIsAnnouncedEmptyBeforeItGoes)
{
    SetStereo(kIn5, true);
    mConsole->SendFromConsole(DEST_COMP, PARAM_COMP_TYPE, kIn5, 0, cCompDriverHolder::COMP_TYPE_OPTO);
    cAudioChannel* channel = Ch(kIn5);
    const std::pair<const char*, std::function<QObject*()>> holders[] = {
        {"compressor", [&] { return new cCompDriverHolder(channel, mManager.get(), nullptr); }},
        {"gate", [&] { return new cGateDriverHolder(channel, mManager.get(), nullptr); }},
        {"preamp", [&] { return new cPreampDriverHolder(channel, mManager.get(), nullptr); }},
        {"preamp model", [&] { return new cPreampModelDriverHolder(channel, mManager.get(), nullptr); }},
    };
    for (const auto& [name, make] : holders) {
        SCOPED_TRACE(name);
        QObject* holder = nullptr;
        {
            QMutexLocker lock(&mSystem->DataLock());
            holder = make();
        }
        ReleaseProbe probe(holder);
        EXPECT_GE(probe.mObjects.size(), 7u);
        // The preamp's source holder is its child, constant, and goes with it.
        QPointer<QObject> source = holder->property("preampControls").value<QObject*>();
        delete holder; // each holder takes the data lock itself
        for (const auto& [property, object] : probe.mObjects) {
            SCOPED_TRACE(property);
            if (property == "preampControls") {
                EXPECT_TRUE(source.isNull());
                continue;
            }
            EXPECT_TRUE(object.isNull()) << "deleted";
            ASSERT_EQ(probe.mEmptyWhenAnnounced.count(property), 1u) << "announced";
            EXPECT_TRUE(probe.mEmptyWhenAnnounced.at(property)) << "empty when announced";
        }
    }
}

#include "HolderReleaseTest.moc"
