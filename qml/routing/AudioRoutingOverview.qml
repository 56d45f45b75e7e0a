// The content of an audio channel's routing strip, top to bottom: the settings element, the DCA and
// mute-group memberships, the common sends, and the matrix sends or, for a matrix, its sources. In the
// side panel the element of the open page is highlighted and opens into the page on its right.
import QtQuick
import VODaz

Item {
    id: root

    // qmllint disable unqualified
    readonly property var hostStrip: strip
    // qmllint enable unqualified
    readonly property var channel: hostStrip ? hostStrip.channel : null
    readonly property int type: channel ? channel.uiChannelType : Channel.INVALID
    readonly property bool isSidePanel: !!hostStrip && hostStrip.isSidePanel
    readonly property bool held: !!hostStrip && hostStrip.held
    readonly property bool hasSettings: !!channel && channel.isAudioChannel && type !== Channel.FX_RETURN && type !== Channel.DUV_RETURN
    readonly property bool hasCommonSends: type === Channel.INPUT || type === Channel.FX_RETURN || type === Channel.DUV_RETURN || type === Channel.GROUP
    readonly property bool hasMatrixSends: type === Channel.AUX || type === Channel.MAIN_LR || type === Channel.GROUP
    readonly property bool isMatrix: type === Channel.MATRIX
    readonly property real highlightBorder: hostStrip ? hostStrip.borderWidth : 1
    readonly property real bandHeight: isSidePanel ? cornerRadius : 0
    readonly property real innerHeight: height - 2 * bandHeight
    readonly property real upperHeight: innerHeight * 4 / 15
    readonly property real sendsTop: bandHeight + upperHeight
    // The standard element height: the sends area holds four rows of common sends and one of matrix sends.
    readonly property real rowHeight: (innerHeight - upperHeight) / 5
    readonly property real titleHeight: Math.round(14 * heightScalingFactor)
    readonly property real cellHeight: 0.6 * (rowHeight - titleHeight)
    // The elements top to bottom: whether each is there and whether its page is open.
    readonly property var present: [hasSettings, true, hasCommonSends, hasMatrixSends || isMatrix]
    readonly property var opened: hostStrip ? [hostStrip.showingSettings, hostStrip.showingDcaMuteDetails, hostStrip.showingSendDetails, isMatrix ? hostStrip.showingMatrixSources : hostStrip.showingSendDetails] : [false, false, false, false]
    readonly property bool anyOpened: opened.some((open, i) => open && present[i])
    readonly property alias settingsElement: settingsToggle
    readonly property alias dcaMuteElement: dcaMuteToggle
    readonly property alias commonSendsElement: commonSendsToggle
    readonly property alias matrixElement: matrixToggle

    // The open flag of the nearest element present above (step -1) or below (step 1) element i.
    function neighbourOpened(i, step) {
        for (let j = i + step; j >= 0 && j < present.length; j += step) {
            if (present[j])
                return opened[j];
        }
        return false;
    }
    function isSelected(i) {
        return present[i] && opened[i];
    }
    function belowSelected(i) {
        return !isSelected(i) && neighbourOpened(i, -1);
    }
    function aboveSelected(i) {
        return !isSelected(i) && neighbourOpened(i, 1);
    }
    function isDistant(i) {
        return anyOpened && !isSelected(i) && !belowSelected(i) && !aboveSelected(i);
    }

    // The linter does not follow ids into a component without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    // The bands' arcs, made only in the side panel, where the bands show: each band's in a step of its own.
    // (A highlight places itself against its parent's box.)
    Component {
        id: topArc
        Item {
            LeftPanelRectHighlight {
                borderWidth: root.highlightBorder
                radius: cornerRadius
                lowerElementSelected: root.isSelected(0)
                distantElementSelected: !root.isSelected(0)
            }
        }
    }
    Component {
        id: bottomArc
        Item {
            LeftPanelRectHighlight {
                borderWidth: root.highlightBorder
                radius: cornerRadius
                upperElementSelected: root.isSelected(3)
                distantElementSelected: !root.isSelected(3)
            }
        }
    }

    // What each element holds, made only where the element is there, each in a step of its own: made
    // ahead in one, a strip's content held the window for more than a frame.
    Component {
        id: settingsContent
        RoutingSettingsButton {
            channelType: root.type
            onSettingsClickedSignal: root.hostStrip.settingsClickedSignal()
        }
    }
    Component {
        id: dcaMuteContent
        RoutingDcaMuteOverviewGroup {
            channel: root.channel
            selected: root.isSelected(1)
            onDcaMuteGroupClickedSignal: root.hostStrip.dcaMuteGroupClickedSignal()
        }
    }
    Component {
        id: commonSendsContent
        NonMatrixSendsGroup {
            channel: root.hasCommonSends ? root.channel : null
            selected: root.isSelected(2)
            held: root.held
            rowHeight: root.rowHeight
            cellHeight: root.cellHeight
            onSendsClickedSignal: root.hostStrip.sendsClickedSignal()
        }
    }
    Component {
        id: matrixSendsContent
        RoutingSendOverview {
            objectName: "matrixSendsOverview"
            titleText: "Matrix Sends"
            selected: root.isSelected(3)
            held: root.held
            sendsModel: root.hasMatrixSends && root.channel.sends ? root.channel.sends.matrixSendList : null
            gridRows: 1
            gridColumns: 6
            cellWidth: (width - 2 * horizontalGap) / 6
            cellHeight: root.cellHeight
            onClicked: root.hostStrip.sendsClickedSignal()
        }
    }
    Component {
        id: matrixSourcesContent
        RoutingMatrixSourceOverview {
            objectName: "matrixSourcesOverview"
            selected: root.isSelected(3)
            held: root.held
            sources: root.isMatrix ? root.channel.sources : null
            cellHeight: root.cellHeight
            onMatrixSourcesClickedSignal: root.hostStrip.matrixSourcesClickedSignal()
        }
    }
    // qmllint enable unqualified

    // Above the content in the side panel: the lower arc into the settings element while its page is open.
    Item {
        objectName: "topBand"
        width: root.width
        height: root.bandHeight
        visible: root.isSidePanel

        FinishingLoader {
            anchors.fill: parent
            wantedComponent: root.isSidePanel ? topArc : null
        }
    }
    LeftPanelRectHighlightToggle {
        id: settingsToggle
        objectName: "settingsElement"
        y: root.bandHeight
        width: root.width
        height: root.upperHeight / 4
        visible: root.hasSettings
        highlightable: root.isSidePanel
        borderWidth: root.highlightBorder
        elementSelected: root.isSelected(0)
        upperElementSelected: root.belowSelected(0)
        lowerElementSelected: root.aboveSelected(0)
        distantElementSelected: root.isDistant(0)

        FinishingLoader {
            anchors.fill: parent
            wantedComponent: root.hasSettings ? settingsContent : null
        }
    }
    LeftPanelRectHighlightToggle {
        id: dcaMuteToggle
        objectName: "dcaMuteElement"
        y: root.bandHeight + root.upperHeight / 4
        width: root.width
        height: root.upperHeight * 3 / 4
        highlightable: root.isSidePanel
        borderWidth: root.highlightBorder
        elementSelected: root.isSelected(1)
        upperElementSelected: root.belowSelected(1)
        lowerElementSelected: root.aboveSelected(1)
        distantElementSelected: root.isDistant(1)

        FinishingLoader {
            anchors.fill: parent
            wantedComponent: dcaMuteContent
        }
    }
    LeftPanelRectHighlightToggle {
        id: commonSendsToggle
        objectName: "commonSendsElement"
        y: root.sendsTop
        width: root.width
        height: 4 * root.rowHeight
        visible: root.hasCommonSends
        highlightable: root.isSidePanel
        borderWidth: root.highlightBorder
        elementSelected: root.isSelected(2)
        upperElementSelected: root.belowSelected(2)
        lowerElementSelected: root.aboveSelected(2)
        distantElementSelected: root.isDistant(2)

        FinishingLoader {
            anchors.fill: parent
            wantedComponent: root.hasCommonSends ? commonSendsContent : null
        }
    }
    LeftPanelRectHighlightToggle {
        id: matrixToggle
        objectName: "matrixElement"
        y: root.isMatrix ? root.sendsTop : root.sendsTop + 4 * root.rowHeight
        width: root.width
        height: root.isMatrix ? 3 * root.rowHeight : root.rowHeight
        visible: root.hasMatrixSends || root.isMatrix
        highlightable: root.isSidePanel
        borderWidth: root.highlightBorder
        elementSelected: root.isSelected(3)
        upperElementSelected: root.belowSelected(3)
        lowerElementSelected: root.aboveSelected(3)
        distantElementSelected: root.isDistant(3)

        FinishingLoader {
            anchors.fill: parent
            wantedComponent: root.hasMatrixSends ? matrixSendsContent : root.isMatrix ? matrixSourcesContent : null
        }
    }
    // Below the matrix element in the side panel: the upper arc out of it while its page is open.
    Item {
        objectName: "bottomBand"
        y: matrixToggle.y + matrixToggle.height
        width: root.width
        height: root.bandHeight
        visible: root.isSidePanel && matrixToggle.visible

        FinishingLoader {
            anchors.fill: parent
            wantedComponent: root.isSidePanel ? bottomArc : null
        }
    }
}
