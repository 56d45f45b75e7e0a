// Setting objects: written through at once, defaults for missing keys, reload after the store changed.
#include "LocalSettingsFixture.h"
#include "PersistentSettingBool.h"
#include "PersistentSettingInt.h"
#include "PersistentSettingString.h"

#include <QFile>
#include <QSignalSpy>

namespace {

using PersistentSettingTest = LocalSettingsFixture;

// The key's line in the store file on disk, read past the settings cache that this process shares.
QString OnDisk(const QString& key)
{
    QFile file(QSettings().fileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("<no file>");
    const QString prefix = key + "=";
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QStringLiteral("<absent>");
}

template <class Setting, class Value>
void CheckWriteThrough(const QString& key, const Value& defaultValue, const Value& other, const QString& otherOnDisk)
{
    SCOPED_TRACE(key.toStdString());
    Setting setting(key, defaultValue, nullptr);
    EXPECT_EQ(setting.value(), defaultValue);
    EXPECT_FALSE(QSettings().contains(key)) << "a default is not written back";

    QString seenOnDisk;
    QObject::connect(&setting, &cPersistentSetting::valueChanged, [&] { seenOnDisk = OnDisk(key); });
    QSignalSpy changed(&setting, &cPersistentSetting::valueChanged);
    setting.setValue(other);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(seenOnDisk, otherOnDisk) << "the file holds the value before valueChanged";

    // The same value again writes nothing: a key removed meanwhile stays removed.
    QSettings().remove(key);
    setting.setValue(other);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(QSettings().contains(key));

    // A new object reads what an earlier one wrote.
    setting.setValue(defaultValue);
    setting.setValue(other);
    const Setting reread(key, defaultValue, nullptr);
    EXPECT_EQ(reread.value(), other);
}

template <class Setting, class Value>
void CheckReload(const QString& key, const Value& defaultValue, const Value& other)
{
    SCOPED_TRACE(key.toStdString());
    Setting setting(key, defaultValue, nullptr);
    QSignalSpy changed(&setting, &cPersistentSetting::valueChanged);

    QSettings().setValue(key, QVariant::fromValue(other));
    setting.Reload(false);
    EXPECT_EQ(setting.value(), other);
    EXPECT_EQ(changed.count(), 0);

    QSettings().remove(key);
    setting.Reload(true);
    EXPECT_EQ(setting.value(), defaultValue);
    EXPECT_EQ(changed.count(), 1);
    setting.Reload(true);
    EXPECT_EQ(changed.count(), 1) << "nothing changed, nothing announced";
}

} // namespace

TEST_F(PersistentSettingTest, ValuesAreWrittenThroughBeforeTheyAreAnnounced)
{
    CheckWriteThrough<cPersistentSettingBool>("FlagKey", false, true, "true");
    CheckWriteThrough<cPersistentSettingInt>("CountKey", 8, 12, "12");
    CheckWriteThrough<cPersistentSettingString>("TextKey", QString(), QString("192.168.1.20"), "192.168.1.20");
}

TEST_F(PersistentSettingTest, ReloadFollowsTheStore)
{
    CheckReload<cPersistentSettingBool>("FlagKey", true, false);
    CheckReload<cPersistentSettingInt>("CountKey", 8, 3);
    CheckReload<cPersistentSettingString>("TextKey", QString("default"), QString("stored"));
}

TEST_F(PersistentSettingTest, QmlSeesKeyAndValue)
{
    cPersistentSettingInt setting("NumChannelsInTray", 8, nullptr);
    EXPECT_EQ(setting.property("key").toString(), "NumChannelsInTray");
    EXPECT_TRUE(setting.setProperty("value", 16));
    EXPECT_EQ(Stored("NumChannelsInTray").toInt(), 16);
}
