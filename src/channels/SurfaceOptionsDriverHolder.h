// The console surface's brightness and balance options, each a position 0 to 1 that QML sets.
#pragma once

#include <QObject>

// Exposes five drivers to QML as constant object properties; QML moves an option through the
// driver it gets, not through the holder. The drivers are made in the holder's constructor and
// deleted in its destructor, both under the data lock.
class cQtSurfaceOptionsDriver;

// The driver class is only forward declared here, while the code moc generates for properties that
// point to it needs the full definition.
Q_MOC_INCLUDE("QtSurfaceOptionsDriver.h")

class cSurfaceOptionsDriverHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSurfaceOptionsDriver* ledBrightness READ ledBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* touchBrightness READ touchBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* stripBrightness READ stripBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* barBrightness READ barBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* barBalance READ barBalance CONSTANT)

public:
    // Parameters of the surface-options destination.
    static constexpr unsigned char kLedBrightnessParam = 13;
    static constexpr unsigned char kTouchBrightnessParam = 12;
    static constexpr unsigned char kStripBrightnessParam = 14;
    static constexpr unsigned char kBarBrightnessParam = 15;
    static constexpr unsigned char kBarBalanceParam = 16;

    // Callers hold the data lock: the drivers subscribe.
    explicit cSurfaceOptionsDriverHolder(QObject* parent = nullptr);
    // Callers hold the data lock.
    ~cSurfaceOptionsDriverHolder() override;

    // The pointer stays the same for the holder's whole life, which lets the properties be
    // CONSTANT with no notify signal. The holder keeps ownership, so callers must not delete it.
    cQtSurfaceOptionsDriver* ledBrightness() const { return mLedBrightness; }
    cQtSurfaceOptionsDriver* touchBrightness() const { return mTouchBrightness; }
    cQtSurfaceOptionsDriver* stripBrightness() const { return mStripBrightness; }
    cQtSurfaceOptionsDriver* barBrightness() const { return mBarBrightness; }
    cQtSurfaceOptionsDriver* barBalance() const { return mBarBalance; }

private:
    cQtSurfaceOptionsDriver* mLedBrightness = nullptr;
    cQtSurfaceOptionsDriver* mTouchBrightness = nullptr;
    cQtSurfaceOptionsDriver* mStripBrightness = nullptr;
    cQtSurfaceOptionsDriver* mBarBrightness = nullptr;
    cQtSurfaceOptionsDriver* mBarBalance = nullptr;
};
