// The box information as QML sees it: the console's model and version, announced on every change.
#pragma once

#include "BoxInfo.h"

#include <QObject>

class cQtBoxInfo : public QObject, public cBoxInfo
{
    Q_OBJECT

public:
    // The model ids as QML names them; the values are the console's.
    enum eBoxID {
        BOXID_INVALID = ::BOXID_INVALID,
        BOXID_DESK_A1 = ::BOXID_DESK_A1,
        BOXID_DESK_A2 = ::BOXID_DESK_A2,
        BOXID_DESK_A3 = ::BOXID_DESK_A3,
        BOXID_DESK_B1 = ::BOXID_DESK_B1,
        BOXID_DESK_B2 = ::BOXID_DESK_B2,
        BOXID_DESK_B3 = ::BOXID_DESK_B3,
        BOXID_DESK_A4 = ::BOXID_DESK_A4,
        BOXID_RACK_1 = ::BOXID_RACK_1,
        BOXID_RACK_2 = ::BOXID_RACK_2,
        BOXID_RACK_3 = ::BOXID_RACK_3,
        BOXID_DESK_C1 = ::BOXID_DESK_C1,
        BOXID_DESK_C2 = ::BOXID_DESK_C2,
        BOXID_DESK_C3 = ::BOXID_DESK_C3,
        BOXID_DESK_C4 = ::BOXID_DESK_C4,
        NUMBER_OF_BOX_IDS = ::NUMBER_OF_BOX_IDS,
    };
    Q_ENUM(eBoxID)

    explicit cQtBoxInfo(QObject* parent = nullptr);

signals:
    // Emitted on the thread that stored the information.
    void BoxInfoChanged();
    void PendingBoxInfoChanged();

protected:
    void OnBoxInfoChanged() override;
    void OnPendingBoxInfoChanged() override;
};
