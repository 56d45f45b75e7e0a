// The console's meter stream: one message of each meter type per frame, every word that a meter of a
// strip of this console reads set to a moving level, laid out as the session's protocol version lays it
// out (the application's own metering protocols say where each point's words lie), and the analyser's
// bands in the analyser message while the application follows an analyser.
#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <vector>

class SimulatedMeters
{
public:
    // One frame every 40 ms, the rate the console streams at.
    static constexpr int kFrameMs = 40;

    // Lays the words out for a console of that major version (2: protocol 2.0, anything else 1.6) on the
    // published system's state; the caller holds the data lock.
    void Layout(int majorVersion);
    // The meter messages of the next frame as frames of the link; the analyser bands only when asked.
    QList<QByteArray> NextFrames(bool analyser);
    // The number of distinct words written per frame, for the log.
    int WordCount() const;

private:
    struct sMessage {
        quint8 mType;
        QByteArray mPayload;
        std::vector<int> mWords; // byte offsets, each written as one 16-bit word
    };

    void FillAnalyser(QByteArray& payload) const;

    std::vector<sMessage> mMessages;
    unsigned mFrame = 0;
};
