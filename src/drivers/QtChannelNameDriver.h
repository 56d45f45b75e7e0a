// The QML face of a channel's name (six characters): the text as typed, and the name as the console
// keeps it, which replaces the typed text when it comes back.
#pragma once

#include "StringDriverBase.h"

#include <QObject>
#include <QString>

class cQtChannelNameDriver : public QObject, public cStringDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)

public:
    static constexpr UBYTE kNameLength = 6;

    // Callers hold the data lock. Mix is the kind of channel: 0 audio channels, 1 DCAs, 2 mute
    // groups, 3 MIDI channels. The name is read from the mirror before the constructor returns.
    cQtChannelNameDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, eCMNetObjectScanStyle style);

    QString channelName() const { return mChannelName; }
    // A QML write: kept as typed; what is sent has every byte the console cannot show replaced by ".".
    Q_INVOKABLE void setChannelName(const QString& Name);

    const char* GetClassName() const override { return "cQtChannelNameDriver"; }
    void RegisterEntrypoints() override;
    // The name notices of this kind of channel, from the names destination or from destination 0.
    bool IsOwnMessage(const UBYTE* data) const override;
    // Replaces bytes with bit 7 set and control characters by "."; answers how many were replaced.
    int StringStored(std::string& text) override;
    void StringChanged(const std::string& text) override;

public slots:
    void setInternalValue(const QString& Name);

signals:
    void channelNameChanged();
    // Crosses from the system-call thread to the GUI thread.
    void internalValueChanged(const QString& Name);

private:
    QString mChannelName;
};
