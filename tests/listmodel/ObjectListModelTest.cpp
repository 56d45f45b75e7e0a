// The object list model: its roles, what each mutation announces, moves, row refreshes from the
// items' notify signals, ownership, items standing in several rows, the uid index, and changes that
// arrive from another thread. Every model is watched by Qt's model tester.
#include "LogCapture.h"
#include "QQmlObjectListModel.h"
#include "TestItems.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

using Model = QQmlObjectListModel<ListItem>;

// Role numbers follow Qt::UserRole, 256, which stands for the object itself. The properties come
// after it in the order of the class, starting with the objectName that every QObject has. They
// are written out as plain numbers so that a change in the numbering fails a test.
constexpr int kObjectName = 257;
constexpr int kLevel = 258;
constexpr int kLabel = 259;
constexpr int kWeight = 260;
constexpr int kUid = 261;

// The text logged when an item without a parent is appended. Tests compare or count it to see how
// many items the model has adopted.
const char* const kTakingOwnership = "WARNING - QQmlObjectListModel taking ownership!";

// deleteLater() only posts an event, and no event loop runs between the lines of a test. This
// delivers the pending deletions for all objects and nothing else, so queued signals stay queued.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Gives each test a model under its own owner object and a tester in fatal mode, which stops the
// run as soon as the model breaks a rule of QAbstractItemModel. Members are destroyed in reverse
// order: the tester, then mOwner with the model, then the items.
class ObjectListModelTest : public ::testing::Test
{
protected:
    // Items owned by the test unless a case makes parentless ones.
    ListItem* Make(const QString& label) { return new ListItem(label, &mItemsOwner); }
    // Makes one item for each letter and appends them one by one, so "ABC" gives three rows with
    // one-letter labels.
    void Fill(const QString& labels)
    {
        for (const QChar c : labels)
            mModel->append(Make(c));
    }
    // Reads through index() and data() as a view would, and not from the items directly. The
    // result is one string, such as "BCA", that shows the row order; a null row adds nothing to
    // it.
    QString Labels() const
    {
        QString labels;
        for (int row = 0; row < mModel->rowCount(); ++row)
            labels += mModel->data(mModel->index(row), kLabel).toString();
        return labels;
    }

    QObject mItemsOwner; // destroyed last: items outlive the model
    // Held by pointer so that a test can reset it and destroy the model before the fixture ends.
    std::unique_ptr<QObject> mOwner = std::make_unique<QObject>();
    Model* mModel = new Model(mOwner.get());
    // The tester listens to the model's signals from the start, so with this fixture dataChanged
    // already has a listener when the first item arrives. The tests for a late listener do without
    // the fixture for that reason.
    QAbstractItemModelTester mTester{mModel, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ObjectListModelTest, RolesAreTheItemClassPropertiesAfterTheObjectItself)
{
    const QHash<int, QByteArray> expected{{256, "qtObject"}, {kObjectName, "objectName"}, {kLevel, "level"},
                                          {kLabel, "label"}, {kWeight, "weight"},         {kUid, "uid"}};
    EXPECT_EQ(mModel->roleNames(), expected);
    EXPECT_EQ(mModel->roleForName("qtObject"), 256);
    EXPECT_EQ(mModel->roleForName("label"), kLabel);
    EXPECT_EQ(mModel->roleForName("display"), -1) << "no display role unless asked for";
    EXPECT_EQ(mModel->roleForName("nothing"), -1);

    // A subclass's list keeps the base's numbers and adds its own after them.
    QQmlObjectListModel<DerivedListItem> derived;
    // kUid + 1 is 262, the first number after the last one the base class uses.
    EXPECT_EQ(derived.roleNames().value(kUid + 1), "extra");
    EXPECT_EQ(derived.roleNames().value(kLevel), "level");

    Fill("A");
    EXPECT_EQ(mModel->get(QStringLiteral("A")), nullptr) << "no uid index";
    EXPECT_FALSE(mModel->data(mModel->index(0), Qt::DisplayRole).isValid());
    // Role 256 hands out the item pointer itself, which is how a delegate reaches the whole
    // object.
    EXPECT_EQ(mModel->data(mModel->index(0), 256).value<QObject*>(), mModel->at(0));
    EXPECT_EQ(mModel->data(mModel->index(0), kLabel).toString(), "A");
    EXPECT_FALSE(mModel->data(mModel->index(0), 999).isValid());
    EXPECT_FALSE(mModel->data(QModelIndex(), kLabel).isValid()) << "a row outside the list";
}

TEST_F(ObjectListModelTest, ReservedPropertyNamesAreSkippedWithAWarningAndKeepTheNumbering)
{
    // The capture has to exist before the models, since the warning is logged while a model is
    // being made.
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        QQmlObjectListModel<ReservedNameItem> model;
        // There is no 258: the reserved property is left out but still uses up its number, so
        // "after" keeps 259.
        const QHash<int, QByteArray> expected{{256, "qtObject"}, {257, "objectName"}, {259, "after"}};
        EXPECT_EQ(model.roleNames(), expected);
    }
    const QString warning =
        QStringLiteral("Can't have \"index\" as a role name in QQmlObjectListModel< \"ReservedNameItem\" >");
    EXPECT_EQ(log.Texts(), QStringList({warning, warning})) << "once per list made";
}

TEST_F(ObjectListModelTest, InsertsAnnounceRowsBeforeTheCountFollows)
{
    QStringList events;
    // Notes both counts at the moment of the signal. rowCount() already includes the new rows,
    // while count() still gives the old number until countChanged is emitted.
    QObject::connect(mModel, &QAbstractItemModel::rowsInserted, mModel, [&](const QModelIndex&, int first, int last) {
        events << QStringLiteral("inserted %1-%2 count %3 rows %4")
                      .arg(first)
                      .arg(last)
                      .arg(mModel->count())
                      .arg(mModel->rowCount());
    });
    QObject::connect(mModel, &QQmlObjectListModelBase::countChanged, mModel,
                     [&] { events << QStringLiteral("count %1").arg(mModel->count()); });

    mModel->append(Make("A"));
    mModel->prepend(Make("B"));
    mModel->insert(1, Make("C"));
    mModel->insert(3, Make("D")); // at the end
    // Three pointers in one call give one rowsInserted for rows 4 to 6 and one countChanged, from
    // 4 to 7. The null in the middle takes a row of its own.
    mModel->append(QList<ListItem*>{Make("E"), nullptr, Make("F")});
    EXPECT_EQ(events, QStringList({"inserted 0-0 count 0 rows 1", "count 1", "inserted 0-0 count 1 rows 2", "count 2",
                                   "inserted 1-1 count 2 rows 3", "count 3", "inserted 3-3 count 3 rows 4", "count 4",
                                   "inserted 4-6 count 4 rows 7", "count 7"}));
    // A, then B in front of it, then C at 1 make BCA; D at 3 makes BCAD; E, the null row and F
    // follow. Seven rows therefore show six letters.
    EXPECT_EQ(Labels(), "BCADEF") << "the null row shows nothing";
    EXPECT_EQ(mModel->get(5), nullptr);
    EXPECT_EQ(mModel->size(), 7);
    EXPECT_EQ(mModel->getFirst()->property("label").toString(), "B");
    EXPECT_EQ(mModel->getLast()->property("label").toString(), "F");
}

TEST_F(ObjectListModelTest, NullsUnrelatedObjectsAndRowsOutsideTheListChangeNothing)
{
    Fill("AB");
    LogCapture log;
    QSignalSpy changes(mModel, &QAbstractItemModel::layoutChanged);
    // The signals that come before a change are watched, so even a change that was begun and
    // dropped would be counted.
    QSignalSpy inserted(mModel, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy removed(mModel, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy counted(mModel, &QQmlObjectListModelBase::countChanged);
    UnrelatedItem unrelated;
    // Held as a QObject pointer so that the calls below go to the overloads that accept any
    // object, where the class can only be told at run time.
    QObject* const unrelatedObject = &unrelated;

    mModel->append(static_cast<ListItem*>(nullptr));
    mModel->append(QList<ListItem*>{});
    mModel->append(unrelatedObject);
    mModel->prepend(unrelatedObject);
    mModel->insert(0, unrelatedObject);
    mModel->insert(-1, Make("X"));
    // Two rows allow an insert at 0, 1 or 2, where 2 means the end, so 3 is the first position
    // refused. A removal needs an existing row, so there 2 is already too far.
    mModel->insert(3, Make("Y"));
    mModel->remove(unrelatedObject);
    mModel->remove(static_cast<QObject*>(Make("Z"))); // not in the list
    mModel->remove(-1);
    mModel->remove(2);
    EXPECT_EQ(mModel->get(-1), nullptr);
    EXPECT_EQ(mModel->get(2), nullptr);
    EXPECT_FALSE(mModel->contains(unrelatedObject));
    EXPECT_EQ(mModel->indexOf(unrelatedObject), -1);
    // index(2) is invalid in a list of two rows, so there is no item to write to.
    EXPECT_FALSE(mModel->setData(mModel->index(2), 1, kLevel));

    EXPECT_EQ(inserted.count() + removed.count() + counted.count() + changes.count(), 0);
    EXPECT_TRUE(log.Lines().isEmpty());
    EXPECT_EQ(Labels(), "AB");
}

TEST_F(ObjectListModelTest, RemoveAndClearAnnounceRowsBeforeTheCountFollows)
{
    Fill("ABCD");
    QStringList events;
    // As with inserts, count() lags behind: the first removal reports 4 and only the countChanged
    // after it reports 3.
    QObject::connect(mModel, &QAbstractItemModel::rowsRemoved, mModel, [&](const QModelIndex&, int first, int last) {
        events << QStringLiteral("removed %1-%2 count %3").arg(first).arg(last).arg(mModel->count());
    });
    QObject::connect(mModel, &QQmlObjectListModelBase::countChanged, mModel,
                     [&] { events << QStringLiteral("count %1").arg(mModel->count()); });

    mModel->remove(1);
    mModel->remove(mModel->get(1)); // C, by item
    EXPECT_EQ(Labels(), "AD");
    // Both remaining rows go in one step, so listeners get one signal for rows 0 to 1 and not one
    // for each row.
    mModel->clear();
    EXPECT_TRUE(mModel->isEmpty());
    mModel->clear(); // empty: nothing
    EXPECT_EQ(events, QStringList({"removed 1-1 count 4", "count 3", "removed 1-1 count 3", "count 2",
                                   "removed 0-1 count 2", "count 0"}));
    EXPECT_TRUE(mModel->toVarArray().isEmpty());
}

TEST_F(ObjectListModelTest, MoveFollowsQtsDestinationRule)
{
    // pos is the row in front of which the item goes, counted before the item is taken out. Moving
    // 0 to 2 in ABC puts A in front of C and gives BAC. A pos equal to idx or idx + 1 therefore
    // changes nothing, a pos equal to the row count means the end, and anything beyond is ignored.
    struct Case {
        const char* rows;
        int idx, pos;
        const char* after;
    };
    const Case cases[] = {
        {"ABC", 0, 2, "BAC"},         {"ABC", 2, 0, "CAB"},         {"ABC", 1, 1, "ABC"},
        {"ABC", 0, 1, "ABC"},         {"ABC", 0, 3, "BCA"},         {"ABC", 2, 3, "ABC"},
        {"ABC", 3, 0, "ABC"},         {"ABC", 0, 4, "ABC"},         {"ABC", -1, 0, "ABC"},
        {"ABCDEFG", 2, 5, "ABDECFG"}, {"ABCDEFG", 5, 2, "ABFCDEG"}, {"ABCDEFG", 3, 4, "ABCDEFG"},
        {"ABCDEFG", 3, 3, "ABCDEFG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " move(" << c.idx << ", " << c.pos << ")");
        // Empties the list left by the previous case and deletes its items, so each case starts
        // from its own letters.
        mModel->deleteAll();
        Fill(QString::fromLatin1(c.rows));
        // The spies are made after the list is filled, so they count the move alone.
        QSignalSpy moved(mModel, &QAbstractItemModel::rowsMoved);
        QSignalSpy counted(mModel, &QQmlObjectListModelBase::countChanged);
        mModel->move(c.idx, c.pos);
        EXPECT_EQ(Labels(), QString::fromLatin1(c.after));
        // The letters of a case are all different, so equal text before and after means that no
        // row moved. In that case no signal may be sent either.
        EXPECT_EQ(moved.count(), QString::fromLatin1(c.after) == QString::fromLatin1(c.rows) ? 0 : 1);
        EXPECT_EQ(counted.count(), 0);
    }
}

TEST_F(ObjectListModelTest, AssignKeepsTheRowsOfTheItemsThatStay)
{
    // Each letter one item; the rows inserted and removed, and the moves it may take at most.
    struct Case {
        const char* rows;
        const char* wanted;
        // Inserted and removed are compared exactly, as numbers of signals: filling an empty list
        // with ABC takes three single-row inserts. Moved is an upper limit. In the last case C
        // leaves and X arrives, which gives one of each.
        int inserted, removed, moved;
    };
    const Case cases[] = {
        {"", "ABC", 3, 0, 0},      {"ABC", "", 0, 3, 0},       {"ABC", "ABC", 0, 0, 0},
        {"ABCE", "ABCDE", 1, 0, 0}, {"ABCDE", "ABDE", 0, 1, 0}, {"ABCD", "ADBC", 0, 0, 1},
        {"ABCD", "DCBA", 0, 0, 3}, {"ABC", "XBY", 2, 2, 0},     {"ABCDEF", "BAFXDE", 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " -> " << c.wanted);
        mModel->clear();
        // Maps a letter to one object, so a letter found in both strings is the same pointer in
        // both lists. With a new item for each use, nothing would be seen to stay.
        QHash<QChar, ListItem*> items;
        const auto item = [&](QChar letter) {
            if (!items.contains(letter))
                items.insert(letter, Make(letter));
            return items.value(letter);
        };
        for (const QChar letter : QString::fromLatin1(c.rows))
            mModel->append(item(letter));
        // Qt keeps a persistent index pointing at its row while the model announces its changes
        // properly, and makes it invalid when the row is removed. They must be taken before
        // assign() runs.
        QList<QPersistentModelIndex> kept;
        for (int row = 0; row < mModel->rowCount(); ++row)
            kept.append(QPersistentModelIndex(mModel->index(row)));
        QList<ListItem*> wanted;
        for (const QChar letter : QString::fromLatin1(c.wanted))
            wanted.append(item(letter));
        QSignalSpy inserted(mModel, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(mModel, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(mModel, &QAbstractItemModel::rowsMoved);
        // A reset would give the right rows too, but a view would lose its selection and scroll
        // position, so none is allowed.
        QSignalSpy reset(mModel, &QAbstractItemModel::modelReset);

        mModel->assign(wanted);

        EXPECT_EQ(Labels(), QString::fromLatin1(c.wanted));
        EXPECT_EQ(mModel->count(), wanted.size());
        EXPECT_EQ(inserted.count(), c.inserted);
        EXPECT_EQ(removed.count(), c.removed);
        EXPECT_LE(moved.count(), c.moved);
        EXPECT_EQ(reset.count(), 0);
        // A row that stays is the same row to a view: its index followed it to its new place.
        for (const QPersistentModelIndex& index : kept) {
            if (!index.isValid())
                continue;
            EXPECT_EQ(mModel->at(index.row())->label().size(), 1);
            EXPECT_TRUE(QString::fromLatin1(c.wanted).contains(mModel->at(index.row())->label()));
        }
        // Counts the letters found in both strings. As no string repeats a letter, this is also
        // the number of indexes that must still be valid: for ABCDEF to BAFXDE it is five, without
        // C.
        int stayed = 0;
        for (const QChar letter : QString::fromLatin1(c.rows))
            stayed += QString::fromLatin1(c.wanted).contains(letter) ? 1 : 0;
        EXPECT_EQ(std::count_if(kept.cbegin(), kept.cend(), [](const auto& index) { return index.isValid(); }), stayed);
    }
}

TEST_F(ObjectListModelTest, AssignWithAnItemTwiceSetsTheWholeListAndDropsNulls)
{
    // A QPointer turns null when its object is deleted, which is what the last check relies on.
    QPointer<ListItem> a = Make(QStringLiteral("A"));
    QPointer<ListItem> b = Make(QStringLiteral("B"));
    mModel->append(QList<ListItem*>{a.data(), b.data(), a.data()});
    // This goes from a list that holds A twice to one without repeats, and the next call goes the
    // other way, so a repeated item is met both in the old rows and in the new ones.
    mModel->assign({b.data(), nullptr, a.data()});
    EXPECT_EQ(Labels(), "BA");
    mModel->assign({a.data(), a.data(), b.data()});
    EXPECT_EQ(Labels(), "AAB");
    // Owned by the test: rows leaving never delete them.
    RunDeferredDeletes();
    EXPECT_TRUE(a && b);
}

TEST_F(ObjectListModelTest, APropertyChangeRefreshesItsRowAndRoleOnly)
{
    Fill("ABC");
    ListItem* b = mModel->at(1);
    QSignalSpy refreshed(mModel, &QAbstractItemModel::dataChanged);

    b->setLevel(5);
    b->setObjectName(QStringLiteral("bee"));
    b->setWeight(3); // no notify signal
    // This must be an ASSERT, since the loop below reads both entries.
    ASSERT_EQ(refreshed.count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Arguments 0 and 1 are the top left and bottom right indexes. Both being row 1 means that
        // the neighbours are not refreshed; argument 2 lists the roles.
        EXPECT_EQ(refreshed.at(i).at(0).toModelIndex().row(), 1);
        EXPECT_EQ(refreshed.at(i).at(1).toModelIndex().row(), 1);
    }
    EXPECT_EQ(refreshed.at(0).at(2).value<QList<int>>(), QList<int>{kLevel});
    EXPECT_EQ(refreshed.at(1).at(2).value<QList<int>>(), QList<int>{kObjectName});

    // setData writes the property; the row refreshes through its notify signal.
    EXPECT_TRUE(mModel->setData(mModel->index(1), 7, kLevel));
    EXPECT_EQ(b->level(), 7);
    EXPECT_EQ(refreshed.count(), 3);
    // The object role cannot be written, so a row's item cannot be swapped through setData(). The
    // check on at(1) below confirms that b is still there.
    EXPECT_FALSE(mModel->setData(mModel->index(1), QVariant::fromValue<QObject*>(nullptr), 256));
    EXPECT_FALSE(mModel->setData(mModel->index(1), 1, 999));
    EXPECT_EQ(mModel->at(1), b);

    mModel->remove(1);
    // b belongs to mItemsOwner and so is still alive after its removal; a signal from it must no
    // longer reach the model.
    b->setLevel(8);
    EXPECT_EQ(refreshed.count(), 3) << "a removed item is disconnected";
}

TEST_F(ObjectListModelTest, ParentlessItemsAreAdoptedAndDeletedWhenTheyLeave)
{
    LogCapture log;
    // Of the two items, one has no parent and the other has one. The parent decides what happens
    // when a row leaves: the model schedules the deletion of its own child and only lets go of the
    // other.
    QPointer<ListItem> orphan = new ListItem(QStringLiteral("O"));
    QPointer<ListItem> kept = Make("K");
    mModel->append(orphan.data());
    mModel->append(kept.data());
    EXPECT_EQ(log.Texts(), QStringList{kTakingOwnership});
    EXPECT_EQ(orphan->parent(), mModel);
    EXPECT_EQ(kept->parent(), &mItemsOwner);

    mModel->remove(orphan.data());
    mModel->remove(kept.data());
    ASSERT_FALSE(orphan.isNull()) << "deleted later, not at once";
    RunDeferredDeletes();
    EXPECT_TRUE(orphan.isNull());
    EXPECT_FALSE(kept.isNull());

    // The model's own items go with it; the others stay.
    QPointer<ListItem> owned = new ListItem(QStringLiteral("P"));
    mModel->append(owned.data());
    mModel->append(kept.data());
    // Destroys the model, and with it the item it had adopted, as QObject parents do. mModel
    // points to nothing valid from here on and must not be used again in this test.
    mOwner.reset();
    EXPECT_TRUE(owned.isNull());
    EXPECT_FALSE(kept.isNull());
}

TEST_F(ObjectListModelTest, DeleteAllDeletesEveryItemWhoeverOwnedIt)
{
    QPointer<ListItem> foreign = Make("F");
    QPointer<ListItem> owned = new ListItem(QStringLiteral("O"));
    mModel->append(foreign.data());
    mModel->append(owned.data());
    // A null row is included because deleteAll() has to pass over it.
    mModel->append(QList<ListItem*>{nullptr});
    QSignalSpy removed(mModel, &QAbstractItemModel::rowsRemoved);
    mModel->deleteAll();
    EXPECT_EQ(removed.count(), 1);
    // Checked before any deferred deletion has run: deleteAll() deletes at once, whereas remove()
    // only schedules it.
    EXPECT_TRUE(foreign.isNull());
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(mModel->count(), 0);
    RunDeferredDeletes(); // the scheduled deletion went with the item
}

// An item may stand in several rows: it is connected once, and it stays connected and alive until
// its last row leaves.
TEST_F(ObjectListModelTest, AnItemInSeveralRowsLivesUntilItsLastRowLeaves)
{
    LogCapture log;
    QPointer<ListItem> a = new ListItem(QStringLiteral("A")); // adopted
    mModel->append(a.data());
    mModel->append(Make("B"));
    mModel->append(a.data());
    // The second append finds that the item already has the model as its parent, so it is not
    // adopted again.
    EXPECT_EQ(log.Count(kTakingOwnership), 1);
    EXPECT_EQ(Labels(), "ABA");
    EXPECT_EQ(mModel->indexOf(a.data()), 0);
    EXPECT_EQ(mModel->lastIndexOf(a.data()), 2);

    QSignalSpy refreshed(mModel, &QAbstractItemModel::dataChanged);
    a->setLevel(1);
    ASSERT_EQ(refreshed.count(), 1) << "one connection";
    EXPECT_EQ(refreshed.takeFirst().at(0).toModelIndex().row(), 0) << "its first row";

    mModel->remove(0);
    RunDeferredDeletes();
    ASSERT_FALSE(a.isNull()) << "row 1 still holds it";
    a->setLevel(2);
    ASSERT_EQ(refreshed.count(), 1) << "still connected";
    // With the first row gone the list is B, A, so the refresh now names row 1.
    EXPECT_EQ(refreshed.takeFirst().at(0).toModelIndex().row(), 1);

    mModel->remove(1);
    RunDeferredDeletes();
    EXPECT_TRUE(a.isNull()) << "its last row left";

    // clear() and deleteAll() let go of such an item once.
    const int alive = ListItem::sAlive;
    QPointer<ListItem> c = new ListItem(QStringLiteral("C"));
    // The same parentless item fills two rows in one call; clearing both must lead to a single
    // deletion.
    mModel->append(QList<ListItem*>{c.data(), c.data()});
    mModel->clear();
    RunDeferredDeletes();
    EXPECT_TRUE(c.isNull());
    ListItem* d = Make("D");
    ListItem* e = new ListItem(QStringLiteral("E"));
    // Four rows but two objects, one owned by the test and one adopted. Deleting row by row would
    // touch each object a second time after it was gone.
    mModel->append(QList<ListItem*>{d, e, d, e});
    mModel->deleteAll();
    RunDeferredDeletes();
    EXPECT_EQ(ListItem::sAlive, alive);
}

TEST_F(ObjectListModelTest, AnOwnedItemThatComesBackBeforeItsDeletionRunsIsKept)
{
    QPointer<ListItem> a = new ListItem(QStringLiteral("A"));
    mModel->append(a.data());
    mModel->remove(0);
    // The deletion scheduled by remove() is still pending at this point. If it were left to run,
    // row 0 would point to a deleted item.
    mModel->append(a.data());
    RunDeferredDeletes();
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(mModel->get(0), a.data());
}

TEST_F(ObjectListModelTest, ToVarArrayHoldsTheItemsAsTypedPointersInRowOrder)
{
    Fill("AB");
    const QVariantList items = mModel->toVarArray();
    ASSERT_EQ(items.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Each variant is typed as the item class and not as plain QObject*, so a reader gets the
        // class back without a cast.
        EXPECT_EQ(items.at(i).metaType(), QMetaType::fromType<ListItem*>());
        EXPECT_EQ(items.at(i).value<ListItem*>(), mModel->at(i));
    }
}

TEST_F(ObjectListModelTest, DisplayAndUidRolesFollowTheirProperties)
{
    // The second argument names the property shown as the display role, and the third names the
    // one that get() looks items up by. The fixture's own model has neither.
    Model model(nullptr, "label", "uid");
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "display");
    ListItem* a = Make("A");
    ListItem* b = Make("B");
    ListItem* c = Make("C");
    a->setUid(QStringLiteral("x"));
    b->setUid(QStringLiteral("y"));
    // c shares the uid of a but is not listed until later, so until then "x" can only find a.
    c->setUid(QStringLiteral("x"));
    model.append(a);
    model.append(b);
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), "B");
    EXPECT_EQ(model.get(QStringLiteral("x")), a);
    EXPECT_EQ(model.get(QStringLiteral("y")), b);

    QSignalSpy refreshed(&model, &QAbstractItemModel::dataChanged);
    b->setLabel(QStringLiteral("B2"));
    ASSERT_EQ(refreshed.count(), 1);
    // The label feeds two roles here, its own and the display role, so one change must refresh
    // both.
    EXPECT_EQ(refreshed.at(0).at(2).value<QList<int>>(), QList<int>({kLabel, Qt::DisplayRole}));
    b->setUid(QStringLiteral("z"));
    // The index follows the uid's notify signal: the old key is dropped as the new one is added,
    // so b is never found under both.
    EXPECT_EQ(model.get(QStringLiteral("y")), nullptr);
    EXPECT_EQ(model.get(QStringLiteral("z")), b);

    model.append(c); // the same uid: the newer item takes it
    EXPECT_EQ(model.get(QStringLiteral("x")), c);
    model.remove(c);
    // a still has this uid and is still listed, but the index holds one item for each uid. c had
    // taken the entry over, and it goes with c.
    EXPECT_EQ(model.get(QStringLiteral("x")), nullptr);
    model.remove(b);
    EXPECT_EQ(model.get(QStringLiteral("z")), nullptr);
    b->setUid(QStringLiteral("w"));
    EXPECT_EQ(model.get(QStringLiteral("w")), nullptr) << "a removed item is not indexed again";
}

// Without a model tester: the first listener to dataChanged arrives after the items are listed.
TEST(ObjectListModelListener, ItemsListedBeforeTheFirstListenerRefreshTheirRowsFromThenOn)
{
    // Declared before the model so that it is destroyed after it; the items then outlive the list
    // that points to them.
    QObject owner;
    Model model;
    auto* a = new ListItem(QStringLiteral("A"), &owner);
    auto* b = new ListItem(QStringLiteral("B"), &owner);
    model.append(QList<ListItem*>{a, b, a});
    // No one listens to dataChanged yet, and the change is not reported later: the first entry in
    // the spy below is b's.
    a->setLevel(1);

    // Connecting the spy makes it the first listener. Items already listed must report their
    // changes from now on, without being appended again.
    QSignalSpy refreshed(&model, &QAbstractItemModel::dataChanged);
    b->setLevel(5);
    ASSERT_EQ(refreshed.count(), 1);
    EXPECT_EQ(refreshed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(refreshed.at(0).at(2).value<QList<int>>(), QList<int>{kLevel});
    a->setLabel(QStringLiteral("A2"));
    ASSERT_EQ(refreshed.count(), 2) << "an item in two rows refreshes once";
    EXPECT_EQ(refreshed.at(1).at(0).toModelIndex().row(), 0);

    auto* c = new ListItem(QStringLiteral("C"), &owner);
    // An item appended while someone is listening has to be connected as well; it lands in row 3,
    // after a, b and a.
    model.append(c);
    c->setLevel(2);
    ASSERT_EQ(refreshed.count(), 3);
    EXPECT_EQ(refreshed.at(2).at(0).toModelIndex().row(), 3);
    model.remove(3);
    c->setLevel(3);
    EXPECT_EQ(refreshed.count(), 3) << "a removed item is disconnected";
}

TEST(ObjectListModelListener, TheUidIndexFollowsItsItemsWithoutAnyListener)
{
    QObject owner;
    // Neither a tester nor a spy is attached. The uid index still has to hear of changes, because
    // get() must give the right answer even when no view is connected.
    Model model(nullptr, {}, "uid");
    auto* a = new ListItem(QStringLiteral("A"), &owner);
    a->setUid(QStringLiteral("x"));
    model.append(a);
    a->setUid(QStringLiteral("y"));
    EXPECT_EQ(model.get(QStringLiteral("x")), nullptr);
    EXPECT_EQ(model.get(QStringLiteral("y")), a);
}

TEST_F(ObjectListModelTest, ChangesFromAnotherThreadRefreshTheRowOnTheModelsThread)
{
    Fill("AB");
    ListItem* b = mModel->at(1);
    QSignalSpy refreshed(mModel, &QAbstractItemModel::dataChanged);
    // join() makes sure that the change is complete before the next line, so a count of 0 can only
    // mean that the refresh is waiting in the queue.
    std::thread([b] { b->setLevel(9); }).join();
    EXPECT_EQ(refreshed.count(), 0) << "queued to the model's thread";
    // wait() runs the event loop of this thread, which delivers the queued refresh, and returns as
    // soon as the signal arrives or after five seconds.
    ASSERT_TRUE(refreshed.wait(5000));
    EXPECT_EQ(refreshed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(refreshed.at(0).at(2).value<QList<int>>(), QList<int>{kLevel});

    // A change still queued when its item leaves and is deleted refreshes nothing.
    std::thread([b] { b->setLevel(10); }).join();
    // The row has to go before the item is deleted, or the model would be left with a pointer to
    // nothing. The change queued by the thread is still undelivered at this point.
    mModel->remove(b);
    // b is a child of mItemsOwner. Deleting it takes it off its parent's list, so it is not
    // deleted again at the end of the test.
    delete b;
    // Delivers whatever is left in the queue; the count stays at 1, the refresh from the first
    // thread.
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshed.count(), 1);
}

TEST(ObjectListModelMetaType, EachItemClassHasAPointerTypeOfItsOwnNamedAfterIt)
{
    // Registering a type is what lets QMetaType::fromName() find it by its name below.
    const int items = qRegisterMetaType<QQmlObjectListModel<ListItem>*>();
    const int derived = qRegisterMetaType<QQmlObjectListModel<DerivedListItem>*>();
    EXPECT_NE(items, derived);
    EXPECT_EQ(QMetaType::fromName("QQmlObjectListModel<ListItem>*").id(), items);
    EXPECT_EQ(QMetaType::fromName("QQmlObjectListModel<DerivedListItem>*").id(), derived);
    // QML sees every list as the base.
    EXPECT_EQ(QMetaType(items).metaObject(), &QQmlObjectListModelBase::staticMetaObject);
}
