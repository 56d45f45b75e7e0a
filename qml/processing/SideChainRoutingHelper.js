// What the side chain's source picker opens on: the entry of the current source in its kind's list, that
// entry, and the picker's title and colours.
.pragma library

// The kinds as the picker lists them: self keyed, then input, mix and matrix sources.
function modelOfKind(scPackage, majorIndex) {
    if (!scPackage)
        return null;
    switch (majorIndex) {
    case 1:
        return scPackage.scInputModel;
    case 2:
        return scPackage.scMixModel;
    case 3:
        return scPackage.scMatrixModel;
    }
    return null;
}

function resolveMinorIndex(scPackage, majorIndex) {
    const model = modelOfKind(scPackage, majorIndex);
    return model ? model.currentIndex : 0;
}

function resolveSourceItem(scPackage, majorIndex, minorIndex) {
    const model = modelOfKind(scPackage, majorIndex);
    if (!model || !model.items || minorIndex < 0 || minorIndex >= model.items.count)
        return null;
    return model.items.get(minorIndex) || null;
}

function buildSideChainPopupDescriptor(majorIndex, minorIndex, sourceItem, unassignedLabel, leftTitleText, leftTitleColor, leftTitleTextColor, appColours, defaultTitleColor) {
    const keyed = majorIndex !== 0;
    const channel = keyed && sourceItem ? sourceItem.channel : null;
    const colourId = channel ? channel.channelColorId : 8;
    return {
        "titleText": keyed ? "Side Chain: " + (sourceItem ? sourceItem.buttonText : "") : unassignedLabel,
        "titleColor": keyed ? appColours.kxColor(colourId) : "transparent",
        "titleTextColor": keyed ? appColours.kxTextColor(colourId) : defaultTitleColor,
        "leftTitleText": leftTitleText,
        "leftTitleColor": leftTitleColor,
        "leftTitleTextColor": leftTitleTextColor,
        "initialMajorIndex": majorIndex,
        "initialMinorIndex": minorIndex
    };
}
