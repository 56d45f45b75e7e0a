// The test case's findChild finds what Qt Quick Test's own finds: among the items below the parent, a
// direct child before any deeper item and, deeper, the first child's subtree before the second's; an object
// that is no item's child item (a timer declared inside an item) only when no item has the name.
import QtQuick
import QtTest
import KXTest

KXTestCase {
    id: testCase
    name: "FindChild"

    Item {
        id: tree

        Item {
            id: first
            objectName: "first"

            Item {
                id: deepTwin
                objectName: "twin"

                Item {
                    id: deepest
                    objectName: "deepest"
                }
            }
            Timer {
                id: timer
                objectName: "timer"
            }
        }
        Item {
            id: second
            objectName: "second"

            Item {
                id: secondOwn
                objectName: "deepest"
            }
        }
        Item {
            id: shallowTwin
            objectName: "twin"
        }
    }

    function test_find_data() {
        return [{
                "tag": "a direct child before a deeper one",
                "parent": tree,
                "name": "twin",
                "found": shallowTwin
            }, {
                "tag": "the first child's subtree before the second's",
                "parent": tree,
                "name": "deepest",
                "found": deepest
            }, {
                "tag": "below the parent only",
                "parent": second,
                "name": "deepest",
                "found": secondOwn
            }, {
                "tag": "an object no item holds as a child item",
                "parent": tree,
                "name": "timer",
                "found": timer
            }, {
                "tag": "none",
                "parent": tree,
                "name": "absent",
                "found": null
            }, {
                "tag": "no parent",
                "parent": null,
                "name": "first",
                "found": null
            }];
    }
    function test_find(data) {
        verify(findChild(data.parent, data.name) === data.found, data.tag);
    }
}
