// A two-position switch drawn as one of two pictures over its whole box: a click flips the driver's value
// between the off and the on value (fxValues, or 0 and 1), and the picture follows the driver.
import QtQuick
import "internal"

ToggleSwitchBase {
    id: root
}
