// Earlier releases' stores: found by file name, imported through the release updaters with their
// current show, and carried over at start-up only into an empty store.
#include "Application.h"
#include "LocalSettingsFixture.h"
#include "LogCapture.h"
#include "MenuModel.h"

#include <QSignalSpy>

namespace {

using SettingsMigrationTest = LocalSettingsFixture;

// The same name stands for the earlier release's settings store and for its data folder, so
// MakeStore and CurrentShowFile both take it.
const QString k142 = "KX+ Velloq V1.4.2 - Rev. 50344";

// Texts come in row order, so comparing the list also checks the order in which the stores are
// offered.
QStringList MenuTexts(const cMenuModel* menu)
{
    QStringList texts;
    for (int row = 0; row < menu->items()->count(); ++row)
        texts << menu->ItemAt(row)->buttonText();
    return texts;
}

// Makes an empty file beside the current store's own; the name must include the extension. A
// failed ASSERT leaves only this helper, and the calling test runs on.
void TouchStoreFile(const QString& fileName)
{
    const QString folder = QFileInfo(QSettings().fileName()).absolutePath();
    // QFile::open creates no folders, and this one may not exist before the first setting is
    // written.
    QDir().mkpath(folder);
    QFile file(folder + "/" + fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// The version is the three dotted numbers after "V"; the product prefix and the revision do not
// matter, so "KX+ Velloq V2.0.3" gives 2.0.3. A name without such numbers, dashes instead of dots
// included, gives 0.0.0 rather than an error.
TEST(SettingsVersion, ReadFromTheStoreName)
{
    struct sCase {
        const char* name;
        sSettingsVersion version;
    } cases[] = {
        {"KX+ Velloq V1.4.2 - Rev. 50344", {1, 4, 2}},
        {"KX-Velloq V1.5.4 - Rev. 77098", {1, 5, 4}},
        {"KX+ Velloq V2.0.3", {2, 0, 3}},
        {"KX+ Velloq V2-0-3 - Rev. 1", {0, 0, 0}},
        {"KX+ Velloq - Rev. 50344", {0, 0, 0}},
        {"", {0, 0, 0}},
    };
    for (const sCase& c : cases) {
        const sSettingsVersion read = cPersistentLocalSettings::VersionFromSettingsName(c.name);
        EXPECT_EQ(read, c.version) << c.name << " read " << read.mMajor << "." << read.mMinor << "." << read.mPatch;
    }
    // The major number decides first: 1.9.9 is below 2.0.0 although its minor and patch are both
    // greater. The next line covers the case where only the patch differs.
    EXPECT_LT((sSettingsVersion{1, 9, 9}), (sSettingsVersion{2, 0, 0}));
    EXPECT_LT((sSettingsVersion{2, 0, 2}), (sSettingsVersion{2, 0, 3}));
}

// A store counts when its file name contains the product name with a version and ends in .conf or
// .plist in whatever case. "KX+ Velloq.conf" has no version, and "KX-Velloq V1.5.4" is not listed
// even though its version can be read from the name.
TEST_F(SettingsMigrationTest, EarlierStoresAreFoundByFileName)
{
    for (const char* file : {"KX+ Velloq V1.5.0 - Rev. 56519.conf", "KX+ Velloq V1.3.0 - Rev. 43737.PLIST",
                             "Backup of KX+ Velloq V1.4.3 - Rev. 51522.Conf", "KX+ Velloq.conf",
                             "Other App V1.2.3 - Rev.conf", "KX-Velloq V1.5.4 - Rev. 77098.conf"})
        TouchStoreFile(file);
    // A folder bearing a release name is no store: V1.4.0 must be missing from the result.
    QDir().mkpath(QFileInfo(QSettings().fileName()).absolutePath() + "/KX+ Velloq V1.4.0 - Rev. 49949");
    QSettings().setValue("MixLock", true); // this release's own store file exists too
    // The search goes by files on disk, so the value has to be written out before it.
    QSettings().sync();

    // The order follows the file names, not the versions: "Backup of ..." sorts ahead of "KX+
    // ...", so V1.4.3 comes before V1.3.0. What precedes the product name is cut from the result,
    // as is the extension.
    EXPECT_EQ(cPersistentLocalSettings::FindSettingsStores(),
              QStringList({"KX+ Velloq V1.4.3 - Rev. 51522", "KX+ Velloq V1.3.0 - Rev. 43737",
                           "KX+ Velloq V1.5.0 - Rev. 56519", "KX+ Velloq V2.0.3 - Rev. 98223"}));

    const cMenuModel* menu = Start()->availableSettings();
    EXPECT_EQ(menu->modelName(), "AvailableSettings");
    EXPECT_EQ(MenuTexts(menu), QStringList({"KX+ Velloq V1.4.3 - Rev. 51522", "KX+ Velloq V1.3.0 - Rev. 43737",
                                            "KX+ Velloq V1.5.0 - Rev. 56519"}))
        << "this release's own store is not offered";
    // Fatal on purpose: the lines below read row 0, which must exist.
    ASSERT_EQ(menu->items()->count(), 3);
    EXPECT_EQ(menu->ItemAt(0)->subtext(), "");
    EXPECT_EQ(menu->ItemAt(0)->type(), 0);
    EXPECT_EQ(menu->ItemAt(0)->value(), 0);
}

// Each case imports one store and compares everything the current store then holds. An accepted
// licence always turns to false. WorkingShowDir is emptied for V1.3.0, V1.4.2 and V1.4.3 but kept
// for V1.2.0 and from V1.4.4 on. For V1.3.0, LastConnectedIndex also yields two flags: 0 gives
// offline, 1 gives other, 2 gives neither. V2.0.4 shows that an import by hand accepts a newer
// release too.
TEST_F(SettingsMigrationTest, TheUpdatersOfEachReleaseAreApplied)
{
    struct sCase {
        const char* store;
        QVariantMap earlier;
        // The complete content after the import, not just the changes: a key the earlier store
        // lacked, such as EULAAccepted for V1.4.3, must not appear.
        QVariantMap expected;
    } cases[] = {
        {"KX+ Velloq V1.4.2 - Rev. 50344",
         {{"EULAAccepted", true}, {"WorkingShowDir", "/shows"}, {"MixLock", true}},
         {{"EULAAccepted", false}, {"WorkingShowDir", ""}, {"MixLock", true}}},
        {"KX+ Velloq V1.4.3 - Rev. 51522", {{"WorkingShowDir", "/shows"}}, {{"WorkingShowDir", ""}}},
        {"KX+ Velloq V1.4.4 - Rev. 51600", {{"WorkingShowDir", "/shows"}}, {{"WorkingShowDir", "/shows"}}},
        {"KX+ Velloq V1.5.4 - Rev. 77098",
         {{"EULAAccepted", true}, {"WorkingShowDir", "/shows"}},
         {{"EULAAccepted", false}, {"WorkingShowDir", "/shows"}}},
        {"KX+ Velloq V2.0.1 - Rev. 90000",
         {{"EULAAccepted", true}, {"WorkingShowDir", "/shows"}},
         {{"EULAAccepted", false}, {"WorkingShowDir", "/shows"}}},
        {"KX+ Velloq V1.2.0 - Rev. 30000",
         {{"EULAAccepted", true}, {"WorkingShowDir", "/shows"}},
         {{"EULAAccepted", false}, {"WorkingShowDir", "/shows"}}},
        {"KX+ Velloq V1.3.0 - Rev. 43737",
         {{"LastConnectedIndex", 0}, {"WorkingShowDir", "/shows"}, {"EULAAccepted", true}},
         {{"LastConnectedIndex", 0},
          {"LastSessionWasOffline", true},
          {"LastSessionWasOther", false},
          {"WorkingShowDir", ""},
          {"EULAAccepted", false}}},
        {"KX+ Velloq V1.3.0 - Rev. 43737",
         {{"LastConnectedIndex", 1}},
         {{"LastConnectedIndex", 1}, {"LastSessionWasOffline", false}, {"LastSessionWasOther", true}}},
        {"KX+ Velloq V1.3.0 - Rev. 43737",
         {{"LastConnectedIndex", 2}},
         {{"LastConnectedIndex", 2}, {"LastSessionWasOffline", false}, {"LastSessionWasOther", false}}},
        {"KX+ Velloq V2.0.4 - Rev. 99999",
         {{"EULAAccepted", true}, {"WorkingShowDir", "/shows"}, {"NumChannelsInTray", 12}},
         {{"EULAAccepted", false}, {"WorkingShowDir", "/shows"}, {"NumChannelsInTray", 12}}},
    };
    // One settings object serves all cases, so each import starts from what the case before left
    // behind.
    cPersistentLocalSettings* settings = Start();
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.store);
        {
            // V1.3.0 comes up three times; the WorkingShowDir and EULAAccepted of its first case
            // would otherwise show up as extra keys in the next two.
            QSettings(kOrganisation, c.store).clear();
        }
        MakeStore(c.store, c.earlier);
        // This key is in no expected map, so it makes the key comparison fail unless the import
        // empties the current store.
        QSettings().setValue("Leftover", 1);
        // Made anew for each case, so the count below covers one import only.
        QSignalSpy reset(settings, &cPersistentLocalSettings::settingsReset);
        EXPECT_TRUE(settings->upgradeSettingsFromVersion(c.store));
        EXPECT_EQ(reset.count(), 1);

        QSettings current;
        QStringList keys = c.expected.keys();
        keys.sort();
        // allKeys() promises no particular order, hence both lists are sorted before they are
        // compared.
        QStringList stored = current.allKeys();
        stored.sort();
        EXPECT_EQ(stored, keys) << "the store was cleared first";
        // Values are compared as text because a store may hand back a bool or a number as a
        // string: true and "true" then match.
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(current.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        // The live object must agree with the store; one still holding its value from before the
        // import would differ in the cases that change the folder.
        EXPECT_EQ(settings->workingShowDir()->value(), current.value("WorkingShowDir").toString())
            << "objects reloaded";
    }
}

// The earlier show takes the place of the whole current show instead of being merged into it, and
// only the files directly in its folder are carried over.
TEST_F(SettingsMigrationTest, TheCurrentShowOfTheEarlierReleaseReplacesThisOne)
{
    MakeStore(k142, {{"MixLock", true}});
    WriteFile(CurrentShowFile(k142, "SHOW.DAT"), "earlier show");
    WriteFile(CurrentShowFile(k142, "NVDATA.DAT"), "earlier state");
    WriteFile(CurrentShowFile(k142, "Sub/inner.dat"), "not copied");
    QSettings().setValue("NumChannelsInTray", 4); // not empty: nothing happens at start-up
    WriteFile(CurrentShowFile(kCurrentStore, "SHOW.DAT"), "current show");
    WriteFile(CurrentShowFile(kCurrentStore, "OLD.DAT"), "current only");

    cPersistentLocalSettings* settings = Start();
    // Captured only after the start, because the test ends by demanding that the import logs
    // nothing at all.
    LogCapture log;
    // Confirms that start-up has not already copied the show, so the change below is the work of
    // the explicit import.
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "current show");
    EXPECT_TRUE(settings->upgradeSettingsFromVersion(k142));
    EXPECT_TRUE(settings->mixLock()->value());
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "earlier show");
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "NVDATA.DAT")), "earlier state");
    // OLD.DAT existed only in the current show; were it left, the result would mix files of two
    // shows.
    EXPECT_FALSE(QFile::exists(CurrentShowFile(kCurrentStore, "OLD.DAT")));
    EXPECT_FALSE(QFile::exists(CurrentShowFile(kCurrentStore, "Sub")));
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join("\n").toStdString();
}

// A show that cannot be copied costs only the show: the import still returns true and MixLock
// arrives. The cases share one home and build on each other's folders, so their order matters.
TEST_F(SettingsMigrationTest, ShowCopyFailuresAreReportedAndThePreferencesStillImported)
{
    struct sCase {
        const char* what;
        std::function<void()> arrange;
        // Null when the case must raise no error; title and text are then null as well.
        const char* log;
        const char* title;
        const char* text;
    } cases[] = {
        {"no folder above the data location", [] {},
         "FileSystem Error copying previous version show data, Possibly Permission Based Issue",
         "Show Data: Import Failed", "File System Error: Check file permissions"},
        {"no data folder of the earlier release", [] { QDir().mkpath(DataFolder(kCurrentStore)); },
         "Error copying previous version show data, could not find the data directory", "Show Data: Import Failed",
         "Could not find the data directory"},
        {"the copy fails",
         [] {
             // Gives the earlier release a data folder with a show, so this case gets past the
             // check that the case before fails at.
             WriteFile(CurrentShowFile(k142, "SHOW.DAT"), "earlier show");
             // This release's data location is a file, so nothing can be copied below it.
             QDir(DataFolder(kCurrentStore)).removeRecursively();
             WriteFile(DataFolder(kCurrentStore), "in the way");
         },
         "Error copying previous version show data, Directory exists but failed to copy", "Show Data:Import Failed",
         "Failed to copy directory"},
        {"no current show in the earlier release",
         [] {
             // Removes the file the case before put in the way, so that the data folder can be
             // made again.
             QFile::remove(DataFolder(kCurrentStore));
             // Only CurrentShow goes and the data folder stays. That separates this case from the
             // second: an earlier release without a show is no error, and the current show
             // remains.
             QDir(DataFolder(k142) + "/CurrentShow").removeRecursively();
             WriteFile(CurrentShowFile(kCurrentStore, "SHOW.DAT"), "current show");
         },
         nullptr, nullptr, nullptr},
    };
    // The first case arranges nothing and relies on the folders still being absent here.
    MakeStore(k142, {{"MixLock", true}, {"EULAAccepted", true}}, false);
    // A store that is not empty keeps start-up from importing, so the first attempt is the one
    // made in the loop.
    QSettings().setValue("NumChannelsInTray", 4);
    cPersistentLocalSettings* settings = Start();
    QSignalSpy errors(cApplication::Instance(), &cApplication::errorMessage);
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        errors.clear();
        // The case before leaves MixLock true; set to false, it can only become true again through
        // this import.
        settings->mixLock()->setValue(false);
        LogCapture log;
        EXPECT_TRUE(settings->upgradeSettingsFromVersion(k142));
        EXPECT_TRUE(settings->mixLock()->value());
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
            // Fatal on purpose: the next lines read the first signal, whose arguments are the
            // title and then the text.
            ASSERT_EQ(errors.count(), 1);
            EXPECT_EQ(errors.at(0).at(0).toString(), c.title);
            EXPECT_EQ(errors.at(0).at(1).toString(), c.text);
        } else {
            EXPECT_EQ(errors.count(), 0);
            EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "current show");
        }
    }
    cApplication::ReleaseInstance();
}

// The current show may be given up only once the copy is complete. Both shows exist here and the
// blocked staging place is the sole obstacle, so the old files must survive while the import still
// returns true.
TEST_F(SettingsMigrationTest, AFailedShowCopyKeepsTheCurrentShow)
{
    MakeStore(k142, {{"EULAAccepted", true}}, false);
    WriteFile(CurrentShowFile(k142, "SHOW.DAT"), "earlier show");
    WriteFile(CurrentShowFile(kCurrentStore, "SHOW.DAT"), "current show");
    // The copy's staging place is taken by a file, so the copy itself fails.
    WriteFile(DataFolder(kCurrentStore) + "/CurrentShow.import", "in the way");
    cPersistentLocalSettings* settings = Start();
    QSignalSpy errors(cApplication::Instance(), &cApplication::errorMessage);
    LogCapture log;
    EXPECT_TRUE(settings->upgradeSettingsFromVersion(k142));
    EXPECT_TRUE(log.Contains("Error copying previous version show data, Directory exists but failed to copy"));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "current show");
    cApplication::ReleaseInstance();
}

// An import clears the current store, which here is the source as well. The call must therefore
// refuse before it touches anything: it returns false, sends no reset, leaves settings and show
// alone, and logs a single line.
TEST_F(SettingsMigrationTest, ThisReleasesOwnStoreIsNeverImported)
{
    QSettings().setValue("MixLock", true);
    QSettings().setValue("WorkingShowDir", "/my/shows");
    WriteFile(CurrentShowFile(kCurrentStore, "SHOW.DAT"), "current show");
    cPersistentLocalSettings* settings = Start();
    LogCapture log;
    QSignalSpy reset(settings, &cPersistentLocalSettings::settingsReset);
    EXPECT_FALSE(settings->upgradeSettingsFromVersion(kCurrentStore));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(Stored("MixLock").toBool());
    EXPECT_EQ(Stored("WorkingShowDir").toString(), "/my/shows");
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "current show");
    EXPECT_EQ(log.Texts().size(), 1);
}

// The first start fills the empty store, and that content is what stops the second start from
// importing again.
TEST_F(SettingsMigrationTest, StartUpImportsOnceIntoAnEmptyStoreOnly)
{
    MakeStore(k142, {{"EULAAccepted", true}, {"MixLock", true}, {"NumChannelsInTray", 12}});
    WriteFile(CurrentShowFile(k142, "SHOW.DAT"), "earlier show");

    cPersistentLocalSettings* settings = Start();
    EXPECT_TRUE(settings->mixLock()->value());
    EXPECT_EQ(settings->numberOfChannelsInTray()->value(), 12);
    EXPECT_FALSE(settings->eulaAccepted()->value()) << "the licence is asked for again";
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "earlier show");

    // The user works on: accepts the licence, changes a preference, edits the show.
    settings->eulaAccepted()->setValue(true);
    settings->mixLock()->setValue(false);
    WriteFile(CurrentShowFile(kCurrentStore, "SHOW.DAT"), "edited show");

    // A second import would show at once: MixLock would be true again, the licence unaccepted and
    // the show back to "earlier show". The pointer is taken anew because it must refer to the
    // settings of the new run.
    settings = Restart();
    EXPECT_FALSE(settings->mixLock()->value());
    EXPECT_TRUE(settings->eulaAccepted()->value());
    EXPECT_EQ(settings->numberOfChannelsInTray()->value(), 12);
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "edited show");
    EXPECT_EQ(MenuTexts(settings->availableSettings()), QStringList{k142}) << "still offered by hand";
}

TEST_F(SettingsMigrationTest, StartUpLeavesAStoreThatHoldsAnything)
{
    MakeStore(k142, {{"EULAAccepted", true}, {"MixLock", true}});
    WriteFile(CurrentShowFile(k142, "SHOW.DAT"), "earlier show");
    // Any key makes the store count as used, even one with an empty value that is not a
    // preference.
    QSettings().setValue("WindowGeometry", QByteArray());
    WriteFile(CurrentShowFile(kCurrentStore, "SHOW.DAT"), "current show");

    cPersistentLocalSettings* settings = Start();
    EXPECT_FALSE(settings->mixLock()->value());
    EXPECT_EQ(ReadFile(CurrentShowFile(kCurrentStore, "SHOW.DAT")), "current show");
}

// Which earlier store start-up chooses: the newest below this release whose licence was accepted.
struct sChoiceCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* what;
    QList<QPair<QString, bool>> stores; // name, licence accepted
    const char* chosen;                 // null: none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// sChoiceCase; without it, a failure would print the raw bytes of the case.
void PrintTo(const sChoiceCase& c, std::ostream* os)
{
    *os << c.what;
}

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class StartUpChoiceTest : public LocalSettingsFixture, public ::testing::WithParamInterface<sChoiceCase>
{
};

// Each store carries its own name as LastConnectedHost, so the value after the start tells which
// one was imported.
TEST_P(StartUpChoiceTest, ChoosesTheNewestAcceptedEarlierRelease)
{
    for (const auto& [name, accepted] : GetParam().stores)
        MakeStore(name, {{"EULAAccepted", accepted}, {"LastConnectedHost", name}});
    cPersistentLocalSettings* settings = Start();
    // With nothing to choose, the current store must stay entirely empty, so start-up may not
    // write keys of its own either.
    if (GetParam().chosen)
        EXPECT_EQ(settings->lastConnectedHost()->value(), GetParam().chosen);
    else
        EXPECT_TRUE(QSettings().allKeys().isEmpty()) << "nothing imported";
}

// In the first case V2.0.4 is newer than this release and V1.5.0 was not accepted, which leaves
// V1.4.2 ahead of V1.3.0. In the tie both versions are 2.0.2 and the revision does not count:
// "Rev. 1" wins because its file name sorts first, although it is made second. V0.0.0 reads the
// same as a name without a version and is not chosen even when accepted.
INSTANTIATE_TEST_SUITE_P(
    Stores, StartUpChoiceTest,
    ::testing::Values(sChoiceCase{"newest_accepted",
                                  {{"KX+ Velloq V1.4.2 - Rev. 50344", true},
                                   {"KX+ Velloq V1.5.0 - Rev. 56519", false},
                                   {"KX+ Velloq V1.3.0 - Rev. 43737", true},
                                   {"KX+ Velloq V2.0.4 - Rev. 99999", true}},
                                  "KX+ Velloq V1.4.2 - Rev. 50344"},
                      sChoiceCase{"tie_goes_to_the_first_found",
                                  {{"KX+ Velloq V2.0.2 - Rev. 2", true}, {"KX+ Velloq V2.0.2 - Rev. 1", true}},
                                  "KX+ Velloq V2.0.2 - Rev. 1"},
                      sChoiceCase{"none_accepted", {{"KX+ Velloq V1.5.0 - Rev. 56519", false}}, nullptr},
                      sChoiceCase{"only_newer_or_versionless",
                                  {{"KX+ Velloq V2.0.4 - Rev. 99999", true}, {"KX+ Velloq V0.0.0 - Rev. 1", true}},
                                  nullptr}),
    [](const ::testing::TestParamInfo<sChoiceCase>& info) { return std::string(info.param.what); });
