// The delegating repeater beside a plain one, both given the same model values one after another: the same
// rows with the same index, modelData and roles, made anew exactly when the plain one makes them anew (a
// value equal to the one shown makes nothing), announced and let go alike.
import QtQuick
import QtTest
import KXTest
import VODaz

KXTestCase {
    id: testCase
    name: "DelegateRepeater"
    width: 300
    height: 300
    visible: true
    when: windowShown

    ListModel {
        id: letters
        ListElement {
            name: "a"
        }
        ListElement {
            name: "b"
        }
    }
    ListModel {
        id: oneLetter
        ListElement {
            name: "c"
        }
    }

    Item {
        id: host

        property var rows: 0
        property list<QtObject> objects: [
            QtObject {
                objectName: "first"
            },
            QtObject {
                objectName: "second"
            }
        ]

        Repeater {
            id: plain
            model: host.rows
            Item {
                required property int index
                required property var modelData
            }
        }
        DelegateRepeater {
            id: delegating
            rows: host.rows
            Item {
                required property int index
                required property var modelData
            }
        }
    }

    Component {
        id: namedRows
        Item {
            property alias repeater: repeater
            DelegateRepeater {
                id: repeater
                rows: letters
                Text {
                    required property int index
                    required property string name
                    text: index + name
                }
            }
        }
    }

    // Each entry a model value given in turn; a function makes its value then, when it is one made anew
    // on each reading.
    function test_sameRowsAsAPlainRepeater_data() {
        const kept = ["x", "y"];
        return [{
                "tag": "counts",
                "values": [3, 3, 4, 4, 0, 0]
            }, {
                "tag": "arrays",
                "values": [["a", "b"], ["a", "b"], ["a", "c"], [], []]
            }, {
                "tag": "records and nested arrays",
                "values": [[{
                            "t": "a",
                            "v": 1
                        }], [{
                            "v": 1,
                            "t": "a"
                        }], [{
                            "t": "a",
                            "v": 2
                        }], [[1, 2], [3]], [[1, 2], [3]], [[1, 2], [4]]]
            }, {
                "tag": "one array changed in place",
                "values": [kept, () => {
                        kept.push("z");
                        return kept;
                    }, kept]
            }, {
                "tag": "list models",
                "values": [letters, letters, oneLetter, oneLetter, null, null, undefined, letters]
            }, {
                "tag": "arrays of objects",
                "values": [[host], [host], [host, host], [host, plain]]
            }, {
                "tag": "a list property",
                "values": [() => host.objects, () => host.objects]
            }, {
                "tag": "a list of strings from C++",
                "values": [() => Qt.fontFamilies(), () => Qt.fontFamilies()]
            }];
    }

    function test_sameRowsAsAPlainRepeater(data) {
        const counts = {
            "plainAdded": 0,
            "plainRemoved": 0,
            "added": 0,
            "removed": 0
        };
        const handlers = [[plain.itemAdded, () => ++counts.plainAdded], [plain.itemRemoved, () => ++counts.plainRemoved], [delegating.itemAdded, () => ++counts.added], [delegating.itemRemoved, () => ++counts.removed]];
        for (const pair of handlers)
            pair[0].connect(pair[1]);
        try {
            for (let step = 0; step < data.values.length; ++step) {
                const value = data.values[step];
                host.rows = typeof value === "function" ? value() : value;
                const at = "after value " + step;
                compare(delegating.count, plain.count, at);
                compare(counts.added, counts.plainAdded, "rows made, " + at);
                compare(counts.removed, counts.plainRemoved, "rows let go, " + at);
                for (let i = 0; i < plain.count; ++i) {
                    compare(delegating.itemAt(i).index, i, at);
                    compare(delegating.itemAt(i).modelData, plain.itemAt(i).modelData, at);
                }
            }
            verify(counts.plainAdded > 0, "the values made rows");
        } finally {
            for (const pair of handlers)
                pair[0].disconnect(pair[1]);
            host.rows = 0;
        }
    }

    // A list object's roles reach required properties, and its own row signals add and take rows.
    function test_rolesAndRowSignalsOfAListObject() {
        const item = createTemporaryObject(namedRows, testCase);
        verify(item);
        const repeater = item.repeater;
        compare(repeater.count, 2);
        compare(repeater.itemAt(1).text, "1b");
        const first = repeater.itemAt(0);
        letters.append({
                "name": "d"
            });
        compare(repeater.count, 3);
        compare(repeater.itemAt(2).text, "2d");
        compare(repeater.itemAt(0), first, "the rows there stay");
        letters.remove(2);
        compare(repeater.count, 2);
    }
}
