// The palette every screen, control and skin reads. It is fixed, so one instance serves them all: one
// of their own for each strip, meter or button would make its colours, gradients and host rows again
// every time one is made.
pragma Singleton
import QtQuick

AppColours {
}
