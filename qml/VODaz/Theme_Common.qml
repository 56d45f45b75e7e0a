// The common metrics of a theme and one skin per kind of base control.
import QtQml
import QtQuick

Item {
    id: root

    property real radius: Math.min(4 * widthScalingFactor, 4 * heightScalingFactor)
    property QmlTypeBorder border: QmlTypeBorder {
        width: 2
        color: "grey"
    }
    // A colour table without a popup border colour leaves the border black.
    property QmlTypeBorder popup_border: QmlTypeBorder {
        width: 2
        color: theme.colors.popup_border ?? "black"
    }
    property real popup_radius: 16 * heightScalingFactor
    property SkinButton desktopPopupButtonSkin: SkinButton {
    }
    property SkinButton popupButtonSkin: SkinButton {
    }
    property SkinButton standardButtonSkin: SkinButton {
    }
    property SkinDropDown dropDownSkin: SkinDropDown {
    }
    property SkinLatchingButton latchingButtonSkin: SkinLatchingButton {
    }
    property SkinPickerList pickerListSkin: SkinPickerList {
    }
    property SkinTitledPanel titledPanelSkin: SkinTitledPanel {
    }
    property SkinSelectionList selectionListSkin: SkinSelectionList {
    }
    property SkinRenamePopupDialog renamePopupDialogSkin: SkinRenamePopupDialog {
    }
    property SkinLatchingButton phantomPowerButton: SkinLatchingButton {
        latchTextColor: "black"
        border: QmlTypeBorder {
            width: 1
            color: "black"
        }
        latchBorder: QmlTypeBorder {
            width: 1
            color: "red"
        }
        onGradient: Gradient {
            GradientStop {
                position: 0.0
                color: "#c70000"
            }
            GradientStop {
                position: 1.0
                color: "#a10000"
            }
        }
        gradient: theme.colors.buttonGradient
    }
    property SkinLatchingButton muteButtonSkin: SkinLatchingButton {
        latchTextColor: "black"
        border: QmlTypeBorder {
            width: 1
            color: "black"
        }
        latchBorder: QmlTypeBorder {
            width: 1
            color: "black"
        }
        onGradient: Gradient {
            GradientStop {
                position: 0.0
                color: "#c70000"
            }
            GradientStop {
                position: 1.0
                color: "#a10000"
            }
        }
        offGradient: theme.colors.buttonGradient
    }
    property SkinLatchingButton polarityButtonSkin: SkinLatchingButton {
        latchTextColor: "black"
        border: QmlTypeBorder {
            width: 1
            color: "black"
        }
        latchBorder: QmlTypeBorder {
            width: 1
            color: "black"
        }
        onGradient: Gradient {
            GradientStop {
                position: 0.0
                color: "#FFFF88"
            }
            GradientStop {
                position: 1.0
                color: "#E2B116"
            }
        }
        offGradient: theme.colors.buttonGradient
    }
    property SkinLatchingButton paflButtonSkin: SkinLatchingButton {
        latchTextColor: "black"
        border: QmlTypeBorder {
            width: 1
            color: "black"
        }
        latchBorder: QmlTypeBorder {
            width: 1
            color: "black"
        }
        onGradient: Gradient {
            GradientStop {
                position: 0.0
                color: "#E2B116"
            }
            GradientStop {
                position: 1.0
                color: "#E2B116"
            }
        }
        offGradient: theme.colors.buttonGradient
    }
    property SkinLatchingButton inOutBypassSkin: SkinLatchingButton {
        latchTextColor: "black"
        border: QmlTypeBorder {
            width: 1
            color: "black"
        }
        latchBorder: QmlTypeBorder {
            width: 1
            color: "black"
        }
        onGradient: Gradient {
            GradientStop {
                position: 0.0
                color: "#00CF40"
            }
            GradientStop {
                position: 1.0
                color: "#009301"
            }
        }
        gradient: theme.colors.buttonGradient
    }
    property SkinLatchingButton dteGateExpLinSkin: SkinLatchingButton {
        id: dteGateExpLin

        latchTextColor: "#7BCCF5"
        textColor: latchTextColor
        border: QmlTypeBorder {
            width: 1
            color: "black"
        }
        latchBorder: QmlTypeBorder {
            width: 1
            color: "black"
        }
        offGradient: gradient
        gradient: Gradient {
            GradientStop {
                position: 0.0
                color: "#3A4242"
            }
            GradientStop {
                position: 1.0
                color: "#212121"
            }
        }
        // A property named on<Upper> reads to the linter as a signal handler; this binds it all the same.
        Binding {
            target: dteGateExpLin
            property: "onGradient"
            value: dteGateExpLin.gradient
        }
    }
    property SkinLatchingButton sourceExpanderGateButtonSkin: SkinLatchingButton {
        id: sourceExpanderGate

        latchTextColor: "#6DFDFF"
        textColor: "#ADBFB3"
        border: QmlTypeBorder {
            width: 1
            color: "black"
        }
        latchBorder: QmlTypeBorder {
            width: 1
            color: "#6DFDFF"
        }
        offGradient: gradient
        gradient: Gradient {
            GradientStop {
                position: 0.0
                color: "#373D3D"
            }
            GradientStop {
                position: 1.0
                color: "#1E1F1F"
            }
        }
        // A property named on<Upper> reads to the linter as a signal handler; this binds it all the same.
        Binding {
            target: sourceExpanderGate
            property: "onGradient"
            value: sourceExpanderGate.gradient
        }
    }
    property real buttonWidth: Math.min(200 * widthScalingFactor, 280 * heightScalingFactor)
    property real buttonHeight: 86 * heightScalingFactor
    property real buttonRadius: 4 * heightScalingFactor
    property real channelButtonWidth: Math.min(140 * widthScalingFactor, 200 * heightScalingFactor)
    property real channelButtonHeight: 66 * heightScalingFactor
}
