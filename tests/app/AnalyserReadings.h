// Analyser readings as the console sends them, for the window tests that post them through the system:
// every band of the four level arrays at one level, the held maxima at 0 dB and one dominant band.
#pragma once

#include "CMNetMessage.h"
#include "KXTypes.h"
#include "MessageTypes.h"
#include "RtaMeterDriver.h"

inline cCMNetMessage AnalyserMessage(double levelDb, UBYTE dominantBand)
{
    cCMNetMessage message(cRtaMeterDriver::kMessageLength, MV_MT_METER_C);
    message.Clear();
    const auto level = static_cast<UWORD>(0x8000 + static_cast<int>(levelDb * 256));
    for (int array = 0; array < 4; ++array) {
        for (int word = 0; word < 33; ++word) {
            const int at = cRtaMeterDriver::LevelPosition(array, word);
            message.Put(at, UBYTE(level));
            message.Put(at + 1, UBYTE(level >> 8));
            // The message ends before the maxima of the fourth array's last words.
            if (at + cRtaMeterDriver::kHalfBytes + 1 >= int(cRtaMeterDriver::kMessageLength))
                continue;
            message.Put(at + cRtaMeterDriver::kHalfBytes, 0x00);
            message.Put(at + cRtaMeterDriver::kHalfBytes + 1, 0x80);
        }
    }
    for (int offset : {878, 880, 944, 1010, 1012})
        message.Put(offset, dominantBand);
    return message;
}
