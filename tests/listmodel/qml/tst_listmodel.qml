// The object list model as QML views see it: rows follow the list, delegates read the roles and the
// item itself, a property change reaches its delegate, and QML calls the model's API.
import QtQuick
import QtTest
import KXTest 1.0

TestCase {
    id: testCase
    name: "ObjectListModel"
    when: windowShown
    width: 200
    height: 400

    Repeater {
        id: repeater
        model: TestLists.items
        delegate: Item {
            property string shown: label
            property int shownLevel: level
            property QtObject item: qtObject
            property int row: index
            function write(value) { model.level = value }
        }
    }

    ListView {
        id: list
        width: 200
        height: 200
        model: TestLists.items
        delegate: Text { text: model.label + ":" + model.level; height: 20 }
    }

    Text {
        id: counter
        text: TestLists.items.count
    }

    function labels() {
        var text = ""
        for (var i = 0; i < TestLists.items.count; ++i)
            text += TestLists.items.get(i).label
        return text
    }

    function init() {
        WarningCheck.failOnWarnings();
        TestLists.reset("ABC")
    }

    function test_delegatesReadTheRolesAndTheItem() {
        compare(repeater.count, 3)
        compare(repeater.itemAt(1).shown, "B")
        compare(repeater.itemAt(1).row, 1)
        verify(repeater.itemAt(2).item === TestLists.items.get(2))
        list.forceLayout()
        compare(list.count, 3)
        compare(list.itemAtIndex(0).text, "A:0")
        compare(counter.text, "3")
    }

    function test_aPropertyChangeReachesItsDelegate() {
        TestLists.setLevel(1, 7)
        compare(repeater.itemAt(1).shownLevel, 7)
        list.forceLayout()
        compare(list.itemAtIndex(1).text, "B:7")
        repeater.itemAt(2).write(4) // a delegate writes its role
        compare(TestLists.levelOf(2), 4)
        compare(repeater.itemAt(2).shownLevel, 4)
    }

    Component {
        id: lateRepeater
        Repeater {
            delegate: Item {
                property int shownLevel: level
            }
        }
    }

    // A view made after its list was filled still follows the items' changes.
    function test_aViewMadeLaterFollowsTheItems() {
        var view = lateRepeater.createObject(testCase, { "model": TestLists.unviewed })
        verify(view)
        compare(view.count, 3)
        TestLists.setUnviewedLevel(2, 9)
        compare(view.itemAt(2).shownLevel, 9)
        view.destroy()
    }

    function test_qmlCallsTheModel() {
        var model = TestLists.items
        model.move(0, 2)
        compare(labels(), "BAC")
        compare(repeater.itemAt(1).shown, "A")
        model.remove(0)
        compare(labels(), "AC")
        compare(counter.text, "2")
        compare(model.get(5), null)
        compare(model.roleForName("label"), 259)
        model.append(TestLists.unrelated())
        compare(model.count, 2, "another class is ignored")
        model.insert(1, TestLists.orphan("D"))
        compare(labels(), "ADC")
        compare(repeater.itemAt(1).shown, "D")
        compare(model.indexOf(model.get(2)), 2)
        verify(model.contains(model.get(0)))
        compare(model.toVarArray().length, 3)
        model.clear()
        compare(repeater.count, 0)
        verify(model.isEmpty())
    }
}
