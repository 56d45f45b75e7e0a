// The QML permission item against the real manager: it answers true until its first evaluation, posts
// one evaluation per pass, follows its user's rights, and refuses values it cannot hold, answering "not
// allowed" until a valid one follows.
import QtQuick
import QtTest
import KXTest
import VODaz 1.0
import KXUsersTest 1.0

TestCase {
    id: testCase
    name: "QmlUserPermission"

    readonly property int sceneRecall: QtUserPermissionManager.USER_PERMISSION_SCENE_RECALL
    readonly property int sceneStore: QtUserPermissionManager.USER_PERMISSION_SCENE_STORE

    Component {
        id: permissionComponent
        QmlUserPermission {
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
            signalName: "isAllowedChanged"
        }
    }

    // Users 0, 3 and 5 active with every right but 1 to 3; user 3 then loses the right to store scenes.
    function init() {
        WarningCheck.failOnWarnings();
        UsersTest.sync([0, 3, 5]);
        UsersTest.grant(3, sceneStore, false);
    }

    // A capture left by a failed case would swallow the next case's lines.
    function cleanup() {
        UsersTest.capturedLog();
    }

    function make(properties) {
        var item = createTemporaryObject(permissionComponent, testCase, properties);
        verify(item);
        return item;
    }

    function spyOn(item) {
        return createTemporaryObject(spyComponent, testCase, {
                "target": item
            });
    }

    function test_enumerationAndUncreatableTypes() {
        compare(sceneRecall, 18);
        compare(QtUserPermissionManager.NUMBER_OF_USER_PERMISSIONS, 132);
        compare(UsersTest.manager.appPermission, QtUserPermissionManager.USER_PERMISSION_APP_VELLOQ);
        compare(UsersTest.manager.permissionStrings.length, 132);
        var types = ["QtUserPermissionManager", "QtUser"];
        for (var i = 0; i < types.length; ++i) {
            var message = "";
            try {
                Qt.createQmlObject("import VODaz 1.0\n" + types[i] + " {}", testCase);
            } catch (error) {
                message = error.qmlErrors[0].message;
            }
            compare(message, "Cannot instantiate UserPermissionDriver objects from qml", types[i]);
        }
    }

    function test_answersTrueUntilItsFirstEvaluation() {
        var item = make({
                "manager": UsersTest.manager,
                "userId": 3,
                "permission": sceneStore
            });
        compare(item.isAllowed, true);
        compare(item.permissionString, "Scene Store");
        tryCompare(item, "isAllowed", false);
        var bare = make({
                "userId": 3,
                "permission": sceneStore
            });
        wait(0);
        compare(bare.isAllowed, true, "no manager: allowed");
        compare(bare.permissionString, "");
    }

    function test_changesInOnePassPostOneEvaluation() {
        // Refused then allowed within one pass: one evaluation sees only the last state.
        var item = make({});
        var spy = spyOn(item);
        item.userId = 3;
        item.permission = sceneStore;
        item.manager = UsersTest.manager;
        item.permission = sceneRecall;
        compare(item.isAllowed, true);
        wait(0);
        compare(spy.count, 0);
        compare(item.isAllowed, true);
        var refused = make({});
        var refusedSpy = spyOn(refused);
        refused.userId = 3;
        refused.permission = sceneStore;
        refused.manager = UsersTest.manager;
        tryCompare(refused, "isAllowed", false);
        wait(0);
        compare(refusedSpy.count, 1);
    }

    function test_valuesItCannotHoldAreLoggedAndKept() {
        var item = make({
                "manager": UsersTest.manager,
                "userId": 3,
                "permission": sceneRecall
            });
        UsersTest.captureLog();
        item.permission = 132;
        item.userId = 11;
        item.userId = -1;
        var log = UsersTest.capturedLog();
        compare(item.permission, sceneRecall);
        compare(item.userId, 3);
        compare(log, ["setPermission(132) Invalid permission", "setUserId(11) Invalid user", "setUserId(-1) Invalid user"]);
    }

    // A refused value never answers for the user or permission held before (the administrator's at first):
    // the object answers "not allowed" until a valid value is set.
    function test_refusedValuesAnswerNotAllowed_data() {
        return [{
                "tag": "user 11 from the start",
                "initial": {
                    "userId": 11,
                    "permission": sceneStore
                },
                "property": "userId",
                "valid": 5
            }, {
                "tag": "user -1 after user 5",
                "initial": {
                    "userId": 5,
                    "permission": sceneStore
                },
                "later": {
                    "userId": -1
                },
                "property": "userId",
                "valid": 5
            }, {
                "tag": "permission 132 from the start",
                "initial": {
                    "userId": 5,
                    "permission": 132
                },
                "property": "permission",
                "valid": sceneRecall
            }, {
                "tag": "permission 200 after scene recall",
                "initial": {
                    "userId": 5,
                    "permission": sceneRecall
                },
                "later": {
                    "permission": 200
                },
                "property": "permission",
                "valid": sceneRecall
            }];
    }
    function test_refusedValuesAnswerNotAllowed(data) {
        UsersTest.captureLog();
        var properties = Object.assign({
                "manager": UsersTest.manager
            }, data.initial);
        var item = make(properties);
        if (data.later) {
            tryCompare(item, "isAllowed", true);
            wait(0);
            for (var key in data.later)
                item[key] = data.later[key];
        }
        tryCompare(item, "isAllowed", false);
        compare(UsersTest.capturedLog().length, 1, "the refusal is logged");
        item[data.property] = data.valid;
        tryCompare(item, "isAllowed", true);
    }

    function test_disabledAnswersTrueAndReevaluatesWhenEnabled() {
        var item = make({
                "manager": UsersTest.manager,
                "userId": 3,
                "permission": sceneStore,
                "enabled": false
            });
        wait(0);
        compare(item.isAllowed, true);
        item.enabled = true;
        tryCompare(item, "isAllowed", false);
        item.enabled = false;
        tryCompare(item, "isAllowed", true);
    }

    function test_followsOnlyItsOwnUsersRights() {
        var own = make({
                "manager": UsersTest.manager,
                "userId": 5,
                "permission": sceneRecall
            });
        var other = make({
                "manager": UsersTest.manager,
                "userId": 3,
                "permission": sceneRecall
            });
        tryCompare(own, "isAllowed", true);
        wait(0);
        var otherSpy = spyOn(other);
        UsersTest.grant(5, sceneRecall, false);
        compare(own.isAllowed, false, "re-read and answered at once");
        compare(otherSpy.count, 0);
        compare(other.isAllowed, true);
    }

    function test_syncMakesEveryObjectReread() {
        var first = make({
                "manager": UsersTest.manager,
                "userId": 3,
                "permission": sceneStore
            });
        var second = make({
                "manager": UsersTest.manager,
                "userId": 5,
                "permission": sceneStore
            });
        tryCompare(first, "isAllowed", false);
        UsersTest.grant(5, sceneStore, false);
        compare(second.isAllowed, false);
        UsersTest.sync([0, 3, 5]);
        compare(first.isAllowed, true);
        compare(second.isAllowed, true);
    }
}
