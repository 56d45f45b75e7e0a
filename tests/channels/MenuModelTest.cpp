// Menu models: current index rules, look-ups, insertion and removal, table, number and channel items.
#include "MenuModel.h"
#include "Channel.h"
#include "ChannelMenuItem.h"
#include "LogCapture.h"
#include "MenuItem.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A menu of n items "Item 0" .. with values 10, 11, ...
void Fill(cMenuModel& menu, int count)
{
    // Row i has type 100 + i and value 10 + i, so three items give the types 100 to 102 and the
    // values 10 to 12.
    for (int i = 0; i < count; ++i)
        menu.AddItemWithSubtext(QStringLiteral("Item %1").arg(i), QStringLiteral("sub %1").arg(i), 100 + i, 10 + i);
}

void FlushDeferredDeletes()
{
    // An object passed to deleteLater lives until its DeferredDelete event is handled. The tests
    // here run no event loop, so the pending events are delivered by hand; a null receiver means
    // those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(MenuModel, CurrentIndexIsUnboundedAndAnnouncedOnlyOnChange)
{
    LogCapture log;
    cMenuModel menu("Picker");
    EXPECT_EQ(menu.currentIndex(), -1);
    EXPECT_EQ(menu.itemAtCurrentIndex(), nullptr);
    // The fallback 0 is also a legal item value, so CurrentValue alone can't tell that nothing is
    // selected.
    EXPECT_EQ(menu.CurrentValue(), 0);
    EXPECT_TRUE(log.Texts().isEmpty()) << "an empty menu with no selection is not an error";

    Fill(menu, 3);
    QSignalSpy changed(&menu, &cMenuItemInterfaceModel::currentIndexChanged);
    // The answer tells whether the index changed: true for the move from -1 to 1, false for the
    // repeat.
    EXPECT_TRUE(menu.setCurrentIndex(1));
    EXPECT_FALSE(menu.setCurrentIndex(1));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(menu.CurrentValue(), 11);
    EXPECT_EQ(menu.itemAtCurrentIndex(), menu.ItemAt(1));

    // True here means that the property exists and accepted the value, not that the menu of three
    // has a row 7.
    EXPECT_TRUE(menu.setProperty("currentIndex", 7));
    EXPECT_EQ(menu.currentIndex(), 7);
    EXPECT_EQ(menu.itemAtCurrentIndex(), nullptr);
    // Checked before the two getters below are called, because those do log and account for the 2
    // messages counted at the end.
    EXPECT_TRUE(log.Texts().isEmpty()) << "the QML property never logs";
    EXPECT_EQ(menu.CurrentMenuItem(), nullptr);
    EXPECT_EQ(menu.CurrentValue(), 0);
    EXPECT_EQ(log.Count("Picker mCurrentIndex out of range (7)"), 2);
}

TEST(MenuModel, LookUpsAnswerTheFirstMatchOrMinusOne)
{
    // The columns are button text, subtext, type and value. Each column repeats an entry, so a
    // look-up has several candidates and only the lowest row is right: value 5 stands in rows 2
    // and 3, type 2 in rows 1 and 2.
    cMenuModel menu("Look-ups", {
                                    {"Alpha", "one", 1, 0},
                                    {"Beta", "two", 2, 0},
                                    {"Alpha", "One", 2, 5},
                                    {"Gamma", "two", 1, 5},
                                });
    // Value and type have to match in the same row: for 5 and 1, row 0 has only the type and row 2
    // only the value, so the answer is 3.
    struct sCase {
        const char* what;
        int found;
        int expected;
    } cases[] = {
        {"value 0", menu.indexForValue(0), 0},
        {"value 5", menu.indexForValue(5), 2},
        {"value 9", menu.indexForValue(9), -1},
        {"type 2", menu.indexForType(2), 1},
        {"type 3", menu.indexForType(3), -1},
        {"value 5 type 1", menu.IndexForValueAndType(5, 1), 3},
        {"value 0 type 3", menu.IndexForValueAndType(0, 3), -1},
        {"subtext two", menu.IndexForSubtext("two"), 1},
        {"subtext One (case counts)", menu.IndexForSubtext("One"), 2},
        {"subtext ONE", menu.IndexForSubtext("ONE"), -1},
        {"button Alpha", menu.IndexForButtonText("Alpha"), 0},
        {"button gamma", menu.IndexForButtonText("gamma"), -1},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
    EXPECT_EQ(menu.ItemForValue(5), menu.ItemAt(2));
    EXPECT_EQ(menu.ItemForValue(9), nullptr);

    cMenuModel empty("Empty");
    EXPECT_EQ(empty.indexForValue(0), -1);
    EXPECT_EQ(empty.ItemForValue(0), nullptr);
}

TEST(MenuModel, InsertionKeepsTheCurrentItemCurrent)
{
    // An insertion at or before the current row pushes the current item down by one, so current 2
    // with an insertion at 2 becomes 3. Behind the current row, or with nothing picked, the index
    // stays. Row 5 of five items is an append and still allowed.
    struct sCase {
        int current;
        int insertAt;
        int expected;
    } cases[] = {{2, 2, 3}, {2, 3, 2}, {2, 0, 3}, {-1, 0, -1}, {4, 5, 4}};
    for (const sCase& c : cases) {
        cMenuModel menu("Insert");
        Fill(menu, 5);
        menu.setCurrentIndex(c.current);
        iQtMenuItemInterface* before = menu.itemAtCurrentIndex();
        QSignalSpy changed(&menu, &cMenuItemInterfaceModel::currentIndexChanged);
        menu.InsertItem(c.insertAt, new cMenuItem("New", 99, menu.items()));
        EXPECT_EQ(menu.currentIndex(), c.expected) << "current " << c.current << " insert at " << c.insertAt;
        EXPECT_EQ(changed.count(), c.expected != c.current ? 1 : 0);
        // Holds for the case with -1 as well, where both pointers are null.
        EXPECT_EQ(menu.itemAtCurrentIndex(), before);
        EXPECT_EQ(menu.ItemAt(c.insertAt)->value(), 99);
    }

    cMenuModel menu("Refused");
    Fill(menu, 2);
    menu.setCurrentIndex(1);
    // The menu is the parent, so the refused item is destroyed with the menu although the list
    // never takes it.
    menu.InsertItem(7, new cMenuItem("Nowhere", 1, &menu));
    // Row 0 is valid, so it is the null item that must be refused. Had the index been moved before
    // that test, it would now be 2.
    menu.InsertItem(0, nullptr);
    EXPECT_EQ(menu.items()->count(), 2);
    EXPECT_EQ(menu.currentIndex(), 1) << "an insertion the list refused moves nothing";
}

TEST(MenuModel, RemovalKeepsTheCurrentItemAndMovesTheIndexBeforeTheRowGoes)
{
    struct sCase {
        int count;
        int current;
        int removeRow;
        int expected;
    } cases[] = {
        {1, 0, 0, -1},  // the only item, current
        {1, -1, 0, -1}, // the only item, nothing picked
        {5, 0, 0, 0},   // the current first row: the next one moves up into it
        {5, 3, 0, 2},   // the first row, before the current one
        {5, 4, 4, 3},   // the current item
        {5, 2, 2, 1},   // the current item in the middle
        {5, 4, 1, 3},   // a row before the current one
        {5, 1, 3, 1},   // a row after the current one
        {5, -1, 2, -1}, // nothing picked stays so
        {5, 7, 1, 6},   // an index past the end keeps its distance
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " current " << c.current << " remove "
                                        << c.removeRow);
        cMenuModel menu("Remove");
        Fill(menu, c.count);
        menu.setCurrentIndex(c.current);
        const iQtMenuItemInterface* currentBefore = menu.itemAtCurrentIndex();
        // A QPointer becomes null when its object is destroyed, so it can still be asked after the
        // deletion, when a raw pointer would dangle.
        QPointer<iQtMenuItemInterface> removed = menu.ItemAt(c.removeRow);
        // No list has -1 rows, so this value marks that the listener has not run.
        int countSeenByListener = -1;
        // Sender and receiver share a thread, so the lambda runs inside RemoveItem at the moment
        // of the signal. With five items it sees 5 if the index moves first, and 4 if the row has
        // already gone.
        QObject::connect(&menu, &cMenuItemInterfaceModel::currentIndexChanged, &menu,
                         [&] { countSeenByListener = menu.items()->count(); });
        QSignalSpy changed(&menu, &cMenuItemInterfaceModel::currentIndexChanged);
        menu.RemoveItem(removed);
        EXPECT_EQ(menu.currentIndex(), c.expected);
        EXPECT_EQ(changed.count(), c.expected != c.current ? 1 : 0);
        EXPECT_EQ(menu.items()->count(), c.count - 1);
        // Without a change of index no signal comes and the count stays at -1, so there is nothing
        // to compare.
        if (c.expected != c.current) {
            EXPECT_EQ(countSeenByListener, c.count) << "announced while the row still stood";
        }
        // Left out when the current item itself is removed, and when no item was current, as with
        // the indexes -1 and 7.
        if (c.current != c.removeRow && currentBefore) {
            EXPECT_EQ(menu.itemAtCurrentIndex(), currentBefore) << "the current item stays current";
        }
        // An item waiting for its deferred deletion would still exist, so the pending events have
        // to be delivered before the check.
        FlushDeferredDeletes();
        EXPECT_TRUE(removed.isNull()) << "the list disposes of the item it owned";
    }

    cMenuModel menu("Stranger");
    Fill(menu, 3);
    menu.setCurrentIndex(2);
    // Lives on the stack and was never added, so RemoveItem must leave it alone: its scope
    // destroys it.
    cMenuItem stranger("Stranger", 1);
    QSignalSpy changed(&menu, &cMenuItemInterfaceModel::currentIndexChanged);
    menu.RemoveItem(&stranger);
    EXPECT_EQ(menu.items()->count(), 3);
    EXPECT_EQ(changed.count(), 0);
}

TEST(MenuModel, TableAndNumberItemsAreOwnedByTheList)
{
    // Declared outside the inner scope so that it can be read once the menu is gone.
    QPointer<iQtMenuItemInterface> first;
    {
        // Rows of three give text, type and value and leave the subtext empty.
        cMenuModel menu("Table", {{"Off", 0, 0}, {"On", 0, 1}});
        ASSERT_EQ(menu.items()->count(), 2);
        EXPECT_EQ(menu.ItemAt(1)->buttonText(), "On");
        EXPECT_EQ(menu.ItemAt(1)->subtext(), "");
        EXPECT_EQ(menu.ItemAt(1)->value(), 1);
        EXPECT_EQ(menu.ItemAt(0)->parent(), menu.items());
        first = menu.ItemAt(0);

        // The numbers follow the two table rows, so n lands in row n + 1: 1 in row 2 and 3 in row
        // 4. The counts 0 and -2 add nothing, so the total is 2 + 3 = 5.
        menu.AddNumberItems(1, 3);
        menu.AddNumberItems(5, 0);
        menu.AddNumberItems(5, -2);
        ASSERT_EQ(menu.items()->count(), 5);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(menu.ItemAt(n + 1)->buttonText(), QString::number(n));
            EXPECT_EQ(menu.ItemAt(n + 1)->value(), n);
            EXPECT_EQ(menu.ItemAt(n + 1)->type(), 0);
        }
    }
    EXPECT_TRUE(first.isNull()) << "deleting the menu deletes its items";
}

TEST(MenuModel, IndexedSettersIgnoreRowsOutsideTheList)
{
    cMenuModel menu("Setters");
    Fill(menu, 3);
    menu.SetItemType(7, 1);
    menu.SetItemSubtext("changed", 2);
    menu.SetItemEnabled(false, 0);
    // Rows 3 and -1 are the nearest ones outside a list of three. The calls must not fall back on
    // a neighbour, which is why row 2 is checked to be still enabled.
    menu.SetItemType(7, 3);
    menu.SetItemSubtext("x", -1);
    menu.SetItemEnabled(false, 3);
    EXPECT_EQ(menu.ItemAt(1)->type(), 7);
    EXPECT_EQ(menu.ItemAt(2)->subtext(), "changed");
    EXPECT_FALSE(menu.ItemAt(0)->enabled());
    EXPECT_TRUE(menu.ItemAt(2)->enabled());

    menu.SetTypeForAllItems(4);
    EXPECT_EQ(menu.indexForType(4), 0);
    // Row 2 holds the value 12, so this shows that the last row got the type as well as the first.
    EXPECT_EQ(menu.IndexForValueAndType(12, 4), 2);
}

TEST(MenuModel, ItemPropertiesAreTheRolesOfItsList)
{
    cMenuModel menu("Roles");
    cMenuItem* item = menu.AddItem("Main", 3, 104);
    QQmlObjectListModel<iQtMenuItemInterface>* items = menu.items();
    // The list assigns the role numbers, so the test asks for them by property name and stops if
    // the name has none.
    const int textRole = items->roleForName("buttonText");
    ASSERT_GE(textRole, 0);
    EXPECT_EQ(items->data(items->index(0), textRole).toString(), "Main");
    EXPECT_EQ(items->data(items->index(0), items->roleForName("value")).toInt(), 104);

    QSignalSpy dataChanged(items, &QAbstractItemModel::dataChanged);
    item->setButtonText("Main LR");
    ASSERT_EQ(dataChanged.count(), 1);
    // Argument 2 of dataChanged lists the changed roles. Naming only buttonText lets a view
    // refresh that one; an empty list would mean that any role may have changed.
    EXPECT_EQ(dataChanged.at(0).at(2).value<QList<int>>(), QList<int>{textRole});
}

TEST(MenuModel, ChannelItemsShowTheNameOrDesignatorAndAreFoundByChannel)
{
    // The channels are declared before the menu, so they are destroyed after it and its items
    // never refer to a dead channel.
    cChannel named(nullptr, 0, 3, cChannel::INPUT, QStringLiteral("Ip"), cChannel::kNoColour);
    cChannel unnamed(nullptr, 88, 1, cChannel::AUX, QStringLiteral("Aux"), cChannel::kNoColour);
    named.setChannelName(QStringLiteral("Vox"));
    cMenuModel menu("Channels");
    menu.AddItem("Off", 0, 0);
    cChannelMenuItem* vox = menu.AddChannelItem(&named, 4, 9);
    cChannelMenuItem* aux = menu.AddChannelItem(&unnamed);
    // A second item for the same channel, in row 3, gives IndexForChannel two candidates to choose
    // from.
    menu.AddChannelItem(&named);

    EXPECT_EQ(vox->ItemKind(), iQtMenuItemInterface::MENU_ITEM_KIND_CHANNEL);
    EXPECT_EQ(vox->type(), 4);
    EXPECT_EQ(vox->value(), 9);
    EXPECT_EQ(vox->buttonText(), "Vox");
    EXPECT_EQ(aux->buttonText(), "Aux1") << "an unnamed channel shows its designator";
    EXPECT_EQ(aux->property("channel").value<cChannel*>(), &unnamed);
    EXPECT_EQ(vox->toString(), "Vox  Type:4 Value:9");
    EXPECT_EQ(cChannelMenuItem(nullptr).buttonText(), "");

    // The channel is renamed and not the item; the item has to pass the change on as its own
    // signal, going from the designator Aux1 to Drums.
    QSignalSpy renamed(aux, &iQtMenuItemInterface::buttonTextChanged);
    unnamed.setChannelName(QStringLiteral("Drums"));
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(aux->buttonText(), "Drums");

    EXPECT_EQ(menu.IndexForChannel(&named), 1) << "the first match";
    EXPECT_EQ(menu.IndexForChannel(&unnamed), 2);
    cChannel stranger(nullptr, 5, 6, cChannel::INPUT, QStringLiteral("Ip"), cChannel::kNoColour);
    EXPECT_EQ(menu.IndexForChannel(&stranger), -1);

    // Row 0 is an ordinary item without a channel, and 9 lies past the four rows. Both have to
    // answer null, just as no selection does.
    struct sCase {
        int current;
        cChannel* channel;
    } cases[] = {{-1, nullptr}, {0, nullptr}, {2, &unnamed}, {9, nullptr}};
    for (const sCase& c : cases) {
        menu.setCurrentIndex(c.current);
        EXPECT_EQ(menu.CurrentChannel(), c.channel) << "current " << c.current;
    }
}
