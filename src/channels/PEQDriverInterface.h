// The band interface of an EQ-like block: the response curves read their bands and the graph's scale
// through it and write a dragged band back through its slots.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QString>

class cPEQDriverInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual GAIN GetBandMeter(uint BandIndex) = 0;
    virtual GAIN GetBandGain(uint BandIndex) = 0;
    virtual UWORD GetBandFreq(uint BandIndex) = 0;
    virtual UWORD GetBandWidth(uint BandIndex) = 0;
    // The band's frequency range in console frequency codes.
    Q_INVOKABLE virtual UWORD getFreqMin(uint BandIndex) = 0;
    Q_INVOKABLE virtual UWORD getFreqMax(uint BandIndex) = 0;
    // The band type in the graph's numbering.
    virtual UBYTE GetType(unsigned int BandIndex) const = 0;
    virtual bool GetBandBypassed(uint BandIndex) = 0;
    virtual bool GetFullyBypassed() = 0;
    // Frequency labels of the graph (Hz and text) and its horizontal gain lines (dB).
    virtual int GetScaleTextCount() = 0;
    virtual float GetScaleTextFreq(uint Index) = 0;
    virtual QString GetScaleText(uint Index) = 0;
    virtual int GetScaleLineCount() = 0;
    virtual int GetScaleLineGain(uint Index) = 0;
    // The graph's edges: gains in dB, frequencies in Hz.
    virtual int GetGainRangeMin() = 0;
    virtual int GetGainRangeMax() = 0;
    virtual double GetFreqRangeMin() = 0;
    virtual double GetFreqRangeMax() = 0;

    Q_INVOKABLE void setType(uint BandIndex, UBYTE Type) { SetBandType(BandIndex, Type); }

protected:
    // A holder's bind tells the console index its bands now write: another one re-aims them all.
    void SetBoundIndex(int Index)
    {
        if (Index == mBoundIndex)
            return;
        const bool bound = mBoundIndex >= 0;
        mBoundIndex = Index;
        if (bound)
            emit targetChanged();
    }

public slots:
    virtual void SetBandMeter(uint BandIndex, GAIN Meter) = 0;
    virtual void SetBandGain(uint BandIndex, GAIN Gain) = 0;
    virtual void SetBandFreq(uint BandIndex, UWORD Freq) = 0;
    virtual void SetBandWidth(uint BandIndex, UWORD Width) = 0;
    virtual void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax) = 0;
    virtual void SetBandType(uint BandIndex, UBYTE Type) = 0;
    virtual void SetBandBypassed(uint BandIndex, bool Bypass) = 0;

signals:
    void MeterChanged(uint BandIndex, GAIN Meter);
    void GainChanged(uint BandIndex, GAIN Gain);
    void FreqChanged(uint BandIndex, UWORD Freq);
    void WidthChanged(uint BandIndex, UWORD Width);
    void TypeChanged(uint BandIndex, UBYTE Type);
    void FreqRangeChanged(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void BypassChanged(uint BandIndex, bool Bypass);
    void FullyBypassedChanged(bool Bypass);
    // The bands now write another channel's block: a drag that was writing them has lost its target.
    void targetChanged();

private:
    int mBoundIndex = -1;
};
