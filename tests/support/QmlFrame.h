// The wait for a drawn frame of the Qt Quick Test runners: the singleton "Frame" (module "KXTest").
#pragma once

#include <QObject>

class QQuickItem;

class QmlFrame : public QObject
{
    Q_OBJECT

public:
    // Registers the singleton; a runner calls this once before its documents load.
    static void Register();

    // Asks the item's window for a frame and waits until one is drawn: what the test changed before the
    // call is then on the screen. A window with nothing new to draw still draws the frame asked for, where
    // a wait for the next frame alone would run its whole time out. A missing window or a frame that does
    // not come within the time is logged as a warning, which fails the test.
    Q_INVOKABLE bool drawn(QQuickItem* item, int timeout = 5000);
};
