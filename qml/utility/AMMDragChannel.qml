// One slot of an AMM strip: held for a moment, then dragged to another slot or AMM, or off the strips to
// empty it. The gesture is the channel strips' own.
import QtQuick

DragChannel {
    id: root

    requiresPressAndHold: true
    // The linter does not follow ids into a component without a component-bound pragma, which the
    // formatter of this Qt cuts.
    // qmllint disable unqualified
    face: AMMDragChannelHeader {
        channel: root.channel
        mainTextSize: root.mainTextSize
    }
    // qmllint enable unqualified
}
