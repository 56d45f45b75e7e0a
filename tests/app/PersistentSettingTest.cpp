// Setting objects: written through at once, defaults for missing keys, reload after the store changed, and
// a store that cannot be written (a full disk) told once while the file keeps its earlier values.
#include "FileErrorMessage.h"
#include "FileSizeLimit.h"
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

namespace {

struct sSettingWrite {
    const char* name;
    std::function<void(cPersistentLocalSettings&, int)> write; // the nth write of the row: a value of its own
};

const char* const kSettingsNotSaved = "Settings | A setting could not be saved: the settings file keeps its earlier "
                                      "values, and changes made now are lost when the application quits.";

// The file as it is on disk, read without a settings object: even a passing one writes what waits in the
// settings cache when it goes.
QByteArray StoreFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

} // namespace

// Every writer of the store: the setting objects of each kind and the offline console model.
TEST_F(PersistentSettingTest, AStoreThatCannotBeWrittenIsToldOnceAndKeepsItsFile)
{
    cPersistentSettingBool flag("FlagKey", false, nullptr);
    cPersistentSettingInt count("CountKey", 8, nullptr);
    cPersistentSettingString text("TextKey", QString(), nullptr);
    const sSettingWrite writers[] = {
        {"bool", [&](cPersistentLocalSettings&, int n) { flag.setValue(n % 2 == 0); }},
        {"int", [&](cPersistentLocalSettings&, int n) { count.setValue(20 + n); }},
        {"string", [&](cPersistentLocalSettings&, int n) { text.setValue(QStringLiteral("value %1").arg(n)); }},
        {"offline model", [](cPersistentLocalSettings& settings, int n) { settings.setOfflineBoxID(n % 2 ? 12 : 13); }},
    };
    cPersistentLocalSettings* settings = Start();
    const QString path = QSettings().fileName();
    QStringList messages;
    FileErrorMessage::SetSink(
        [&](const QString& title, const QString& message) { messages << title + " | " + message; });
    for (const sSettingWrite& row : writers) {
        SCOPED_TRACE(row.name);
        messages.clear();
        row.write(*settings, 1);
        const QByteArray before = StoreFile(path);
        {
            cFileSizeLimit limit(1);
            ASSERT_TRUE(limit.IsSet());
            row.write(*settings, 2);
            row.write(*settings, 3);
        }
        EXPECT_EQ(messages, QStringList{kSettingsNotSaved}) << "told once for the run of failures";
        EXPECT_EQ(StoreFile(path), before) << "the file keeps its earlier values";
        // Written again once there is room, and told again at the next failure.
        row.write(*settings, 4);
        EXPECT_NE(StoreFile(path), before);
        {
            cFileSizeLimit limit(1);
            row.write(*settings, 5);
        }
        EXPECT_EQ(messages.size(), 2);
    }
    FileErrorMessage::SetSink({});
}
