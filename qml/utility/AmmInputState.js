// Whether the input an AMM slot holds is muted: by its own mute, or by an asserted DCA or mute group
// that holds it, as the mute keys show it.
.pragma library

function assertedBy(assignDriver, assertField) {
    return !!assignDriver && !!assertField && (assignDriver.value & assertField.bf) !== 0;
}

function isMuted(input, channelManager) {
    if (!input)
        return false;
    if (input.muteDriver && input.muteDriver.value !== 0)
        return true;
    if (!channelManager)
        return false;
    return assertedBy(input.dcaBfAssignDriver, channelManager.dcaGroupAssertBitField) || assertedBy(input.muteGroupBfAssignDriver, channelManager.muteGroupAssertBitField);
}
