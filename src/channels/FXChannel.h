// FX and DUV send and return strips; the channel manager shows or hides them with the FX routing.
#pragma once

#include "AudioChannel.h"

// Gives the FX and DUV send and return strips their texts, numbering and strip layout on top of
// cAudioChannel. The base class keeps the visible flag, which is set from outside and reported by
// a signal, and builds texts from a prefix, the channel number and a suffix. The derived strips
// supply the wording, the layout and, for sends, a mix number. Returns share one layout function
// that is handed the mix, while sends ignore the mix.
class cFXChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(bool stripIsVisible READ stripIsVisible WRITE setStripIsVisible NOTIFY stripIsVisibleChanged)
    Q_PROPERTY(int returnIndex READ returnIndex CONSTANT)

public:
    cFXChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& typeName,
               int defaultColourId);

    bool stripIsVisible() const { return mStripIsVisible; }
    void setStripIsVisible(bool visible);
    // Channel number 1 gives 64. The property is CONSTANT, so the channel number must stay fixed
    // for QML to hold the right value.
    int returnIndex() const { return channelNumber() + 63; }

signals:
    void stripIsVisibleChanged();

protected:
    // "<prefix>N<suffix>" with N the number text.
    QString Text(const char* prefix, const char* suffix) const;

private:
    // Strips start visible, so hiding one takes a call to setStripIsVisible.
    bool mStripIsVisible = true;
};

class cFXReturnChannel : public cFXChannel
{
    Q_OBJECT

public:
    cFXReturnChannel(QObject* parent, int channelIndex, int channelNumber);

    QString shortDesignator() const override { return Text("FX", "Rtn"); }
    QString designator() const override { return Text("FX", " Return"); }
    QString designatorTwoLine() const override { return Text("FX", "\nReturn"); }
    sStripConfig StripConfig(cAudioChannel* mix) override { return ReturnStripConfig(mix); }

    // Shared with the DUV returns, which log under this class's name.
    static sStripConfig ReturnStripConfig(const cAudioChannel* mix);
};

// Derives from cFXChannel and not from cFXReturnChannel, so a cast to the latter does not match a
// DUV return.
class cDUVReturnChannel : public cFXChannel
{
    Q_OBJECT

public:
    cDUVReturnChannel(QObject* parent, int channelIndex, int channelNumber);

    QString shortDesignator() const override { return Text("DUV", "Rt"); }
    QString designator() const override { return Text("DUV", " Return"); }
    QString designatorTwoLine() const override { return Text("DUV", "\nReturn"); }
    sStripConfig StripConfig(cAudioChannel* mix) override { return cFXReturnChannel::ReturnStripConfig(mix); }
};

class cFXSendChannel : public cFXChannel
{
    Q_OBJECT

public:
    cFXSendChannel(QObject* parent, int channelIndex, int channelNumber);

    QString shortDesignator() const override { return Text("FX", "Snd"); }
    QString designator() const override { return Text("FX", " Send"); }
    QString designatorTwoLine() const override { return Text("FX", "\nSend"); }
    // Channel index 72 gives mix 0, and 75 gives mix 3.
    int mixNumber() const override { return channelIndex() - 72; }
    sStripConfig StripConfig(cAudioChannel*) override { return MainLevelOnly(); }
};

class cDUVSendChannel : public cFXChannel
{
    Q_OBJECT

public:
    cDUVSendChannel(QObject* parent, int channelIndex, int channelNumber);

    QString shortDesignator() const override { return Text("DUV", "Sn"); }
    QString designator() const override { return Text("DUV", " Send"); }
    QString designatorTwoLine() const override { return Text("DUV", "\nSend"); }
    // Same offset as the FX sends, so both kinds share one run of mix numbers, told apart by
    // channel index.
    int mixNumber() const override { return channelIndex() - 72; }
    sStripConfig StripConfig(cAudioChannel*) override { return MainLevelOnly(); }
};
