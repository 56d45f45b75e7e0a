// Small QML wrappers: a route's properties and signals, and the text container.
#include "QtNVRouting.h"
#include "StringContainer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>

TEST(QtNVRoutingTest, SignalsOnlyChangedMembersInOrderAfterStoringAll)
{
    // The three numbers of a route are index, type and flag byte, in that order. The expected
    // string lists one letter per signal, in the order they fire.
    struct Case {
        sNVRouting route;
        const char* expected; // i = index, t = type, a = assigned
        bool assigned;
    };
    cQtNVRouting routing;
    std::string seen;
    std::string snapshot;
    QObject::connect(&routing, &cQtNVRouting::indexChanged, [&] {
        // The letter strings catch a wrong order as well as a missing or doubled signal.
        seen += 'i';
        // Read inside the first signal of a change. For the step from 5,3 to 7,0 a route stored
        // member by member would show 7/3/1 here, not 7/0/0.
        snapshot = std::to_string(routing.index()) + "/" + std::to_string(routing.type()) + "/" +
                   std::to_string(routing.assigned());
    });
    QObject::connect(&routing, &cQtNVRouting::typeChanged, [&] { seen += 't'; });
    QObject::connect(&routing, &cQtNVRouting::assignedChanged, [&] { seen += 'a'; });
    // The order of the rows matters: each route is compared with the one set by the row before it.
    const Case cases[] = {
        {{0, 0, 0}, "", false},    // the initial route: nothing changes
        {{0, 3, 0}, "ta", true},   // index 0 is a real socket once a type is given
        {{5, 3, 1}, "i", true},    // the flag byte is not part of the route's face
        {{7, 0, 0}, "ita", false}, // unpatched
        {{7, 0, 0}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.route.mIndex) + "," + std::to_string(c.route.mType));
        seen.clear();
        routing.SetRoute(c.route);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(routing.index(), c.route.mIndex);
        EXPECT_EQ(routing.type(), c.route.mType);
        EXPECT_EQ(routing.assigned(), c.assigned);
    }
    EXPECT_EQ(snapshot, "7/0/0") << "the index signal already sees the whole new route";

    // A route given to the constructor sets the derived assigned flag as well, without a SetRoute
    // call.
    cQtNVRouting built(sNVRouting{0, 3, 0});
    EXPECT_TRUE(built.assigned());
    EXPECT_EQ(built.property("type").toInt(), 3);
}

TEST(StringContainerTest, SignalsTheNewTextOnlyWhenItDiffers)
{
    cStringContainer container(QStringLiteral("Kick"));
    QSignalSpy changed(&container, &cStringContainer::textChanged);
    container.SetText(QStringLiteral("Kick"));
    EXPECT_EQ(changed.count(), 0);
    container.SetText(QStringLiteral("Snare"));
    ASSERT_EQ(changed.count(), 1);
    // First emission, first argument: the signal carries the new text itself.
    EXPECT_EQ(changed.at(0).at(0).toString(), "Snare");
    EXPECT_EQ(container.GetText(), "Snare");

    ASSERT_NE(cStringContainer::EmptyContainer(), nullptr);
    // Two calls return the same object, so all users of the empty container share it.
    EXPECT_EQ(cStringContainer::EmptyContainer(), cStringContainer::EmptyContainer());
    EXPECT_TRUE(cStringContainer::EmptyContainer()->GetText().isEmpty());
}
