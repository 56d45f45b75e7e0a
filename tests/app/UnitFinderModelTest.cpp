// The menu of consoles: which entry the last session selects, the entries' texts and addresses, the
// refusals of ipStringFromIndex, and a console found by real LAN discovery over a veth pair appearing
// in the menus and leaving them when it stops answering.
#include "ConnectionFixture.h"
#include "DiscoveryFormat.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "MultiUnitFinder.h"
#include "QtMenuItemInterface.h"
#include "UnitFinderModel.h"
#include "PrivateNetwork.h"
#include "VethDiscoveryConsole.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Hands consoles to the application's finder, directly or through real discovery, and checks the
// menu that cUnitFinderModel builds from them. A menu holds an optional offline entry, then
// "Other...", then the units whose search text equals the model's, in the order found. The first
// console is therefore at index 2 in the normal menu and at 1 in the editor's. The stored settings
// of the last session decide which entry is selected. Models share one finder, so units left in it
// would appear in the next model.
const QString kSearchText = QString::fromLatin1(DiscoveryFormat::kConsoleSearchText);

sUnit Console(const char* address, const char* name)
{
    // The third field is the search text the models here are built with; a unit with another text
    // stays out of their menus.
    return sUnit{QHostAddress(QString::fromLatin1(address)), QString::fromLatin1(name), kSearchText};
}

// Joins text and subtext, so one comparison covers both. The fixed entries have no subtext and end
// in the bar, as in "Offline|".
QStringList Entries(const cUnitFinderModel& finder)
{
    QStringList entries;
    const cMenuModel* model = finder.model();
    for (int i = 0; i < model->items()->count(); ++i)
        entries << model->ItemAt(i)->buttonText() + "|" + model->ItemAt(i)->subtext();
    return entries;
}

} // namespace

using UnitFinderModelTest = ConnectionFixture;

TEST_F(UnitFinderModelTest, TheLastSessionSelectsItsEntry)
{
    struct Row {
        const char* name;
        bool lastOffline;
        bool lastOther;
        const char* lastHost;
        bool offlineEntry;
        std::vector<sUnit> found;
        int selected;
    };
    const sUnit a = Console("10.0.0.5", "Desk A");
    const sUnit b = Console("10.0.0.6", "Desk B");
    const sUnit aAgain = Console("10.0.0.5", "Desk A2"); // a second answer from the same address
    const Row rows[] = {
        {"last console, normal", false, false, "10.0.0.6", true, {a, b}, 3},
        {"last console, editor", false, false, "10.0.0.6", false, {a, b}, 2},
        {"offline wins over an online console", true, false, "10.0.0.6", true, {a, b}, 0},
        {"editor has no offline entry", true, false, "10.0.0.6", false, {a, b}, 2},
        {"other, normal", false, true, "10.0.0.6", true, {a, b}, 1},
        {"other, editor", false, true, "10.0.0.6", false, {a, b}, 0},
        {"offline and other, normal", true, true, "10.0.0.6", true, {a, b}, 0},
        {"offline and other, editor", true, true, "10.0.0.6", false, {a, b}, 0},
        {"last console gone", false, false, "10.0.0.9", true, {a, b}, 0},
        {"last match wins", false, false, "10.0.0.5", true, {a, b, aAgain}, 4},
        {"nothing found", false, false, "10.0.0.5", true, {}, 0},
    };
    cMultiUnitFinder* finder = cApplication::Instance()->GetUnitFinder();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written before the model is built, so its first fill and the later refreshes work from
        // this row's values.
        mSettings->lastSessionWasOffline()->setValue(row.lastOffline);
        mSettings->lastSessionWasOther()->setValue(row.lastOther);
        mSettings->lastConnectedHost()->setValue(QString::fromLatin1(row.lastHost));
        cUnitFinderModel model(kSearchText, row.offlineEntry ? QStringLiteral("Offline") : QString());
        QSignalSpy refreshed(&model, &cUnitFinderModel::unitsRefreshed);
        for (const sUnit& unit : row.found)
            finder->SingleUnitFound(unit); // each refreshes the menu
        // The spy is attached after the constructor, so the model's own first fill is not counted.
        // The row with a repeated address expects 3 and the empty row 0.
        EXPECT_EQ(refreshed.count(), int(row.found.size()));
        EXPECT_EQ(model.model()->currentIndex(), row.selected);
        // The finder outlives the row; consoles left in it would shift the indexes of the next
        // one.
        finder->RemoveAll();
    }
}

TEST_F(UnitFinderModelTest, EntriesAndTheirAddresses)
{
    cMultiUnitFinder* finder = cApplication::Instance()->GetUnitFinder();
    // Both units are known before the models exist, so the constructors have to pick up what has
    // already been found.
    finder->SingleUnitFound(Console("10.0.0.5", "Desk A"));
    finder->SingleUnitFound(sUnit{QHostAddress(QStringLiteral("10.0.0.8")), "Other Finder", "another text"});
    cUnitFinderModel normal(kSearchText, QStringLiteral("Offline"));
    cUnitFinderModel editor(kSearchText, QString());
    EXPECT_EQ(Entries(normal), (QStringList{"Offline|", "Other...|", "Desk A|10.0.0.5"}));
    EXPECT_EQ(Entries(editor), (QStringList{"Other...|", "Desk A|10.0.0.5"}));
    EXPECT_EQ(normal.otherIndex(), 1);
    EXPECT_EQ(editor.otherIndex(), 0);
    EXPECT_EQ(normal.model()->ItemAt(2)->type(), 0);
    EXPECT_EQ(normal.model()->ItemAt(2)->value(), 0);

    struct Case {
        int index;
        const char* address;
        bool logged;
    };
    // Entries 0 and 1 exist but have no address, so they give an empty text quietly. Index 3 is
    // one past the end and -1 lies before the start: both give an empty text and one log line.
    const Case cases[] = {{0, "", false}, {1, "", false}, {2, "10.0.0.5", false}, {3, "", true}, {-1, "", true}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(normal.ipStringFromIndex(c.index).toStdString(), c.address) << c.index;
        EXPECT_EQ(log.Texts(), c.logged ? QStringList{QString::asprintf("Unit index %d out of range", c.index)}
                                        : QStringList{})
            << c.index;
    }

    // The lost unit is a new object with equal values, so it is matched by content. The existing
    // model follows without being rebuilt.
    finder->SingleUnitLost(Console("10.0.0.5", "Desk A"));
    EXPECT_EQ(Entries(normal), (QStringList{"Offline|", "Other...|"}));
}

TEST_F(UnitFinderModelTest, AConsoleFoundOnTheLanAppearsAndLeavesWhenItStopsAnswering)
{
    VethDiscoveryConsole console("Stage KX3+");
    const QString problem = console.Start(); // before the application's finder reads the interfaces
    if (!problem.isEmpty())
        SKIP_OR_FAIL_UNDER_CI("LAN discovery over a veth pair: " << problem.toStdString());
    // Drops the present application instance, so that the next one is built with the console's
    // network interface already there.
    cApplication::ReleaseInstance();
    mSettings->lastConnectedHost()->setValue(QString::fromLatin1(VethPair::kConsoleAddress));
    MakeManager();
    cUnitFinderModel* menu = Normal()->unitFinderModel();
    const QString entry = QStringLiteral("Stage KX3+|") + VethPair::kConsoleAddress;

    // Discovery runs over real sockets, so the entry appears some time after the manager is made
    // and has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Entries(*menu).contains(entry); }, kWaitMs)) << Entries(*menu).join(", ").toStdString();
    EXPECT_EQ(Entries(*menu), (QStringList{"Offline|", "Other...|", entry}));
    // The last session was offline (the default): the normal menu selects "Offline", the editor's, which
    // has no such entry, the last console.
    EXPECT_TRUE(mSettings->lastSessionWasOffline()->value());
    EXPECT_EQ(menu->model()->currentIndex(), 0);
    // The editor's menu has "Other..." at 0 and the console at 1. Having no offline entry, it goes
    // on to the last host, which was stored above.
    EXPECT_EQ(Sync()->unitFinderModel()->model()->currentIndex(), 1);
    EXPECT_TRUE(Normal()->isHostAvailable(VethPair::kConsoleAddress));
    EXPECT_EQ(Normal()->nameFromIP(VethPair::kConsoleAddress), "Stage KX3+");
    EXPECT_EQ(Entries(*Sync()->unitFinderModel()), (QStringList{"Other...|", entry}));

    // The console falls silent without saying goodbye, so the finder has to notice the missing
    // answers by itself.
    console.SetAnswering(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Entries(*menu).contains(entry); }, kWaitMs));
    EXPECT_EQ(Entries(*menu), (QStringList{"Offline|", "Other...|"}));
    EXPECT_EQ(menu->model()->currentIndex(), 0);
    // The lookups by address follow the same list as the menu: a console that has left is
    // unavailable and has an empty name, and so does an empty address.
    EXPECT_FALSE(Normal()->isHostAvailable(VethPair::kConsoleAddress));
    EXPECT_EQ(Normal()->nameFromIP(VethPair::kConsoleAddress), "");
    EXPECT_EQ(Normal()->nameFromIP(QString()), "");
}
